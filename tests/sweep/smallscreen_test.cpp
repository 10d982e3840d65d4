// A laptop's screen less a desktop panel's strip (owndisplay.sh with QPL_SCREEN and
// QPL_PANEL_TOP or QPL_PANEL_BOTTOM), with a pooled round of 20 matches and one of 13: every
// window whose size follows its content opens on the work area, each control it shows lies on the
// work area or can be scrolled there, and the Cancel buttons at the foot of the editors take a
// user's click.
#include "bmpcheckbox.h"
#include "chartsframe.h"
#include "chartspanel.h"
#include "clicks.h"
#include "documentoptionspanel.h"
#include "keys.h"
#include "openwindow.h"
#include "optionsframe.h"
#include "overbettingframe.h"
#include "poolingframe.h"
#include "potentialframe.h"
#include "scrolledcontent.h"
#include "startstates.h"
#include "ticketformatdocument.h"
#include "windowlayout.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <signal.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using openwindow::kDialog;

struct WindowCase {
    const char* name;
    int command; // 0: the main frame itself; kDialog: the PDF settings of an export
};

// Every window whose size follows its content; the calculation window comes first, as the
// statistics, charts, decimation and potential need the calculated round.
const WindowCase kWindows[] = {
    {"the calculation window", ID_CALCULATE},
    {"the main frame", 0},
    {"the input window", ID_INPUT},
    {"the standard filter", ID_STANDARDFILTER},
    {"the professional filter", ID_PROFESSIONALFILTER},
    {"the options", ID_OPTIONS},
    {"the conditions", ID_CONDITIONS},
    {"the pooling", ID_POOLING},
    {"the over- and underbetting", ID_OVERBETTING},
    {"the statistics", ID_STATISTICS},
    {"the charts", ID_CHARTS},
    {"the decimation", ID_DECIMATE},
    {"the potential", ID_POTENTIAL},
    {"the PDF settings of an export", kDialog},
    {"the format editor", ID_FORMATEDITOR},
    {"the default options", ID_DEFAULTOPTIONS},
    {"the preferences", ID_MOREOPTIONS},
    {"the default conditions", ID_DEFAULTCONDITIONS},
    {"the default pooling", ID_DEFAULTPOOLING},
    {"the default PDF settings", ID_DEFAULTPDFOPTIONS},
};

wxRect displayrect() {
    return wxDisplay(0u).GetGeometry();
}

// The panel's strip is out of the work area, as the window manager tells it.
bool panelshown() {
    return pumpuntil([] {
        const wxRect area = wxDisplay(0u).GetClientArea();
        return !area.IsEmpty() && area.height < displayrect().height;
    });
}

// The example made a pooled round of the given number of matches, as the options, the input and
// the pooling window make it, written by the program and opened again; one round of the
// calculation keeps its work short. Without pooling, every line has a tip in every match.
PoolsDocument* pooledround(int matches, bool pooling = true) {
    PoolsDocument* document = startstates::openexample();
    if (!document)
        return nullptr;
    PoolsRound& round = *document;
    round.m_iMatches = matches;
    for (int m = 0; m < matches; ++m) {
        MatchRecord& match = *round.m_apMatches[m];
        if (match.m_strName.empty())
            match.setname(wxString::Format(wxT("Home %d - Away %d"), m + 1, m + 1));
        if (!match.haschances(true)) {
            const int chances[3] = {350 + 10 * m, 0, 350 - 10 * m};
            match.setenteredchances(chances);
            match.calcchancesfromodds();
            match.updateoverbettingchances();
        }
        match.m_bPooled = pooling && m >= matches - 4 && m < matches - 1;
        match.m_iWeight = 10;
    }
    round.m_bPooling = pooling;
    round.m_iPooledCount = 3;
    round.m_iFloating = 2;
    round.m_iRounds = 1;
    document->documentchanged();
    const wxString path = wxGetHomeDir() + wxString::Format(wxT("/round%d.qpl"), matches);
    if (!document->OnSaveDocument(path))
        return nullptr;
    startstates::closeall();
    startstates::documents().CreateDocument(path, wxDOC_SILENT);
    Sweep::settle();
    document = startstates::current();
    return document && document->m_iMatches == matches ? document : nullptr;
}

// Shown, active and settled, its events handled; or why not.
::testing::AssertionResult up(wxTopLevelWindow* window) {
    const wxWeakRef<wxTopLevelWindow> shown(window);
    ::testing::AssertionResult result = windowlayout::shownandidle(window, 30000);
    if (result && shown)
        Sweep::settle();
    if (result && !shown)
        return ::testing::AssertionFailure() << "the window went";
    return result;
}

// Where the window and its controls stand: on the work area, or where scrolling brings them there;
// cut off by nothing and covering nothing. A window still fitting itself to its content a moment
// after it came up is given that moment.
std::string faultsof(const wxTopLevelWindow* window) {
    windowlayout::Overlays overlays;
    if (const auto* potential = dynamic_cast<const PotentialFrame*>(window))
        overlays.push_back(potential->getpanel()->getclicksearchlabel());
    pumpuntil([&] { return checklayout(window, overlays).empty(); }, 3000);
    const std::vector<LayoutFinding> findings = checklayout(window, overlays);
    if (findings.empty())
        return std::string();
    // Of the controls out of reach the first and the last tell enough.
    std::vector<const LayoutFinding*> unreachable;
    const wxRect client = shownrect(window);
    wxString text = wxString::Format(wxT("client (%d,%d %dx%d):\n"), client.x, client.y,
                                     client.width, client.height);
    for (const LayoutFinding& finding : findings)
        if (finding.check == wxT("unreachable"))
            unreachable.push_back(&finding);
        else
            text += finding.check + wxT(": ") + finding.what + wxT("\n");
    if (!unreachable.empty())
        text += wxString::Format(wxT("unreachable: %zu controls, the first %s\n"),
                                 unreachable.size(), unreachable.front()->what);
    if (unreachable.size() > 1)
        text += wxT("  the last ") + unreachable.back()->what + wxT("\n");
    // In UTF-8 whatever the locale: a conversion to its own charset would lose the text.
    return text.utf8_string();
}

// Leaves every match one ticked outcome but the first six, which keep all three: a search of 729
// results, which follows the last click at once.
void searchhundreds(PotentialPanel* panel, int matches) {
    for (int m = 0; m < matches; ++m)
        for (int k = 0; k < 3; ++k)
            panel->gettick(m, k)->SetValue(m < 6 || k == 0);
    // Clicked off and on again.
    for (int twice = 0; twice < 2; ++twice)
        click(panel->gettick(0, 2));
}

// Potential's notice that a search is due stands within the frame drawn around the table it
// stands for, whatever the language: it must not run over the frame's lines. Empty while it is
// within or not shown.
std::string noticeoutsidetable(PotentialPanel* panel) {
    const wxWindow* notice = panel->getclicksearchlabel();
    const wxSizer* table = panel->gettablecell(0, 0)->GetContainingSizer();
    if (!notice->IsShown() || !table)
        return std::string();
    // The frame is drawn a few pixels around the table's cells.
    const wxRect frame = wxRect(table->GetPosition(), table->GetSize()).Inflate(5, 4);
    const wxRect at = notice->GetRect();
    if (at.x > frame.x && at.GetRight() < frame.GetRight())
        return std::string();
    return wxString::Format(
               wxT("the notice (%d,%d %dx%d) runs over the table's frame (%d,%d %dx%d)"), at.x,
               at.y, at.width, at.height, frame.x, frame.y, frame.width, frame.height)
        .utf8_string();
}

