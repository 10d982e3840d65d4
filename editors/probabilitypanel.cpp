/*
 * Builds and runs the probability page of the conditions window, for a document or for the
 * defaults of new documents. The constructor reads the limits from the document or the application
 * options, places either number entries with spin buttons or sliders, and works out how far right
 * the scale and its labels must sit. reload() turns the document's match data into a reference
 * (scale ends, band, typical value) and a curve, and updatechangemarks() reads the controls, moves
 * the marker rows and labels, and asks for a full or partial redraw. onpaint() draws the scale
 * from that stored state, and apply() writes the limits back. m_bReloading and m_bUserEdit carry
 * state between the entries, the event handlers and the redraw.
 */
#include "probabilitypanel.h"
#include "commandids.h"

#include "cmnapp.h"
#include "notebookframe.h"
#include "numbers.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "shellhelpers.h"
#include "statictexts.h"
#include "valueslider.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include <algorithm>

namespace {

// The titles of the scale: where its reference values come from.
const wxString strTitleRight[4] = {wxTRANSLATE("Error"), wxTRANSLATE("Current allocation"),
                                   wxTRANSLATE("Expected allocation"),
                                   wxTRANSLATE("Typical allocation")};

// Measures text in the window's own font with a client DC, so sizes follow the platform's font
// rather than fixed pixel guesses.
int textwidth(wxWindow* window, const wxString& text) {
    wxClientDC dc(window);
    dc.SetFont(window->GetFont());
    return dc.GetTextExtent(text).GetWidth();
}

// Two labels centred on their rows stay at least gap apart, moved apart alike.
void pushapart(int& upper, int& lower, int gap) {
    // Labels already at least gap apart stay where they are.
    if (lower - upper >= gap)
        return;
    // Both move the same distance from their shared middle: upper 100, lower 105 and gap 14 give
    // middle 102, then upper 95 and lower 109.
    const int middle = (upper + lower) / 2;
    upper = middle - gap / 2;
    lower = upper + gap;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Entries

BEGIN_EVENT_TABLE(ProbabilityTextCtrl, NumberEntryText)
EVT_KEY_DOWN(ProbabilityTextCtrl::OnChar)
END_EVENT_TABLE()

ProbabilityTextCtrl::ProbabilityTextCtrl(NumberEntry* entry, ProbabilityRangePanel* page,
                                         wxWindowID id, const wxString& value, const wxPoint& pos,
                                         const wxSize& size, const wxValidator& validator)
    : NumberEntryText(entry, page, id, value, pos, size, wxTE_RIGHT, validator, wxT("text")),
      m_pPage(page) {}

// Page keys go to the page to turn it. Up and Down without modifiers become step commands.
// Everything else, including Up and Down with a modifier, reaches the text control through Skip.
void ProbabilityTextCtrl::OnChar(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    switch (key) {
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEUP:
    case WXK_NUMPAD_PAGEDOWN:
        m_pPage->onchar(event);
        return;
    case WXK_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
        // The window's step commands, as a page accelerator would send them; a table of
        // accelerators would take Up and Down from the sliders of the other scale as well.
        if (event.GetModifiers() == wxMOD_NONE) {
            const bool up = key == WXK_UP || key == WXK_NUMPAD_UP;
            // A command event raised on this control propagates up to the page, so the page's step
            // handling picks it up as if an accelerator had sent it.
            wxCommandEvent command(wxEVT_BUTTON,
                                   up ? ID_CONDITIONS_STEPUP : ID_CONDITIONS_STEPDOWN);
            command.SetEventObject(this);
            ProcessWindowEvent(command);
            return;
        }
        break;
    default:
        break;
    }
    // Unhandled keys reach the text control's default handling, so they are typed.
    event.Skip();
}

ProbabilityEntry::ProbabilityEntry(ProbabilityRangePanel* page, int value)
    : NumberEntry(value, wxString(), 0, 1000, 10, 10, 1, 10, false, wxString(), 0), m_pPage(page) {}

// Changes made by reload() come from the program, not the user, and must not mark the page as
// edited.
void ProbabilityEntry::onvaluechanged() {
    if (m_pPage->m_bReloading)
        return;
    // Marks a user edit so updatechangemarks() can redraw only the rows between the old and new
    // marker.
    m_pPage->m_bUserEdit = true;
    m_pPage->updatechangemarks(0);
}

// ---------------------------------------------------------------------------------------------
// The page

BEGIN_EVENT_TABLE(ProbabilityRangePanel, ConditionsPanel)
EVT_SPIN_UP(ID_CONDITIONS_MINIMUMSPIN, ProbabilityRangePanel::onspinup)
EVT_SPIN_UP(ID_CONDITIONS_MAXIMUMSPIN, ProbabilityRangePanel::onspinup)
EVT_SPIN_DOWN(ID_CONDITIONS_MINIMUMSPIN, ProbabilityRangePanel::onspindown)
EVT_SPIN_DOWN(ID_CONDITIONS_MAXIMUMSPIN, ProbabilityRangePanel::onspindown)
EVT_SLIDER(ID_CONDITIONS_VALUE, ProbabilityRangePanel::onslider)
EVT_TEXT(wxID_ANY, ProbabilityRangePanel::ontextchanged)
EVT_PAINT(ProbabilityRangePanel::onpaint)
END_EVENT_TABLE()

ProbabilityRangePanel::ProbabilityRangePanel(PanelNotebook* parent, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size, long style,
                                             const wxString& name)
    : ConditionsPanel(parent, id, pos, size, style, name) {
    // Index 3 is this page's slot; apply() and setdefaults() use the same index into
    // abConditionsOn.
    m_iPageIndex = 3;
    AppOptions& o = conditionsoptions();
    // A document keeps its own scale mode; the defaults page follows the application option.
    m_bNumbers = m_pDocument ? m_pDocument->m_bProbabilityMode : o.bConditionsByNumbersActive;
    m_bDecimalPoint = !o.bDecimalComma;
    if (m_pDocument) {
        // The document's probability entries at slots 1 and 3 hold minimum and maximum.
        m_aiValues[0] = m_pDocument->m_aiProbabilityEntries[1];
        m_aiValues[1] = m_pDocument->m_aiProbabilityEntries[3];
    } else {
        m_aiValues[0] = o.aiProbability[0];
        m_aiValues[1] = o.aiProbability[1];
    }
    // Heights of the torn ends, read per column 0 to 129 in drawscale().
    m_aiWave = probabilitywave();

    m_pExplanation =
        new wxStaticText(this, ID_CONDITIONS_EXPLANATION,
                         m_bNumbers ? _("Specify the maximal and minimal probability of the lines.")
                                    : _("Set the allowed range for probable and improbable lines."),
                         wxPoint(20, 52), wxDefaultSize, 0, wxT("staticText"));

    // The translated numbers label uses a decimal comma; changedecimalpoint adapts it when a point
    // is chosen.
    wxString rowlabel = m_bNumbers ? _("&0,0%-100,0%:") : _("&Range:");
    if (m_bNumbers)
        changedecimalpoint(rowlabel, m_bDecimalPoint);
    m_pRowLabel = new wxStaticText(this, ID_CONDITIONS_ROWLABEL, rowlabel, wxPoint(20, 116),
                                   wxSize(60, 22), 0, wxT("staticText"));
    m_pRowLabel->InvalidateBestSize();
    // iMaxLabelLength keeps the widest row label seen so far. Only its excess over 60 pixels
    // shifts the controls: a 78-pixel label gives a shift of 18.
    iMaxLabelLength = std::max(iMaxLabelLength, m_pRowLabel->GetBestSize().GetWidth());
    m_iShift = std::max(0, iMaxLabelLength - 60);
    if (m_iShift > 0)
        m_pRowLabel->SetSize(iMaxLabelLength, 22);

    int controlheight = 22;
    int controlsright = 0;
    for (int m = 0; m < 2; ++m) {
        // Minimum and maximum columns start 151 pixels apart, at 90 and 241 plus the shift.
        const int x = 90 + 151 * m + m_iShift;
        if (m_bNumbers) {
            m_apEntries[m] =
                std::make_unique<ProbabilityEntry>(this, std::clamp(m_aiValues[m], 0, 1000));
            ProbabilityEntry& entry = *m_apEntries[m];
            entry.m_pValidator = new wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST);
            entry.m_pValidator->SetIncludes(FloatValidatorIncludeList);
            // At least 55 pixels, or the width of "100.0" plus 24 when the font is wider.
            const int width = std::max(55, textwidth(this, wxT("100.0")) + 24);
            m_apTexts[m] = new ProbabilityTextCtrl(
                &entry, this, ID_CONDITIONS_VALUE + m, entry.formatvalue(entry.m_iValue, false),
                wxPoint(x + 38, 116), wxSize(width, -1), *entry.m_pValidator);
            entry.m_pText = m_apTexts[m];
            const wxRect text = m_apTexts[m]->GetRect();
            // The spin button touches the text's right edge; its 0 to 1000 range matches the
            // entry's.
            m_apSpins[m] = new wxSpinButton(this, ID_CONDITIONS_MINIMUMSPIN + m,
                                            wxPoint(text.GetRight() + 1, 116), wxDefaultSize,
                                            wxSP_VERTICAL | wxSP_ARROW_KEYS, wxT("wxSpinButton"));
            m_apSpins[m]->SetRange(0, 1000);
            m_apSpins[m]->SetValue(entry.m_iValue);
            entry.m_pSpin = m_apSpins[m];
            const wxRect spin = m_apSpins[m]->GetRect();
            // Text and buttons side by side, centred on one another.
            const int height = std::max(text.GetHeight(), spin.GetHeight());
            // Centres the shorter control on the taller one. A 21-pixel text beside a 24-pixel
            // spin moves down by (24 - 21) / 2 = 1.
            m_apTexts[m]->Move(text.GetX(), 116 + (height - text.GetHeight()) / 2);
            m_apSpins[m]->Move(spin.GetX(), 116 + (height - spin.GetHeight()) / 2);
            // The tallest control of the row is kept for centring the row label, and the rightmost
            // edge for keeping the scale clear.
            controlheight = std::max(controlheight, height);
            controlsright = std::max(controlsright, spin.GetRight() + 1);
        } else {
            // Both sliders share ID_CONDITIONS_VALUE, so the single EVT_SLIDER entry catches
            // either; their tolerance range is 0 to 100 in steps of 10.
            m_apSliders[m] =
                new ValueSlider(this, ID_CONDITIONS_VALUE, std::clamp(m_aiValues[m], 0, 100), 0,
                                100, wxPoint(x, 116), wxSize(141, -1));
            m_apSliders[m]->SetLineSize(10);
            controlheight = std::max(controlheight, m_apSliders[m]->GetSize().GetHeight());
            controlsright = std::max(controlsright, x + 141);
        }
    }
    // Centres the row label on the tallest control, but never above row 116.
    m_pRowLabel->Move(20,
                      116 + std::max(0, (controlheight - m_pRowLabel->GetSize().GetHeight()) / 2));

    const wxString headers[2] = {_("Minimum:"), _("Maximum:")};
    for (int m = 0; m < 2; ++m)
        m_apColumnHeaders[m] = new wxStaticText(
            this, ID_CONDITIONS_COLUMNHEADER, headers[m], wxPoint(90 + m_iShift + 151 * m, 84),
            wxSize(141, 22), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, wxT("staticText"));
    // Starts with the typical-allocation title, matching the default m_iTitleIndex of 3;
    // setreferencelabels() replaces it.
    m_pTitle = new wxStaticText(this, ID_CONDITIONS_TIPSLABEL, wxGetTranslation(strTitleRight[3]),
                                wxPoint(355, 10), wxSize(355, 22),
                                wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, wxT("staticText"));

    // Wide enough for the highest value, "100.0%".
    m_iLabelWidth = std::max(textwidth(this, wxT("99.9%")), textwidth(this, wxT("100.0%"))) + 5;
    // Labels end right-aligned at 447, 20 pixels before the scale at 467; m_iOffset moves both
    // alike in placelabels().
    const int xl = 447 - m_iLabelWidth;
    for (int i = 0; i < 2; ++i) {
        // Empty until setreferencelabels() and updatechangemarks() fill them; placelabels() and
        // placelimitlabels() give their final positions.
        m_apLimitLabels[i] = new wxStaticText(this, wxID_ANY, wxString(), wxPoint(617, 50),
                                              wxDefaultSize, 0, wxT("staticText"));
        m_apScaleLabels[i] = new wxStaticText(
            this, wxID_ANY, wxString(), wxPoint(xl, i == 0 ? 44 : 256), wxSize(m_iLabelWidth, -1),
            wxALIGN_RIGHT | wxST_NO_AUTORESIZE, wxT("staticText"));
        m_apBandLabels[i] = new wxStaticText(this, wxID_ANY, wxString(), wxPoint(xl, 100),
                                             wxSize(m_iLabelWidth, -1),
                                             wxALIGN_RIGHT | wxST_NO_AUTORESIZE, wxT("staticText"));
    }

    // updatechangemarks() and ontextchanged() return early until this is set, so it is set only
    // once every control exists.
    m_bCreated = true;
    ConditionsPanel::finishcreation();

    // The scale moves right by at least the row-label shift and by the widening the base class
    // recorded.
    m_iOffset = std::max(m_iShift, m_iWideningSoFar);
    m_pExplanation->InvalidateBestSize();
    // Keeps labels starting 10 pixels past the explanation's end: the explanation starts at 20, so
    // its width plus 30 is that edge plus 10.
    m_iOffset = std::max(m_iOffset, m_pExplanation->GetBestSize().GetWidth() + 30 - xl);
    // The scale stays clear of the entries, whatever the platform's controls measure.
    m_iOffset = std::max(m_iOffset, controlsright + 15 - xl);
    m_pTitle->InvalidateBestSize();
    // A title wider than 355 pixels is centred over the scale, so the scale moves by half the
    // excess: 395 pixels move it 20.
    m_iOffset += std::max(0, textwidth(this, m_pTitle->GetLabel()) - 355) / 2;
    placelabels();
    // Limit labels start at 617 plus the offset; the page adds their width and a 10-pixel margin.
    fitcontent(617 + m_iOffset + m_iLabelWidth + 10, 278);
    layoutbuttons();
}

ProbabilityRangePanel::~ProbabilityRangePanel() {
    // The texts go with the page's children, after the entries they point to.
    for (ProbabilityTextCtrl* text : m_apTexts)
        if (text)
            text->m_pEntry = nullptr;
}

// Returns -1 for any other id. EVT_TEXT catches every control's text, and there are no texts on
// the range scale.
int ProbabilityRangePanel::entryindex(int id) const {
    for (int m = 0; m < 2; ++m)
        if (m_apTexts[m] && m_apTexts[m]->GetId() == id)
            return m;
    return -1;
}

wxString ProbabilityRangePanel::gettitle() const {
    return m_pTitle->GetLabel();
}

wxString ProbabilityRangePanel::getlimitlabel(int m) const {
    return m_apLimitLabels[m]->GetLabel();
}

// End labels centre on rows 50 and 262. Band labels centre on the band rows but keep a full gap
// from the end labels, then from each other. With labels 16 high the upper one starts no higher
// than 42 + 16 = 58.
void ProbabilityRangePanel::placelabels() {
    const int xl = 447 - m_iLabelWidth + m_iOffset;
    const int height = m_apScaleLabels[0]->GetSize().GetHeight();
    const int gap = std::max(14, height);
    place(m_apScaleLabels[0], wxPoint(xl, 50 - height / 2));
    place(m_apScaleLabels[1], wxPoint(xl, 262 - height / 2));
    int upper = std::max(m_aiBandRows[0] - height / 2, 50 - height / 2 + gap);
    int lower = std::min(m_aiBandRows[1] - height / 2, 262 - height / 2 - gap);
    pushapart(upper, lower, gap);
    place(m_apBandLabels[0], wxPoint(xl, upper));
    place(m_apBandLabels[1], wxPoint(xl, lower));
    // The title is at least 355 wide and centred on the middle of the 130-pixel scale.
    const int titlewidth = std::max(355, textwidth(this, m_pTitle->GetLabel()) + 4);
    place(m_pTitle, wxRect(scalex() + 65 - titlewidth / 2, 10, titlewidth, -1));
    placelimitlabels();
}

// Limit labels centre on the marker rows and sit at 617 plus the offset, 150 right of the scale,
// clear of the bracket's vertical line at 140.
void ProbabilityRangePanel::placelimitlabels() {
    const int height = m_apLimitLabels[0]->GetSize().GetHeight();
    int upper = m_aiProbCondsY[0] - height / 2;
    int lower = m_aiProbCondsY[1] - height / 2;
    pushapart(upper, lower, std::max(14, height));
    for (int m = 0; m < 2; ++m) {
        m_apLimitLabels[m]->InvalidateBestSize();
        place(m_apLimitLabels[m], wxRect(617 + m_iOffset, m == 0 ? upper : lower,
                                         m_apLimitLabels[m]->GetBestSize().GetWidth(), height));
    }
}

// All four reference labels and the limit labels use the same one-decimal percent format and the
// chosen separator.
void ProbabilityRangePanel::setreferencelabels() {
    auto percent = [this](int value) {
        wxString text;
        makeperzentstring(text, value, 10, false, m_bDecimalPoint, 1);
        return text;
    };
    m_pTitle->SetLabel(wxGetTranslation(strTitleRight[m_iTitleIndex]));
    m_apScaleLabels[0]->SetLabel(percent(m_Reference.lowest));
    m_apScaleLabels[1]->SetLabel(percent(m_Reference.highest));
    m_apBandLabels[0]->SetLabel(percent(m_Reference.bandlow));
    m_apBandLabels[1]->SetLabel(percent(m_Reference.bandhigh));
}

void ProbabilityRangePanel::reload() {
    // Keeps entry callbacks from counting the label and value updates below as user edits.
    m_bReloading = true;
    // Collects every reason to recompute: separator change, new match counts or a new reference;
    // without one, only the markers are refreshed.
    bool changed = false;
    const bool point = !conditionsoptions().bDecimalComma;
    if (point != m_bDecimalPoint) {
        m_bDecimalPoint = point;
        changed = true;
    }
    if (m_bNumbers) {
        wxString rowlabel = _("&0,0%-100,0%:");
        changedecimalpoint(rowlabel, m_bDecimalPoint);
        m_pRowLabel->SetLabel(rowlabel);
        for (auto& entry : m_apEntries)
            entry->makelabel();
    }

    ProbabilityReference reference;
    if (m_pDocument) {
        PoolsDocument& d = *m_pDocument;
        ProbabilityData data;
        data.matches = d.m_iMatches;
        data.withchances = d.countmatcheswithchances();
        // A change in the match counts forces a redraw even when the reference comes out equal.
        if (data.matches != m_iShownMatches || data.withchances != m_iShownWithChances) {
            m_iShownMatches = data.matches;
            m_iShownWithChances = data.withchances;
            changed = true;
        }
        for (int pass = 0; pass < 2; ++pass) {
            data.lowest[pass] = d.m_aProbabilityRanges[pass].m_iLowest;
            data.highest[pass] = d.m_aProbabilityRanges[pass].m_iHighest;
            data.typical[pass] = d.m_aProbabilityRanges[pass].m_iAverage;
        }
        // Without a document the reference keeps its default values.
        reference = probabilityreference(
            data, [&d](int* lowest, int* highest) { d.calclineprobabilities(lowest, highest); });
    }
    // The first reload always counts as changed, even if the default reference equals the stored
    // one.
    if (!m_bReferenceShown || !(reference == m_Reference)) {
        m_Reference = reference;
        m_bReferenceShown = true;
        changed = true;
    }

    if (changed) {
        m_iRange = m_Reference.highest - m_Reference.lowest;
        m_aiBandRows[0] =
            probabilityrow(m_Reference.bandlow, m_Reference.lowest, m_Reference.highest);
        m_aiBandRows[1] =
            probabilityrow(m_Reference.bandhigh, m_Reference.lowest, m_Reference.highest);
        m_aiBandRows[2] =
            probabilityrow(m_Reference.typical, m_Reference.lowest, m_Reference.highest);
        // When no curve can be made, the title switches to index 0 ("Error"), drawscale() draws
        // nothing and the numeric labels are hidden.
        m_bError = !probabilitycurve(m_aiBandRows[2], m_aiBandRows[0], m_aiBandRows[1],
                                     m_Reference.peakwidth, m_aiCurve);
        m_iTitleIndex = m_bError ? 0 : m_Reference.title;
        setreferencelabels();
        placelabels();
    }
    // A forced update redraws the whole page and does not mark the pages as changed.
    updatechangemarks(changed ? 1 : 0);
    m_bReloading = false;
}

// force non-zero means a program-driven update: full redraw and no change marking.
void ProbabilityRangePanel::updatechangemarks(int force) {
    if (!m_bCreated)
        return;
    bool enablechanged = false;
    // Toggling the enable box enables or disables every label and control of the page together.
    if (m_pEnableBox && m_pEnableBox->GetValue() != m_bEnabled) {
        m_bEnabled = m_pEnableBox->GetValue();
        enablechanged = true;
        wxWindow* windows[] = {m_pExplanation,       m_pRowLabel,          m_pTitle,
                               m_apColumnHeaders[0], m_apColumnHeaders[1], m_apLimitLabels[0],
                               m_apLimitLabels[1],   m_apScaleLabels[0],   m_apScaleLabels[1],
                               m_apBandLabels[0],    m_apBandLabels[1]};
        for (wxWindow* window : windows)
            window->Enable(m_bEnabled);
        for (int m = 0; m < 2; ++m) {
            if (m_apEntries[m])
                m_apEntries[m]->Enable(m_bEnabled);
            if (m_apSliders[m])
                m_apSliders[m]->Enable(m_bEnabled);
        }
    }
    // drawscale() reads this copy to pick active or grey colours.
    m_bEnabledCopy = m_bEnabled;

    bool valueschanged = false;
    for (int m = 0; m < 2; ++m) {
        // ontextchanged() treats a value of -1 as no usable value when it syncs the spin button.
        const int value =
            m_apEntries[m] ? m_apEntries[m]->GetValue(nullptr) : m_apSliders[m]->GetValue();
        if (value != m_aiValues[m]) {
            m_aiValues[m] = value;
            valueschanged = true;
        }
    }

    // Turns the limits into the bracket's marker rows and the percent values shown beside them.
    const ProbabilityMarkers markers =
        probabilitymarkers(m_bNumbers, m_Reference.lowest, m_Reference.highest, m_Reference.typical,
                           m_aiValues[0], m_aiValues[1]);
    for (int m = 0; m < 2; ++m) {
        // The old rows bound the strip to repaint for a user edit.
        m_aiPreviousY[m] = m_aiProbCondsY[m];
        m_aiProbCondsY[m] = markers.rows[m];
    }
    m_aiProbCondsProzentDisplayedOnRightSide[0] = markers.minimum;
    m_aiProbCondsProzentDisplayedOnRightSide[1] = markers.maximum;

    for (int m = 0; m < 2; ++m) {
        wxString text;
        makeperzentstring(text, m_aiProbCondsProzentDisplayedOnRightSide[m], 10, false,
                          m_bDecimalPoint, 1);
        m_apLimitLabels[m]->SetLabel(text);
    }
    placelimitlabels();
    for (int i = 0; i < 2; ++i) {
        m_apLimitLabels[i]->Show(!m_bError);
        m_apScaleLabels[i]->Show(!m_bError);
        m_apBandLabels[i]->Show(!m_bError);
    }

    // A plain user edit repaints only the strip each marker crossed, as wide as the drawing's
    // clip. A marker moving from row 120 to 130 repaints rows 120 to 130, 11 rows.
    if (m_bUserEdit && !enablechanged && force == 0) {
        // Only the rows between where a marker was and where it is now.
        const int x = scalex();
        for (int m = 0; m < 2; ++m)
            if (m_aiPreviousY[m] != m_aiProbCondsY[m]) {
                const int top = std::min(m_aiPreviousY[m], m_aiProbCondsY[m]);
                const int bottom = std::max(m_aiPreviousY[m], m_aiProbCondsY[m]);
                refreshpart(wxRect(x - 11, top, 152, bottom - top + 1));
                ++m_iRedraws;
            }
    } else {
        Refresh();
        ++m_iRedraws;
    }
    m_bUserEdit = false;

    // Only user-driven changes mark every page changed and update the buttons.
    if (force == 0 && (enablechanged || valueschanged)) {
        markallpageschanged();
        updatebuttons(false);
    }
}

// For a document, its setter reports whether anything was written. For defaults, the options are
// compared first, so unchanged values write nothing.
void ProbabilityRangePanel::apply() {
    bool written = false;
    if (m_pDocument) {
        written = m_pDocument->setprobabilitycondition(m_bEnabled, m_aiValues[0], m_aiValues[1]);
    } else {
        AppOptions& o = conditionsoptions();
        if (o.abConditionsOn[3] != m_bEnabled || o.aiProbability[0] != m_aiValues[0] ||
            o.aiProbability[1] != m_aiValues[1]) {
            o.abConditionsOn[3] = m_bEnabled;
            o.aiProbability[0] = m_aiValues[0];
            o.aiProbability[1] = m_aiValues[1];
            written = true;
        }
    }
    // The entries show what was stored: a typed 150 reads 100.0 from now on.
    for (int m = 0; m < 2; ++m)
        if (m_apEntries[m])
            m_apEntries[m]->SetValue(m_aiValues[m]);
    // The notebook is flagged only when something was actually written.
    if (written)
        if (PanelNotebook* notebook = getnotebook())
            notebook->m_bChanged = true;
    OptionsPanel::apply();
    // Only a changed document is asked to check compliance again.
    if (written && m_pDocument)
        m_pDocument->requestcompliancecheck(2);
}

// A document gets the enable state of the new-document options and the full 0 to 1000 range,
// converted to its scale. The defaults page is switched off, and on the range scale both
// tolerances go to 100.
void ProbabilityRangePanel::setdefaults() {
    int32_t values[2] = {0, 1000};
    if (m_pDocument) {
        if (m_pEnableBox)
            m_pEnableBox->SetValue(conditionsoptions().abConditionsOn[3]);
        wxGetApp().convertprobabilitylimits(m_bNumbers, values);
    } else {
        if (m_pEnableBox)
            m_pEnableBox->SetValue(false);
        if (!m_bNumbers)
            values[0] = values[1] = 100;
    }
    for (int m = 0; m < 2; ++m) {
        if (m_apEntries[m])
            m_apEntries[m]->SetValue(values[m]);
        // Sliders accept only 0 to 100, so converted values are clamped.
        if (m_apSliders[m])
            m_apSliders[m]->SetValue(std::clamp(static_cast<int>(values[m]), 0, 100));
    }
}

void ProbabilityRangePanel::onchar(wxKeyEvent& event) {
    // Ctrl+W closes the window from this page, as its accelerator did.
    const int key = event.GetKeyCode();
    if (getshift(event, 0) == 0x400 && (key == 'W' || key == 'w' || key == WXK_CONTROL_W)) {
        wxCommandEvent close(wxEVT_BUTTON, ID_CONDITIONS_CLOSE);
        close.SetEventObject(this);
        ProcessWindowEvent(close);
        return;
    }
    // Every other key gets the base page's handling.
    ConditionsPanel::onchar(event);
}

// Only the focused entry text is stepped; otherwise Skip lets other handlers act on the step
// command.
void ProbabilityRangePanel::step(wxCommandEvent& event, int count, bool page) {
    wxWindow* focus = FindFocus();
    for (int m = 0; m < 2; ++m)
        if (m_apTexts[m] && focus == m_apTexts[m]) {
            m_apEntries[m]->step(count, page);
            return;
        }
    event.Skip();
}

void ProbabilityRangePanel::onspinup(wxSpinEvent& event) {
    // The spin id minus the first spin id gives 0 for the minimum and 1 for the maximum; anything
    // else, or a missing entry, is ignored.
    const int m = event.GetId() - ID_CONDITIONS_MINIMUMSPIN;
    if (m < 0 || m > 1 || !m_apEntries[m])
        return;
    // Set before stepping so the update after the change can redraw only the moved rows.
    m_bUserEdit = true;
    m_apEntries[m]->step(1, false);
}

void ProbabilityRangePanel::onspindown(wxSpinEvent& event) {
    const int m = event.GetId() - ID_CONDITIONS_MINIMUMSPIN;
    if (m < 0 || m > 1 || !m_apEntries[m])
        return;
    m_bUserEdit = true;
    m_apEntries[m]->step(-1, false);
}

void ProbabilityRangePanel::onslider(wxCommandEvent&) {
    m_bUserEdit = true;
    updatechangemarks(0);
}

// Ignores texts that are not probability entries and events before creation ends. The spin button
// then follows a typed value unless the entry left it at -1.
void ProbabilityRangePanel::ontextchanged(wxCommandEvent& event) {
    const int m = entryindex(event.GetId());
    if (m < 0 || !m_bCreated)
        return;
    m_apEntries[m]->onvaluechanged();
    if (m_aiValues[m] != -1 && m_apSpins[m])
        m_apSpins[m]->SetValue(m_aiValues[m]);
}

void ProbabilityRangePanel::onpaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The scale stands in the whole page, as its labels do: scrolled with them.
    DoPrepareDC(dc);
    // Clears the whole page first, since the scale is drawn directly onto it.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    drawscale(dc);
}

