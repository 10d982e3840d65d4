/*
 * Serves as the shared base of the chart pages. The constructor finds the owning notebook and its
 * document and builds the description, line count and column header texts. In the decimation
 * window it also adds the scale choice beside the buttons; elsewhere it keeps only "Close". The
 * arrow buttons are made, placed and enabled here. Their "<<", "<", ">" and ">>" presses reach
 * removeorreturnlines, which flips bit 2 of each line's m_ucRemoved, reports every line to the
 * notebook and then has it refresh the pages. The first arrow made in a window measures the arrow
 * width and row height, which all pages read through the static sizes.
 */
#include "chartspanel.h"
#include "commandids.h"

#include "chartsframe.h"
#include "chartsgeometry.h"
#include "cmnapp.h"
#include "numbers.h"
#include "poolsdocument.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// Starting sizes only: the constructor raises the row heights to the text height, and the first
// arrow made overwrites them all.
int ChartsPanel::iMF_BMPSZ = 13;
int ChartsPanel::iMF_BMPSZm4 = 4 * 13;
int ChartsPanel::iChartsBalkenH = 13;
int ChartsPanel::iDecimateBalkenH = 13;

// Every button id arrives at onbutton; the dialog's own ids go on to the base class, any other id
// is an arrow or page button for onarrow.
BEGIN_EVENT_TABLE(ChartsPanel, OptionsPanel)
EVT_CHOICE(ID_CHARTS_SCALE, ChartsPanel::onscalechoice)
EVT_PAINT(ChartsPanel::onpaint)
EVT_BUTTON(wxID_ANY, ChartsPanel::onbutton)
END_EVENT_TABLE()

namespace {

// Without an application object, numbers are written without the decimal comma.
bool decimalcomma() {
    CmnApp* app = getcmnapp();
    return app && app->options().bDecimalComma;
}

wxColour namedcolour(const wxString& name) {
    return wxTheColourDatabase->Find(name);
}

} // namespace