// Potential's Search and -> Log stand under its right column, whatever the language: Search
// begins where the column's heading does. Empty while it does.
std::string searchoffcolumn(const PotentialPanel* panel) {
    const int column = panel->getcorrectheading()->GetScreenPosition().x;
    const int search = panel->getbutton(4)->GetScreenPosition().x;
    if (search == column)
        return std::string();
    return "Search at " + std::to_string(search) + ", the right column at " +
           std::to_string(column);
}

// New documents, and the windows of the defaults, get as many matches as the round while it
// lives; the number the user had comes back after the test, whatever stopped it.
class DefaultMatches {
public:
    explicit DefaultMatches(int matches) : m_kept(wxGetApp().options().iMatches) {
        wxGetApp().options().iMatches = matches;
    }
    ~DefaultMatches() { wxGetApp().options().iMatches = m_kept; }
    DefaultMatches(const DefaultMatches&) = delete;
    DefaultMatches& operator=(const DefaultMatches&) = delete;

private:
    int32_t m_kept;
};

// Opens every window of the list on the round, each on its own, and judges where it stands.
void walkwindows(int matches) {
    ASSERT_TRUE(panelshown()) << "no panel's strip left out of the work area";
    startstates::closetoolwindows();
    const DefaultMatches defaults(matches);
    PoolsDocument* document = pooledround(matches);
    ASSERT_NE(document, nullptr);
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        wxTopLevelWindow* window = openwindow::opened(c.command);
        ASSERT_NE(window, nullptr);
        const wxWeakRef<wxTopLevelWindow> shown(window);
        ASSERT_TRUE(up(window));
        EXPECT_EQ(faultsof(window), "");
        // The calculation window was judged once its round was done, with the results shown.
        if (c.command == ID_CALCULATE) {
            ASSERT_TRUE(document->m_bAnalysisAvailable);
        }
        if (auto* potential = dynamic_cast<PotentialFrame*>(window)) {
            EXPECT_EQ(noticeoutsidetable(potential->getpanel()), "");
            EXPECT_EQ(searchoffcolumn(potential->getpanel()), "");
            searchhundreds(potential->getpanel(), matches);
            Sweep::settle();
            ASSERT_TRUE(shown);
            EXPECT_TRUE(potential->getpanel()->resultsvalid());
            EXPECT_EQ(faultsof(potential), "") << "after a search";
            EXPECT_EQ(searchoffcolumn(potential->getpanel()), "") << "after a search";
        }
        if (!shown)
            continue;
        if (c.command == kDialog)
            window->Destroy();
        else if (c.command != 0)
            Sweep::close(window);
        pumpuntil(destroyedwindowsgone);
    }
    startstates::closeall();
}

// The control's place in the client area of a window around it.
wxRect placein(const wxWindow* control, const wxWindow* around) {
    wxRect place = control->GetRect();
    for (const wxWindow* parent = control->GetParent(); parent && parent != around;
         parent = parent->GetParent())
        place.Offset(parent->GetPosition() + parent->GetClientAreaOrigin());
    return place;
}

// Scrolls every scrolled window around the control as little as brings it into view, as the user
// drags the scroll bars.
void scrollintoview(wxWindow* control) {
    for (wxWindow* around = control->GetParent(); around && !around->IsTopLevel();
         around = around->GetParent()) {
        auto* scrolled = dynamic_cast<wxScrollHelperBase*>(around);
        if (!scrolled || scrolled->GetTargetWindow() != around)
            continue;
        int unitx = 1, unity = 1;
        scrolled->GetScrollPixelsPerUnit(&unitx, &unity);
        unitx = std::max(unitx, 1);
        unity = std::max(unity, 1);
        const wxRect client(wxPoint(0, 0), around->GetClientSize());
        const wxRect at = placein(control, around);
        wxPoint move;
        if (at.GetBottom() > client.GetBottom())
            move.y = at.GetBottom() - client.GetBottom();
        if (at.y + move.y < 0)
            move.y = -at.y;
        if (at.GetRight() > client.GetRight())
            move.x = at.GetRight() - client.GetRight();
        if (at.x + move.x < 0)
            move.x = -at.x;
        if (move == wxPoint())
            continue;
        // Whole units that bring the control's far edge into view.
        const wxPoint start = scrolled->GetViewStart();
        scrolled->Scroll(start.x + (move.x + (move.x > 0 ? unitx - 1 : 0)) / unitx,
                         start.y + (move.y + (move.y > 0 ? unity - 1 : 0)) / unity);
        pumpuntil([&] { return placein(control, around) != at; }, 2000);
    }
}

// The Cancel button of the window: scrolled into view where it must be, then clicked with the
// mouse as a user clicks it. The window must close.
void clickcancel(wxTopLevelWindow* window, wxButton* cancel) {
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(up(window));
    const wxWeakRef<wxTopLevelWindow> shown(window);
    scrollintoview(cancel);
    Sweep::settle();
    wxString cause;
    const wxRect inview = windowlayout::inview(cancel, cause);
    const wxRect area = workarea(window);
    const wxRect screen = cancel->GetScreenRect();
    // Scrolled into view, it must not be cut off by the window either.
    if (cause.empty() &&
        !wxRect(wxPoint(0, 0), window->GetClientSize()).Contains(placein(cancel, window)))
        cause = wxString::Format(wxT("cut off by the window's client area %dx%d"),
                                 window->GetClientSize().x, window->GetClientSize().y);
    if (!cause.empty() || !area.Contains(inview)) {
        ADD_FAILURE() << "Cancel (" << screen.x << "," << screen.y << " " << screen.width << "x"
                      << screen.height << " on the screen) cannot be clicked on the work area ("
                      << area.x << "," << area.y << " " << area.width << "x" << area.height << ") "
                      << cause.utf8_string() << ", in view at (" << inview.x << "," << inview.y
                      << " " << inview.width << "x" << inview.height << ")";
        Sweep::close(window);
        return;
    }
    wxUIActionSimulator mouse;
    const wxPoint middle = screen.GetPosition() + screen.GetSize() / 2;
    mouse.MouseMove(middle);
    pumpuntil([&] { return wxGetMousePosition() == middle; }, 3000);
    mouse.MouseClick();
    EXPECT_TRUE(
        pumpuntil([&shown] { return !shown || !Sweep::alive(shown) || !shown->IsShown(); }, 10000))
        << "the click on Cancel did not close the window";
    if (shown)
        Sweep::close(shown);
    pumpuntil(destroyedwindowsgone);
}

void clickcancels(int matches) {
    ASSERT_TRUE(panelshown());
    startstates::closetoolwindows();
    const DefaultMatches defaults(matches);
    PoolsDocument* document = pooledround(matches);
    ASSERT_NE(document, nullptr);
    g_frame->ProcessCommand(ID_CALCULATE);
    Sweep::settle();
    startstates::closetoolwindows();
    ASSERT_TRUE(document->m_bAnalysisAvailable);
    const struct {
        const char* name;
        int command;
    } editors[] = {{"the pooling", ID_POOLING},
                   {"the default pooling", ID_DEFAULTPOOLING},
                   {"the over- and underbetting", ID_OVERBETTING},
                   {"the potential", ID_POTENTIAL}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.name);
        wxTopLevelWindow* window = openwindow::opened(e.command);
        ASSERT_NE(window, nullptr);
        wxButton* cancel = nullptr;
        if (auto* pooling = dynamic_cast<PoolingFrame*>(window))
            cancel = pooling->getpanel()->m_apButtons[1];
        else if (auto* overbetting = dynamic_cast<OverbettingFrame*>(window))
            cancel = overbetting->getpanel()->m_apButtons[1];
        else if (auto* potential = dynamic_cast<PotentialFrame*>(window))
            cancel = potential->getpanel()->getbutton(1);
        clickcancel(window, cancel);
    }
    startstates::closeall();
}

