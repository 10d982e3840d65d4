/*
 * Swaps the button and its drop-down list in place. Both share one parent, and layout gives them
 * one width. showchoice hides the button, puts the list on the button's position, focuses it and
 * opens it. When the list loses focus it calls hidechoice, which reads the list's selection as the
 * weight, shows the matching picture and brings the button back.
 */
#include "weightbutton.h"
#include "commandids.h"

#include "controlbitmaps.h"

#include <wx/uiaction.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(WeightChoice, wxChoice) EVT_KILL_FOCUS(WeightChoice::onkillfocus)
    wxEND_EVENT_TABLE()

        WeightChoice::WeightChoice(wxWindow* parent, WeightButton* button)
    : wxChoice(parent, ID_WEIGHTCHOICE, wxPoint(1, 1), wxDefaultSize, 0, nullptr, 0,
               wxDefaultValidator, wxT("choice")),
      m_pButton(button) {
    // The list has eleven entries, so an entry's index is its weight: index 3 shows "30" and
    // selects weight 3.
    for (int weight = 0; weight <= 100; weight += 10)
        Append(wxString::Format(wxT("%d"), weight));
}

void WeightChoice::onkillfocus(wxFocusEvent& event) {
    m_pButton->hidechoice();
    event.Skip();
}

WeightButton::WeightButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                           const wxPoint& pos, const wxSize& size, long style,
                           const wxValidator& validator, const wxString& name)
    : wxBitmapButton(parent, id, bitmap, pos, size, style, validator, name) {
    m_pChoice = new WeightChoice(parent, this);
    m_pChoice->Hide();
}

void WeightButton::SetSelection(int weight) {
    if (weight == m_iWeight)
        return;
    m_iWeight = weight;
    // The weight is stored before the range check, so a repeated out-of-range value returns early.
    // The -1 of a list with nothing selected is kept without changing the picture.
    if (weight < 0 || weight > 10)
        return;
    const wxString name = wxString::Format(wxT("weight_%02d"), weight);
    SetBitmapLabel(getcontrolbitmap(name));
    SetBitmapDisabled(getcontrolbitmap(name + wxT("_mono")));
}

void WeightButton::layout() {
    m_iCommonWidth = std::max(GetBestSize().GetWidth(), m_pChoice->GetBestSize().GetWidth());
    m_pChoice->SetSize(m_iCommonWidth, m_pChoice->GetBestSize().GetHeight());
    SetSize(m_iCommonWidth, GetBestSize().GetHeight());
}

wxSize WeightButton::getbestsize() const {
    return wxSize(m_iCommonWidth, GetBestSize().GetHeight());
}

void WeightButton::showchoice() {
    Hide();
    // A weight outside the list selects nothing.
    m_pChoice->SetSelection(m_iWeight >= 0 && m_iWeight <= 10 ? m_iWeight : wxNOT_FOUND);
    // The list covers exactly the place the button left, so nothing around it moves.
    m_pChoice->Move(GetPosition());
    m_pChoice->Show();
    m_pChoice->SetFocus();
    m_bChoiceShown = true;
    dropdownchoice();
}

void WeightButton::hidechoice() {
    m_pChoice->Hide();
    SetSelection(m_pChoice->GetSelection());
    Show();
    m_bChoiceShown = false;
}

void WeightButton::closechoice() {
    hidechoice();
    SetFocus();
}

bool WeightButton::ischoiceshown() const {
    return m_pChoice->IsShown();
}

void WeightButton::dropdownchoice() {
    wxUIActionSimulator simulator;
    simulator.Char(WXK_DOWN, wxMOD_ALT);
}