ChartsPanel::ChartsPanel(PanelNotebook* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& name)
    : OptionsPanel(parent, id, pos, size, style, name) {
    auto* notebook = dynamic_cast<ChartsNotebook*>(parent);
    m_pDocument = notebook ? notebook->getdocument() : nullptr;
    m_bDecimation = notebook && notebook->isdecimation();
    m_iCountTexts = m_bDecimation ? 2 : 1;

    // The "Xg" text measures the font's height; the line count text goes 20 pixels below it, or at
    // y 30 for heights up to 10.
    m_apTexts[0] = new wxStaticText(this, wxID_ANY, wxT("Xg"), wxPoint(27, 20));
    const int h = m_apTexts[0]->GetBestSize().GetHeight();
    m_pLineCountText =
        new wxStaticText(this, wxID_ANY, wxString(), wxPoint(27, h <= 10 ? 30 : h + 20),
                         wxSize(579, h), wxST_NO_AUTORESIZE);

    // An empty sizer would count as hidden: the room of the rows is a spacer.
    m_pRoom = contentsizer()->Add(0, 0, 1, wxEXPAND);
    // The scale controls join the row of button 3; when that button has no containing sizer they
    // are made but not laid out.
    wxSizer* row = getbutton(3)->GetContainingSizer();
    if (m_bDecimation) {
        getbutton(3)->SetToolTip(_("restores all lines"));
        const wxString tip = _("Choose how many lines shall be removed and returned");
        m_pScaleLabel = new wxStaticText(this, wxID_ANY, _("Scale for << and >>:"));
        m_pScaleChoice =
            new wxChoice(this, ID_CHARTS_SCALE, wxDefaultPosition, wxSize(55, wxDefaultCoord));
        m_pScaleLabel->SetToolTip(tip);
        m_pScaleChoice->SetToolTip(tip);
        if (row) {
            row->Add(m_pScaleLabel, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);
            row->Add(m_pScaleChoice, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
        }
    } else {
        // Outside decimation, nothing can be removed, so only button 0 stays, renamed to close the
        // window.
        setbuttonlabel(0, _("&Close"));
        getbutton(0)->SetToolTip(_("closes the window"));
        for (int i = 1; i < 4; ++i) {
            getbutton(i)->Disable();
            getbutton(i)->Hide();
        }
    }

    // In the decimation window each column is widened by its four arrow buttons and 30 pixels:
    // with 13-pixel arrows, step = 193 + 52 + 30 = 275.
    const int x0 = m_bDecimation ? 109 : 27;
    const int step = m_bDecimation ? 193 + iMF_BMPSZm4 + 30 : 193;
    for (int i = 1; i < 4; ++i)
        m_apTexts[i] =
            new wxStaticText(this, wxID_ANY, wxT("X"), wxPoint(x0 + (i - 1) * step, m_iHeaderY),
                             wxSize(193, 22), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    // The static row height can only grow here, so a page with larger text raises it for every
    // later page of that kind.
    m_iTextHeight = std::max(13, m_apTexts[1]->GetBestSize().GetHeight());
    int& rowheight = m_bDecimation ? iDecimateBalkenH : iChartsBalkenH;
    rowheight = std::max(rowheight, m_iTextHeight);
    m_iBarHeight = rowheight;

    m_brBlack = wxBrush(namedcolour(wxT("BLACK")));
    m_brGreen = wxBrush(namedcolour(wxT("GREEN")));
    m_brRed = wxBrush(namedcolour(wxT("RED")));
    m_brGrey = wxBrush(wxColour(190, 190, 190));
    m_penBlack = wxPen(namedcolour(wxT("BLACK")));
    m_penRed = wxPen(namedcolour(wxT("RED")));
    m_penGreen = wxPen(namedcolour(wxT("GREEN")), 3);
}

ChartsNotebook* ChartsPanel::chartsnotebook() const {
    return dynamic_cast<ChartsNotebook*>(GetParent());
}

int64_t ChartsPanel::linecount() const {
    // The present line count is held between 0 and the capacity, so the walks over m_ppLines stay
    // inside the array.
    return m_pDocument ? std::clamp(m_pDocument->m_iLinesPresent, 0, m_pDocument->m_iLineCapacity)
                       : 0;
}

int64_t ChartsPanel::remaininglines() const {
    if (!m_pDocument)
        return 0;
    // The decimation window counts its working removals; the charts window shows the committed
    // count.
    return m_bDecimation ? m_pDocument->m_iRemainingLinesWorking : m_pDocument->m_iRemainingLines;
}

int ChartsPanel::textoffset() const {
    ChartsNotebook* notebook = chartsnotebook();
    return notebook ? notebook->m_iTextOffset : 0;
}

wxString ChartsPanel::number(int64_t value) const {
    return int32tostring(static_cast<int32_t>(value), decimalcomma(), false);
}

// The choice is rebuilt only when the line count gains or loses a digit. For example, 1000 lines
// give the digits of 999 = 3, so the entries are 10, 100 and "All"; 1001 lines give four digits
// and add 1000.
void ChartsPanel::reload() {
    if (!m_bDecimation || !m_pScaleChoice)
        return;
    const int64_t lines = linecount();
    if (lines == m_iScaleLines)
        return;
    m_iScaleLines = lines;
    const int digits = chartsscaledigits(lines);
    if (digits != m_iScaleDigits) {
        m_iScaleDigits = digits;
        buildscalechoice();
    }
}

// Rebuilding always resets the selection to "All", whose step is the whole line count.
void ChartsPanel::buildscalechoice() {
    m_pScaleChoice->Clear();
    int step = 10;
    for (int i = 0; i < m_iScaleDigits - 1; ++i, step *= 10)
        m_pScaleChoice->Append(inttostring(step, decimalcomma(), false));
    m_pScaleChoice->Append(_("All"));
    m_pScaleChoice->InvalidateBestSize();
    const wxSize best = m_pScaleChoice->GetBestSize();
    m_pScaleChoice->SetMinSize(best);
    m_pScaleChoice->SetSize(best);
    m_iScaleIndex = m_iScaleDigits - 1;
    m_pScaleChoice->SetSelection(m_iScaleIndex);
    m_iScaleStep = m_iScaleLines;
    Layout();
}

// Out-of-range indices are ignored; the selection is set only when it differs, so an index that
// came from the choice itself is not written back.
void ChartsPanel::setscale(int index) {
    if (!m_pScaleChoice || index < 0 || index >= static_cast<int>(m_pScaleChoice->GetCount()))
        return;
    if (m_pScaleChoice->GetSelection() != index)
        m_pScaleChoice->SetSelection(index);
    m_iScaleIndex = index;
    // The step comes from chartsscalestep, so "<<" and ">>" move that many lines per press.
    m_iScaleStep = chartsscalestep(index, m_iScaleDigits, m_iScaleLines);
}

// The choice is handed to the notebook instead of being applied to this page alone; no selection
// (-1) or an unchanged one does nothing.
void ChartsPanel::onscalechoice(wxCommandEvent&) {
    const int selection = m_pScaleChoice->GetSelection();
    if (selection == m_iScaleIndex || selection < 0)
        return;
    if (ChartsNotebook* notebook = chartsnotebook())
        notebook->setscale(selection);
}

void ChartsPanel::updatelinecount() {
    const int64_t lines = linecount();
    const int64_t remaining = remaininglines();
    // With nothing removed, one number is shown; otherwise the text reads "lines -> remaining".
    if (remaining == lines)
        m_pLineCountText->SetLabel(wxString::Format(_("Number of lines: %s"), number(lines)));
    else
        m_pLineCountText->SetLabel(
            wxString::Format(_("Number of lines: %s -> %s"), number(lines), number(remaining)));
}

wxString ChartsPanel::getlinecounttext() const {
    return m_pLineCountText->GetLabel();
}

wxString ChartsPanel::getdescription() const {
    return m_apTexts[0]->GetLabel();
}

// The notebook is marked changed before the base class applies the page.
void ChartsPanel::apply() {
    if (PanelNotebook* notebook = getnotebook())
        notebook->m_bChanged = true;
    OptionsPanel::apply();
}

void ChartsPanel::ondefault(wxCommandEvent&) {
    restorealllines();
}

bool ChartsPanel::ctrldoesnothandleenter(wxWindow* focus) const {
    return focus && focus->GetName() == wxT("DecimateBitmapButton");
}

// Enter on an arrow button while button 2 is enabled is swallowed when the notebook refuses to
// apply; every other key goes on to the base class.
void ChartsPanel::onchar(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && ctrldoesnothandleenter(FindFocus()) &&
        getbutton(2)->IsEnabled())
        if (ChartsNotebook* notebook = chartsnotebook(); notebook && notebook->refusesapply())
            return;
    OptionsPanel::onchar(event);
}

void ChartsPanel::onbutton(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == ID_OPTIONS_OK || id == ID_OPTIONS_APPLY) {
        // A decimation that leaves no line is not applied; the marks stay for the user.
        const bool applying = id == ID_OPTIONS_APPLY || getbutton(2)->IsEnabled();
        ChartsNotebook* notebook = chartsnotebook();
        if (m_bDecimation && applying && notebook && notebook->refusesapply())
            return;
        event.Skip();
        return;
    }
    if (id == wxID_CANCEL || id == ID_OPTIONS_DEFAULT) {
        event.Skip();
        return;
    }
    onarrow(id);
}