// Inclusive range, empty when from exceeds to. The marker rows are skipped because the bracket is
// drawn over them.
void ProbabilityRangePanel::fillrows(wxDC& dc, int from, int to) {
    const int x = scalex();
    for (int row = from; row <= to; ++row)
        if (row != m_aiProbCondsY[0] && row != m_aiProbCondsY[1])
            dc.DrawLine(x, row, x + 130, row);
}

void ProbabilityRangePanel::drawscale(wxDC& dc) {
    if (m_bError)
        return;
    const int x = scalex();
    const bool on = m_bEnabledCopy;
    const wxColour fill = on ? *wxBLACK : wxColour(169, 169, 169);
    // The clip spans columns x - 11 to x + 140, the same strip a partial redraw repaints.
    dc.SetClippingRegion(x - 11, 35, 152, 242);
    dc.SetPen(wxPen(fill, 1));
    dc.SetBrush(wxBrush(fill));

    const int top = m_aiProbCondsY[0];
    const int bottom = m_aiProbCondsY[1];
    const int bandfirst = m_aiBandRows[0];
    const int bandlast = bandfirst + static_cast<int>(m_aiCurve.size()) - 1;
    // Rows 45 to 49 above the frame, stopping before a top marker that lies in them.
    fillrows(dc, 45, top <= 49 ? top - 1 : 49);
    // Row 50 is left for the frame; the filled scale runs down to the band.
    fillrows(dc, 51, bandfirst - 1);
    // Rows from 262, or from a lower bottom marker, to 266 below the frame.
    fillrows(dc, std::max(262, bottom), 266);
    fillrows(dc, bandlast + 1, 261);

    // The torn ends of the scale.
    for (int i = 0; i < 130; ++i) {
        // Each column adds its wave height past rows 45 and 266, giving the ragged ends.
        const int wave = m_aiWave[static_cast<size_t>(i)];
        dc.DrawLine(x + i, 45 - wave, x + i, 45);
        dc.DrawLine(x + i, 266 + wave, x + i, 266);
    }

    const wxPen inside(on ? wxColour(0, 255, 0) : wxColour(137, 137, 137), 1);
    const wxPen outside(on ? wxColour(255, 0, 0) : wxColour(137, 137, 137), 1);
    const wxPen rest(fill, 1);
    // Each band row draws its curve width, clamped to 0 to 130: green strictly between the
    // markers, red outside them. The rest of the row is drawn in the fill colour.
    for (size_t i = 0; i < m_aiCurve.size(); ++i) {
        const int row = bandfirst + static_cast<int>(i);
        if (row == top || row == bottom)
            continue;
        const int width = std::clamp(m_aiCurve[i], 0, 130);
        dc.SetPen(row > top && row < bottom ? inside : outside);
        if (width > 0)
            dc.DrawLine(x, row, x + width, row);
        dc.SetPen(rest);
        if (width < 130)
            dc.DrawLine(x + width, row, x + 130, row);
    }

    const wxColour framecolour = on ? wxColour(0, 255, 0) : wxColour(105, 105, 105);
    dc.SetPen(wxPen(framecolour, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The frame covers columns x - 5 to x + 135 and rows 50 to 262.
    dc.DrawRectangle(x - 5, 50, 141, 213);

    // The bracket: the top marker line, a vertical line at x + 140, and the bottom marker line
    // back to x - 11.
    dc.SetPen(wxPen(on ? wxColour(255, 0, 0) : wxColour(105, 105, 105), 1));
    dc.DrawLine(x - 10, top, x + 140, top);
    dc.DrawLine(x + 140, top, x + 140, bottom);
    dc.DrawLine(x + 140, bottom, x - 11, bottom);
    dc.DestroyClippingRegion();
}
