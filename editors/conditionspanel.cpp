#include "conditionspanel.h"
#include "commandids.h"

#include "choicestate.h"
#include "cmnapp.h"
#include "leastsize.h"
#include "mnemonics.h"
#include "notebookframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "shellhelpers.h"
#include "statictexts.h"
#include "tipmask.h"
#include "valueslider.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

AppOptions& conditionsoptions() {
    return getcmnapp()->options();
}

// ---------------------------------------------------------------------------------------------
// The base of the condition pages

int ConditionsPanel::iMaxLabelLength = 0;

ConditionsPanel::ConditionsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name)
    : OptionsPanel(parent, id, pos, size, style, name) {
    m_pDocument = getdocument();
    // The room the page's own controls and drawing take above the buttons.
    m_pRoom = contentsizer()->Add(0, 0);
}

bool ConditionsPanel::storedenabled() const {
    const int kind = m_iPageIndex;
    if (kind < 0 || kind > 3)
        return false;
    if (m_pDocument)
        return m_pDocument->m_aucKindOn[kind] != 0;
    return conditionsoptions().abConditionsOn[kind];
}

void ConditionsPanel::finishcreation() {
    if (m_iPageIndex >= 0 && m_iPageIndex <= 3) {
        m_pEnableBox =
            new wxCheckBox(this, ID_CONDITIONS_ENABLE, _("&Enable the conditions of this panel"),
                           wxPoint(20, 10), wxDefaultSize, 0, wxDefaultValidator, wxT("check"));
        m_pEnableBox->SetValue(storedenabled());
        // The opposite, so that the first comparison sets the state of every control.
        m_bEnabled = !m_pEnableBox->GetValue();
    }
    OptionsPanel::finishcreation();
    fitcontent(0, 0);
}

void ConditionsPanel::fitcontent(int right, int bottom) {
    // The page's controls stand where the page put them; its sizer only keeps the buttons
    // below them, so it is told how much room they take.
    for (wxWindow* child : GetChildren()) {
        if (!child->IsShown() || dynamic_cast<wxButton*>(child) != nullptr)
            continue;
        const wxRect rect = placed(child);
        if (rect.GetRight() < 0 || rect.GetBottom() < 0)
            continue;
        right = std::max(right, rect.GetRight() + 1);
        bottom = std::max(bottom, rect.GetBottom() + 1);
    }
    const wxSize before = m_pRoom->GetMinSize();
    m_pRoom->SetMinSize(std::max(right + 20, before.GetWidth()),
                        std::max(bottom + 4, before.GetHeight()));
    InvalidateBestSize();
    Layout();
    fitframe(getnotebook());
}

void fitframe(PanelNotebook* notebook) {
    wxWindow* frame = notebook ? notebook->GetParent() : nullptr;
    if (!frame)
        return;
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(frame); top && top->IsIconized()) {
        fitwhenrestored(top, [notebook] { fitframe(notebook); });
        return;
    }
    notebook->InvalidateBestSize();
    auto* top = dynamic_cast<wxTopLevelWindow*>(frame);
    if (!top)
        return;
    // As far as the work area allows; the rest of the page scrolls.
    const wxSize have = top->GetClientSize();
    wxSize need = reachableclientsize(top, notebook->GetBestSize());
    need.IncTo(have);
    if (need != have)
        sizetocontent(top, need);
}

// ---------------------------------------------------------------------------------------------
// The tip pages

BEGIN_EVENT_TABLE(TipRangePanel, ConditionsPanel)
EVT_SLIDER(ID_CONDITIONS_VALUE, TipRangePanel::onvaluechanged)
EVT_CHOICE(ID_CONDITIONS_VALUE, TipRangePanel::onvaluechanged)
EVT_PAINT(TipRangePanel::onpaint)
END_EVENT_TABLE()

namespace {

int naturalwidth(wxWindow* window) {
    window->InvalidateBestSize();
    return window->GetBestSize().GetWidth();
}

int textwidth(wxWindow* window, const wxString& text) {
    wxClientDC dc(window);
    dc.SetFont(window->GetFont());
    return dc.GetTextExtent(text).GetWidth();
}

} // namespace

