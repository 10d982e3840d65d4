/*
 * Builds and runs an options panel that edits one pool document's settings: the number of matches,
 * lines, lines per ticket, tip notation, sort mode with its detail choice, and four calculation
 * numbers. The derived default panel shows and stores the application-wide defaults instead.
 * showvalues or reload fills the controls from a Values set. Lists, radios, text entries, spin
 * buttons and accelerator keys mark the panel changed and enable Apply. OK or Apply runs
 * applychanges, which checks the five number entries, gathers the new values into the m_iNew*
 * members and hands them to the virtual store, which writes either to the document or to the
 * application options.
 */
#include "documentoptionspanel.h"

#include "commandids.h"
#include "mnemonics.h"

#include "choicestate.h"
#include "cmnapp.h"
#include "cmnview.h"
#include "mainframe.h"
#include "mnemonics.h"
#include "numberentry.h"
#include "numbers.h"
#include "optionsframe.h"
#include "poolsdocument.h"
#include "shellhelpers.h"
#include "shellhost.h"
#include "statictexts.h"
#include "tipmask.h"
#include "toolframe.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cmath>

namespace {

// Upper bound for the lines entry; a document already holding more lines raises the spin range and
// allows its own line count as a special value.
constexpr int MAX_LINES = 10000;
// Entries of the detail lists of the sort modes.
constexpr int aiDetailCounts[4] = {6, 2, 4, 1};

// Text control ids per entry, in the order lines, rounds, unsuccessful tries, difference, extra
// tries; the handlers find an entry by searching these ids.
constexpr int aiTextIds[5] = {ID_DOCOPTIONS_LINES, ID_DOCOPTIONS_ROUNDS,
                              ID_DOCOPTIONS_UNSUCCESSFULTRIES, ID_DOCOPTIONS_DIFFERENCE,
                              ID_DOCOPTIONS_EXTRATRIES};
// Spin button ids, in the same entry order as aiTextIds, so one index serves both arrays.
constexpr int aiSpinIds[5] = {ID_DOCOPTIONS_LINESSPIN, ID_DOCOPTIONS_ROUNDSSPIN,
                              ID_DOCOPTIONS_UNSUCCESSFULTRIESSPIN, ID_DOCOPTIONS_DIFFERENCESPIN,
                              ID_DOCOPTIONS_EXTRATRIESSPIN};

// The stepping of each entry: multiple, small step, minimum, maximum. The lines step by the
// lines per ticket and take the document's imported lines as a special value.
struct Stepping {
    // A multiple of 25 makes steps land on 25, 50, 75 and so on; small is the step used once the
    // value is at or below one multiple.
    int multiple, small, minimum, maximum;
};
// Entry order matches aiTextIds: lines, rounds, unsuccessful tries, difference, extra tries; the
// minimum and maximum here are also the ranges checkentry enforces.
constexpr Stepping aSteppings[5] = {
    {0, 1, 1, MAX_LINES}, {25, 5, 1, 1000}, {25, 5, 2, 100}, {1, 1, 0, 100}, {25, 5, 0, 100}};

// Marked with wxTRANSLATE only; they are translated with wxGetTranslation when an error message
// names the entry.
const wchar_t* const astrEntryNames[5] = {wxTRANSLATE(L"Lines"), wxTRANSLATE(L"Rounds"),
                                          wxTRANSLATE(L"Unsuccessful Tries"),
                                          wxTRANSLATE(L"Difference"), wxTRANSLATE(L"Extra Tries")};

// The application options hold the defaults read by setdefaults and written by the default panel's
// store.
AppOptions& appoptions() {
    return getcmnapp()->options();
}

// Selects an item, brought into the list's range: a wild value from a file shows as the
// nearest item.
void select(wxChoice* list, int index) {
    // An empty list keeps its selection, which is why callers still test GetSelection for -1.
    const int count = static_cast<int>(list->GetCount());
    if (count > 0)
        list->SetSelection(std::clamp(index, 0, count - 1));
}

// Copies the tip order text for key and converts it with replace102 into the chosen notation, so
// the tip order labels follow the notation list.
wxString sortordertext(int key, int notation) {
    wxString text = astrSort1x2Sub[key];
    replace102(text, notation, true);
    return text;
}

// A typed number read and rounded; false for a text that is no number.
bool readentry(const wxString& text, double* x, int* rounded) {
    // NaN is rejected here because it would pass no range test and must not reach the rounding
    // step.
    if (!stringtodouble(text, x) || std::isnan(*x))
        return false;
    return parseentrytext(text, 1, rounded);
}

} // namespace

// All the choices and the sort radios share onselection; spin events from any id arrive here and
// are matched to an entry inside the handlers.
BEGIN_EVENT_TABLE(DocumentOptionsPanel, ScrolledContent)
EVT_BUTTON(ID_DOCOPTIONS_OK, DocumentOptionsPanel::onok)
EVT_BUTTON(ID_DOCOPTIONS_APPLY, DocumentOptionsPanel::onapply)
EVT_BUTTON(ID_DOCOPTIONS_DEFAULT, DocumentOptionsPanel::ondefault)
EVT_BUTTON(wxID_CANCEL, DocumentOptionsPanel::oncancelevent)
EVT_RADIOBUTTON(ID_DOCOPTIONS_SORTRADIO, DocumentOptionsPanel::onselection)
EVT_CHOICE(ID_DOCOPTIONS_MATCHES, DocumentOptionsPanel::onselection)
EVT_CHOICE(ID_DOCOPTIONS_LINESPERTICKET, DocumentOptionsPanel::onselection)
EVT_CHOICE(ID_DOCOPTIONS_SORTDETAIL, DocumentOptionsPanel::onselection)
EVT_CHOICE(ID_DOCOPTIONS_NOTATION, DocumentOptionsPanel::onselection)
EVT_TEXT(ID_DOCOPTIONS_LINES, DocumentOptionsPanel::ontextchanged)
EVT_TEXT(ID_DOCOPTIONS_ROUNDS, DocumentOptionsPanel::ontextchanged)
EVT_TEXT(ID_DOCOPTIONS_UNSUCCESSFULTRIES, DocumentOptionsPanel::ontextchanged)
EVT_TEXT(ID_DOCOPTIONS_DIFFERENCE, DocumentOptionsPanel::ontextchanged)
EVT_TEXT(ID_DOCOPTIONS_EXTRATRIES, DocumentOptionsPanel::ontextchanged)
EVT_SPIN_UP(wxID_ANY, DocumentOptionsPanel::onspinup)
EVT_SPIN_DOWN(wxID_ANY, DocumentOptionsPanel::onspindown)
// The keys reach the hidden buttons through accelerators, which send menu commands.
EVT_MENU_RANGE(ID_DOCOPTIONS_KEYUP, ID_DOCOPTIONS_KEYPAGEDOWN, DocumentOptionsPanel::onkey)
END_EVENT_TABLE()

