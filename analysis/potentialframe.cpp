/*
 * Runs the "Potential" tool window of a pools document: the user ticks, for each of up to 20
 * matches, the outcomes the search should use and the conditions to check, and the window shows
 * how many results reach each count of correct tips. The frame builds a PotentialPanel, whose
 * createcontrols() makes the controls, lays them out and calls reload(true). reload() reads the
 * document, measures the search speed and calls updatestate(), which chooses the search mode,
 * fills the table and marks the default button through updatebuttons(). Each tick or condition
 * click goes through searchorupdate(): it searches at once in mode 1 and otherwise only updates
 * the state. search() runs the document's search on the ticks, and apply() writes the options and
 * the panel's flags back to the document. m_bSearching stays set while a search runs, and every
 * handler, reload() and the close of the frame check it.
 */
#include "potentialframe.h"

#include "bmpcheckbox.h"
#include "cmnapp.h"
#include "commandids.h"
#include "framemanager.h"
#include "numbers.h"
#include "poolsdocument.h"
#include "potentialsearch.h"
#include "resources.h"
#include "sessionlog.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "steadyclock.h"
#include "tipmask.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

// The status reasons, indexed by the document's m_iPotentialRequest, which updatestate() clamps to
// 0..8. Code 0 gives no reason. This panel sets 1 on a tick, 4 when start values are corrected and
// 5 on a condition, and a finished search sets 0. wxTRANSLATE only marks the texts; they are
// translated where they are used.
const wxString strGuaranteeStatusText[9] = {
    wxString(),
    wxTRANSLATE("Specification of the results used for the search changed"),
    wxTRANSLATE("No search results have been saved for this distribution"),
    wxTRANSLATE("Distribution changed"),
    wxTRANSLATE("Start values for results used for the search corrected"),
    wxTRANSLATE("Specification of the conditions used for the search changed"),
    wxTRANSLATE("Conditions changed"),
    wxTRANSLATE("Filter changed"),
    wxTRANSLATE("Decimation changed"),
};

