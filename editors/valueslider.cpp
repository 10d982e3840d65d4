/*
 * A wxSlider paired with a separate wxStaticText that shows its value as "(n)". The text is
 * created on the slider's parent, so showing, enabling and moving are passed on to it by hand.
 * refreshtext runs on SetValue, on drags through onslider, and on arrow-key steps, which also
 * raise a wxEVT_SLIDER of their own.
 */
#include "valueslider.h"

#include <wx/stattext.h>

#include <algorithm>

// The style argument is ignored, so the slider is always horizontal; the 22 pixels come off only a
// width above 22.
ValueSlider::ValueSlider(wxWindow* parent, wxWindowID id, int value, int minimum, int maximum,
                         const wxPoint& pos, const wxSize& size, long, const wxValidator& validator,
                         const wxString& name)
    : wxSlider(
          parent, id, value, minimum, maximum, pos,
          wxSize(size.GetWidth() > 22 ? size.GetWidth() - 22 : size.GetWidth(), size.GetHeight()),
          wxSL_HORIZONTAL, validator, name) {
    const wxRect rect = GetRect();
    // The text starts 3 pixels right of the slider's right edge and 4 below its top.
    m_pText = new wxStaticText(parent, wxID_ANY, wxString(),
                               wxPoint(rect.GetRight() + 1 + 2, rect.GetTop() + 4));
    refreshtext();
    Bind(wxEVT_SLIDER, &ValueSlider::onslider, this);
    Bind(wxEVT_KEY_DOWN, &ValueSlider::onkeydown, this);
}

void ValueSlider::refreshtext() {
    m_strText = wxString::Format(wxT("(%d)"), GetValue());
    m_pText->SetLabel(m_strText);
}

void ValueSlider::SetValue(int value) {
    if (value == GetValue())
        return;
    wxSlider::SetValue(value);
    refreshtext();
}

void ValueSlider::MoveMySlider(int x, int y) {
    const wxPoint offset = m_pText->GetPosition() - GetPosition();
    Move(x, y);
    m_pText->Move(wxPoint(x, y) + offset);
}

bool ValueSlider::Show(bool show) {
    m_pText->Show(show);
    return wxSlider::Show(show);
}

bool ValueSlider::Enable(bool enable) {
    m_pText->Enable(enable);
    return wxSlider::Enable(enable);
}

void ValueSlider::onslider(wxCommandEvent& event) {
    refreshtext();
    // The owner learns of the new value from the same event.
    event.Skip();
}

void ValueSlider::onkeydown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Only unmodified Left and Right are handled here; any other key is skipped on to default
    // handling.
    if (event.GetModifiers() != wxMOD_NONE || (key != WXK_LEFT && key != WXK_RIGHT)) {
        event.Skip();
        return;
    }
    const int before = GetValue();
    SetValue(std::clamp(before + (key == WXK_LEFT ? -1 : 1), GetMin(), GetMax()));
    // At either end the value cannot change: no event is sent and the key is not skipped.
    if (GetValue() == before)
        return;
    // A step by the keys is a change like a drag: the owner must hear of it.
    wxCommandEvent changed(wxEVT_SLIDER, GetId());
    changed.SetEventObject(this);
    changed.SetInt(GetValue());
    // Processed by the slider's own handler, so onslider runs, and its Skip lets the event reach
    // the owner.
    GetEventHandler()->ProcessEvent(changed);
}