// The editors whose rows may be larger than the work area, with their buttons at their foot.
struct Editor {
    const char* name;
    int command;
    bool defaults; // its rows follow the round of new documents
};
const Editor kEditors[] = {{"the pooling", ID_POOLING, false},
                           {"the default pooling", ID_DEFAULTPOOLING, true},
                           {"the over- and underbetting", ID_OVERBETTING, false},
                           {"the potential", ID_POTENTIAL, false}};

// The content and the buttons below it of an editor's window.
ContentWithButtons* contentof(wxTopLevelWindow* window) {
    const std::vector<ContentWithButtons*> found = windowsbelow<ContentWithButtons>(window);
    return found.empty() ? nullptr : found.front();
}

std::vector<wxButton*> buttonsof(wxTopLevelWindow* window) {
    if (auto* pooling = dynamic_cast<PoolingFrame*>(window))
        return {std::begin(pooling->getpanel()->m_apButtons),
                std::end(pooling->getpanel()->m_apButtons)};
    if (auto* overbetting = dynamic_cast<OverbettingFrame*>(window))
        return {std::begin(overbetting->getpanel()->m_apButtons),
                std::end(overbetting->getpanel()->m_apButtons)};
    std::vector<wxButton*> buttons;
    if (auto* potential = dynamic_cast<PotentialFrame*>(window))
        for (int b = 0; b < 6; ++b)
            buttons.push_back(potential->getpanel()->getbutton(b));
    return buttons;
}

// Where the control shows on the screen as the window stands, nothing scrolled; empty where the
// window cuts it off or the work area does not hold it.
wxRect inviewnow(const wxWindow* control, const wxTopLevelWindow* window) {
    const wxRect place = placein(control, window);
    const wxRect screen(shownrect(window).GetPosition() + place.GetPosition(), place.GetSize());
    return wxRect(wxPoint(0, 0), window->GetClientSize()).Contains(place) &&
                   workarea(window).Contains(screen)
               ? screen
               : wxRect();
}

// Where the buttons show (inviewnow).
std::vector<wxRect> buttonplaces(wxTopLevelWindow* window) {
    std::vector<wxRect> places;
    for (const wxButton* button : buttonsof(window))
        places.push_back(inviewnow(button, window));
    return places;
}

// An editor as a user sees it: its rows at their top and their scroll range ending with them;
// every button in view on the work area, once it has just opened the default one with the focus;
// and the buttons where they were while the rows scroll to their end. Empty when all holds.
std::string footfaults(wxTopLevelWindow* window, bool opened) {
    ContentWithButtons* content = contentof(window);
    if (!content || !content->getcontent())
        return "no scrolled content with buttons below it";
    ScrolledContent* rows = content->getcontent();
    wxString text;
    if (rows->GetViewStart() != wxPoint(0, 0))
        text += wxString::Format(wxT("opens scrolled to (%d,%d)\n"), rows->GetViewStart().x,
                                 rows->GetViewStart().y);
    const wxSize whole = rows->contentsize();
    const wxSize view = rows->GetClientSize();
    const wxSize range(std::max(whole.x, view.x), std::max(whole.y, view.y));
    if (rows->GetVirtualSize() != range)
        text += wxString::Format(wxT("scroll range %dx%d for content %dx%d in a view of %dx%d\n"),
                                 rows->GetVirtualSize().x, rows->GetVirtualSize().y, whole.x,
                                 whole.y, view.x, view.y);
    const std::vector<wxButton*> buttons = buttonsof(window);
    const std::vector<wxRect> places = buttonplaces(window);
    for (size_t b = 0; b < buttons.size(); ++b)
        if (places[b].IsEmpty())
            text += wxT("not in view: ") + windowlayout::describe(buttons[b]) + wxT("\n");
    // A change of the round leaves the focus where the user had it.
    if (opened) {
        pumpuntil([&] { return wxWindow::FindFocus() == window->GetDefaultItem(); }, 3000);
        if (!window->GetDefaultItem() || wxWindow::FindFocus() != window->GetDefaultItem())
            text += wxT("the default button has not the focus\n");
    }
    // Scrolled to their end and back, as a user drags the bars.
    const wxPoint end = rows->CalcUnscrolledPosition(wxPoint(0, 0)) + whole;
    rows->Scroll(end.x, end.y);
    Sweep::settle();
    if (buttonplaces(window) != places)
        text += wxT("the buttons move when the rows scroll\n");
    rows->Scroll(0, 0);
    Sweep::settle();
    return text.utf8_string();
}

// The round of the document, or of new documents, set through the options window as a user sets
// it: the number chosen, then o&k.
void setround(bool defaults, int matches) {
    auto* options =
        dynamic_cast<OptionsFrame*>(openwindow::opened(defaults ? ID_DEFAULTOPTIONS : ID_OPTIONS));
    ASSERT_NE(options, nullptr);
    DocumentOptionsPanel* page = options->getpage();
    wxChoice* list = page->getmatcheslist();
    list->SetSelection(20 - matches);
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(chosen);
    click(page->getokbutton());
    Sweep::settle();
    pumpuntil(destroyedwindowsgone);
}

// The round calculated once more, the calculation window closed after: the potential follows the
// calculated round.
void calculate(PoolsDocument* document) {
    g_frame->ProcessCommand(ID_CALCULATE);
    Sweep::settle();
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetId() == ID_CALCULATIONFRAME && Sweep::alive(window))
            Sweep::close(dynamic_cast<wxTopLevelWindow*>(window));
    pumpuntil(destroyedwindowsgone);
    ASSERT_TRUE(document->m_bAnalysisAvailable);
}

// The round calculated once more as a user calculates it, who answers Yes where the program asks
// whether to calculate all the same (matches without chances, a distribution not saved): the
// round has the given number of matches in its tips then.
void calculateallthesame(PoolsDocument* document, int matches) {
    // A round calculated without a question leaves the answer unused, whatever stopped the step.
    struct Unused {
        ~Unused() { dialogs().answers.clear(); }
    } const unused;
    dialogs().answers.push_back([](wxDialog*) { return static_cast<int>(wxID_YES); });
    ASSERT_NO_FATAL_FAILURE(calculate(document));
    ASSERT_EQ(document->m_iMatchesInTips, matches) << "the round was not calculated anew";
}