TipRangePanel::TipRangePanel(int kind, PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : ConditionsPanel(parent, id, pos, size, style, name), m_iKind(kind) {
    m_iPageIndex = kind + 1;
    m_bNumbers = conditionsoptions().bConditionsByNumbersActive;

    wxString explanation;
    if (kind == 1)
        explanation =
            m_bNumbers ? _("Specify the maximal and minimal numbers of likely and unlikely tips.")
                       : _("Set the allowed range for likely and unlikely tips.");
    m_pExplanation = new wxStaticText(this, ID_CONDITIONS_EXPLANATION, explanation, wxPoint(20, 52),
                                      wxDefaultSize, 0, wxT("staticText"));

    const int32_t(*stored)[2] = storedpairs();
    for (int t = 0; t < 3; ++t) {
        for (int m = 0; m < 2; ++m) {
            if (m_bNumbers) {
                const wxString sizing = wxT("pPpP");
                m_apChoices[t][m] =
                    new wxChoice(this, ID_CONDITIONS_VALUE, wxPoint(133 + 151 * m, 116),
                                 wxDefaultSize, 1, &sizing, 0, wxDefaultValidator, wxT("choice"));
                m_apControls[t][m] = m_apChoices[t][m];
            } else {
                m_apSliders[t][m] =
                    new ValueSlider(this, ID_CONDITIONS_VALUE, std::clamp(stored[t][m], 0, 100), 0,
                                    100, wxPoint(90 + 151 * m, 116), wxSize(141, -1));
                m_apSliders[t][m]->SetLineSize(10);
                m_apControls[t][m] = m_apSliders[t][m];
            }
            m_aiValues[t][m] = m_bNumbers ? stored[t][m] : m_apSliders[t][m]->GetValue();
        }
    }
    // Rows are 32 pixels apart, more where the platform's controls are taller: then with 2
    // pixels between them, so that drop-down lists do not touch.
    const int controlheight = m_apControls[0][0]->GetBestSize().GetHeight();
    m_iExtraRowHeight = std::max(0, controlheight + 2 - 32);
    m_iRowInset = std::max(0, (controlheight - 22) / 2);

    static const char* const kindlabels[3] = {
        wxTRANSLATE("&Favourites:"), wxTRANSLATE("&Neutrals:"), wxTRANSLATE("&Outsiders:")};
    for (int t = 0; t < 3; ++t) {
        const wxString label = kind == 0 ? wxString::Format(_("Tip %s:"), astrRawTip[t])
                                         : wxGetTranslation(kindlabels[t]);
        wxString shown = label;
        if (kind == 0)
            replace102(shown, 0, true);
        m_apRowLabels[t] = new wxStaticText(this, ID_CONDITIONS_ROWLABEL, shown,
                                            wxPoint(20, rowy(t) + m_iRowInset), wxSize(60, 22), 0,
                                            wxT("staticText"));
        linkmnemonic(m_apRowLabels[t], m_apControls[t][0]);
        for (int m = 0; m < 2; ++m) {
            if (m_apSliders[t][m])
                m_apSliders[t][m]->MoveMySlider(90 + 151 * m, rowy(t));
            else
                m_apChoices[t][m]->Move(133 + 151 * m, rowy(t));
        }
        iMaxLabelLength = std::max(iMaxLabelLength, naturalwidth(m_apRowLabels[t]));
    }
}

int32_t (*TipRangePanel::storedpairs() const)[2] {
    if (m_pDocument)
        return m_pDocument->m_aiEnteredPairs[m_iKind];
    AppOptions& o = conditionsoptions();
    return m_iKind == 0 ? o.aiConditions1X2 : o.aiConditionsFavourites;
}

int TipRangePanel::rowy(int tip) const {
    return 116 + tip * (32 + m_iExtraRowHeight);
}

int TipRangePanel::drawingx() const {
    return 457 + m_iOffset + m_iValueTextExtra;
}

void TipRangePanel::layoutrows() {
    m_iShift = std::max(0, iMaxLabelLength - 60);
    for (int t = 0; t < 3; ++t) {
        if (m_iShift > 0)
            m_apRowLabels[t]->SetSize(iMaxLabelLength, 22);
        for (int m = 0; m < 2; ++m) {
            if (m_apSliders[t][m])
                m_apSliders[t][m]->MoveMySlider(90 + m_iShift + 151 * m, rowy(t));
            else
                m_apChoices[t][m]->Move(133 + m_iShift + 151 * m, rowy(t));
        }
    }
    const wxString headers[2] = {_("Minimum:"), _("Maximum:")};
    for (int m = 0; m < 2; ++m)
        m_apColumnHeaders[m] = new wxStaticText(
            this, ID_CONDITIONS_COLUMNHEADER, headers[m], wxPoint(90 + m_iShift + 151 * m, 84),
            wxSize(141, 22), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, wxT("staticText"));

    m_pTipsLabel = new wxStaticText(this, ID_CONDITIONS_TIPSLABEL, _("-> Number of Tips"),
                                    wxPoint(280, 84), wxDefaultSize, 0, wxT("staticText"));

    // The minimum reads "13 -": the texts are as wide as the platform's digits need.
    const int minimumwidth = std::max(25, textwidth(this, wxT("20 -")) + 2);
    const int maximumwidth = std::max(20, textwidth(this, wxT("20")) + 2);
    m_iValueTextExtra = (minimumwidth - 25) + (maximumwidth - 20);
    for (int t = 0; t < 3; ++t)
        for (int m = 0; m < 2; ++m)
            m_apValueTexts[t][m] =
                new wxStaticText(this, ID_CONDITIONS_VALUETEXT, wxString(),
                                 wxPoint(402 + (m == 0 ? 0 : minimumwidth), rowy(t) + m_iRowInset),
                                 wxSize(m == 0 ? minimumwidth : maximumwidth, 22),
                                 wxALIGN_RIGHT | wxST_NO_AUTORESIZE, wxT("staticText"));
    m_pAverageLabel =
        new wxStaticText(this, ID_CONDITIONS_AVERAGE, _("Average:"),
                         wxPoint(382, 212 + 3 * m_iExtraRowHeight + m_iRowInset), wxSize(65, 22),
                         wxALIGN_RIGHT | wxST_NO_AUTORESIZE, wxT("staticText"));

    ConditionsPanel::finishcreation();

    m_iOffset = std::max(m_iShift, m_iWideningSoFar);
    int averagewidth = 65;
    const int natural = textwidth(this, m_pAverageLabel->GetLabel()) + 2;
    if (natural > 65) {
        m_iOffset += natural - 65;
        averagewidth = natural;
    }
    // The average label ends where the drawing begins, whatever its width.
    m_pAverageLabel->SetSize(447 + m_iOffset + m_iValueTextExtra - averagewidth,
                             m_pAverageLabel->GetPosition().y, averagewidth, 22);
    if (m_iOffset > 0)
        for (int t = 0; t < 3; ++t)
            for (int m = 0; m < 2; ++m)
                m_apValueTexts[t][m]->Move(m_apValueTexts[t][m]->GetPosition().x + m_iOffset,
                                           m_apValueTexts[t][m]->GetPosition().y);
    centretipslabel();
    fit();
    layoutbuttons();
}

void TipRangePanel::centretipslabel() {
    if (!m_pTipsLabel)
        return;
    const int count = std::max(0, m_iShownCount);
    const int width = naturalwidth(m_pTipsLabel);
    const int centre = drawingx() + 15 * count / 2;
    place(m_pTipsLabel, wxRect(std::max(0, centre - width / 2), 84, width, -1));
}

void TipRangePanel::fit() {
    const int count = std::max(0, m_iShownCount);
    fitcontent(drawingx() + 15 * count, 212 + 3 * m_iExtraRowHeight + m_iRowInset + 22);
}

void TipRangePanel::fillnumberchoices() {
    const int n = std::max(0, m_iShownCount);
    const int32_t(*stored)[2] = storedpairs();
    for (int t = 0; t < 3; ++t) {
        for (int m = 0; m < 2; ++m) {
            wxChoice* choice = m_apChoices[t][m];
            if (!choice)
                continue;
            wxArrayString items;
            for (int i = 0; i <= n; ++i)
                items.Add(wxString::Format(wxT("%d"), m == 0 ? i : n - i));
            choice->Set(items);
            // The first fill shows what is stored; a later one keeps what the user chose and
            // has not applied yet, as far as the new count of matches allows.
            const int value = m_bChoicesFilled ? m_aiValues[t][m] : stored[t][m];
            const int selection = value < 0 ? (m == 0 ? n : 0) : std::min(value, n);
            choice->SetSelection(selection);
        }
    }
    m_bChoicesFilled = true;
}

void TipRangePanel::reload() {
    int count = 0;
    int lines = 0;
    int64_t total = 0;
    int effective = -1;
    float averages[3];
    wxString suffix;
    if (m_pDocument) {
        PoolsDocument& d = *m_pDocument;
        effective = d.geteffectivematchcount();
        count = d.m_iTippedMatchesPerLine >= 1 ? d.m_iTippedMatchesPerLine : effective;
        lines = d.m_iLinesRequested;
        for (int t = 0; t < 3; ++t) {
            total += d.m_allTipTotals[m_iKind][t];
            averages[t] = d.m_afExpected[m_iKind][t];
        }
        if (d.m_iTippedMatchesPerLine < effective)
            suffix = wxString::Format(_(" (%d/%d Matches)"), std::max(0, d.m_iTippedMatchesPerLine),
                                      effective);
    } else {
        count = wxGetApp().geteffectivematches();
        lines = conditionsoptions().iLines;
        for (float& average : averages)
            average = static_cast<float>(count) / 3;
        suffix = _(" (Average)");
    }

    bool changed = false;
    bool averagechanged = false;
    for (int t = 0; t < 3; ++t)
        averagechanged = averagechanged || std::fabs(averages[t] - m_afAverages[t]) > 1e-7;
    if (averagechanged || count != m_iShownCount || lines != m_iShownLines ||
        total != m_llShownTipTotal || (m_pDocument && effective != m_iShownEffectiveMatches)) {
        const bool countchanged = count != m_iShownCount;
        std::copy_n(averages, 3, m_afAverages);
        m_iShownCount = count;
        m_iShownLines = lines;
        m_llShownTipTotal = total;
        m_iShownEffectiveMatches = effective;
        if (m_pTipsLabel) {
            m_pTipsLabel->SetLabel(_("-> Number of Tips") + suffix);
            centretipslabel();
        }
        if (m_bNumbers && countchanged)
            fillnumberchoices();
        changed = true;
        if (countchanged && m_pTipsLabel)
            fit();
    }

    if (m_iKind == 0) {
        const int notation = m_pDocument ? m_pDocument->m_iNotation : conditionsoptions().iNotation;
        if (notation != m_iShownNotation) {
            m_iShownNotation = notation;
            wxString explanation =
                m_bNumbers ? _("Specify the maximal and minimal numbers of ?1?, ?X? and ?2?.")
                           : _("Set the allowed range for tips ?1?, ?X? and ?2?.");
            replace102(explanation, notation, true);
            m_pExplanation->SetLabel(explanation);
            for (int t = 0; t < 3; ++t) {
                wxString label = wxString::Format(_("Tip %s:"), wxString(wxT("&")) + astrRawTip[t]);
                replace102(label, notation, true);
                m_apRowLabels[t]->SetLabel(label);
            }
            changed = true;
        }
    }
    updatechangemarks(changed ? 1 : 0);
}

void TipRangePanel::setbrushes() {
    for (int i = 0; i < 6; ++i)
        m_aBrushes[i] =
            wxBrush(wxColour(m_bEnabled ? astrBrushColours[i] : strDisabledBrushColour));
}

void TipRangePanel::updatechangemarks(int force) {
    bool enablechanged = false;
    if (m_pEnableBox && m_pEnableBox->GetValue() != m_bEnabled) {
        m_bEnabled = m_pEnableBox->GetValue();
        enablechanged = true;
        wxWindow* texts[] = {m_pExplanation, m_pTipsLabel, m_pAverageLabel, m_apColumnHeaders[0],
                             m_apColumnHeaders[1]};
        for (wxWindow* text : texts)
            if (text)
                text->Enable(m_bEnabled);
        for (int t = 0; t < 3; ++t) {
            m_apRowLabels[t]->Enable(m_bEnabled);
            for (int m = 0; m < 2; ++m) {
                m_apControls[t][m]->Enable(m_bEnabled);
                if (m_apValueTexts[t][m])
                    m_apValueTexts[t][m]->Enable(m_bEnabled);
            }
        }
    }

    const int n = std::max(0, m_iShownCount);
    bool valueschanged = false;
    for (int t = 0; t < 3; ++t)
        for (int m = 0; m < 2; ++m) {
            int value = 0;
            if (m_apChoices[t][m]) {
                const int selection = m_apChoices[t][m]->GetSelection();
                value = selection == wxNOT_FOUND ? 0 : std::clamp(selection, 0, n);
            } else {
                value = m_apSliders[t][m]->GetValue();
            }
            if (value != m_aiValues[t][m]) {
                m_aiValues[t][m] = value;
                valueschanged = true;
            }
        }

    bool limitschanged = false;
    if (force != 0 || valueschanged)
        for (int t = 0; t < 3; ++t) {
            int limits[2];
            tiprangelimits(m_bNumbers, m_afAverages[t], m_aiValues[t], n, limits);
            for (int m = 0; m < 2; ++m)
                if (limits[m] != m_aiLimits[t][m]) {
                    m_aiLimits[t][m] = limits[m];
                    limitschanged = true;
                }
        }

    if ((force != 0 || limitschanged) && m_apValueTexts[0][0])
        for (int t = 0; t < 3; ++t) {
            m_apValueTexts[t][0]->SetLabel(wxString::Format(wxT("%d -"), m_aiLimits[t][0]));
            m_apValueTexts[t][1]->SetLabel(wxString::Format(wxT("%d"), m_aiLimits[t][1]));
        }

    if (enablechanged) {
        setbrushes();
        Refresh();
    } else if (force != 0) {
        Refresh();
    } else if (limitschanged && m_apValueTexts[0][0]) {
        // Only the bars of the three rows change.
        const int x = drawingx() - 1;
        refreshpart(wxRect(x, rowy(0) + m_iRowInset - 1, 15 * n + 2, rowy(2) - rowy(0) + 14));
    }
    if (force == 0 && (enablechanged || valueschanged || limitschanged))
        markallpageschanged();
}

void TipRangePanel::apply() {
    int32_t pairs[3][2];
    for (int t = 0; t < 3; ++t)
        for (int m = 0; m < 2; ++m)
            pairs[t][m] = m_aiValues[t][m];
    bool written = false;
    if (m_pDocument) {
        written = m_pDocument->setrangeconditions(m_iKind + 1, m_bEnabled, pairs);
    } else {
        AppOptions& o = conditionsoptions();
        if (o.abConditionsOn[m_iKind + 1] != m_bEnabled) {
            o.abConditionsOn[m_iKind + 1] = m_bEnabled;
            written = true;
        }
        int32_t(*stored)[2] = storedpairs();
        for (int t = 0; t < 3; ++t)
            for (int m = 0; m < 2; ++m)
                if (stored[t][m] != pairs[t][m]) {
                    stored[t][m] = pairs[t][m];
                    written = true;
                }
    }
    if (written)
        if (PanelNotebook* notebook = getnotebook())
            notebook->m_bChanged = true;
    OptionsPanel::apply();
    if (written && m_pDocument)
        m_pDocument->requestcompliancecheck(m_iKind);
}

void TipRangePanel::setdefaults() {
    const int n = std::max(0, m_iShownCount);
    AppOptions& o = conditionsoptions();
    const int32_t(*defaults)[2] = m_iKind == 0 ? o.aiConditions1X2 : o.aiConditionsFavourites;
    if (m_pEnableBox)
        m_pEnableBox->SetValue(m_pDocument ? o.abConditionsOn[m_iKind + 1] : false);
    for (int t = 0; t < 3; ++t)
        for (int m = 0; m < 2; ++m) {
            if (m_apChoices[t][m]) {
                const int value = m_pDocument ? defaults[t][m] : 0;
                m_apChoices[t][m]->SetSelection(value < 0 ? (m == 0 ? n : 0) : std::min(value, n));
            } else {
                m_apSliders[t][m]->SetValue(m_pDocument ? std::clamp(defaults[t][m], 0, 100) : 100);
            }
        }
}

bool TipRangePanel::hasopencontrol() const {
    for (int t = 0; t < 3; ++t)
        for (int m = 0; m < 2; ++m)
            if (m_apChoices[t][m] && isdroppeddown(m_apChoices[t][m]))
                return true;
    return false;
}

void TipRangePanel::onvaluechanged(wxCommandEvent&) {
    updatechangemarks(0);
    Refresh();
}

std::vector<ColouredRect> TipRangePanel::getbars() const {
    if (m_iShownCount < 0 || m_aiLimits[0][0] < 0)
        return {};
    const int rows[4] = {rowy(0) + m_iRowInset, rowy(1) + m_iRowInset, rowy(2) + m_iRowInset,
                         212 + 3 * m_iExtraRowHeight + m_iRowInset};
    return tipbars(drawingx(), rows, m_iShownCount, m_afAverages, m_aiLimits);
}

void TipRangePanel::onpaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The bars stand in the whole page, as its rows do: scrolled with them.
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    for (const ColouredRect& bar : getbars()) {
        if (bar.width <= 0)
            continue;
        dc.SetBrush(m_aBrushes[bar.colour]);
        dc.DrawRectangle(bar.x, bar.y, bar.width, bar.height);
    }
}