void ChartsPanel::onpaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The bars stand in the whole page, as its rows do: scrolled with them.
    DoPrepareDC(dc);
    drawbars(dc);
}

void ChartsPanel::removeorreturnlines(const std::vector<int>& list, int64_t total, int64_t active,
                                      int button, int64_t step) {
    ChartsNotebook* notebook = chartsnotebook();
    if (!notebook || !m_pDocument)
        return;
    // A step of -1 means the buttons decide: "<<" and ">>" move the scale step, "<" and ">" move
    // one line.
    if (step < 0)
        step = button == 0 || button == 3 ? m_iScaleStep : 1;
    const int n = static_cast<int>(linecount());
    int64_t count = 0;
    if (button < 2) {
        // Removal moves at most min(active, step) lines: with 5 active lines and a step of 100,
        // five are removed. A negative active count gives 0.
        const int64_t limit = std::min<uint64_t>(
            static_cast<uint64_t>(std::max<int64_t>(active, 0)), static_cast<uint64_t>(step));
        // Indices outside the present lines and lines already removed are skipped without
        // counting, so the walk runs on until the limit is met or the list ends.
        for (auto it = list.begin(); it != list.end() && count < limit; ++it) {
            if (*it < 0 || *it >= n)
                continue;
            LineRecord* line = m_pDocument->m_ppLines[*it];
            if (line->m_ucRemoved & 2)
                continue;
            line->m_ucRemoved |= 2;
            notebook->onlinechanged(*it, false);
            ++count;
        }
    } else {
        // Returning moves at most min(total - active, step) lines, walking from the back so the
        // most recently removed lines of the front return first.
        const int64_t limit =
            std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(total - active, 0)),
                               static_cast<uint64_t>(step));
        for (auto it = list.rbegin(); it != list.rend() && count < limit; ++it) {
            if (*it < 0 || *it >= n)
                continue;
            LineRecord* line = m_pDocument->m_ppLines[*it];
            if (!(line->m_ucRemoved & 2))
                continue;
            // Only bit 2, the working removal, is cleared; the other bits of m_ucRemoved are kept.
            line->m_ucRemoved &= static_cast<uint8_t>(~2u);
            notebook->onlinechanged(*it, true);
            ++count;
        }
    }
    // The pages are refreshed once after the whole walk, while onlinechanged updates the counts
    // line by line.
    notebook->refreshpages();
}