DocumentOptionsPanel::DocumentOptionsPanel(PoolsDocument* document, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style,
                                           const wxString& name)
    : ScrolledContent(parent, id, pos, size, style, name), m_pDocument(document) {
    // The fourth radio, Unsorted, exists only for a document that is mid-sort (progress 1),
    // already unsorted, or imported from a text file; the default panel passes no document and
    // gets three radios.
    m_bHasUnsortedRadio =
        document && (document->m_iSortProgress == 1 || document->m_iSortMode == 3 ||
                     document->m_bCurrentStatus_IsAnImportedTextfile);
    m_iRadioCount = m_bHasUnsortedRadio ? 4 : 3;
    build();
}

// Adds a label, text control and spin button to the grid for one entry, storing the controls in
// the per-entry arrays at that index.
void DocumentOptionsPanel::createnumberentry(wxSizer* sizer, int entry, const wxString& label,
                                             int labelwidth, int minimum, int maximum,
                                             const wxString& tooltip) {
    auto* text = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(labelwidth, -1),
                                  0, wxT("staticText"));
    text->SetToolTip(tooltip);
    sizer->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    // The validator filters the accepted characters and binds the control to the entry's string in
    // m_astrEntries.
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST, &m_astrEntries[entry]);
    validator.SetIncludes(IntegerValidatorIncludeList);
    // Wide enough for five digits in the platform's font.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int width = std::max(38, dc.GetTextExtent(wxT("000000")).GetWidth() + 16);
    m_apEntryTexts[entry] = new wxTextCtrl(this, aiTextIds[entry], wxString(), wxDefaultPosition,
                                           wxSize(width, -1), 0, validator, wxT("text"));
    m_apEntryTexts[entry]->SetToolTip(tooltip);
    m_apEntrySpins[entry] =
        new wxSpinButton(this, aiSpinIds[entry], wxDefaultPosition, wxDefaultSize,
                         wxSP_VERTICAL | wxSP_ARROW_KEYS, wxT("wxSpinButton"));
    // The spin range limits only the spin control's own value; typed text is range-checked
    // separately by checkentry.
    m_apEntrySpins[entry]->SetRange(minimum, maximum);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_apEntryTexts[entry], 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_apEntrySpins[entry], 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxALIGN_CENTER_VERTICAL);
    // Records the text plus spin width once, from the first entry built while the stored width is
    // still negative.
    if (m_iEntryWidth < 0)
        m_iEntryWidth = m_apEntryTexts[entry]->GetSize().GetWidth() +
                        m_apEntrySpins[entry]->GetSize().GetWidth();
}