std::string sizetext(const wxSize& size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// The editor's window, opened anew by its command.
wxTopLevelWindow* openeditor(const Editor& editor) {
    wxTopLevelWindow* window = openwindow::opened(editor.command);
    if (!window)
        return nullptr;
    if (const ::testing::AssertionResult came = up(window); !came) {
        ADD_FAILURE() << came.message();
        return nullptr;
    }
    return window;
}

// The room a sizer's items need, read from where they stand: every shown window, spacer and
// inner sizer where it stands, each with the borders the sizers around it keep free beside it.
// Where a box gave an item more room than it needs, so that the item follows the size the program
// gives the content (a share of the box's length, as a stretch spacer or a column that takes the
// rest; or the box's whole breadth, wxEXPAND), the item counts what it needs there instead: a
// window its minimum, a spacer its own size, an inner sizer what its items need; what follows it
// in the box counts as standing that much further back. An item the box aligns to the middle or
// the far side of its breadth counts as aligned to the near side, where it stands in a box no
// broader than it needs. The cells of a grid stand where its rows and columns put them, whatever
// its room, as long as none of them grows: a grid that could spread over more room than it needs
// leaves the reckoning unsure.
struct Laidout {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    std::string unsure; // why the room could not be reckoned; empty when it could

    wxSize fromorigin() const { return wxSize(std::max(right, 0), std::max(bottom, 0)); }
    int height() const { return bottom > top ? bottom - top : 0; }
};

// Where a window, or an item the sizers placed, stands in the window the sizers lay out, given the
// rectangle the sizers gave it.
using Place = std::function<wxRect(const wxRect& bysizers, const wxWindow* window)>;

// Whether the grid's cells could spread over more room than it needs.
bool spreads(const wxSizer* grid) {
    // wx asks whether a row grows only of a grid it may change.
    auto* flex = dynamic_cast<wxFlexGridSizer*>(const_cast<wxSizer*>(grid));
    if (!flex)
        return true;
    for (int r = 0; r < flex->GetEffectiveRowsCount(); ++r)
        if (flex->IsRowGrowable(static_cast<size_t>(r)))
            return true;
    for (int c = 0; c < flex->GetEffectiveColsCount(); ++c)
        if (flex->IsColGrowable(static_cast<size_t>(c)))
            return true;
    return false;
}

// The sizer stands at where (as placed) moved back by back; given: whether it may have been given
// more room than it needs (as a window's own sizer is).
void laidout(const wxSizer* sizer, const wxRect& where, const Place& place, const wxPoint& back,
             bool given, Laidout& extent) {
    const auto* box = dynamic_cast<const wxBoxSizer*>(sizer);
    if (!box && given && spreads(sizer) && extent.unsure.empty())
        extent.unsure = wxString::Format(wxT("a grid given more room than it needs at %s"),
                                         windowlayout::recttext(where))
                            .utf8_string();
    const bool vertical = box && box->GetOrientation() == wxVERTICAL;
    // How far the items stand beyond their place in a box given no more than it needs.
    wxPoint moved = back;
    for (wxSizerItem* item : sizer->GetChildren()) {
        // Shown, or holding its room while hidden.
        if (!item->IsShown())
            continue;
        const int flags = item->GetFlag();
        const int border = item->GetBorder();
        const wxRect at = place(item->GetRect(), item->GetWindow());
        const bool shares = box && item->GetProportion() > 0;
        const bool expands = box && (flags & wxEXPAND) != 0;
        const bool wide = vertical ? expands : shares;
        const bool tall = vertical ? shares : expands;
        wxPoint itemback = moved;
        if (box && !expands) {
            if (vertical && (flags & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT)))
                itemback.x = back.x + at.x - where.x - (flags & wxLEFT ? border : 0);
            if (!vertical && (flags & (wxALIGN_CENTRE_VERTICAL | wxALIGN_BOTTOM)))
                itemback.y = back.y + at.y - where.y - (flags & wxTOP ? border : 0);
        }
        const wxRect placed(at.GetPosition() - itemback, at.GetSize());
        Laidout own;
        if (const wxSizer* inner = item->GetSizer()) {
            laidout(inner, at, place, itemback, wide || tall, own);
            // Where it was given only what it needs, its own room counts too (a least size set on
            // it); where nothing of it shows, it needs no room.
            if (!wide || own.right < own.left) {
                own.left = std::min(own.left, placed.x);
                own.right = std::max(own.right, wide ? placed.x : placed.GetRight() + 1);
            }
            if (!tall || own.bottom < own.top) {
                own.top = std::min(own.top, placed.y);
                own.bottom = std::max(own.bottom, tall ? placed.y : placed.GetBottom() + 1);
            }
        } else {
            const wxWindow* window = item->GetWindow();
            const wxSize least = window ? window->GetEffectiveMinSize() : item->GetMinSize();
            own.left = placed.x;
            own.top = placed.y;
            own.right = placed.x + (wide ? least.x : placed.width);
            own.bottom = placed.y + (tall ? least.y : placed.height);
        }
        if (shares) {
            if (vertical)
                moved.y += placed.height - (own.bottom - placed.y);
            else
                moved.x += placed.width - (own.right - placed.x);
        }
        extent.left = std::min(extent.left, own.left - (flags & wxLEFT ? border : 0));
        extent.top = std::min(extent.top, own.top - (flags & wxTOP ? border : 0));
        extent.right = std::max(extent.right, own.right + (flags & wxRIGHT ? border : 0));
        extent.bottom = std::max(extent.bottom, own.bottom + (flags & wxBOTTOM ? border : 0));
        if (extent.unsure.empty())
            extent.unsure = own.unsure;
    }
}

// What an editor's rows and buttons need of its client area, reckoned on its own from where they
// stand (laidout): the rows in the whole, unscrolled content, from its origin; below them the
// button row, as high as its items reach with their margins. Within what the work area leaves
// inside the window's decorations: rows taller than that scroll, with the scroll bar beside them,
// and rows then wider than the room scroll across too.
wxSize contentneeds(const wxTopLevelWindow* window, const ContentWithButtons* content,
                    std::string& unsure) {
    const ScrolledContent* rows = content->getcontent();
    Laidout above, below;
    const auto root = [](const wxSizer* sizer, const Place& place, Laidout& extent) {
        laidout(sizer, place(wxRect(sizer->GetPosition(), sizer->GetSize()), nullptr), place,
                wxPoint(), true, extent);
    };
    if (rows && rows->GetSizer())
        root(
            rows->GetSizer(),
            [rows](const wxRect& bysizers, const wxWindow* control) {
                // A window where it stands now, scrolled as the rows are; the rest where the
                // sizers put it, scrolled as the rows were then.
                if (control)
                    return wxRect(rows->CalcUnscrolledPosition(control->GetPosition()),
                                  control->GetSize());
                return wxRect(rows->unscrolled(bysizers.GetPosition()), bysizers.GetSize());
            },
            above);
    if (content->GetSizer())
        root(
            content->GetSizer(),
            [](const wxRect& bysizers, const wxWindow* control) {
                return control ? control->GetRect() : bysizers;
            },
            below);
    unsure = !above.unsure.empty() ? above.unsure : below.unsure;
    const wxSize whole = above.fromorigin();
    const wxSize row(below.fromorigin().x, below.height());
    const wxSize room = workarea(window).GetSize() - (window->GetSize() - window->GetClientSize());
    const int bar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window), 0);
    const int acrossbar = std::max(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window), 0);
    const bool down = whole.y + row.y > room.y;
    const bool across = whole.x + (down ? bar : 0) > room.x;
    return wxSize(std::min(std::max(whole.x + (down ? bar : 0), row.x), room.x),
                  std::min(whole.y + (across ? acrossbar : 0) + row.y, room.y));
}

// An editor made as small as a user can make it, its corner dragged to a client area of a pixel:
// it stops at what its rows and buttons need (contentneeds), as far as the work area holds them,
// and shows them whole. Empty when all holds.
std::string shrunkfaults(wxTopLevelWindow* window) {
    const wxWeakRef<wxTopLevelWindow> shown(window);
    window->SetClientSize(wxSize(1, 1));
    if (const ::testing::AssertionResult came = up(window); !came || !shown)
        return std::string("never came up again: ") + came.message() + "\n";
    const ContentWithButtons* content = contentof(shown);
    if (!content)
        return "no scrolled content with buttons below it";
    std::string unsure;
    const wxSize needs = contentneeds(shown, content, unsure);
    const wxSize client = shown->GetClientSize();
    std::string text = unsure.empty() ? "" : "what its content needs is unsure: " + unsure + "\n";
    if (client != needs)
        text += "made as small as it goes: client " + sizetext(client) + ", its content needs " +
                sizetext(needs) + "\n";
    return text + faultsof(shown);
}

} // namespace

