/*
 * Shows, for each of up to 20 matches, its chances and tip counts next to the chances and counts
 * that an over- or underbetting value from -10 to 10 would give. Each match has its own slider, an
 * All slider sets every match at once, and a check box switches the feature on. createcontrols
 * builds a 15-column grid of texts and sliders once, reload fills the left half from the document,
 * and updatecontrols recomputes the right half from the slider values. Values reach the document
 * only in storevalues; until then, changes are only marked through markchanged.
 */
#include "overbettingframe.h"
#include "commandids.h"

#include "chances.h"
#include "cmnapp.h"
#include "numbers.h"
#include "poolsdocument.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "valueslider.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// All per-match sliders share one id and are handled alike; only the All slider's id is told apart
// in onslider.
BEGIN_EVENT_TABLE(OverbettingPanel, AppliedValuesPanel)
EVT_CHECKBOX(ID_OVERBETTING_ENABLE, OverbettingPanel::oncheckbox)
EVT_SLIDER(ID_OVERBETTING_SLIDER, OverbettingPanel::onslider)
EVT_SLIDER(ID_OVERBETTING_ALLSLIDER, OverbettingPanel::onslider)
END_EVENT_TABLE()

OverbettingPanel::OverbettingPanel(ContentWithButtons* parent, PoolsDocument* document)
    : AppliedValuesPanel(parent, document, ID_OVERBETTINGFRAME) {}