// Creates every control and sizer of the panel once; the values are filled in later by showvalues
// or reload, and refreshsorting then relabels and shows the sorting controls.
void DocumentOptionsPanel::build() {
    // The tip order list is first filled in notation 0; refreshsorting rewrites its texts when
    // another notation is selected.
    const int notation = 0;

    // General: the labels share one column, as wide as the widest of them.
    const wxString generallabels[4] = {_("&Number of Matches"), _("Number of &Lines"),
                                       _("L&ines per Ticket"), _("Representation of tips")};
    // 115 pixels is the floor; each label's stripped width plus 5 can widen the column, e.g. a
    // 130-pixel label gives 135.
    int labelwidth = 115;
    {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        for (const wxString& label : generallabels)
            labelwidth = std::max(labelwidth, dc.GetTextExtent(wxStripMenuCodes(label)).x + 5);
    }
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("&General"));
    // Two columns: label, then control, with 8 pixels between columns and 10 between rows.
    auto* generalgrid = new wxFlexGridSizer(2, 8, 10);

    auto* matcheslabel = new wxStaticText(this, wxID_ANY, generallabels[0], wxDefaultPosition,
                                          wxSize(labelwidth, -1), 0, wxT("staticText"));
    matcheslabel->SetToolTip(wxGetTranslation(strZlSpiele));
    wxArrayString matches;
    // Items run from "20" down to "2", so index = 20 - matches; 13 matches is index 7.
    for (int i = 0; i < 19; ++i)
        matches.Add(wxString::Format(wxT("%d"), 20 - i));
    m_pMatchesList = new wxChoice(this, ID_DOCOPTIONS_MATCHES, wxDefaultPosition, wxDefaultSize,
                                  matches, 0, wxDefaultValidator, wxT("choice"));
    m_pMatchesList->SetToolTip(wxGetTranslation(strZlSpiele));
    generalgrid->Add(matcheslabel, 0, wxALIGN_CENTER_VERTICAL);
    generalgrid->Add(m_pMatchesList, 0, wxALIGN_CENTER_VERTICAL);

    // A document holding 12000 lines gets a spin range of 1 to 12000; otherwise the range stops at
    // 10000.
    const int maxlines = m_pDocument && m_pDocument->m_iLinesPresent > MAX_LINES
                             ? m_pDocument->m_iLinesPresent
                             : MAX_LINES;
    createnumberentry(generalgrid, LINES, generallabels[1], labelwidth, 1, maxlines,
                      _("Specify the number of lines you want to bet."));

    auto* ticketlabel = new wxStaticText(this, wxID_ANY, generallabels[2], wxDefaultPosition,
                                         wxSize(labelwidth, -1), 0, wxT("staticText"));
    ticketlabel->SetToolTip(wxGetTranslation(strTipsProSeite));
    wxArrayString perticket;
    // Items run from "14" down to "2", so index = 14 - lines per ticket; 12 per ticket is index 2.
    for (int i = 0; i < 13; ++i)
        perticket.Add(wxString::Format(wxT("%d"), 14 - i));
    m_pLinesPerTicketList =
        new wxChoice(this, ID_DOCOPTIONS_LINESPERTICKET, wxDefaultPosition, wxDefaultSize,
                     perticket, 0, wxDefaultValidator, wxT("choice"));
    m_pLinesPerTicketList->SetToolTip(wxGetTranslation(strTipsProSeite));
    generalgrid->Add(ticketlabel, 0, wxALIGN_CENTER_VERTICAL);
    generalgrid->Add(m_pLinesPerTicketList, 0, wxALIGN_CENTER_VERTICAL);

    const wxString notationtip =
        _("Choose how the tips for home win, draw and away win are represented.");
    auto* notationlabel = new wxStaticText(this, wxID_ANY, generallabels[3], wxDefaultPosition,
                                           wxSize(labelwidth, -1), 0, wxT("staticText"));
    notationlabel->SetToolTip(notationtip);
    wxArrayString notations;
    // One notation list item per entry of astr102; its selected index is the notation passed to
    // sortordertext.
    for (const wxChar* name : astr102)
        notations.Add(name);
    m_pNotationList = new wxChoice(this, ID_DOCOPTIONS_NOTATION, wxDefaultPosition, wxDefaultSize,
                                   notations, 0, wxDefaultValidator, wxT("choice"));
    m_pNotationList->SetToolTip(notationtip);
    generalgrid->Add(notationlabel, 0, wxALIGN_CENTER_VERTICAL);
    generalgrid->Add(m_pNotationList, 0, wxALIGN_CENTER_VERTICAL);
    general->Add(generalgrid, 0, wxALL, 8);

    // Sorting: the radios of the sort modes, then the detail list of the checked one.
    auto* sorting = new wxStaticBoxSizer(wxVERTICAL, this, _("S&orting of the Lines"));
    const wxString radiolabels[4] = {_("Tip&s") + wxT(" (1X22)"), _("Pro&bability"),
                                     _("Correct &Tips"), _("Unsorted")};
    const wxString sorttip = _("Specify the criterion for sorting the lines.");
    int widest = 170;
    // All radios share one id and one group, started by wxRB_GROUP on the first, so checking one
    // unchecks the others.
    for (int i = 0; i < m_iRadioCount; ++i) {
        m_apSortRadios[i] = new wxRadioButton(
            this, ID_DOCOPTIONS_SORTRADIO, radiolabels[i], wxDefaultPosition, wxDefaultSize,
            i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, wxT("radioButton"));
        m_apSortRadios[i]->SetToolTip(sorttip);
        sorting->Add(m_apSortRadios[i], 0, wxLEFT | wxRIGHT | wxTOP, 6);
        widest = std::max(widest, m_apSortRadios[i]->GetBestSize().GetWidth());
    }
    // The first radio is relabelled with the chosen tip order; it keeps room for the widest.
    {
        wxClientDC dc(this);
        dc.SetFont(m_apSortRadios[0]->GetFont());
        int longest = 0;
        // Measures every label the first radio can get, 5 notations times 6 tip orders, with the
        // mnemonic ampersand removed as refreshsorting does.
        for (int n = 0; n < 5; ++n)
            for (int key = 0; key < 6; ++key) {
                wxString label = _("Tip&s") + wxT(" (") + sortordertext(key, n) + wxT(")");
                label.Replace(wxT("&"), wxString());
                longest = std::max(longest, dc.GetTextExtent(label).GetWidth());
            }
        const wxSize best = m_apSortRadios[0]->GetBestSize();
        const wxSize text = dc.GetTextExtent(wxStripMenuCodes(radiolabels[0]));
        // Swaps the width of the current label for the longest possible one, e.g. best 120, text
        // 90, longest 130 gives a minimum of 160, so relabelling never reflows the box.
        m_apSortRadios[0]->SetMinSize(
            wxSize(std::max(best.GetWidth(), best.GetWidth() - text.GetWidth() + longest), -1));
        widest = std::max(widest, m_apSortRadios[0]->GetMinSize().GetWidth());
    }
    sorting->AddStretchSpacer();
    const wxString detailtip = _("Details of the Sorting");
    // One detail list per sort mode, each with aiDetailCounts[mode] entries; the unsorted mode's
    // list has a single "Unsorted" entry.
    for (int mode = 0; mode < 4; ++mode) {
        wxArrayString entries;
        for (int k = 0; k < aiDetailCounts[mode]; ++k) {
            switch (mode) {
            case 0:
                entries.Add(sortordertext(k, notation));
                break;
            case 1:
                entries.Add(astrSortChancenSub[k]);
                break;
            case 2:
                entries.Add(astrSortCorrectSub[k]);
                break;
            default:
                entries.Add(_("Unsorted"));
                break;
            }
        }
        // All four lists share one id, so any of them reaches onselection; they are as wide as the
        // widest radio so swapping them keeps the layout.
        m_apDetailLists[mode] =
            new wxChoice(this, ID_DOCOPTIONS_SORTDETAIL, wxDefaultPosition, wxSize(widest, -1),
                         entries, 0, wxDefaultValidator, wxT("choice"));
        m_apDetailLists[mode]->SetToolTip(detailtip);
        // Only the tips list starts visible; refreshsorting later shows the one that belongs to
        // the checked radio.
        m_apDetailLists[mode]->Show(mode == 0);
        sorting->Add(m_apDetailLists[mode], 0, wxEXPAND | wxALL, 6);
    }

    // The buttons side by side under the first two boxes.
    m_pOk = new wxButton(this, ID_DOCOPTIONS_OK, _("* o&k *"), wxDefaultPosition, wxDefaultSize, 0,
                         wxDefaultValidator, wxT("button"));
    m_pOk->SetToolTip(wxGetTranslation(strReceiveAndQuitHelpS));
    m_pCancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, wxT("button"));
    m_pCancel->SetToolTip(wxGetTranslation(strEscapeHelpS));
    m_pApply = new wxButton(this, ID_DOCOPTIONS_APPLY, _("a&pply"), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, wxT("button"));
    m_pApply->SetToolTip(wxGetTranslation(strReceiveHelpS));
    m_pDefault = new wxButton(this, ID_DOCOPTIONS_DEFAULT, _("&default"), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, wxT("button"));
    m_pDefault->SetToolTip(wxGetTranslation(strDefaultHelpS));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Each button takes an equal share of the row; the first gets no left border because the sizer
    // is still empty when it is added.
    for (wxButton* button : {m_pOk, m_pCancel, m_pApply, m_pDefault})
        buttons->Add(button, 1, buttons->IsEmpty() ? 0 : wxLEFT, 8);

    // Calculate: options for advanced users.
    const wxString calculatelabels[4] = {_("&Rounds"), _("&Unsuccessful Tries"), _("E&xtra Tries"),
                                         _("Up to Diff&erence")};
    // Same rule as the general column: 115 pixels at least, else the widest stripped label plus 5.
    int calculatewidth = 115;
    {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        for (const wxString& label : calculatelabels)
            calculatewidth =
                std::max(calculatewidth, dc.GetTextExtent(wxStripMenuCodes(label)).x + 5);
    }
    auto* calculate = new wxStaticBoxSizer(wxVERTICAL, this, _("C&alculate"));
    calculate->GetStaticBox()->SetToolTip(_("This box contains options for advanced users."));
    // Two columns with a 14-pixel column gap and a 10-pixel row gap.
    auto* calculategrid = new wxFlexGridSizer(2, 14, 10);
    createnumberentry(
        calculategrid, ROUNDS, calculatelabels[0], calculatewidth, 1, 1000,
        _("Every round produces a complete distribution of the tips, and the best distribution "
          "will finally be used."));
    createnumberentry(calculategrid, UNSUCCESSFULTRIES, calculatelabels[1], calculatewidth, 2, 100,
                      _("A round is stopped after a series of unsuccessful tries."));
    createnumberentry(calculategrid, EXTRATRIES, calculatelabels[2], calculatewidth, 0, 100,
                      _("A round with a distribution (almost) as good as the best so far gets a "
                        "number of extra tries."));
    createnumberentry(
        calculategrid, UPTODIFFERENCE, calculatelabels[3], calculatewidth, 0, 100,
        _("Difference to the best distribution so far that leads to extra tries yet."));
    calculate->Add(calculategrid, 0, wxALL, 8);

    // The hidden command targets of the keys Up, Down, Page Up and Page Down.
    const int keys[4] = {WXK_UP, WXK_DOWN, WXK_PAGEUP, WXK_PAGEDOWN};
    // The key order here must match the keys array in onkey, which maps the command id back to the
    // key by the same offset from ID_DOCOPTIONS_KEYUP.
    wxAcceleratorEntry accel[4];
    for (int i = 0; i < 4; ++i) {
        m_apKeyButtons[i] =
            new wxButton(this, ID_DOCOPTIONS_KEYUP + i, wxString(), wxDefaultPosition,
                         wxDefaultSize, 0, wxDefaultValidator, wxT("button"));
        m_apKeyButtons[i]->Hide();
        accel[i].Set(wxACCEL_NORMAL, keys[i], ID_DOCOPTIONS_KEYUP + i);
    }
    // The table routes Up, Down, Page Up and Page Down to the hidden buttons' ids, which the menu
    // range entry of the event table sends to onkey.
    SetAcceleratorTable(wxAcceleratorTable(4, accel));

    // The General and Sorting boxes sit side by side with the buttons below them; the Calculate
    // box stands to the right at full height.
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(general, 0, wxEXPAND);
    boxes->Add(sorting, 1, wxEXPAND | wxLEFT, 20);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(boxes, 1, wxEXPAND);
    left->Add(buttons, 0, wxEXPAND | wxTOP, 20);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxALL, 20);
    top->Add(calculate, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 20);
    SetSizer(top);
    // Box mnemonics move focus to the first control of each box: the matches list, the first radio
    // and the rounds entry.
    linkmnemonics(this);
    linkmnemonic(general->GetStaticBox(), m_pMatchesList);
    linkmnemonic(sorting->GetStaticBox(), m_apSortRadios[0]);
    linkmnemonic(calculate->GetStaticBox(), m_apEntryTexts[ROUNDS]);
}