// Every editor of a big round opens showing its top, its buttons in view below the rows, the
// default one with the focus, and they stay there while the rows scroll.
TEST(SmallScreen, TheEditorsOpenAtTheirTopWithTheirButtonsInView) {
    ASSERT_TRUE(panelshown());
    startstates::closetoolwindows();
    const DefaultMatches defaults(20);
    PoolsDocument* document = pooledround(20);
    ASSERT_NE(document, nullptr);
    ASSERT_NO_FATAL_FAILURE(calculate(document));
    for (const Editor& editor : kEditors) {
        SCOPED_TRACE(editor.name);
        wxTopLevelWindow* window = openeditor(editor);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(footfaults(window, true), "");
        EXPECT_EQ(shrunkfaults(window), "");
        Sweep::close(window);
        pumpuntil(destroyedwindowsgone);
    }
    startstates::closeall();
}

// Each editor open while its round grows from 13 to 20 matches and shrinks back: laid out anew at
// once, as the same window opened anew on that round, and made as small as it goes, it stops at
// what the round's rows need.
TEST(SmallScreen, TheEditorsFollowARoundThatGrowsAndShrinksWhileOpen) {
    ASSERT_TRUE(panelshown());
    for (const Editor& editor : kEditors) {
        SCOPED_TRACE(editor.name);
        startstates::closetoolwindows();
        const DefaultMatches defaults(13);
        PoolsDocument* document = pooledround(13);
        ASSERT_NE(document, nullptr);
        if (editor.command == ID_POTENTIAL) {
            ASSERT_NO_FATAL_FAILURE(calculate(document));
        }
        wxWeakRef<wxTopLevelWindow> window = openeditor(editor);
        ASSERT_TRUE(window);
        for (const int matches : {20, 13}) {
            SCOPED_TRACE(matches);
            ASSERT_NO_FATAL_FAILURE(setround(editor.defaults, matches));
            if (editor.command == ID_POTENTIAL) {
                ASSERT_NO_FATAL_FAILURE(calculateallthesame(document, matches));
            }
            ASSERT_TRUE(window);
            ASSERT_TRUE(up(window));
            EXPECT_EQ(faultsof(window), "");
            EXPECT_EQ(footfaults(window, false), "");
            const std::string changed = sizetext(window->GetClientSize());
            EXPECT_EQ(shrunkfaults(window), "");
            ASSERT_TRUE(window);
            Sweep::close(window);
            pumpuntil(destroyedwindowsgone);
            window = openeditor(editor);
            ASSERT_TRUE(window);
            EXPECT_EQ(changed, sizetext(window->GetClientSize()))
                << "the client size after the change, and that of the window opened anew";
        }
        Sweep::close(window);
        startstates::closeall();
    }
}

namespace {

// Every window but the main frame closed, a new round of the given number of matches, calculated.
PoolsDocument* calculatedround(int matches, bool pooling = true) {
    startstates::closetoolwindows();
    PoolsDocument* document = pooledround(matches, pooling);
    if (!document)
        return nullptr;
    calculate(document);
    return document->m_bAnalysisAvailable ? document : nullptr;
}

// The control with the focus, as the failure tells it.
std::string focustext() {
    const wxWindow* focus = wxWindow::FindFocus();
    return focus ? windowlayout::describe(focus).utf8_string() : std::string("none");
}

} // namespace

// Each editor keeps the keyboard once its round was changed and calculated while it was open, as
// the same window just opened: Escape closes it, and Return acts as its default button. Whatever
// the screen: it needs no panel's strip.
TEST(SmallScreen, TheEditorsTakeTheirKeysAfterTheirRoundChangedWhileOpen) {
    for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
        SCOPED_TRACE(key == WXK_ESCAPE ? "Escape" : "Return");
        for (const Editor& editor : kEditors) {
            SCOPED_TRACE(editor.name);
            const DefaultMatches defaults(13);
            PoolsDocument* document = calculatedround(13);
            ASSERT_NE(document, nullptr);
            const wxWeakRef<wxTopLevelWindow> window = openeditor(editor);
            ASSERT_TRUE(window);
            ASSERT_NO_FATAL_FAILURE(setround(editor.defaults, 20));
            ASSERT_NO_FATAL_FAILURE(calculateallthesame(document, editor.defaults ? 13 : 20));
            // Brought to the front as a user clicks its title bar.
            ASSERT_TRUE(window && activate(window));
            ASSERT_TRUE(up(window));
            wxWindow* button = window->GetDefaultItem();
            ASSERT_NE(button, nullptr);
            // Told by the button itself, which may be gone with its window by the time the test
            // looks.
            const auto pressed = std::make_shared<bool>(false);
            button->Bind(wxEVT_BUTTON, [pressed](wxCommandEvent& event) {
                event.Skip();
                *pressed = true;
            });
            const std::string before = "the focus was on " + focustext();
            presskey(key);
            if (key == WXK_ESCAPE)
                EXPECT_TRUE(pumpuntil([&window] { return !window || !window->IsShown(); }))
                    << "Escape left the window open; " << before;
            else
                EXPECT_TRUE(pumpuntil([&pressed] { return *pressed; }))
                    << "Return did not press the default button; " << before;
            if (window)
                Sweep::close(window);
            pumpuntil(destroyedwindowsgone);
            startstates::closeall();
        }
    }
}

namespace {

// The window manager owndisplay.sh names, held still as on a desktop too busy to answer, until
// released or the holder goes, whatever stopped the test.
class BusyWindowManager {
public:
    BusyWindowManager() {
        const char* pid = std::getenv("QPL_WINDOW_MANAGER_PID");
        m_pid = pid ? static_cast<pid_t>(std::atoi(pid)) : 0;
        if (m_pid > 0 && kill(m_pid, SIGSTOP) != 0)
            m_pid = 0;
    }
    ~BusyWindowManager() { release(); }
    BusyWindowManager(const BusyWindowManager&) = delete;
    BusyWindowManager& operator=(const BusyWindowManager&) = delete;