namespace {

// The buttons in the order of their ids.
enum { BUTTON_OK, BUTTON_CANCEL, BUTTON_APPLY, BUTTON_DEFAULT, BUTTON_SEARCH, BUTTON_LOG };

// A match name longer than this is cut where it is shown.
constexpr int NAMEWIDTH = 220;
// The margin at the window's sides and the gap between the two columns.
constexpr int kMargin = 20;
// Used both between the two columns and between the two button groups of the foot row, so that the
// groups follow the columns.
constexpr int kColumnGap = 30;

// Null when there is no application object.
FrameManager* framemanager() {
    CmnApp* app = getcmnapp();
    return app ? app->getframemanager() : nullptr;
}

// False when there is no application object.
bool decimalcomma() {
    CmnApp* app = getcmnapp();
    return app && app->options().bDecimalComma;
}

// Counts the set entries among the four condition checks; {true, false, true, false} gives 2.
int countchecks(const bool checks[4]) {
    return static_cast<int>(std::count(checks, checks + 4, true));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Panel

BEGIN_EVENT_TABLE(PotentialPanel, wxPanel)
EVT_COMMAND_RANGE(ID_POTENTIAL_FIRSTTICK, ID_POTENTIAL_LASTTICK, wxEVT_BUTTON,
                  PotentialPanel::ontick)
EVT_CHECKBOX(ID_POTENTIAL_CONDITION, PotentialPanel::oncondition)
EVT_CHECKBOX(ID_POTENTIAL_INCLUDE, PotentialPanel::oninclude)
EVT_BUTTON(ID_POTENTIAL_OK, PotentialPanel::onok)
EVT_BUTTON(ID_POTENTIAL_CANCEL, PotentialPanel::oncancel)
EVT_BUTTON(ID_POTENTIAL_APPLY, PotentialPanel::onapply)
EVT_BUTTON(ID_POTENTIAL_DEFAULT, PotentialPanel::ondefault)
EVT_BUTTON(ID_POTENTIAL_SEARCH, PotentialPanel::onsearch)
EVT_BUTTON(ID_POTENTIAL_LOG, PotentialPanel::onlog)
EVT_TIMER(ID_POTENTIAL_PROGRESSTIMER, PotentialPanel::onprogresstimer)
EVT_PAINT(PotentialPanel::onpaint)
END_EVENT_TABLE()

PotentialPanel::PotentialPanel(PotentialFrame* frame, ContentWithButtons* parent,
                               PoolsDocument* document)
    : ScrolledContent(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                      wxTAB_TRAVERSAL | wxNO_BORDER, wxT("panel")),
      m_pFrame(frame), m_pContent(parent), m_pDocument(document),
      m_ProgressTimer(this, ID_POTENTIAL_PROGRESSTIMER) {
    // The panel becomes the content of the window that also carries the button row, whose buttons
    // are made later with m_pContent as their parent.
    parent->setcontent(this);
}

// Keeps the labels in members because writelog() and updatebuttons() reuse them. Each marked form
// wraps a label in "* … *" to show the default button. The start options are the committed ones
// when they are in use, and the defaults otherwise.
void PotentialPanel::initoptions() {
    m_strIncludeRemoved = _("Include &removed lines.");
    m_strExcludeRemoved = _("Exclude removed lines.");
    m_strIncludeNonComplying = _("Include results not complying to &conditions.");
    m_strExcludeNonComplying = _("Exclude results not complying to conditions.");
    m_astrButtonLabels[BUTTON_OK] = _("o&k");
    m_astrButtonLabels[BUTTON_CANCEL] = _("Cancel");
    m_astrButtonLabels[BUTTON_APPLY] = _("a&pply");
    m_astrButtonLabels[BUTTON_DEFAULT] = _("&default");
    m_astrButtonLabels[BUTTON_SEARCH] = _("&Search");
    m_astrButtonLabels[BUTTON_LOG] = _("-> &Log");
    m_strMarkedSearch = wxT("* ") + m_astrButtonLabels[BUTTON_SEARCH] + wxT(" *");
    m_strMarkedOk = wxT("* ") + m_astrButtonLabels[BUTTON_OK] + wxT(" *");
    m_strMarkedApply = wxT("* ") + m_astrButtonLabels[BUTTON_APPLY] + wxT(" *");

    const PoolsDocument& doc = *m_pDocument;
    // The working options stand for what the last search used, and updatestate() compares the
    // ticks with them.
    m_psoLastSearch = doc.m_psoWorking;
    if (doc.m_psoCommitted.m_bInUse) {
        m_psoStart = doc.m_psoCommitted;
        // A check that the defaults no longer offer is dropped from the committed start: if check
        // 2 was committed but the defaults have it off, it starts off.
        for (int k = 0; k < 4; ++k)
            if (!doc.m_psoDefaults.m_abCheck[k])
                m_psoStart.m_abCheck[k] = false;
    } else {
        m_psoStart = doc.m_psoDefaults;
    }
}

// initoptions() must come first, because the buttons and check boxes take its labels.
void PotentialPanel::createcontrols() {
    initoptions();

    m_pHeading = new wxStaticText(this, wxID_ANY,
                                  _("Search for the amount of correct tips for each possible "
                                    "result:"));
    m_pResultsHeading = new wxStaticText(this, wxID_ANY, _("Results used for the search:"));

    const int textheight = GetCharHeight();
    // "20:" is the widest of the labels 1: to 20:.
    const int numberwidth = GetTextExtent(wxT("20:")).x;
    // Tick ids run FIRSTTICK + 3 * match + outcome, so ontick() recovers both by division: match 5
    // (i = 4) with outcome 2 is offset 14, and 14 / 3 = 4, 14 % 3 = 2.
    for (int i = 0; i < 20; ++i) {
        m_apNumberLabels[i] =
            new wxStaticText(this, wxID_ANY, wxString::Format(wxT("%d:"), i + 1), wxDefaultPosition,
                             wxSize(numberwidth, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
        m_apNameLabels[i] =
            new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(NAMEWIDTH, -1));
        for (int k = 0; k < 3; ++k)
            m_apTicks[i][k] =
                new BmpCheckBox(this, ID_POTENTIAL_FIRSTTICK + 3 * i + k, false, wxDefaultPosition,
                                wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
    }
    const wxSize tick = m_apTicks[0][0]->GetBestSize();
    // A header holds one tip symbol, so it is as wide as a tick or a letter, whichever is wider.
    const int tickwidth = std::max(tick.x, GetTextExtent(wxT("X")).x);
    for (auto& header : m_apColumnHeaders)
        header = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                  wxSize(tickwidth, textheight),
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);

    m_pAmount = new wxStaticText(this, wxID_ANY, _("Amount of results: "));
    // The label is sized for the longest count it can show, so its later text changes do not move
    // the layout.
    m_pAmount->SetMinSize(
        wxSize(GetTextExtent(_("Amount of results: ") + wxT("8.888.888.888")).x, -1));
    m_pConditionHeading =
        new wxStaticText(this, wxID_ANY, _("Check if the results comply to these conditions:"));
    m_pPoolingNotice = new wxStaticText(this, wxID_ANY,
                                        _("Pooling is enabled:") + wxT("\n") +
                                            _("No check possible if results comply to conditions"));
    // All four boxes share one id, so the single handler oncondition() serves them.
    const wxString conditions[4] = {wxGetTranslation(strCond1X2), wxGetTranslation(strCondFav),
                                    wxGetTranslation(strCondProbs), _("Filter")};
    for (int k = 0; k < 4; ++k)
        m_apConditionBoxes[k] = new wxCheckBox(this, ID_POTENTIAL_CONDITION, conditions[k]);
    m_pIncludeNonComplying = new wxCheckBox(this, ID_POTENTIAL_INCLUDE, m_strIncludeNonComplying);
    m_pIncludeRemoved = new wxCheckBox(this, ID_POTENTIAL_INCLUDE, m_strIncludeRemoved);

    // Outside every sizer: it stands in the table's place while the table is empty.
    m_pClickSearch = new wxStaticText(this, wxID_ANY, _("Click 'Search' to update"));
    m_pCorrectHeading = new wxStaticText(this, wxID_ANY, _("Amount of correct tips:"));

    // Sample texts give the least width of each of the five table columns; updatebuttons() widens
    // a column when its text needs more and never narrows it.
    const wxString samples[5] = {wxT("20:"), wxT("8.888"), wxT("100,00%"), wxT("88888"),
                                 wxT("88888")};
    for (int c = 0; c < 5; ++c)
        m_aiColumnWidths[c] = GetTextExtent(samples[c]).x;
    // Row 0 is the sum row, rows 1..21 hold 0..20 correct tips (labelled r - 1), and row 22 is the
    // header row; only its "+" and "-" cells are set here, and the other cells come from the
    // document's table.
    for (int r = 0; r < 23; ++r)
        for (int c = 0; c < 5; ++c) {
            m_apTable[r][c] = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                               wxSize(m_aiColumnWidths[c], textheight),
                                               wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
            m_apTable[r][c]->SetMinSize(wxSize(m_aiColumnWidths[c], textheight));
        }
    m_apTable[0][0]->SetLabel(wxString(wxT("\u03A3")) + wxT(":"));
    for (int r = 1; r < 22; ++r)
        m_apTable[r][0]->SetLabel(wxString::Format(wxT("%d:"), r - 1));
    m_apTable[22][3]->SetLabel(wxT("+"));
    m_apTable[22][4]->SetLabel(wxT("-"));

    // Listed in the order of the BUTTON_ enum, so m_apButtons[b] matches its index.
    const int ids[6] = {ID_POTENTIAL_OK,      ID_POTENTIAL_CANCEL, ID_POTENTIAL_APPLY,
                        ID_POTENTIAL_DEFAULT, ID_POTENTIAL_SEARCH, ID_POTENTIAL_LOG};
    const wxString tips[6] = {_("applies all changes, closes the window"),
                              wxGetTranslation(strEscapeHelpS),
                              _("applies all changes"),
                              wxGetTranslation(strDefaultHelpS),
                              _("starts the search"),
                              _("writes the results into the log")};
    int widest = 0;
    for (int b = 0; b < 6; ++b) {
        // The buttons belong to the content window, not to this panel, so they stay in the button
        // row outside the scrolled part.
        m_apButtons[b] = new wxButton(m_pContent, ids[b], m_astrButtonLabels[b]);
        m_apButtons[b]->SetToolTip(tips[b]);
        widest = std::max(widest, m_apButtons[b]->GetBestSize().x);
    }
    // As wide as the widest label, the marked forms included, so that marking moves nothing.
    for (const wxString& marked : {m_strMarkedSearch, m_strMarkedOk, m_strMarkedApply}) {
        m_apButtons[BUTTON_SEARCH]->SetLabel(marked);
        widest = std::max(widest, m_apButtons[BUTTON_SEARCH]->GetBestSize().x);
    }
    // The label is restored once the marked forms have been measured.
    m_apButtons[BUTTON_SEARCH]->SetLabel(m_astrButtonLabels[BUTTON_SEARCH]);
    // All six buttons get the same least width.
    for (wxButton* button : m_apButtons)
        button->SetMinSize(wxSize(widest, -1));

    // The match rows: a gap after every third, and the header row above them.
    // A row is as high as a text line or a tick, and one pixel apart from the next.
    m_pMatchSizer = new wxFlexGridSizer(5, 1, 4);
    // Two empty cells sit above the number and name columns, so the three headers land above the
    // tick columns. Items 0..4 form this header row, and match i starts at item 5 + 5 * i plus
    // five for each gap before it; reload() relies on this count.
    m_pMatchSizer->AddSpacer(0);
    m_pMatchSizer->AddSpacer(0);
    for (wxStaticText* header : m_apColumnHeaders)
        m_pMatchSizer->Add(header, 0, wxALIGN_CENTRE);
    for (int i = 0; i < 20; ++i) {
        m_pMatchSizer->Add(m_apNumberLabels[i], 0, wxALIGN_CENTRE_VERTICAL);
        m_pMatchSizer->Add(m_apNameLabels[i], 0, wxALIGN_CENTRE_VERTICAL);
        for (BmpCheckBox* box : m_apTicks[i])
            m_pMatchSizer->Add(box, 0, wxALIGN_CENTRE);
        // A gap row follows matches 3, 6, …, 18 (i = 2, 5, …, 17), six gap rows of five 1×6
        // spacers; none follows the last possible match.
        if (i % 3 == 2 && i < 19)
            for (int c = 0; c < 5; ++c)
                m_pMatchSizer->Add(1, 6);
    }

    // The header row is added first and the count rows from 21 down to 0, so the most correct tips
    // stand at the top and the sum row at the bottom.
    m_pTableSizer = new wxFlexGridSizer(5, 1, 6);
    auto addrow = [this](int r) {
        for (wxStaticText* cell : m_apTable[r])
            m_pTableSizer->Add(cell, 0, wxALIGN_RIGHT);
    };
    addrow(22);
    for (int r = 21; r >= 0; --r)
        addrow(r);
    // The notice stands inside the table's frame in every language, a longer one widening it.
    m_pTableSizer->SetMinSize(wxSize(m_pClickSearch->GetBestSize().x + 8, -1));

    layoutcontrols();
    // The first updatebuttons() then gives the focus to the chosen button.
    m_bFocusDefault = true;
    // true shows the start options on the ticks.
    reload(true);
}

void PotentialPanel::layoutcontrols() {
    // The buttons stand in a row of their own below the columns, each group under its column;
    // each column keeps room for its group, so that the columns stand where they would with the
    // buttons at their feet. The left group is wider than whatever else the left column holds
    // in every language, so that the right group, a column gap after it, stands under the right
    // column.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The left group holds OK, Cancel, Apply and Default, 10 pixels apart.
    for (int b = BUTTON_OK; b <= BUTTON_DEFAULT; ++b)
        buttons->Add(m_apButtons[b], 0, b == BUTTON_OK ? 0 : wxLEFT, 10);
    auto* search = new wxBoxSizer(wxHORIZONTAL);
    search->Add(m_apButtons[BUTTON_SEARCH], 0);
    search->Add(m_apButtons[BUTTON_LOG], 0, wxLEFT, 10);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(m_pResultsHeading, 0, wxBOTTOM, 4);
    left->Add(m_pMatchSizer, 0);
    left->Add(m_pAmount, 0, wxTOP, 8);
    left->Add(m_pConditionHeading, 0, wxTOP, 12);
    left->Add(m_pPoolingNotice, 0, wxTOP, 12);
    for (wxCheckBox* box : m_apConditionBoxes)
        left->Add(box, 0, wxTOP, 2);
    left->AddStretchSpacer();
    // A spacer as wide as the left button group keeps the left column at least that wide.
    left->Add(buttons->CalcMin().x, 0);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_pCorrectHeading, 0, wxBOTTOM, 4);
    // Room for the frame drawn around the table.
    right->Add(m_pTableSizer, 0, wxALL, 6);
    right->AddStretchSpacer();
    right->Add(m_pIncludeRemoved, 0, wxTOP, 8);
    right->Add(m_pIncludeNonComplying, 0, wxTOP, 2);
    // The same spacer role for the Search and Log group in the right column.
    right->Add(search->CalcMin().x, 0);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(right, 0, wxEXPAND | wxLEFT, kColumnGap);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pHeading, 0, wxBOTTOM, 8);
    top->Add(columns, 1, wxEXPAND);
    auto* margins = new wxBoxSizer(wxVERTICAL);
    margins->Add(top, 1, wxEXPAND | wxLEFT | wxRIGHT, kMargin);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(margins, 1, wxEXPAND | wxTOP, 10);
    SetSizer(outer);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(buttons, 0);
    row->Add(kColumnGap, 0);
    row->Add(search, 0);
    auto* foot = new wxBoxSizer(wxVERTICAL);
    foot->AddSpacer(12);
    foot->Add(row, 0, wxLEFT | wxRIGHT, kMargin);
    foot->AddSpacer(10);
    // The foot row goes to the content window, which places it below the scrolled panel.
    m_pContent->setbuttons(foot);
}

void PotentialPanel::fitframe(bool onlygrow) {
    // Laid out itself first: columns widened while the frame keeps its size are not laid out by
    // the frame.
    Layout();
    fitframetocontent(m_pFrame, onlygrow);
}

// Does nothing while a search runs, because the search is still using the panel's state. The match
// and row counts are clamped to 0..20; a document with 13 matches shows 13 match rows.
// m_bFirstUpdate makes the next updatestate() choose the search mode, and in mode 1 it also
// searches.
void PotentialPanel::reload(bool showstart) {
    if (m_bSearching)
        return;
    PoolsDocument& doc = *m_pDocument;
    const int previousrows = m_iRows;
    const int previousmatches = m_iMatches;
    m_iMatches = std::clamp(doc.m_iMatchesInTips, 0, 20);
    m_iRows = std::clamp(doc.getpotentialhighest(), 0, 20);
    m_bFirstUpdate = true;
    m_bResultsOutdated = doc.m_abPotentialFlags[0];

    for (int m = 0; m < m_iMatches; ++m) {
        const MatchRecord* match = doc.m_apMatches[m];
        const wxString name =
            match->m_strName.empty() ? wxString::Format(_("Match %d"), m + 1) : match->m_strName;
        // The label is put back to NAMEWIDTH before its text is set, and its least size then
        // follows the text it kept.
        m_apNameLabels[m]->SetSize(NAMEWIDTH, -1);
        setwindowlabelwithmaxlength(m_apNameLabels[m], name);
        m_apNameLabels[m]->SetMinSize(wxSize(m_apNameLabels[m]->GetBestSize().x, -1));
        // The log labels read "%2d: name"; since the names may have changed, writelog() pads them
        // again.
        m_astrLogLabels[m] = wxString::Format(wxT("%2d: "), m + 1) + name;
    }
    m_bLogLabelsPadded = false;

    for (int k = 0; k < 3; ++k) {
        // Tip symbols follow the document's notation, both in the headers and in the first
        // condition's label.
        wxString symbol = astrRawTip[k];
        replace102(symbol, doc.m_iNotation, true);
        m_apColumnHeaders[k]->SetLabel(symbol);
    }
    m_bConditionsChanged = doc.m_bRecheckRequested;
    wxString first = wxGetTranslation(strCond1X2);
    replace102(first, doc.m_iNotation, true);
    m_apConditionBoxes[0]->SetLabel(first);

    // With pooling, conditions cannot be checked: the heading and boxes are hidden, and the notice
    // appears only if some condition is active.
    const bool pooling = doc.m_bPoolingEffectiveAsCalculated;
    bool anyactive = false;
    for (int kind = 0; kind <= 3; ++kind)
        anyactive = anyactive || doc.isconditionactive(kind);
    m_pPoolingNotice->Show(pooling && anyactive);
    m_pConditionHeading->Show(!pooling);
    for (wxCheckBox* box : m_apConditionBoxes)
        box->Show(!pooling);
    m_bDecimationChanged = doc.m_abPotentialFlags[1];

    for (int m = 0; m < 20; ++m) {
        const bool shown = m < m_iMatches;
        m_pMatchSizer->Show(m_apNumberLabels[m], shown);
        m_pMatchSizer->Show(m_apNameLabels[m], shown);
        for (BmpCheckBox* box : m_apTicks[m])
            m_pMatchSizer->Show(box, shown);
    }
    // The gaps after every third row go with their rows.
    for (int g = 0; g < 6; ++g) {
        // Gap g follows match rows 3g+1..3g+3. Its items start after the 5 header items, 5 per
        // earlier match row and 5 per earlier gap: for g = 0 that is 5 + 15 + 0 = 20. It shows
        // only when a match follows it, so with 3 matches gap 0 hides and with 4 it shows.
        const bool shown = 3 * g + 3 < m_iMatches;
        for (int c = 0; c < 5; ++c)
            m_pMatchSizer->GetItem(static_cast<size_t>(5 + 5 * (3 * g + 3) + 5 * g + c))
                ->Show(shown);
    }
    // A row of the table keeps its room while the notice hides its cells; the rows past the most
    // correct tips a line can reach have none.
    for (int r = 0; r < 22; ++r)
        for (wxStaticText* cell : m_apTable[r])
            m_pTableSizer->GetItem(cell)->SetFlag(
                wxALIGN_RIGHT | (r <= m_iRows + 1 ? wxRESERVE_SPACE_EVEN_IF_HIDDEN : 0));
    // The header row always keeps its room.
    for (wxStaticText* cell : m_apTable[22])
        m_pTableSizer->GetItem(cell)->SetFlag(wxALIGN_RIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    // m_bResultsValid here is still the value from the last updatestate(); updatebuttons() shows
    // the cells again once it is recomputed.
    for (int r = 0; r < 22; ++r)
        for (wxStaticText* cell : m_apTable[r])
            m_pTableSizer->Show(cell, r <= m_iRows + 1 && m_bResultsValid);
    // The window is fitted once the options below have shown or hidden their check boxes: fitted
    // before, a long label hidden afterwards (the German ones) leaves it far too wide.
    const bool refit =
        previousmatches != m_iMatches || previousrows != m_iRows || !IsShownOnScreen();
    Layout();

    // Only the first build shows the start options; the frame's reload passes false and keeps the
    // user's ticks.
    if (showstart)
        showoptions();
    // The defaults' result lists are rebuilt before correctstartvalues() and the loop below read
    // their outcome counts.
    doc.m_psoDefaults.buildresultlists();
    correctstartvalues();
    // The speed must be known before updatestate(), whose first update chooses the mode from it.
    estimatespeed();
    updatestate();

    const PotentialSearchOptions& current = doc.m_psoDefaults;
    // A match for which the defaults offer no outcome has all its ticks disabled; updatestate()
    // skips such matches, so they stay disabled.
    for (int m = 0; m < m_iMatches; ++m)
        if (current.m_aiOutcomeCount[m] == 0)
            for (BmpCheckBox* box : m_apTicks[m])
                box->Enable(false);
    bool anyoffered = false;
    // A condition the defaults do not offer is disabled and unticked; the heading is greyed when
    // none is offered.
    for (int k = 0; k < 4; ++k) {
        const bool offered = current.m_abCheck[k];
        m_apConditionBoxes[k]->Enable(offered);
        if (!offered)
            m_apConditionBoxes[k]->SetValue(false);
        anyoffered = anyoffered || offered;
    }
    m_pConditionHeading->Enable(anyoffered);
    if (refit)
        fitframe(false);
    Refresh();
}

// Makes the ticks fit what the defaults offer. A match that is offered but has no tick takes the
// defaults' outcomes, and a match that is not offered loses its ticks. Either correction marks
// changes as pending and sets status code 4.
void PotentialPanel::correctstartvalues() {
    const PotentialSearchOptions& current = m_pDocument->m_psoDefaults;
    bool changed = false;
    for (int m = 0; m < m_iMatches; ++m) {
        const bool offered = current.m_aiOutcomeCount[m] > 0;
        bool ticked = false;
        for (BmpCheckBox* box : m_apTicks[m])
            ticked = ticked || box->m_bState;
        if (offered && !ticked) {
            for (int k = 0; k < 3; ++k)
                m_apTicks[m][k]->SetValue(current.m_abOutcomes[m][k]);
            changed = true;
        } else if (!offered && ticked) {
            for (BmpCheckBox* box : m_apTicks[m])
                box->SetValue(false);
            changed = true;
        }
    }
    if (changed) {
        m_bChangesPending = true;
        m_pDocument->m_iPotentialRequest = 4;
    }
}

// Starts from reset options and reads only the first m_iMatches rows of ticks. It then rebuilds
// the result lists, so the lists agree with the ticks.
void PotentialPanel::readoptions(PotentialSearchOptions& options) const {
    options.reset();
    for (int m = 0; m < m_iMatches; ++m)
        for (int k = 0; k < 3; ++k)
            options.m_abOutcomes[m][k] = m_apTicks[m][k]->m_bState;
    for (int k = 0; k < 4; ++k)
        options.m_abCheck[k] = m_apConditionBoxes[k]->GetValue();
    options.m_bIncludeNonComplying = m_pIncludeNonComplying->GetValue();
    options.m_bIncludeRemoved = m_pIncludeRemoved->GetValue();
    options.m_bInUse = true;
    options.buildresultlists();
}

// Puts m_psoStart on the controls, with the rows past m_iMatches cleared in the copy. The base
// class's comparison returns whether the shown selection differs from what the controls held
// before; resettodefault() does nothing when it does not.
bool PotentialPanel::showoptions() {
    PotentialSearchOptions before;
    readoptions(before);
    PotentialSearchOptions shown(m_psoStart);
    for (int m = m_iMatches; m < 20; ++m)
        std::fill_n(shown.m_abOutcomes[m], 3, false);
    for (int m = 0; m < m_iMatches; ++m)
        for (int k = 0; k < 3; ++k)
            m_apTicks[m][k]->SetValue(shown.m_abOutcomes[m][k]);
    for (int k = 0; k < 4; ++k)
        m_apConditionBoxes[k]->SetValue(shown.m_abCheck[k]);
    m_pIncludeNonComplying->SetValue(shown.m_bIncludeNonComplying);
    m_pIncludeRemoved->SetValue(shown.m_bIncludeRemoved);
    return shown.ResultSelection::differsfrom(before);
}

// A forced speed skips the measurement. Otherwise this times a search over every outcome of every
// match on the document's working state, saving that state first and restoring it afterwards.
void PotentialPanel::estimatespeed() {
    if (m_uForcedSpeed) {
        m_uSpeed = m_uForcedSpeed;
        return;
    }
    PoolsDocument& doc = *m_pDocument;
    // The measurement runs on the document's search: what the last search left is put back.
    const PotentialSearchOptions saved(doc.m_psoWorking);
    int64_t counts[21][4];
    std::memcpy(counts, doc.m_allPotentialCountsWorking, sizeof counts);
    bool checks[4];
    std::memcpy(checks, doc.m_abPotentialChecksWorking, sizeof checks);
    const int64_t examined = doc.m_llPotentialResults;

    PotentialSearchOptions all;
    for (int m = 0; m < m_iMatches; ++m)
        std::fill_n(all.m_abOutcomes[m], 3, true);
    all.m_bInUse = true;
    all.buildresultlists();
    doc.m_psoWorking = all;
    // The interval is derived from the number of lines present.
    const unsigned interval = potentialestimateinterval(doc.m_iLinesPresent);
    g_bPerformanceTest = true;
    doc.m_bPotentialUpdateNow = false;
    // The search stops at its first poll after a third of a second. It watches the clock there
    // instead of letting the event loop serve a timer: a click, a paint or the close of the
    // document would run in the middle of the measurement, and this happens on every reload.
    auto* host = dynamic_cast<ShellHost*>(&enginehost());
    // setyieldhook returns the hook it replaces, which is put back after the search; without a
    // ShellHost no hook is set.
    const int64_t started = steadymillis();
    std::function<void()> previous;
    if (host)
        previous = host->setyieldhook([&doc, started] {
            if (steadymillis() - started >= 333)
                doc.m_bPotentialEstimateTimeUp = true;
        });
    const int64_t speed = doc.searchpotential(true, interval, false, 1);
    if (host)
        host->setyieldhook(previous);
    g_bPerformanceTest = false;
    doc.m_psoWorking = saved;
    std::memcpy(doc.m_allPotentialCountsWorking, counts, sizeof counts);
    std::memcpy(doc.m_abPotentialChecksWorking, checks, sizeof checks);
    doc.m_llPotentialResults = examined;
    // A negative result becomes 0, and one past the unsigned range becomes UINT_MAX.
    m_uSpeed = static_cast<unsigned>(std::clamp<int64_t>(speed, 0, UINT_MAX));
}

// Counts the results the ticks select and chooses the mode from that count and the speed. Mode 1
// searches on every change, mode 3 searches with a progress window, and other modes search under a
// busy cursor.
int PotentialPanel::choosesearchmode() {
    PotentialSearchOptions options;
    readoptions(options);
    m_uResults = potentialresultcount(options, m_iMatches);
    m_iMode = choosepotentialmode(m_uResults, m_uSpeed);
    return m_iMode;
}

// The text is kept so that updatebuttons() can put it back after a relayout.
void PotentialPanel::setstatus(const wxString& text) {
    m_strStatus = text;
    m_pFrame->SetStatusText(text, 0);
}

// The ticks become both the working and the last-searched options. The counts and distributions
// are copied first, so that afterwards a changed result can mark the changes as pending.
void PotentialPanel::search() {
    if (m_bSearching)
        return;
    PoolsDocument& doc = *m_pDocument;
    PotentialSearchOptions options;
    readoptions(options);
    doc.m_psoWorking = options;
    m_psoLastSearch = options;
    int64_t counts[21][4];
    std::memcpy(counts, doc.m_allPotentialCountsWorking, sizeof counts);
    int32_t tables[8][21];
    std::memcpy(tables, doc.m_aiPotentialDistributionsWorking, sizeof tables);

    // Mode 1 searches on every click, so it shows no "Searching..." text.
    setstatus(m_iMode == 1 ? wxString() : _("Searching..."));
    // Painted at once rather than through the event loop, which would let clicks in as well.
    if (wxStatusBar* bar = m_pFrame->GetStatusBar())
        bar->Update();
    m_pClickSearch->Hide();
    Refresh();
    Update();

    doc.m_bPotentialUpdateNow = false;
    const unsigned results = potentialresultcount(options, m_iMatches);
    // The divisor keeps the progress range below 2000: 250000 results give a divisor of 250 and a
    // range of 1000, while 1999 results give a divisor of 1 and a range of 1999.
    const unsigned divisor = std::max(results / 1000, 1U);
    int64_t answer = 0;
    // Set for the whole search; handlers, reload() and the frame's close check it.
    m_bSearching = true;
    if (m_iMode == 3) {
        // The search lets the event loop run; what ran may have closed the window.
        wxWeakRef<PotentialPanel> self(this);
        EngineHost& host = enginehost();
        host.openprogress(_("Searching..."), static_cast<int>(results / divisor));
        // From now on the timer sets the update flag every 333 ms (onprogresstimer).
        doc.m_bPotentialUpdateNow = true;
        m_ProgressTimer.Start(333);
        // -1 means the search was cancelled, and any other return counts as done.
        answer = doc.searchpotential(true, m_uSpeed, true, divisor) == -1 ? -1 : 0;
        host.closeprogress();
        if (!self)
            return;
        m_ProgressTimer.Stop();
    } else {
        wxBusyCursor busy;
        answer = doc.searchpotential(false, m_uSpeed, false, divisor);
    }
    m_bSearching = false;

    // A cancelled search forgets the last-searched options and returns before updatestate(), so
    // only the status changes until the next update.
    if (answer == -1) {
        m_psoLastSearch.reset();
        doc.m_psoWorking.reset();
        setstatus(wxT("Search cancelled: ") + _("Click 'Search' to update"));
        return;
    }
    m_bResultsOutdated = false;
    m_bConditionsChanged = false;
    m_bDecimationChanged = false;
    // Compares the counts and the first m_iMatches + 1 entries of each of the 8 distributions.
    bool differs = std::memcmp(counts, doc.m_allPotentialCountsWorking, sizeof counts) != 0;
    for (int t = 0; t < 8 && !differs; ++t)
        differs = !std::equal(tables[t], tables[t] + m_iMatches + 1,
                              doc.m_aiPotentialDistributionsWorking[t]);
    if (differs)
        m_bChangesPending = true;
    // Code 0 clears the reason from the status.
    doc.m_iPotentialRequest = 0;
    if (m_iMode != 1)
        m_bFocusDefault = true;
    // When updatestate() called this for its first update, it goes on by itself; calling it here
    // would update twice.
    if (!m_bFirstUpdate)
        updatestate();
}

// On the first update after a reload, the mode is chosen here, and mode 1 searches at once.
void PotentialPanel::updatestate() {
    PoolsDocument& doc = *m_pDocument;
    if (m_bFirstUpdate) {
        if (choosesearchmode() == 1)
            search();
        m_bFirstUpdate = false;
    }
    const bool pooling = doc.m_bPoolingEffectiveAsCalculated;
    // With pooling, no condition stays ticked.
    if (pooling)
        for (wxCheckBox* box : m_apConditionBoxes)
            box->SetValue(false);
    const int checks = countchecks(m_psoLastSearch.m_abCheck);
    int differing = 0;
    for (int k = 0; k < 4; ++k)
        differing += m_apConditionBoxes[k]->GetValue() != m_psoLastSearch.m_abCheck[k] ? 1 : 0;
    const bool changed = differing > 0 || m_bConditionsChanged;

    // If the last search checked no condition, there is nothing to include or exclude, so the box
    // is forced on and disabled. With pooling, or with changed conditions while searches are not
    // automatic, it is forced on until the next search. Otherwise the user may choose, and the box
    // counts when the options are compared.
    if (checks == 0) {
        m_pIncludeNonComplying->SetValue(true);
        m_pIncludeNonComplying->Enable(false);
        m_bCompareNonComplying = false;
        m_bShowNonComplying = changed && !pooling;
    } else if (pooling || (changed && m_iMode != 1)) {
        m_pIncludeNonComplying->SetValue(true);
        m_pIncludeNonComplying->Enable(false);
        m_bCompareNonComplying = false;
        m_bShowNonComplying = !pooling;
    } else {
        m_pIncludeNonComplying->Enable(true);
        m_bCompareNonComplying = true;
        m_bShowNonComplying = true;
    }
    m_pIncludeNonComplying->Show(m_bShowNonComplying);

    // When every line present still remains, none was removed, and the box is forced on; a changed
    // decimation forces it on until the next search.
    if (doc.m_iLinesPresent == doc.m_iRemainingLines) {
        m_pIncludeRemoved->SetValue(true);
        m_pIncludeRemoved->Enable(false);
        m_bCompareRemoved = false;
        m_bShowRemoved = m_bDecimationChanged;
    } else if (m_bDecimationChanged && m_iMode != 1) {
        m_pIncludeRemoved->SetValue(true);
        m_pIncludeRemoved->Enable(false);
        m_bCompareRemoved = false;
        m_bShowRemoved = true;
    } else {
        m_pIncludeRemoved->Enable(true);
        m_bCompareRemoved = true;
        m_bShowRemoved = true;
    }
    m_pIncludeRemoved->Show(m_bShowRemoved);

    PotentialSearchOptions options;
    readoptions(options);
    m_uResults = potentialresultcount(options, m_iMatches);
    m_pAmount->SetLabel(_("Amount of results: ") +
                        uint32tostring(m_uResults, decimalcomma(), false));

    // The table holds only while the results are not outdated and all 20 tick rows equal the last
    // search.
    bool same = true;
    for (int m = 0; m < 20 && same; ++m)
        same = std::equal(options.m_abOutcomes[m], options.m_abOutcomes[m] + 3,
                          m_psoLastSearch.m_abOutcomes[m]);
    m_bResultsValid = !m_bResultsOutdated && same;

    // Bit 1 includes removed lines and bit 2 includes non-complying results; both ticked gives
    // kind 3, the numbering writelog() uses too.
    const int kind =
        (m_pIncludeRemoved->GetValue() ? 1 : 0) + 2 * (m_pIncludeNonComplying->GetValue() ? 1 : 0);
    doc.formatpotentialtable(kind, false);
    for (int r = 0; r < 23; ++r)
        for (int c = 0; c < 5; ++c)
            m_astrTable[r][c] = doc.m_astrPotentialTable[r][c];

    // With automatic searches (mode 1), the button is never needed.
    m_bSearchNeeded = m_iMode != 1 && (!m_bResultsValid || differing > 0 || m_bConditionsChanged ||
                                       m_bDecimationChanged);

    m_apButtons[BUTTON_SEARCH]->Enable(m_bSearchNeeded);
    m_apButtons[BUTTON_LOG]->Enable(m_bResultsValid);
    m_apButtons[BUTTON_APPLY]->Enable(m_bChangesPending);
    // The include boxes count in this comparison only where their compare flags allow.
    m_apButtons[BUTTON_DEFAULT]->Enable(
        options.differsfrom(doc.m_psoDefaults, m_bCompareRemoved, m_bCompareNonComplying));

    const int code = std::clamp(static_cast<int>(doc.m_iPotentialRequest), 0, 8);
    wxString status = code == 0 ? wxString() : wxGetTranslation(strGuaranteeStatusText[code]);
    if (m_bSearchNeeded)
        status = status.empty()
                     ? _("Click 'Search' to update")
                     : wxString::Format(_("%s: %s"), status, _("Click 'Search' to update"));
    m_strStatus = status;

    const PotentialSearchOptions& current = doc.m_psoDefaults;
    // With one outcome ticked, that tick is disabled and the others follow the defaults; with two
    // or more ticked, each allowed tick is enabled.
    for (int m = 0; m < m_iMatches; ++m) {
        if (current.m_aiOutcomeCount[m] == 0)
            continue;
        int ticked = 0;
        for (BmpCheckBox* box : m_apTicks[m])
            ticked += box->m_bState ? 1 : 0;
        // The last tick of a match cannot be taken away; an outcome the distribution cannot
        // meet (a final result decided it) cannot be added.
        for (int k = 0; k < 3; ++k)
            m_apTicks[m][k]->Enable(current.m_abOutcomes[m][k] &&
                                    (ticked > 1 || !m_apTicks[m][k]->m_bState));
    }
    updatebuttons();
}

// The first call only sets the default. Later calls pass the focus through the button and back to
// where it was, and only when something has the focus and the button is enabled.
void PotentialPanel::setdefaultbutton(wxButton* button) {
    if (m_bFirstDefault) {
        m_bFirstDefault = false;
        button->SetDefault();
        return;
    }
    // Taking the focus activates the window, and the desktop brings a minimized window back up
    // for that: a reload while the user keeps this window minimized only moves the default.
    if (wxWindow* focus = wxWindow::FindFocus();
        focus && button->IsEnabled() && !m_pFrame->IsIconized()) {
        button->SetFocus();
        focus->SetFocus();
    }
    button->SetDefault();
}

void PotentialPanel::updatebuttons() {
    for (int r = 0; r < 23; ++r)
        for (int c = 0; c < 5; ++c) {
            // The column-0 labels are rebuilt here rather than read from the document's table;
            // every cell is emptied while the results are not valid.
            const wxString text = r == 0 && c == 0   ? wxString(wxT("\u03A3")) + wxT(":")
                                  : r < 22 && c == 0 ? wxString::Format(wxT("%d:"), r - 1)
                                                     : m_astrTable[r][c];
            m_apTable[r][c]->SetLabel(m_bResultsValid ? text : wxString());
            // The notice stands in the table's place: the cells keep their room but are not
            // there beneath it.
            m_apTable[r][c]->Show(m_bResultsValid && (r == 22 || r <= m_iRows + 1));
        }
    m_pClickSearch->Show(!m_bResultsValid);

    wxButton* search = m_apButtons[BUTTON_SEARCH];
    wxButton* apply = m_apButtons[BUTTON_APPLY];
    wxButton* ok = m_apButtons[BUTTON_OK];
    // Search wins when a search is needed, then Apply when changes are pending, otherwise OK; only
    // the chosen button carries the marked label.
    wxButton* chosen = ok;
    if (m_bSearchNeeded)
        chosen = search;
    else if (m_bChangesPending)
        chosen = apply;
    search->SetLabel(chosen == search ? m_strMarkedSearch : m_astrButtonLabels[BUTTON_SEARCH]);
    apply->SetLabel(chosen == apply ? m_strMarkedApply : m_astrButtonLabels[BUTTON_APPLY]);
    ok->SetLabel(chosen == ok ? m_strMarkedOk : m_astrButtonLabels[BUTTON_OK]);
    setdefaultbutton(chosen);
    if (m_bFocusDefault) {
        chosen->SetFocus();
        m_bFocusDefault = false;
    }
    search->Refresh();
    apply->Refresh();
    ok->Refresh();

    // Columns 1..4 grow to fit the shown rows and the header row; column 0 keeps its width.
    for (int c = 1; c < 5; ++c) {
        int widest = m_aiColumnWidths[c];
        for (int r = 0; r <= m_iRows + 1; ++r)
            widest = std::max(widest, GetTextExtent(m_astrTable[r][c]).x);
        widest = std::max(widest, GetTextExtent(m_astrTable[22][c]).x);
        if (widest > m_aiColumnWidths[c]) {
            m_aiColumnWidths[c] = widest;
            for (auto& row : m_apTable)
                row[c]->SetMinSize(wxSize(widest, row[c]->GetMinSize().y));
        }
    }
    // Wider columns or a check box shown again grow the window; it never squeezes them.
    fitframe(true);
    // The notice stands in the table's place, at the top of its frame.
    const wxRect table(m_pTableSizer->GetPosition(), m_pTableSizer->GetSize());
    const wxSize notice = m_pClickSearch->GetBestSize();
    m_pClickSearch->SetSize(table.x + std::max((table.width - notice.x) / 2, 0),
                            table.y + table.height / 3, notice.x, notice.y);
    Refresh();
    // The status is written again after the relayout.
    m_pFrame->SetStatusText(m_strStatus, 0);
}

void PotentialPanel::writelog() {
    PoolsDocument& doc = *m_pDocument;
    const wxString eol = wxT("\n");
    // Named like every other line of a document in the log.
    wxString text =
        wxString::Format(_("%s: %s"), doc.getprintablename(), wxStripMenuCodes(_("Po&tential")));
    // The labels are padded once, to one more than the longest: labels of length 10 and 14 both
    // become 15 long.
    if (!m_bLogLabelsPadded) {
        size_t longest = 0;
        for (int m = 0; m < m_iMatches; ++m)
            longest = std::max(longest, m_astrLogLabels[m].length());
        for (int m = 0; m < m_iMatches; ++m)
            m_astrLogLabels[m].Pad(longest + 1 - m_astrLogLabels[m].length());
        m_bLogLabelsPadded = true;
    }
    text << eol << eol << _("Results used for the search:");
    // The outcomes come from the last search, not from the ticks as they stand now.
    for (int m = 0; m < m_iMatches; ++m) {
        text << eol << m_astrLogLabels[m];
        for (int k = 0; k < 3; ++k)
            if (m_psoLastSearch.m_abOutcomes[m][k]) {
                wxString symbol = astrRawTip[k];
                replace102(symbol, doc.m_iNotation, true);
                text << symbol;
            }
    }
    if (m_bCompareNonComplying) {
        text << eol << eol << _("Check if the results comply to these conditions:");
        bool first = true;
        for (int k = 0; k < 4; ++k) {
            if (!m_psoLastSearch.m_abCheck[k])
                continue;
            text << (first ? wxT(" ") : wxT(", ")) << m_apConditionBoxes[k]->GetLabel();
            first = false;
        }
    }
    // Kind 3 is always written, kind 1 only when non-complying results are compared, kind 2 only
    // when removed lines are compared, and kind 0 only when both are. With both compared, all four
    // tables are written.
    for (int kind = 0; kind < 4; ++kind) {
        const bool written =
            kind == 3 || (kind == 0 && m_bCompareRemoved && m_bCompareNonComplying) ||
            (kind == 1 && m_bCompareNonComplying) || (kind == 2 && m_bCompareRemoved);
        if (!written)
            continue;
        doc.formatpotentialtable(kind, false);
        // Each table is headed by the include and exclude sentences of the boxes shown, with their
        // menu codes stripped.
        if (m_bShowRemoved || m_bShowNonComplying) {
            text << eol << eol;
            if (m_bShowRemoved)
                text << wxStripMenuCodes((kind & 1) ? m_strIncludeRemoved : m_strExcludeRemoved)
                     << wxT(" ");
            if (m_bShowNonComplying)
                text << wxStripMenuCodes((kind & 2) ? m_strIncludeNonComplying
                                                    : m_strExcludeNonComplying)
                     << wxT(" ");
        }
        text << eol;
        text << eol << formatpotentiallogrow(doc.m_astrPotentialTable[22]);
        // The rows follow the screen's order: the header, then the counts from the highest
        // reachable down to 0 correct tips, then the sum.
        for (int r = m_iRows + 1; r >= 1; --r)
            text << eol << formatpotentiallogrow(doc.m_astrPotentialTable[r]);
        text << eol << formatpotentiallogrow(doc.m_astrPotentialTable[0]);
    }
    text << eol;

    CmnApp* app = getcmnapp();
    SessionLogWindow* log = app ? app->getlogwindow() : nullptr;
    SessionLogFrame* frame = log ? log->GetFrame() : nullptr;
    // The log frame uses a monospace font around this one message, so the table columns line up.
    if (frame)
        frame->usemonospace(true);
    // The text holds match names and percentages: it is logged as it stands, never as a format.
    logmessage(wxT("%s"), text);
    if (frame)
        frame->usemonospace(false);
    // The log window is shown and brought to the front.
    if (app) {
        app->showlogwindow();
        putframetofront(frame);
    }
}

// Writes the ticks and the panel's three flags to the document. Only pending changes modify it,
// and the first such apply of this window writes the log line; later ones do not.
void PotentialPanel::apply() {
    PoolsDocument& doc = *m_pDocument;
    PotentialSearchOptions options;
    readoptions(options);
    doc.setpotentialoptions(options);
    doc.m_abPotentialFlags[0] = m_bResultsOutdated;
    doc.m_bRecheckRequested = m_bConditionsChanged;
    doc.m_abPotentialFlags[1] = m_bDecimationChanged;
    m_bFocusDefault = true;
    if (m_bChangesPending) {
        m_bChangesPending = false;
        doc.Modify(true);
        if (!m_bChangeLogged) {
            doc.lognamed(_("%s: Potential changed"));
            m_bChangeLogged = true;
        }
    }
    updatestate();
}

void PotentialPanel::resettodefault() {
    m_psoStart = m_pDocument->m_psoDefaults;
    // Nothing happens when the defaults are already what the controls show.
    if (!showoptions())
        return;
    m_bFocusDefault = true;
    m_bChangesPending = true;
    searchorupdate();
}

// In mode 1, search() ends by calling updatestate() itself.
void PotentialPanel::searchorupdate() {
    if (choosesearchmode() == 1)
        search();
    else
        updatestate();
}

void PotentialPanel::ontick(wxCommandEvent& event) {
    // Ids past the shown matches are ignored, and so is any tick during a search.
    const int index = event.GetId() - ID_POTENTIAL_FIRSTTICK;
    if (m_bSearching || index < 0 || index >= 3 * m_iMatches)
        return;
    m_apTicks[index / 3][index % 3]->togglecheck();
    m_pDocument->m_iPotentialRequest = 1;
    m_bChangesPending = true;
    searchorupdate();
}

void PotentialPanel::oncondition(wxCommandEvent&) {
    if (m_bSearching)
        return;
    m_pDocument->m_iPotentialRequest = 5;
    m_bChangesPending = true;
    searchorupdate();
}

void PotentialPanel::oninclude(wxCommandEvent&) {
    if (m_bSearching)
        return;
    m_bChangesPending = true;
    updatestate();
}

void PotentialPanel::onok(wxCommandEvent&) {
    PoolsDocument& doc = *m_pDocument;
    // While apply runs, the document's source window id reads as this window's, unless it was -1,
    // which stays; afterwards it is cleared if it is still this window's.
    if (doc.m_iSourceWindowId != -1)
        doc.m_iSourceWindowId = ID_POTENTIALFRAME;
    apply();
    if (doc.m_iSourceWindowId == ID_POTENTIALFRAME)
        doc.m_iSourceWindowId = 0;
    m_pFrame->Close();
}

void PotentialPanel::oncancel(wxCommandEvent&) {
    // Closes without applying anything.
    m_pFrame->Close();
}

void PotentialPanel::onapply(wxCommandEvent&) {
    apply();
}

void PotentialPanel::ondefault(wxCommandEvent&) {
    resettodefault();
}

void PotentialPanel::onsearch(wxCommandEvent&) {
    search();
}

void PotentialPanel::onlog(wxCommandEvent&) {
    writelog();
}

// Tells the running search to update its progress now.
void PotentialPanel::onprogresstimer(wxTimerEvent&) {
    m_pDocument->m_bPotentialUpdateNow = true;
}

void PotentialPanel::onpaint(wxPaintEvent&) {
    // The paint DC is made even when nothing is drawn, as wxWidgets requires of a paint handler;
    // before createcontrols() there is no table to frame.
    wxPaintDC dc(this);
    if (!m_pTableSizer)
        return;
    // Drawn where the table is in the content, however far it is scrolled.
    PrepareDC(dc);
    wxRect table(unscrolled(m_pTableSizer->GetPosition()), m_pTableSizer->GetSize());
    // The frame is drawn 5 and 4 pixels outside the table, inside the 6-pixel border the right
    // column leaves for it.
    table.Inflate(5, 4);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(table);
}

// ---------------------------------------------------------------------------------------------
// Frame

BEGIN_EVENT_TABLE(PotentialFrame, ToolFrame)
EVT_MENU(ID_POTENTIAL_HELP, PotentialFrame::onhelp)
EVT_CLOSE(PotentialFrame::onclose)
EVT_CHAR_HOOK(PotentialFrame::oncharhook)
END_EVENT_TABLE()

PotentialFrame::PotentialFrame(const wxString& title, wxWindow* parent, PoolsDocument* document,
                               const wxPoint& pos)
    : ToolFrame(parent, ID_POTENTIALFRAME, title, pos, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                wxT("frame")),
      m_pDocument(document) {
    // The argument is ignored; SetTitle builds the title from the document.
    SetTitle(title);
    createhelpmenubar(ID_POTENTIAL_HELP, _("&Help (Potential)"));
    CreateStatusBar(1);
    SetIcon(getresourceicon(wxT("fussball2")));

    // The panel makes itself the content of the new ContentWithButtons; createcontrols() then
    // builds and loads it.
    m_pPanel = new PotentialPanel(this, new ContentWithButtons(this), document);
    m_pPanel->createcontrols();
}

// Without a document, the title is left as it is.
void PotentialFrame::SetTitle(const wxString&) {
    if (m_pDocument)
        ToolFrame::SetTitle(m_pDocument->makewindowtitle(_(": Potential")));
}

void PotentialFrame::reload() {
    m_pPanel->reload(false);
}

void PotentialFrame::onhelp(wxCommandEvent&) {
    if (CmnApp* app = getcmnapp())
        app->ShowHelp(wxT("Potential"));
}

// While a search runs, a close that may be vetoed is refused.
void PotentialFrame::onclose(wxCloseEvent& event) {
    // The search runs inside this window's handlers; it ends before the window goes.
    if (m_pPanel->searching() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // The frame leaves the document and the frame manager before Skip lets the default handling
    // destroy it.
    m_pDocument->forgettoolwindow(this);
    if (FrameManager* manager = framemanager())
        manager->removeframe(this);
    event.Skip();
}

void PotentialFrame::oncharhook(wxKeyEvent& event) {
    // Escape with getshift() reporting 0 and no menu open closes the window; any other key goes on
    // to normal handling.
    if (event.GetKeyCode() == WXK_ESCAPE && getshift(event, 0) == 0 &&
        !MenuLoopWatch::m_menuisopen) {
        Close();
        return;
    }
    event.Skip();
}