// ---------------------------------------------------------------------------------------------
// Loading

int DocumentOptionsPanel::speciallines() const {
    // Zero when there is no document, so the default panel never accepts a special line count.
    return m_pDocument ? m_pDocument->m_iLinesPresent : 0;
}

// Out-of-range modes, such as 3 on a panel without the Unsorted radio, leave the radios as they
// are.
void DocumentOptionsPanel::selectsortmode(int mode) {
    if (mode >= 0 && mode < m_iRadioCount)
        m_apSortRadios[mode]->SetValue(true);
}

// Returns -1 when no radio is checked; callers clamp it to 0 with std::max.
int DocumentOptionsPanel::checkedradio() const {
    for (int i = 0; i < m_iRadioCount; ++i)
        if (m_apSortRadios[i]->GetValue())
            return i;
    return -1;
}

// SetValue emits text events, so ontextchanged runs for each entry and enables Apply.
void DocumentOptionsPanel::movestringsintotexts() {
    for (int i = 0; i < ENTRIES; ++i)
        m_apEntryTexts[i]->SetValue(m_astrEntries[i]);
}

// Must run before checkentries, which reads the strings, not the controls.
void DocumentOptionsPanel::movetextsintostrings() {
    for (int i = 0; i < ENTRIES; ++i)
        m_astrEntries[i] = m_apEntryTexts[i]->GetValue();
}

// Fills every control from v; Apply is disabled last because writing the texts has already enabled
// it through ontextchanged.
void DocumentOptionsPanel::showvalues(const Values& v, bool checkradio) {
    // Reset so that the next store logs the change once.
    m_bChangeLogged = false;
    // Matches and lines per ticket are shown descending, so a value maps to an index by
    // subtraction and select clamps values outside the list.
    select(m_pMatchesList, 20 - v.matches);
    select(m_pLinesPerTicketList, 14 - v.linesperticket);
    for (int k = 0; k < 4; ++k)
        select(m_apDetailLists[k], v.sortkeys[k]);
    select(m_pNotationList, v.notation);
    if (checkradio)
        selectsortmode(v.sortmode);
    // Same entry order as aiTextIds and aSteppings, so index i fills the matching text and spin.
    const int32_t numbers[ENTRIES] = {v.lines, v.rounds, v.unsuccessfultries, v.uptodifference,
                                      v.extratries};
    for (int i = 0; i < ENTRIES; ++i)
        m_astrEntries[i] = wxString::Format(wxT("%d"), numbers[i]);
    movestringsintotexts();
    for (int i = 0; i < ENTRIES; ++i)
        m_apEntrySpins[i]->SetValue(numbers[i]);
    // OK becomes the default button so Enter confirms the loaded values.
    m_pOk->SetDefault();
    m_pApply->Disable();
    m_pOk->SetFocus();
}

// The document's radio is not checked here (checkradio false); reloadsorting sets it and refreshes
// the sort controls.
void DocumentOptionsPanel::reload() {
    const PoolsDocument& d = *m_pDocument;
    Values v{d.m_iMatches,
             d.m_iLinesRequested,
             d.m_iLinesPerTicket,
             d.m_iRounds,
             d.m_iUnsuccessfulTries,
             d.m_iUpToDifference,
             d.m_iExtraTries,
             d.m_iSortMode,
             {d.m_aiSortKeys[0], d.m_aiSortKeys[1], d.m_aiSortKeys[2], d.m_aiSortKeys[3]},
             d.m_iNotation};
    showvalues(v, false);
}