    bool held() const { return m_pid > 0; }
    void release() {
        if (m_pid > 0)
            kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
};

using windowlayout::recttext;

} // namespace

// The potential of a round taller than the work area, opened on a desktop too busy to tell its
// decorations before it is up, after a dialog without a resize border, whose frame is thinner at
// its foot: wx shows it reckoned with the dialog's decorations, and grows it once its own arrive.
// It ends within the work area, as the display shows it.
TEST(SmallScreen, ThePotentialOfABigRoundOpensWithinTheWorkAreaOnABusyDesktop) {
    const DefaultMatches defaults(20);
    PoolsDocument* document = calculatedround(20);
    ASSERT_NE(document, nullptr);
    {
        const wxWeakRef<wxDialog> fixed =
            new wxDialog(g_frame, wxID_ANY, wxT("Fixed"), wxDefaultPosition, wxSize(200, 100),
                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
        fixed->Show();
        // wx reckons the next window with the decorations it took last.
        ASSERT_TRUE(pumpuntil([&fixed] {
            return fixed && gtkreadback::managed(fixed) && gtkreadback::decorationstaken(fixed);
        }));
        fixed->Destroy();
        pumpuntil(destroyedwindowsgone);
    }
    BusyWindowManager busy;
    if (!busy.held())
        GTEST_SKIP() << "no window manager named to hold still (QPL_WINDOW_MANAGER_PID)";
    const wxWeakRef<wxTopLevelWindow> window = openwindow::opened(ID_POTENTIAL);
    ASSERT_TRUE(window);
    // Up before the window manager tells its decorations.
    ASSERT_TRUE(pumpuntil([&window] { return !window || gtkreadback::mapped(window); }));
    busy.release();
    ASSERT_TRUE(window);
    const wxRect area = workarea(window);
    const ::testing::AssertionResult settled = windowlayout::awaitsettled(window);
    ASSERT_TRUE(window);
    const wxRect frame = gtkreadback::framerect(window);
    EXPECT_TRUE(settled && area.Contains(frame))
        << "the window " << recttext(frame) << " as the display shows it, "
        << recttext(window->GetRect()) << " as wx has it, on the work area " << recttext(area)
        << (settled ? "" : ": ") << settled.message();
    Sweep::close(window);
    startstates::closeall();
}

namespace {

// What a scrolled page shows: how far it is scrolled, where each of its shown controls stands in
// its view, and the pixels of its view as the display shows them.
struct PageView {
    wxPoint start;
    std::vector<wxRect> controls;
    wxImage pixels;
};

// The pointer away from every window, over the panel's strip: no control of the page shows it
// hovering, and no tooltip covers the page.
void pointeraway() {
    const wxRect screen = displayrect();
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxPoint away(screen.GetRight(), area.y > screen.y ? screen.y : screen.GetBottom());
    wxUIActionSimulator mouse;
    mouse.MouseMove(away);
    pumpuntil([&] { return wxGetMousePosition() == away; }, 3000);
}

// The page as it shows once it has drawn itself where it stands now. A view that could not be
// read fails the test, saying why, and holds no pixels.
PageView viewof(ScrolledContent* page) {
    // The event loop runs while the page draws: a page gone meanwhile is never touched.
    const wxWeakRef<ScrolledContent> shown(page);
    PageView view;
    std::string cause;
    pumpuntil([&] {
        if (!shown) {
            cause = "the page went";
            return true;
        }
        if (!awaitpaint(shown)) {
            cause = "the page did not draw itself";
            return false;
        }
        if (!settle()) {
            cause = "the events that followed its drawing never ran out";
            return false;
        }
        view.pixels = gtkreadback::shownpixels(shown);
        cause = "the display gave none of its pixels";
        return view.pixels.IsOk();
    });
    if (!shown || !view.pixels.IsOk()) {
        ADD_FAILURE() << "the page's view could not be read: " << cause;
        if (!shown)
            return view;
    }
    view.start = shown->GetViewStart();
    for (const wxWindow* child : shown->GetChildren())
        if (child->IsShown())
            view.controls.push_back(child->GetRect());
    return view;
}

// Whether the point of the view lies on one of its controls, or next to one, where a control's
// focus or hover frame may reach: those look as their state is, not as the page draws.
bool oncontrol(const PageView& view, int x, int y) {
    for (const wxRect& control : view.controls)
        if (wxRect(control).Inflate(3).Contains(x, y))
            return true;
    return false;
}

// The page in the view now as it showed at first, moved by what it was scrolled since: each of
// its controls where it stood, and what the page draws beside them (the charts) alike. Empty when
// all holds.
std::string movedfaults(const PageView& first, const PageView& now) {
    // A view that could not be read has failed already; there is nothing to compare.
    if (!first.pixels.IsOk() || !now.pixels.IsOk())
        return "a view of the page could not be read\n";
    const wxPoint by = now.start - first.start;
    std::string text;
    if (first.controls.size() != now.controls.size())
        return "the page shows " + std::to_string(now.controls.size()) + " controls, at first " +
               std::to_string(first.controls.size()) + "\n";
    int misplaced = 0;
    for (size_t i = 0; i < now.controls.size(); ++i) {
        const wxRect wanted(first.controls[i].GetPosition() - by, first.controls[i].GetSize());
        if (now.controls[i] == wanted)
            continue;
        if (misplaced++ == 0)
            text += wxString::Format(wxT("a control at (%d,%d), its place at (%d,%d)\n"),
                                     now.controls[i].x, now.controls[i].y, wanted.x, wanted.y)
                        .utf8_string();
    }
    if (misplaced > 1)
        text += std::to_string(misplaced) + " controls off their place\n";
    // Every dot of the view that showed at first too, and lies on no control then or now.
    const wxImage& a = first.pixels;
    const wxImage& b = now.pixels;
    auto same = [&](int x, int y, int dx, int dy) {
        const int fx = x + by.x + dx, fy = y + by.y + dy;
        if (fx < 0 || fy < 0 || fx >= a.GetWidth() || fy >= a.GetHeight())
            return true;
        return a.GetRed(fx, fy) == b.GetRed(x, y) && a.GetGreen(fx, fy) == b.GetGreen(x, y) &&
               a.GetBlue(fx, fy) == b.GetBlue(x, y);
    };
    std::vector<wxPoint> differ;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            if (!oncontrol(now, x, y) && !oncontrol(first, x + by.x, y + by.y) && !same(x, y, 0, 0))
                differ.push_back(wxPoint(x, y));
    if (differ.empty())
        return text;
    // How far the drawing stands from its place: the shift that explains most of what differs,
    // a small one or that of a drawing that did not scroll at all.
    std::vector<wxPoint> shifts = {wxPoint() - by};
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx)
            shifts.push_back(wxPoint(dx, dy));
    wxPoint off;
    size_t explained = 0;
    for (const wxPoint& shift : shifts) {
        size_t count = 0;
        for (const wxPoint& dot : differ)
            count += same(dot.x, dot.y, shift.x, shift.y) ? 1 : 0;
        if (count > explained) {
            explained = count;
            off = wxPoint() - shift;
        }
    }
    return text + wxString::Format(wxT("%zu dots of the drawing differ, the first at (%d,%d); "
                                       "%zu of them as if it stood %d across and %d down from "
                                       "its place\n"),
                                   differ.size(), differ.front().x, differ.front().y, explained,
                                   off.x, off.y)
                      .utf8_string();
}

// The decimation window's page shown, once its window has settled; null when either went.
ChartsPanel* shownpage(const wxWeakRef<ChartsFrame>& frame, size_t index) {
    ChartsNotebook* notebook = frame->getchartsnotebook();
    EXPECT_EQ(notebook->GetPageCount(), 6u);
    if (index >= notebook->GetPageCount())
        return nullptr;
    notebook->SetSelection(index);
    const wxWeakRef<ChartsPanel> page = notebook->getchartspage(index);
    const ::testing::AssertionResult came = up(frame);
    EXPECT_TRUE(came);
    return came && frame ? page.get() : nullptr;
}

} // namespace

// Each page of the decimation window of a 20-match round that is larger than the work area,
// scrolled as far as it goes: its charts stand beside their rows, and so they do after the page
// loaded its rows anew while scrolled; scrolled back, the page looks as it did.
TEST(SmallScreen, TheChartsStandBesideTheirRowsWhereverTheirPageIsScrolled) {
    ASSERT_TRUE(panelshown());
    const DefaultMatches defaults(20);
    PoolsDocument* document = calculatedround(20, false);
    ASSERT_NE(document, nullptr);
    // The event loop runs while each page is looked at: a window gone meanwhile is never touched.
    const wxWeakRef<ChartsFrame> frame(dynamic_cast<ChartsFrame*>(openwindow::opened(ID_DECIMATE)));
    ASSERT_TRUE(frame);
    ASSERT_TRUE(up(frame));
    pointeraway();
    int scrolled = 0;
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(frame);
        SCOPED_TRACE(frame->getchartsnotebook()->GetPageText(i).utf8_string());
        const wxWeakRef<ChartsPanel> page = shownpage(frame, i);
        ASSERT_TRUE(frame && page);
        const PageView top = viewof(page);
        ASSERT_TRUE(page && top.pixels.IsOk()) << "the page cannot be read";
        ASSERT_EQ(top.start, wxPoint(0, 0));
        // As far as it goes, across and down.
        page->Scroll(page->GetVirtualSize().x, page->GetVirtualSize().y);
        const PageView end = viewof(page);
        ASSERT_TRUE(frame && page);
        if (end.start == top.start)
            continue;
        ++scrolled;
        EXPECT_EQ(movedfaults(top, end), "")
            << "scrolled to (" << end.start.x << "," << end.start.y << ")";
        // Its rows loaded anew while it stands scrolled, as when its round changes.
        frame->reload();
        const PageView reloaded = viewof(page);
        ASSERT_TRUE(frame && page);
        EXPECT_EQ(movedfaults(top, reloaded), "") << "loaded anew while scrolled";
        page->Scroll(0, 0);
        const PageView back = viewof(page);
        ASSERT_TRUE(frame && page);
        EXPECT_EQ(movedfaults(top, back), "") << "scrolled back";
    }
    Sweep::close(frame);
    startstates::closeall();
    if (scrolled == 0)
        GTEST_SKIP() << "every page fits the work area of this screen";
}