void OverbettingPanel::createcontrols() {
    // The italic font marks pooled betting counts in reload.
    m_NormalFont = GetFont();
    m_ItalicFont = m_NormalFont.Italic();
    m_bCurrentStatus_IsAnImportedTextfile = m_pDocument->m_bCurrentStatus_IsAnImportedTextfile;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pEnable = new wxCheckBox(this, ID_OVERBETTING_ENABLE,
                               enablelabel(_("&Enable Over- and Underbetting")));
    top->Add(m_pEnable, 0, wxALL, 10);

    int width = 0, height = 0;
    // Column widths are measured from sample texts: a long match name, the widest percentage, and
    // a count of the larger of the requested lines and 10000, so counts fit even when few lines
    // are requested.
    GetTextExtent(wxT("Austria Wien - Dynamo Dresden"), &width, &height);
    m_iNameWidth = width + 8;
    GetTextExtent(wxT("100,0%"), &width, &height);
    const int percentwidth = width + 6;
    GetTextExtent(createplaceholderstring(
                      static_cast<unsigned>(std::max(m_pDocument->m_iLinesRequested, 10000))),
                  &width, &height);
    const int countwidth = width + 6;
    GetTextExtent(wxT("20:"), &width, &height);
    const int numberwidth = width + 4;
    // Columns 0 and 1 hold the number and the name. From column 2 on, groups of three alternate
    // between percentages and counts: 2..4 chances, 5..7 counts, 8..10 betting chances, 11..13
    // betting counts. Column 12 gives (12 - 2) / 3 = 3, which is odd, so it gets the count width.
    auto columnwidth = [&](int column) {
        if (column == 0)
            return numberwidth;
        if (column == 1)
            return m_iNameWidth;
        return (column - 2) / 3 % 2 == 0 ? percentwidth : countwidth;
    };

    // Fifteen columns: the 14 texts of a row and its slider. Every row, the header and the All row
    // included, adds exactly 15 items so the cells stay aligned.
    auto* rows = new wxFlexGridSizer(15, 0, 6);
    // The header: the notation's symbols above each group of three columns.
    rows->AddSpacer(0);
    rows->AddSpacer(0);
    for (int h = 0; h < 12; ++h) {
        m_apHeaders[h] =
            new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                             wxSize(columnwidth(2 + h), -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
        rows->Add(m_apHeaders[h], 0, wxALIGN_CENTRE_VERTICAL | wxBOTTOM, 4);
    }
    rows->AddSpacer(0);
    // All 20 rows are built once; reload only hides those beyond the match count.
    for (int i = 0; i < 20; ++i) {
        for (int t = 0; t < 14; ++t) {
            m_apTexts[i][t] = new wxStaticText(
                this, wxID_ANY, t == 0 ? wxString::Format(wxT("%d:"), i + 1) : wxString(),
                wxDefaultPosition, wxSize(columnwidth(t), -1),
                (t == 1 ? wxALIGN_LEFT : wxALIGN_RIGHT) | wxST_NO_AUTORESIZE);
            rows->Add(m_apTexts[i][t], 0, wxALIGN_CENTRE_VERTICAL);
        }
        // The slider is 141 pixels wide with its value text.
        m_apSliders[i] = new ValueSlider(this, ID_OVERBETTING_SLIDER, 0, -10, 10, wxDefaultPosition,
                                         wxSize(141, -1));
        m_apSliders[i]->SetLineSize(10);
        auto* slider = new wxBoxSizer(wxHORIZONTAL);
        slider->Add(m_apSliders[i], 0, wxALIGN_CENTRE_VERTICAL);
        slider->Add(m_apSliders[i]->gettextwindow(), 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
        rows->Add(slider, 0, wxALIGN_CENTRE_VERTICAL);
    }
    // The All row: its label in column 0, 13 spacers, then the All slider below the row sliders.
    m_pAllLabel = new wxStaticText(this, wxID_ANY, _("All") + wxT(" (F2)"));
    rows->Add(m_pAllLabel, 0, wxALIGN_CENTRE_VERTICAL);
    for (int t = 1; t < 14; ++t)
        rows->AddSpacer(0);
    m_pAllSlider = new ValueSlider(this, ID_OVERBETTING_ALLSLIDER, 0, -10, 10, wxDefaultPosition,
                                   wxSize(141, -1));
    m_pAllSlider->SetLineSize(10);
    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(m_pAllSlider, 0, wxALIGN_CENTRE_VERTICAL);
    all->Add(m_pAllSlider->gettextwindow(), 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
    rows->Add(all, 0, wxALIGN_CENTRE_VERTICAL | wxTOP, 4);
    top->Add(rows, 0, wxLEFT | wxRIGHT, 10);

    createbuttons();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (int b = 0; b < 4; ++b)
        buttons->Add(m_apButtons[b], 0, b > 0 ? wxLEFT : 0, 8);
    setbuttonrow(buttons);
    SetSizer(top);

    // The sliders start from the stored values, and then reload and its updatecontrols fill the
    // texts. Clearing the marks last keeps this setup from counting as a change.
    loadvalues();
    for (int i = 0; i < 20; ++i)
        m_apSliders[i]->SetValue(m_aiValue[i]);
    m_pAllSlider->SetValue(m_aiValue[20]);
    m_pEnable->SetValue(m_bEnabled);
    reload();
    clearchangemarks();
}

void OverbettingPanel::loadvalues() {
    m_bEnabled = m_pDocument->m_bOverbetting;
    for (int i = 0; i < 20; ++i)
        m_aiValue[i] = std::clamp(m_pDocument->m_apMatches[i]->m_iOverbetting, -10, 10);
    m_aiValue[20] = 0;
}

wxString OverbettingPanel::countext(int count, bool chances) const {
    // A middle dot stands in for a zero count and for every count of a match without chances.
    if (!chances || count == 0)
        return wxString(wxUniChar(0x00B7));
    return int32tostring(count, enginehost().options().bDecimalComma, false);
}

void OverbettingPanel::reload() {
    PoolsDocument* document = m_pDocument;
    // Only the first m_iRows matches, at most 20, are shown; the rest are hidden along with their
    // sliders.
    m_iRows = std::clamp(document->m_iMatches, 0, 20);
    m_iLines = document->m_iLinesRequested;
    m_iNotation = document->m_iNotation;
    for (int i = 0; i < 20; ++i) {
        const bool shown = i < m_iRows;
        for (wxStaticText* text : m_apTexts[i])
            text->Show(shown);
        m_apSliders[i]->Show(shown);
        if (!shown)
            continue;
        const MatchRecord* match = document->m_apMatches[i];
        m_apTexts[i][1]->SetSize(m_iNameWidth, -1);
        setwindowlabelwithmaxlength(m_apTexts[i][1], match->m_strName.empty()
                                                         ? wxString::Format(_("Match %d"), i + 1)
                                                         : match->m_strName);
        // A first chance of -1 means the match has no chances, and all three are then kept as -1.
        const bool haschances = match->getchance(0, true) != -1;
        for (int t = 0; t < 3; ++t)
            m_aiChances[i][t] = haschances ? match->getchance(t, true) : -1;
        // When over- or underbetting or pooling already affects this match, its counts are
        // recomputed from the home and away chances; otherwise the target counts stored on the
        // match are shown.
        const bool computed = (document->m_bOverbetting && match->m_iOverbetting != 0) ||
                              (document->m_bPooling && match->m_bPooled);
        if (computed) {
            const int chances[2] = {m_aiChances[i][0], m_aiChances[i][2]};
            calctipcount(chances, m_aiCounts[i], m_iLines, match);
        } else {
            std::copy(match->m_aiTargetCounts, match->m_aiTargetCounts + 3, m_aiCounts[i]);
        }
        for (int t = 0; t < 3; ++t) {
            wxString text;
            document->formatpercent(text, m_aiChances[i][t], 10, m_aiChances[i][t] == -1);
            m_apTexts[i][2 + t]->SetLabel(text);
            m_apTexts[i][5 + t]->SetLabel(countext(m_aiCounts[i][t], haschances));
        }
        // Betting counts are italic for pooled matches while pooling is in effect.
        const bool italic = document->m_bPoolingEffective && match->m_bPooled;
        for (int t = 11; t < 14; ++t)
            m_apTexts[i][t]->SetFont(italic ? m_ItalicFont : m_NormalFont);
    }
    for (int h = 0; h < 12; ++h)
        m_apHeaders[h]->SetLabel(document->gettiplabel(h % 3, false));
    Layout();
    // The frame is refitted, since the shown rows and the label texts may have changed.
    if (auto* frame = dynamic_cast<AppliedValuesFrame*>(wxGetTopLevelParent(this)))
        frame->fitpanel();
    updatecontrols(false);
}

void OverbettingPanel::updatecontrols(bool changemarks) {
    // 1. The imported state holds while everything is off.
    m_bCurrentStatus_IsAnImportedTextfile = m_pDocument->m_bCurrentStatus_IsAnImportedTextfile;
    if (m_pEnable->GetValue())
        m_bCurrentStatus_IsAnImportedTextfile = false;
    for (int i = 0; i < m_iRows; ++i)
        if (m_apSliders[i]->GetValue() != 0)
            m_bCurrentStatus_IsAnImportedTextfile = false;
    // 2. The chances and counts each value produces.
    m_bEnabled = m_pEnable->GetValue();
    for (int i = 0; i < m_iRows; ++i) {
        m_aiValue[i] = m_apSliders[i]->GetValue();
        for (int t = 0; t < 3; ++t) {
            m_aiBettingChances[i][t] = -1;
            m_aiBettingCounts[i][t] = 0;
        }
        const bool haschances = m_aiChances[i][0] != -1;
        if (haschances) {
            // Only home and away chances go in, and the draw is what is left of 1000: outputs of
            // 500 and 300 give a draw of 200.
            const int in[2] = {m_aiChances[i][0], m_aiChances[i][2]};
            int out[2];
            calc_overbettingchances(in, out, m_aiValue[i]);
            m_aiBettingChances[i][0] = out[0];
            m_aiBettingChances[i][1] = 1000 - out[0] - out[1];
            m_aiBettingChances[i][2] = out[1];
            calctipcount(out, m_aiBettingCounts[i], m_iLines, m_pDocument->m_apMatches[i]);
        }
        for (int t = 0; t < 3; ++t) {
            wxString text;
            m_pDocument->formatpercent(text, m_aiBettingChances[i][t], 10,
                                       m_aiBettingChances[i][t] == -1);
            m_apTexts[i][8 + t]->SetLabel(text);
            m_apTexts[i][11 + t]->SetLabel(countext(m_aiBettingCounts[i][t], haschances));
        }
        // 4. Overbetting in red, underbetting in blue.
        const wxColour colour = m_aiValue[i] > 0 ? *wxRED : m_aiValue[i] < 0 ? *wxBLUE : *wxBLACK;
        for (wxStaticText* text : m_apTexts[i])
            text->SetForegroundColour(colour);
    }
    // 5. Enabling.
    for (int i = 0; i < 20; ++i) {
        for (wxStaticText* text : m_apTexts[i])
            text->Enable(m_bEnabled);
        m_apSliders[i]->Enable(m_bEnabled);
    }
    for (wxStaticText* header : m_apHeaders)
        header->Enable(m_bEnabled);
    m_pAllSlider->Enable(m_bEnabled);
    m_pAllLabel->Enable(m_bEnabled);
    // 6. The marks of unapplied changes.
    if (changemarks)
        showchangemarks();
    // 7. The note of an imported file.
    if (m_pDocument->m_bCurrentStatus_IsAnImportedTextfile)
        m_pEnable->SetLabel(enablelabel(_("&Enable Over- and Underbetting")));
    Refresh();
}

void OverbettingPanel::applyallslider() {
    // Every row slider, shown or hidden, takes the All value; onslider then marks the change.
    m_aiValue[20] = m_pAllSlider->GetValue();
    for (int i = 0; i < 20; ++i)
        m_apSliders[i]->SetValue(m_aiValue[20]);
}

void OverbettingPanel::storevalues() {
    PoolsDocument* document = m_pDocument;
    // All 20 matches get their slider value, including hidden rows, whose sliders hold whatever
    // they were last set to.
    document->m_bOverbetting = m_bEnabled;
    for (int i = 0; i < 20; ++i)
        document->m_apMatches[i]->m_iOverbetting = m_apSliders[i]->GetValue();
    clearchangemarks();
    // Inside endstore, the document leaves its imported state and recomputes its overbetting
    // chances.
    endstore([&] {
        leaveimportedtext();
        document->updateoverbettingchances();
    });
}

void OverbettingPanel::logchange() {
    m_pDocument->logchange(_("Over- and Underbetting changed"));
}

wxString OverbettingPanel::helpcommand() const {
    return wxT("Over- and Underbetting");
}

void OverbettingPanel::resetvalues() {
    // A change counts only if the check box was on or some slider stood off 0; a nonzero All
    // slider alone does not count.
    bool changed = m_pEnable->GetValue();
    m_pEnable->SetValue(false);
    for (ValueSlider* slider : m_apSliders) {
        changed = changed || slider->GetValue() != 0;
        slider->SetValue(0);
    }
    afterreset(changed);
}

void OverbettingPanel::afterreset(bool changed) {
    if (m_pAllSlider->GetValue() != 0) {
        m_pAllSlider->SetValue(0);
        m_aiValue[20] = 0;
    }
    if (!changed)
        return;
    markchanged();
    m_apButtons[2]->SetFocus();
}

// Returns true for keys it handled: Escape closes the window, and F2, as the All label shows,
// moves focus to the All slider.
bool OverbettingPanel::onkey(wxKeyEvent& event) {
    if (!iswindowkey(event))
        return false;
    if (event.GetKeyCode() == WXK_ESCAPE) {
        wxGetTopLevelParent(this)->Close();
        return true;
    }
    if (event.GetKeyCode() == WXK_F2) {
        m_pAllSlider->SetFocus();
        return true;
    }
    return false;
}

void OverbettingPanel::oncheckbox(wxCommandEvent&) {
    markchanged();
}

void OverbettingPanel::onslider(wxCommandEvent& event) {
    if (event.GetId() == ID_OVERBETTING_ALLSLIDER)
        applyallslider();
    markchanged();
}

// ---------------------------------------------------------------------------------------------
// OverbettingFrame

OverbettingFrame::OverbettingFrame(const wxString& title, wxWindow* parent, PoolsDocument* document,
                                   const wxPoint& pos)
    : AppliedValuesFrame(parent, ID_OVERBETTINGFRAME, title, pos, document, ID_OVERBETTING_HELP,
                         _("&Help (Overbetting)")) {
    // The override ignores the title passed in and builds one from the document.
    SetTitle(title);
    setpanel(new OverbettingPanel(m_pContent, document));
}

void OverbettingFrame::SetTitle(const wxString&) {
    ToolFrame::SetTitle(m_pDocument->makewindowtitle(_(": Over- and Underbetting")));
}