// A document in mode 3 on a panel built without the Unsorted radio shows the tips radio instead.
void DocumentOptionsPanel::reloadsorting() {
    int mode = m_pDocument->m_iSortMode;
    if (mode == 3 && !m_bHasUnsortedRadio)
        mode = 0;
    selectsortmode(mode);
    select(m_apDetailLists[0], m_pDocument->m_aiSortKeys[0]);
    refreshsorting();
}

// Brings the first radio's label, the visible detail list and the tip order texts in line with the
// current notation and selections; the shown values are cached so unchanged parts are skipped
// unless a refresh is forced.
void DocumentOptionsPanel::refreshsorting() {
    // No selection counts as notation 0.
    const int notation = std::max(0, m_pNotationList->GetSelection());
    const int order = m_apDetailLists[0]->GetSelection();
    // A tip order outside 0 to 5 leaves the old label and cached order in place.
    if (notation != m_iShownNotation || order != m_iShownTipOrder || m_bRefreshForced) {
        if (order >= 0 && order < 6) {
            wxString label = _("Tip&s") + wxT(" (") + sortordertext(order, notation) + wxT(")");
            label.Replace(wxT("&"), wxString());
            m_apSortRadios[0]->SetLabel(label);
            m_iShownTipOrder = order;
        }
    }
    // With no radio checked the tips detail list is shown.
    const int checked = std::max(0, checkedradio());
    if (checked != m_iVisibleDetailList || m_bRefreshForced) {
        for (int mode = 0; mode < 4; ++mode)
            m_apDetailLists[mode]->Show(mode == checked);
        m_iVisibleDetailList = checked;
    }
    // Rewriting the strings can drop the selection, so the selected index is saved and restored.
    if (notation != m_iShownNotation || m_bRefreshForced) {
        m_iShownNotation = notation;
        const int selected = m_apDetailLists[0]->GetSelection();
        for (int key = 0; key < 6; ++key)
            m_apDetailLists[0]->SetString(key, sortordertext(key, notation));
        if (selected >= 0)
            m_apDetailLists[0]->SetSelection(selected);
    }
    // Showing another detail list or relabelling the radio changes sizes, so the sizers are laid
    // out again.
    Layout();
    Refresh();
    m_bRefreshForced = false;
}

// ---------------------------------------------------------------------------------------------
// Checking and storing

namespace {

// The entry's text is valid: a number within the range, or the special value a document with
// more lines than the range also accepts. The text then shows the value plainly.
bool checkentry(int32_t& out, wxTextCtrl* control, wxString& text, int minimum, int maximum,
                const wxString& name, bool quiet, int special) {
    // Returns false when the entry is valid and true when it is not, with the value written to out
    // only when valid.
    double x = 0;
    int v = 0;
    // For the lines with a 10000 maximum and 12000 lines in the document, 12000 passes but 11000
    // does not.
    if (readentry(text, &x, &v) && v >= minimum &&
        (v <= maximum || (maximum < special && v == special))) {
        out = v;
        text = wxString::Format(wxT("%d"), v);
        return false;
    }
    // Without a control, as from ontextchanged, or when quiet, nothing is shown and only the
    // result reports the failure.
    if (control && !quiet) {
        wxString format =
            _("Entry of \"%s\" is invalid!\nValid entries are numbers from %.*f to %.*f");
        // The translated message uses precision formats; replacing them with %d lets the integer
        // bounds be passed directly.
        format.Replace(wxT("%.*f"), wxT("%d"));
        wxString message = wxString::Format(format, name, minimum, maximum);
        // The special value is named only when it lies above the range, the same case the test
        // accepts.
        if (maximum < special)
            message += wxString::Format(_("\nand %d."), special);
        control->SetFocus();
        wxMessageBox(message, strDocProgramName, wxOK | wxICON_ERROR | wxCENTRE,
                     wxGetTopLevelParent(control));
    }
    return true;
}

} // namespace

// Checks the five entries in order and stops at the first invalid one, leaving later m_iNew*
// values untouched; returns true on failure.
bool DocumentOptionsPanel::checkentries(bool quiet) {
    int32_t* const outs[ENTRIES] = {&m_iNewLines, &m_iNewRounds, &m_iNewUnsuccessfulTries,
                                    &m_iNewUpToDifference, &m_iNewExtraTries};
    for (int i = 0; i < ENTRIES; ++i) {
        const Stepping& s = aSteppings[i];
        // Only the lines entry gets a special value; for the others 0 is passed, which never
        // exceeds a maximum.
        if (checkentry(*outs[i], m_apEntryTexts[i], m_astrEntries[i], s.minimum, s.maximum,
                       wxGetTranslation(astrEntryNames[i]), quiet, i == LINES ? speciallines() : 0))
            return true;
    }
    return false;
}

// Returns true when an entry is invalid, so nothing is stored and the caller keeps the window
// open.
bool DocumentOptionsPanel::applychanges() {
    // Reset so that a list with no selection stores 0.
    m_iNewMatches = 0;
    m_iNewLinesPerTicket = 0;
    movetextsintostrings();
    // On failure the strings, with the valid entries already rewritten by checkentry, are shown
    // again.
    if (checkentries(false)) {
        movestringsintotexts();
        return true;
    }
    if (m_pMatchesList->GetSelection() >= 0)
        m_iNewMatches = 20 - m_pMatchesList->GetSelection();
    if (m_pLinesPerTicketList->GetSelection() >= 0)
        m_iNewLinesPerTicket = 14 - m_pLinesPerTicketList->GetSelection();
    // With no radio checked the sort mode is 0.
    m_iNewSortMode = std::max(0, checkedradio());
    for (int k = 0; k < 4; ++k)
        m_aiNewSortKeys[k] = m_apDetailLists[k]->GetSelection();
    m_iNewNotation = m_pNotationList->GetSelection();
    // store is virtual: the document panel writes to the document, the default panel to the
    // application options.
    store();
    m_pApply->Disable();
    m_pOk->SetFocus();
    return false;
}