namespace {

// The texts of the page's labels in the view now as they showed at first, moved by what the page
// was scrolled since: movedfaults leaves the controls' own dots alone, and a label may stand in
// its place and draw its text elsewhere. Each label judged stands wholly in both views. Empty when
// all hold.
std::string labelfaults(const ScrolledContent* page, const PageView& first, const PageView& now) {
    const wxPoint by = now.start - first.start;
    const wxRect firstview(wxPoint(), first.pixels.GetSize());
    const wxRect nowview(wxPoint(), now.pixels.GetSize());
    std::string text;
    int differ = 0;
    for (const wxWindow* child : page->GetChildren()) {
        const auto* label = dynamic_cast<const wxStaticText*>(child);
        if (!label || !label->IsShown())
            continue;
        const wxRect at = label->GetRect();
        const wxRect was(at.GetPosition() + by, at.GetSize());
        if (!nowview.Contains(at) || !firstview.Contains(was))
            continue;
        const wxImage a = first.pixels.GetSubImage(was);
        const wxImage b = now.pixels.GetSubImage(at);
        if (std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData()))
            continue;
        if (differ++ == 0)
            text += wxString::Format(wxT("the label \"%s\" at (%d,%d) draws its text otherwise "
                                         "than at first\n"),
                                     label->GetLabel(), at.x, at.y)
                        .utf8_string();
    }
    if (differ > 1)
        text += std::to_string(differ) + " labels draw their text otherwise\n";
    return text;
}

// Maximised or restored by the window manager, the display showing the frame as large as wx has
// it, and its client area laid out by GTK at that size; restored, settled. A maximised frame is
// not awaited as settled: wx has it one border off the place the display shows (at -1,-1 for
// 0,0), and the page follows the size alone.
::testing::AssertionResult maximised(wxTopLevelWindow* window, bool on) {
    const wxWeakRef<wxTopLevelWindow> shown(window);
    shown->Maximize(on);
    const auto laidout = [&shown, on] {
        return !shown || (shown->IsMaximized() == on &&
                          gtkreadback::framerect(shown).GetSize() == shown->GetSize() &&
                          gtkreadback::clientallocation(shown) == shown->GetClientSize());
    };
    if (!pumpuntil(laidout, 10000) || !shown)
        return ::testing::AssertionFailure() << (on ? "never maximised" : "never restored");
    if (!on)
        return windowlayout::awaitsettled(shown);
    settle();
    return ::testing::AssertionSuccess();
}

// The window's edge that faces the panel dragged by the mouse in small steps as far as the
// screen goes, past the work area, and let go: the window may not keep that size, and is back
// within the work area once it settled.
::testing::AssertionResult draggedbeyond(wxTopLevelWindow* window) {
    const wxWeakRef<wxTopLevelWindow> shown(window);
    const wxRect frame = gtkreadback::framerect(shown);
    const wxRect screen = displayrect();
    const bool down = wxDisplay(0u).GetClientArea().GetBottom() < screen.GetBottom();
    const wxPoint from(frame.x + frame.width / 2, down ? frame.GetBottom() : frame.y);
    const int to = down ? screen.GetBottom() : screen.y;
    wxUIActionSimulator mouse;
    const auto moved = [&mouse](const wxPoint& at) {
        mouse.MouseMove(at);
        return pumpuntil([&at] { return wxGetMousePosition() == at; }, 3000);
    };
    if (!moved(from))
        return ::testing::AssertionFailure() << "the pointer never reached the edge";
    mouse.MouseDown();
    for (int y = from.y; y != to;) {
        y = down ? std::min(y + 3, to) : std::max(y - 3, to);
        moved(wxPoint(from.x, y));
        settle();
    }
    mouse.MouseUp();
    pointeraway();
    if (!shown)
        return ::testing::AssertionFailure() << "the window went";
    return windowlayout::awaitsettled(shown);
}

} // namespace

// Each page of the decimation window of a 20-match round that scrolls, scrolled as far as it goes
// while the window's size changes: maximised, restored, and dragged past the work area (which it
// may not keep). A size change moves the scroll where the range shrinks past it; the page must
// then look as it does at that size when scrolled there from its top: each control where it
// stands there, its text whole, and the charts beside them.
TEST(SmallScreen, TheChartsStandBesideTheirRowsWhenASizeChangeMovesTheScroll) {
    ASSERT_TRUE(panelshown());
    const DefaultMatches defaults(20);
    PoolsDocument* document = calculatedround(20, false);
    ASSERT_NE(document, nullptr);
    // The event loop runs while the window changes its size: a window gone meanwhile is never
    // touched.
    const wxWeakRef<ChartsFrame> frame(dynamic_cast<ChartsFrame*>(openwindow::opened(ID_DECIMATE)));
    ASSERT_TRUE(frame);
    ASSERT_TRUE(up(frame));
    pointeraway();
    int scrolled = 0;
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(frame);
        SCOPED_TRACE(frame->getchartsnotebook()->GetPageText(i).utf8_string());
        const wxWeakRef<ChartsPanel> page = shownpage(frame, i);
        ASSERT_TRUE(frame && page);
        const auto toend = [&page] {
            page->Scroll(page->GetVirtualSize().x, page->GetVirtualSize().y);
        };
        const PageView first = viewof(page);
        ASSERT_TRUE(frame && page && first.pixels.IsOk()) << "the page cannot be read";
        ASSERT_EQ(first.start, wxPoint(0, 0));
        toend();
        const bool scrolls = viewof(page).start != first.start;
        ASSERT_TRUE(frame && page);
        page->Scroll(0, 0);
        if (!scrolls)
            continue;
        ++scrolled;
        // The page from its top maximised and restored. The restored size is the one to compare
        // with: on a busy machine the window once came back from maximised two pixels wider than
        // it stood before.
        ASSERT_TRUE(maximised(frame, true));
        ASSERT_TRUE(frame && page);
        const PageView maximisedtop = viewof(page);
        ASSERT_TRUE(frame && page && maximisedtop.pixels.IsOk()) << "the page cannot be read";
        ASSERT_TRUE(maximised(frame, false));
        ASSERT_TRUE(frame && page);
        const PageView top = viewof(page);
        ASSERT_TRUE(frame && page && top.pixels.IsOk()) << "the page cannot be read";
        ASSERT_EQ(top.start, wxPoint(0, 0));
        struct Change {
            const char* name;
            std::function<::testing::AssertionResult()> make;
            const PageView& sized; // the page from its top at the size the change leaves
        };
        const Change changes[] = {
            {"maximised", [&frame] { return maximised(frame, true); }, maximisedtop},
            {"restored", [&frame] { return maximised(frame, false); }, top},
            {"dragged past the work area", [&frame] { return draggedbeyond(frame); }, top},
        };
        for (const Change& change : changes) {
            ASSERT_TRUE(frame && page);
            toend();
            const wxPoint from = viewof(page).start;
            ASSERT_TRUE(frame && page);
            ASSERT_TRUE(change.make()) << change.name;
            ASSERT_TRUE(frame && page);
            const PageView now = viewof(page);
            ASSERT_TRUE(frame && page && now.pixels.IsOk()) << "the page cannot be read";
            ASSERT_EQ(now.pixels.GetSize(), change.sized.pixels.GetSize())
                << change.name << ": not the size its page was seen at from its top";
            EXPECT_EQ(movedfaults(change.sized, now) + labelfaults(page, change.sized, now), "")
                << change.name << " while scrolled to (" << from.x << "," << from.y << "), now at ("
                << now.start.x << "," << now.start.y << ")";
        }
        ASSERT_TRUE(frame && page);
        page->Scroll(0, 0);
    }
    Sweep::close(frame);
    startstates::closeall();
    if (scrolled == 0)
        GTEST_SKIP() << "every page fits the work area of this screen";
}