void ChartsPanel::restorealllines() {
    ChartsNotebook* notebook = chartsnotebook();
    // Nothing is walked when the working count already equals the line count; the buttons are
    // updated in either case.
    if (notebook && m_pDocument && linecount() != m_pDocument->m_iRemainingLinesWorking) {
        const int n = static_cast<int>(linecount());
        for (int i = 0; i < n; ++i) {
            LineRecord* line = m_pDocument->m_ppLines[i];
            if (line->m_ucRemoved & 2) {
                line->m_ucRemoved &= static_cast<uint8_t>(~2u);
                notebook->onlinechanged(i, true);
            }
        }
        notebook->refreshpages();
    }
    updatebuttons(true);
}

wxBitmapButton* ChartsPanel::makearrow(int id, int button) {
    ChartsNotebook* notebook = chartsnotebook();
    // The bitmaps are indexed in blocks of four: normal at button, disabled at 4 + button, pressed
    // at 8, current at 12 and focus at 16. The name is the one ctrldoesnothandleenter checks.
    auto* arrow = new wxBitmapButton(this, id, notebook->m_abmpArrows[button], wxDefaultPosition,
                                     wxDefaultSize, wxBU_AUTODRAW | wxBORDER_NONE,
                                     wxDefaultValidator, wxT("DecimateBitmapButton"));
    arrow->SetBitmapDisabled(notebook->m_abmpArrows[4 + button]);
    arrow->SetBitmapPressed(notebook->m_abmpArrows[8 + button]);
    arrow->SetBitmapCurrent(notebook->m_abmpArrows[12 + button]);
    arrow->SetBitmapFocus(notebook->m_abmpArrows[16 + button]);
    if (!notebook->m_bArrowsMeasured) {
        // The first arrow of the window decides the row height: the texts of a row stand
        // centred beside its buttons.
        notebook->m_bArrowsMeasured = true;
        const wxSize best = arrow->GetBestSize();
        iMF_BMPSZ = best.GetWidth();
        iMF_BMPSZm4 = 4 * iMF_BMPSZ;
        const int t = m_iTextHeight;
        // For example, an arrow 17 pixels high beside 13-pixel text gives offset (17 - 13 + 1) / 2
        // = 2 and row height 17.
        if (best.GetHeight() > t) {
            notebook->m_iTextOffset = (best.GetHeight() - t + 1) / 2;
            iDecimateBalkenH = best.GetHeight();
        } else {
            notebook->m_iTextOffset = 0;
            iDecimateBalkenH = t;
        }
        m_iBarHeight = iDecimateBalkenH;
    }
    arrow->SetSize(arrow->GetBestSize());
    return arrow;
}