// Writes the gathered values into the document only when at least one differs, then marks it
// changed and logs the change once per load.
void DocumentOptionsPanel::store() {
    PoolsDocument& d = *m_pDocument;
    // Lines per ticket, the calculation numbers and the notation count as calculation changes;
    // matches and requested lines count as structure changes.
    const bool calculation = m_iNewLinesPerTicket != d.m_iLinesPerTicket ||
                             m_iNewRounds != d.m_iRounds ||
                             m_iNewUnsuccessfulTries != d.m_iUnsuccessfulTries ||
                             m_iNewUpToDifference != d.m_iUpToDifference ||
                             m_iNewExtraTries != d.m_iExtraTries || m_iNewNotation != d.m_iNotation;
    const bool structure = m_iNewMatches != d.m_iMatches || m_iNewLines != d.m_iLinesRequested;
    bool sorting = m_iNewSortMode != d.m_iSortMode;
    for (int k = 0; k < 4; ++k)
        sorting = sorting || m_aiNewSortKeys[k] != d.m_aiSortKeys[k];
    // With nothing changed the document is not marked changed and no log is written.
    if (!calculation && !structure && !sorting)
        return;

    // Structure changes first convert the document to its native source, before the matches and
    // lines are changed.
    if (structure)
        d.converttonativesource();
    const bool matcheschanged = m_iNewMatches != d.m_iMatches;
    d.m_iMatches = m_iNewMatches;
    // When setlinecount refuses the count, the entry and spin go back to the document's requested
    // lines; ChangeValue sends no text event, so Apply stays as it was.
    if (!d.setlinecount(m_iNewLines)) {
        m_apEntryTexts[LINES]->ChangeValue(wxString::Format(wxT("%d"), d.m_iLinesRequested));
        m_apEntrySpins[LINES]->SetValue(d.m_iLinesRequested);
        logmessage(wxT("%s"), _("The number of tips was not changed"));
    }
    d.m_iLinesPerTicket = m_iNewLinesPerTicket;
    d.m_iRounds = m_iNewRounds;
    d.m_iUnsuccessfulTries = m_iNewUnsuccessfulTries;
    d.m_iUpToDifference = m_iNewUpToDifference;
    d.m_iExtraTries = m_iNewExtraTries;
    d.m_iSortMode = m_iNewSortMode;
    std::copy_n(m_aiNewSortKeys, 4, d.m_aiSortKeys);
    d.m_iNotation = m_iNewNotation;
    // Every limit is capped at the match count, e.g. a limit of 13 drops to 12 when the matches go
    // from 13 to 12.
    for (int kind = 0; kind < 5; ++kind)
        d.m_aiLimitsOfEquals[kind] = std::min(d.m_aiLimitsOfEquals[kind], d.m_iMatches);
    // More matches make the table taller: the frame grows to show it whole.
    if (matcheschanged && !d.m_bAnalysisAvailable)
        if (auto* view = dynamic_cast<CmnView*>(d.GetFirstView()))
            view->fitframeonnextdrawing();
    // Marking the document changed happens after all fields are written so the update sees the new
    // values together.
    d.documentchanged();
    d.clearstatustext();
    // Only the first store after a load is logged.
    if (!m_bChangeLogged) {
        d.lognamed(_("%s: options changed"));
        m_bChangeLogged = true;
    }
}

// Puts the default selections and entry strings from v into the panel and reports whether anything
// differs from what was shown; the texts themselves are updated by the caller through
// movestringsintotexts.
bool DocumentOptionsPanel::setdefaultsfrom(const Values& v) {
    bool changed = false;
    if (m_pMatchesList->GetSelection() != 20 - v.matches ||
        m_pLinesPerTicketList->GetSelection() != 14 - v.linesperticket ||
        checkedradio() != v.sortmode || m_pNotationList->GetSelection() != v.notation) {
        select(m_pMatchesList, 20 - v.matches);
        select(m_pLinesPerTicketList, 14 - v.linesperticket);
        selectsortmode(v.sortmode);
        select(m_pNotationList, v.notation);
        changed = true;
    }
    for (int k = 0; k < 4; ++k)
        if (m_apDetailLists[k]->GetSelection() != v.sortkeys[k]) {
            select(m_apDetailLists[k], v.sortkeys[k]);
            changed = true;
        }
    // Quietly reads the entry strings as they last stood into the m_iNew* values; an invalid entry
    // also counts as a change because the defaults will replace it.
    if (checkentries(true) || m_iNewLines != v.lines || m_iNewRounds != v.rounds ||
        m_iNewUnsuccessfulTries != v.unsuccessfultries ||
        m_iNewUpToDifference != v.uptodifference || m_iNewExtraTries != v.extratries)
        changed = true;
    // Written after the comparison, since checkentries above reads these strings.
    const int32_t numbers[ENTRIES] = {v.lines, v.rounds, v.unsuccessfultries, v.uptodifference,
                                      v.extratries};
    for (int i = 0; i < ENTRIES; ++i)
        m_astrEntries[i] = wxString::Format(wxT("%d"), numbers[i]);
    return changed;
}

// The document panel's defaults come from the application options.
bool DocumentOptionsPanel::setdefaults() {
    const AppOptions& o = appoptions();
    return setdefaultsfrom(
        Values{o.iMatches,
               o.iLines,
               o.iLinesPerTicket,
               o.iRounds,
               o.iUnsuccessfulTries,
               o.iUpToDifference,
               o.iExtraTries,
               o.iSortMode,
               {o.aiSortKeys[0], o.aiSortKeys[1], o.aiSortKeys[2], o.aiSortKeys[3]},
               o.iNotation});
}

// Help topic name used by the panel.
wxString DocumentOptionsPanel::helpcommand() const {
    return wxT("Options");
}

// Lets the document drop its reference to the options frame that holds this panel.
void DocumentOptionsPanel::forgetframe() {
    if (m_pDocument)
        if (auto* frame = dynamic_cast<OptionsFrame*>(GetParent()))
            m_pDocument->forgettoolwindow(frame);
}