TEST(SmallScreen, EveryWindowOfATwentyMatchRoundWithinReach) {
    walkwindows(20);
}

TEST(SmallScreen, EveryWindowOfAThirteenMatchRoundWithinReach) {
    walkwindows(13);
}

TEST(SmallScreen, CancelAtTheFootOfTheEditorsTakesAClick) {
    clickcancels(20);
}

// The format editor's dialogs open from its commands, as the sweep runs them: each is judged by
// the same checker once it runs modally. Their size follows no round, so the smallest screen the
// program is made for judges them; the walk is the dearest part of the test.
TEST(SmallScreen, TheFormatEditorAndItsDialogsWithinReach) {
    ASSERT_TRUE(panelshown());
    if (displayrect().width > 1024)
        GTEST_SKIP() << "judged on a screen 1024 pixels wide";
    startstates::closetoolwindows();
    ASSERT_TRUE(startstates::enter(startstates::FormatInEditor));
    FormatEditor* editor = startstates::formateditor();
    ASSERT_NE(editor, nullptr);
    static const std::vector<SweepExemption> leftout = {
        {"", ID_FILE_EXIT, "ends the program, which the other tests still need"}};
    Sweep sweep(wxT("a ticket format on a small screen"), true, leftout);
    sweep.walk(editor);
    startstates::closetoolwindows();
    startstates::closeall();
}

namespace {

// Whether the control lies wholly in the view of the scrolled rows.
bool inrows(const wxWindow* control, const ScrolledContent* rows) {
    return wxRect(wxPoint(0, 0), rows->GetClientSize()).Contains(placein(control, rows));
}

// A dialog of number rows as a user sees it: laid out whole on the work area; its rows at their
// top with the focus in view; OK and Cancel in view below them; the window no larger than its
// content where that fits; and the last row, once it takes the focus, scrolled into view with
// the buttons where they were. Empty when all holds.
std::string numberrowsfaults(wxDialog* dialog) {
    // The event loop runs while it is judged: a dialog gone meanwhile is never touched.
    const wxWeakRef<wxDialog> shown(dialog);
    if (const ::testing::AssertionResult came = up(dialog); !came || !shown)
        return std::string("never came up: ") + came.message() + "\n";
    std::string text = faultsof(shown);
    if (!shown)
        return text + "gone while judged\n";
    ContentWithButtons* content = contentof(shown);
    if (!content || !content->getcontent())
        return text + "no scrolled rows with buttons below them\n";
    ScrolledContent* rows = content->getcontent();
    const wxPoint start = rows->GetViewStart();
    if (start != wxPoint(0, 0))
        text += wxString::Format("opens scrolled to (%d,%d)\n", start.x, start.y).utf8_string();
    const wxWindow* focus = wxWindow::FindFocus();
    if (!focus || !rows->IsDescendant(const_cast<wxWindow*>(focus)) || !inrows(focus, rows))
        text += "the focus is not in a row in view\n";
    std::vector<const wxWindow*> buttons;
    for (const int id : {wxID_OK, wxID_CANCEL})
        if (const wxWindow* button = shown->FindWindow(id))
            buttons.push_back(button);
    if (buttons.size() != 2)
        text += "no OK and Cancel\n";
    for (const wxWindow* button : buttons)
        if (inviewnow(button, shown).IsEmpty())
            text += "not in view: " + windowlayout::describe(button).utf8_string() + "\n";
    const wxSize whole = content->contentsize();
    const wxSize client = shown->GetClientSize();
    if (shown->ClientToWindowSize(whole).y <= workarea(shown).height && client != whole)
        text += wxString::Format("client %dx%d for content %dx%d that fits\n", client.x, client.y,
                                 whole.x, whole.y)
                    .utf8_string();
    // The last row's field, as Tab reaches it from the row above.
    const std::vector<wxTextCtrl*> fields = windowsbelow<wxTextCtrl>(rows);
    if (fields.empty())
        return text + "no rows\n";
    wxWindow* last = fields.back();
    last->SetFocus();
    if (!pumpuntil([&] { return !shown || inrows(last, rows); }, 3000))
        text += "the last row, with the focus, stays out of view\n";
    if (!shown)
        return text + "gone while judged\n";
    for (const wxWindow* button : buttons)
        if (inviewnow(button, shown).IsEmpty())
            text += "out of view once the rows scrolled: " +
                    windowlayout::describe(button).utf8_string() + "\n";
    return text;
}

} // namespace

// The format editor's dialogs whose rows follow the format, on the largest format: 19 spaces
// between matches and 13 between lines. Each opens at its top, its buttons in view below the
// rows, wherever the screen is too low for all of them.
TEST(SmallScreen, TheFormatEditorsRowDialogsOfTheLargestFormatWithinReach) {
    ASSERT_TRUE(panelshown());
    startstates::closetoolwindows();
    ASSERT_TRUE(startstates::enter(startstates::FormatInEditor));
    FormatEditor* editor = startstates::formateditor();
    ASSERT_NE(editor, nullptr);
    auto* format = dynamic_cast<TicketFormatDocument*>(editor->currentdocument());
    ASSERT_NE(format, nullptr);
    format->setmatches(TicketFormat::maxmatches);
    format->setlines(TicketFormat::maxlines);
    ASSERT_EQ(format->m_iMatches, 20);
    ASSERT_EQ(format->m_iLines, 14);
    // As if opened so: closing it asks nothing.
    format->takesnapshot();
    format->updatemodified();
    const struct {
        const char* name;
        int command;
    } kDialogs[] = {{"the spaces between matches", ID_FE_MATCHSPACES},
                    {"the spaces between lines", ID_FE_LINESPACES}};
    for (const auto& d : kDialogs) {
        SCOPED_TRACE(d.name);
        std::string faults = "never shown";
        dialogs().answers.push_back([&faults](wxDialog* dialog) {
            dialogs().whenmodal(dialog, [&faults, dialog] {
                const wxWeakRef<wxDialog> shown(dialog);
                faults = numberrowsfaults(dialog);
                if (auto* cancel =
                        shown ? dynamic_cast<wxButton*>(shown->FindWindow(wxID_CANCEL)) : nullptr)
                    click(cancel);
                if (!pumpuntil([&shown] { return !shown || !shown->IsModal(); }) && shown)
                    shown->EndModal(wxID_CANCEL);
            });
            return static_cast<int>(wxID_NONE);
        });
        editor->ProcessCommand(d.command);
        pumpuntil(destroyedwindowsgone);
        EXPECT_EQ(faults, "");
    }
    dialogs().clear();
    startstates::closetoolwindows();
    startstates::closeall();
}