void ChartsPanel::makearrows(wxBitmapButton* arrows[4], int firstid) {
    for (int b = 0; b < 4; ++b)
        arrows[b] = makearrow(firstid + b, b);
}

// The four arrows stand side by side, each iMF_BMPSZ wide.
void ChartsPanel::placearrows(wxBitmapButton* const arrows[4], int x, int top) const {
    for (int b = 0; b < 4; ++b)
        if (arrows[b])
            place(arrows[b], wxPoint(x + b * iMF_BMPSZ, top));
}

// Show is called only on a change, so an unchanged row does not restyle its buttons.
void ChartsPanel::showarrows(wxBitmapButton* const arrows[4], bool show) {
    for (int b = 0; b < 4; ++b)
        if (arrows[b] && arrows[b]->IsShown() != show)
            arrows[b]->Show(show);
}

// The null check of arrows[0] stands for the whole set. Remove buttons work while any line is
// active, return buttons while any is removed: with total 10 and active 0, only ">" and ">>" are
// enabled.
void ChartsPanel::enablearrows(wxBitmapButton* const arrows[4], int64_t total, int64_t active) {
    if (!arrows[0])
        return;
    const bool remove = active > 0;
    const bool ret = active != total;
    arrows[0]->Enable(remove);
    arrows[1]->Enable(remove);
    arrows[2]->Enable(ret);
    arrows[3]->Enable(ret);
}

// A tooltip is set only when missing or different from the new text.
void ChartsPanel::settooltips(wxBitmapButton* const arrows[4], const wxString tips[4]) {
    for (int b = 0; b < 4; ++b)
        if (arrows[b] && (!arrows[b]->GetToolTip() || arrows[b]->GetToolTipText() != tips[b]))
            arrows[b]->SetToolTip(tips[b]);
}

// The mirror of button b is 3 - b, so "<<" pairs with ">>" and "<" with ">".
void ChartsPanel::focusafter(wxBitmapButton* const arrows[4], int button) {
    if (button < 0 || button > 3 || !arrows[button])
        return;
    if (arrows[button]->IsEnabled())
        arrows[button]->SetFocus();
    else if (arrows[3 - button]->IsEnabled())
        arrows[3 - button]->SetFocus();
}

// The width 20 is only a start; placetext or fittext sets the final rectangle.
wxStaticText* ChartsPanel::maketext(const wxString& text, long align) {
    return new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxSize(20, m_iTextHeight),
                            align | wxST_NO_AUTORESIZE);
}

// Texts are lowered by the notebook's text offset so that they stand centred beside arrows taller
// than the text.
void ChartsPanel::placetext(wxStaticText* text, int x, int rowtop, int width) const {
    if (text)
        place(text, wxRect(x, rowtop + textoffset(), width, m_iTextHeight));
}

void ChartsPanel::fittext(wxStaticText* text, int x, int y) const {
    text->InvalidateBestSize();
    place(text, wxRect(wxPoint(x, y), text->GetBestSize()));
}

void ChartsPanel::ensureframesize(int width, int height) {
    // The page's rows stand at fixed places above the row of buttons, the line count above
    // them; both keep the page's margin.
    const int textright = placed(m_pLineCountText).GetRight() + 1;
    // The room is at least as wide as the line count text's right edge, plus a 20-pixel margin.
    m_pRoom->SetMinSize(std::max(width, textright) + 20, height);
    Layout();
    const wxSize needed = GetSizer()->GetMinSize();
    // m_szNeeded only grows, so the frame is refitted only when the page needs more width or
    // height than it has recorded.
    if (needed.GetWidth() <= m_szNeeded.GetWidth() && needed.GetHeight() <= m_szNeeded.GetHeight())
        return;
    m_szNeeded.IncTo(needed);
    if (ChartsNotebook* notebook = chartsnotebook())
        notebook->fitframe();
}