// Used when stepping the lines while the lines-per-ticket list has no selection.
int DocumentOptionsPanel::getlinesperticket() const {
    return m_pDocument->m_iLinesPerTicket;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void DocumentOptionsPanel::enableapply() {
    // Any edit enables Apply; showvalues and applychanges disable it again.
    m_pApply->Enable();
}

// Steps entry by one notch in direction (1 up, -1 down): up goes to the next multiple, down to the
// previous one, and at or below one multiple by the small step, all clamped to the entry's range.
void DocumentOptionsPanel::stepentry(int entry, int direction) {
    const Stepping& s = aSteppings[entry];
    int multiple = s.multiple;
    int special = 0;
    // Lines step by the selected lines per ticket, e.g. 12 per ticket takes 30 up to 36 and down
    // to 24.
    if (entry == LINES) {
        const int selection = m_pLinesPerTicketList->GetSelection();
        multiple = selection >= 0 ? 14 - selection : std::max(1, getlinesperticket());
        special = speciallines();
    }
    wxTextCtrl* text = m_apEntryTexts[entry];
    double x = 0;
    int o = 0;
    // Unparsable text starts from one multiple, so an Up on empty rounds gives 50.
    const bool parsed = readentry(text->GetValue(), &x, &o);
    if (!parsed) {
        x = multiple;
        o = multiple;
    }
    int64_t n = 0;
    // Above the normal maximum the only step is between it and the special value: with 12000 lines
    // present, 12000 down gives 10000 and up stays 12000.
    if (special > s.maximum && o == special) {
        n = direction > 0 ? special : s.maximum;
    } else if (special > s.maximum && o == s.maximum && direction > 0) {
        n = special;
    } else {
        // For rounds: 37 up gives 37 - 12 + 25 = 50, 37 down gives 25, 25 down gives 25 - 5 = 20,
        // and 5 down gives 0, clamped to 1.
        const int64_t wide = o;
        const int64_t rest = wide % multiple;
        if (direction > 0)
            n = wide - rest + multiple;
        else if (wide > multiple)
            n = rest != 0 ? wide - rest : wide - multiple;
        else
            n = wide - s.small;
        // Clamping happens in 64 bits so a large typed value plus a multiple cannot overflow
        // before the limit applies.
        n = std::clamp<int64_t>(n, s.minimum, s.maximum);
    }
    // The text is rewritten only when the value changes, so stepping at a limit does not enable
    // Apply.
    if (!parsed || std::fabs(static_cast<double>(n) - x) > 1e-7) {
        text->SetValue(wxString::Format(wxT("%d"), static_cast<int>(n)));
        enableapply();
    }
    text->SetFocus();
}

// Steps the lines entry.
void DocumentOptionsPanel::steplines(int direction) {
    stepentry(LINES, direction);
}

// Acts only on the focused list; Up (direction 1) moves to the previous item, which on the
// descending matches list raises the number.
bool DocumentOptionsPanel::steplist(wxChoice* list, int direction) {
    if (wxWindow::FindFocus() != list)
        return false;
    const int count = static_cast<int>(list->GetCount());
    // Clamping stops the selection at the first and last items instead of wrapping.
    list->SetSelection(std::clamp(list->GetSelection() - direction, 0, count - 1));
    // While the list is dropped down the refresh and Apply are left to the selection event.
    if (!isdroppeddown(list)) {
        // Stepped by key as by the mouse: the sorting follows at once.
        refreshsorting();
        enableapply();
    }
    return true;
}

// Tries the focused list first, then a focused entry or spin, then the radios; returns false so
// the key can travel on when none of them has focus.
bool DocumentOptionsPanel::handlearrowkey(int keycode) {
    const int direction = keycode == WXK_UP || keycode == WXK_PAGEUP ? 1 : -1;
    // Only the visible detail list is tried, since the hidden ones cannot hold focus.
    for (wxChoice* list : {m_pMatchesList, m_pLinesPerTicketList,
                           m_apDetailLists[m_iVisibleDetailList], m_pNotationList})
        if (steplist(list, direction))
            return true;
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return false;
    // A focused spin steps its entry the same way as the focused text.
    for (int i = 0; i < ENTRIES; ++i)
        if (focus == m_apEntryTexts[i] || focus == m_apEntrySpins[i]) {
            stepentry(i, direction);
            return true;
        }
    // Radios are recognised by the window name given when they were created; Up moves to the
    // previous radio, clamped to the first and last.
    if (focus->GetName() == wxT("radioButton")) {
        const int mode = std::clamp(checkedradio() - direction, 0, m_iRadioCount - 1);
        selectsortmode(mode);
        m_apSortRadios[mode]->SetFocus();
        refreshsorting();
        enableapply();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Handlers

void DocumentOptionsPanel::onok(wxCommandEvent&) {
    // The document's refresh spares this window, which is about to close.
    if (m_pDocument && m_pDocument->m_iSourceWindowId != -1)
        m_pDocument->m_iSourceWindowId = ID_OPTIONSFRAME;
    // applychanges returns true when an entry was invalid.
    const bool failed = applychanges();
    // The id is reset only when it still holds the value set above, so a -1 stays as it was.
    if (m_pDocument && m_pDocument->m_iSourceWindowId == ID_OPTIONSFRAME)
        m_pDocument->m_iSourceWindowId = 0;
    // The frame closes only after a successful store; on failure the error message has focused the
    // bad entry.
    if (!failed)
        GetParent()->Close(false);
}

// Stores without closing; an invalid entry keeps the panel as it is.
void DocumentOptionsPanel::onapply(wxCommandEvent&) {
    applychanges();
}

// Loads the defaults into the controls; Apply ends up enabled only if something changed or it was
// enabled before.
void DocumentOptionsPanel::ondefault(wxCommandEvent&) {
    const bool changed = setdefaults();
    // Read before writing the texts, because their text events enable Apply.
    const bool wasenabled = m_pApply->IsEnabled();
    movestringsintotexts();
    if (changed) {
        refreshsorting();
        enableapply();
    } else if (!wasenabled) {
        m_pApply->Disable();
    }
    m_pOk->SetFocus();
}

// Closes the parent frame without forcing it.
void DocumentOptionsPanel::oncancel(wxCommandEvent&) {
    GetParent()->Close(false);
}

// Radios and lists both change what the sorting controls show, so they refresh before Apply is
// enabled.
void DocumentOptionsPanel::onselection(wxCommandEvent&) {
    refreshsorting();
    enableapply();
}

// Keeps the spin in step with valid typed text; invalid text leaves the spin unchanged until the
// next valid value.
void DocumentOptionsPanel::ontextchanged(wxCommandEvent& event) {
    for (int i = 0; i < ENTRIES; ++i) {
        if (event.GetId() != aiTextIds[i])
            continue;
        const Stepping& s = aSteppings[i];
        // Same rule as checkentries: the special count is accepted only when it lies above
        // MAX_LINES.
        const int special = i == LINES && speciallines() > MAX_LINES ? speciallines() : 0;
        wxString text = m_apEntryTexts[i]->GetValue();
        int32_t value = 0;
        // No control and quiet mode, so typing never opens a message box.
        if (!checkentry(value, nullptr, text, s.minimum, s.maximum, wxString(), true, special))
            m_apEntrySpins[i]->SetValue(value);
    }
    enableapply();
}

// The spin's own value is ignored; stepentry works from the text.
void DocumentOptionsPanel::onspinup(wxSpinEvent& event) {
    for (int i = 0; i < ENTRIES; ++i)
        if (event.GetId() == aiSpinIds[i])
            stepentry(i, 1);
}

void DocumentOptionsPanel::onspindown(wxSpinEvent& event) {
    for (int i = 0; i < ENTRIES; ++i)
        if (event.GetId() == aiSpinIds[i])
            stepentry(i, -1);
}

// The command id's offset from ID_DOCOPTIONS_KEYUP selects the key, in the order used when the
// accelerators were built.
void DocumentOptionsPanel::onkey(wxCommandEvent& event) {
    static const int keys[4] = {WXK_UP, WXK_DOWN, WXK_PAGEUP, WXK_PAGEDOWN};
    // Keys that no control handles are skipped on for normal processing.
    if (!handlearrowkey(keys[event.GetId() - ID_DOCOPTIONS_KEYUP]))
        event.Skip();
}

// Handles Escape and Tab itself before the controls see them; every other key goes on through
// Skip.
void DocumentOptionsPanel::oncharhook(wxKeyEvent& event) {
    const int shift = getshift(event, 0);
    const int checked = checkedradio();
    // Shows the detail list of the checked radio first, so the Tab targets below use the right
    // list.
    if (std::max(0, checked) != m_iVisibleDetailList)
        refreshsorting();
    wxChoice* visible = m_apDetailLists[m_iVisibleDetailList];
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        // Escape closes the panel only when no list is dropped down and no menu is open; otherwise
        // it goes on to close the list or menu.
        if (shift == 0) {
            const bool open = isdroppeddown(m_pMatchesList) ||
                              isdroppeddown(m_pLinesPerTicketList) || isdroppeddown(visible) ||
                              isdroppeddown(m_pNotationList);
            if (!open && !MenuLoopWatch::m_menuisopen) {
                GetParent()->Close(false);
                return;
            }
        }
        break;
    case WXK_TAB: {
        wxWindow* focus = wxWindow::FindFocus();
        // The checked radio is the Tab target for the radio group, the first one when none is
        // checked.
        wxRadioButton* radio = m_apSortRadios[std::max(0, checked)];
        // From a radio, Tab goes to the visible detail list and the 0x300 shift state goes back to
        // the notation list, so the group acts as one Tab stop.
        if (focus && focus->GetName() == wxT("radioButton")) {
            if (shift == 0) {
                visible->SetFocus();
                return;
            }
            // Any other shift state falls through to normal Tab handling.
            if (shift == 0x300) {
                m_pNotationList->SetFocus();
                return;
            }
        } else if (focus == m_pNotationList && shift == 0) {
            radio->SetFocus();
            return;
        } else if (focus == visible && shift == 0x300) {
            radio->SetFocus();
            return;
        }
        break;
    }
    default:
        break;
    }
    event.Skip();
}

// ---------------------------------------------------------------------------------------------
// Defaults page

DefaultDocumentOptionsPanel::DefaultDocumentOptionsPanel(PoolsDocument*, wxWindow* parent,
                                                         wxWindowID id, const wxPoint& pos,
                                                         const wxSize& size, long style,
                                                         const wxString& name)
    : DocumentOptionsPanel(nullptr, parent, id, pos, size, style, name) {}

// Loads the application defaults and checks the matching radio directly, since this panel has no
// document to reload the sorting from.
void DefaultDocumentOptionsPanel::reload() {
    const AppOptions& o = appoptions();
    showvalues(Values{o.iMatches,
                      o.iLines,
                      o.iLinesPerTicket,
                      o.iRounds,
                      o.iUnsuccessfulTries,
                      o.iUpToDifference,
                      o.iExtraTries,
                      o.iSortMode,
                      {o.aiSortKeys[0], o.aiSortKeys[1], o.aiSortKeys[2], o.aiSortKeys[3]},
                      o.iNotation},
               true);
}

// Without a document there is no stored sort state to reload, so only the sorting controls are
// refreshed.
void DefaultDocumentOptionsPanel::reloadsorting() {
    refreshsorting();
}

// Writes every gathered value into the application options without comparing, then refreshes the
// open options frames of the main frame.
void DefaultDocumentOptionsPanel::store() {
    AppOptions& o = appoptions();
    o.iMatches = m_iNewMatches;
    o.iLines = m_iNewLines;
    o.iLinesPerTicket = m_iNewLinesPerTicket;
    o.iRounds = m_iNewRounds;
    o.iUnsuccessfulTries = m_iNewUnsuccessfulTries;
    o.iUpToDifference = m_iNewUpToDifference;
    o.iExtraTries = m_iNewExtraTries;
    o.iSortMode = m_iNewSortMode;
    std::copy_n(m_aiNewSortKeys, 4, o.aiSortKeys);
    o.iNotation = m_iNewNotation;
    // The first radio label and detail list follow the stored notation and tip order.
    refreshsorting();
    // No main frame means no other windows are refreshed.
    if (MainFrame* main = GetMainFrame())
        main->refreshtoolwindows(ID_OPTIONSFRAME);
    // Only the first store after a load is logged.
    if (!m_bChangeLogged) {
        logmessage(wxT("%s"), _("default options changed"));
        m_bChangeLogged = true;
    }
}

bool DefaultDocumentOptionsPanel::setdefaults() {
    // Fixed factory values in Values order: 13 matches, 20 lines, 12 per ticket, 100 rounds, 10
    // unsuccessful tries, difference 5, 10 extra tries, then sort mode, keys and notation all 0.
    return setdefaultsfrom(Values{13, 20, 12, 100, 10, 5, 10, 0, {0, 0, 0, 0}, 0});
}

// Help topic name used by the default panel.
wxString DefaultDocumentOptionsPanel::helpcommand() const {
    return wxT("Menu Preferences");
}

void DefaultDocumentOptionsPanel::forgetframe() {
    // Clears the main frame's reference only when it points at this panel's parent frame.
    if (MainFrame* main = GetMainFrame(); main && main->m_pDefaultOptionsFrame == GetParent())
        main->m_pDefaultOptionsFrame = nullptr;
}

// The default lines per ticket from the application options, used to step the lines when that list
// has no selection.
int DefaultDocumentOptionsPanel::getlinesperticket() const {
    return appoptions().iLinesPerTicket;
}
