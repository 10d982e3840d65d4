/*
 * Tests the Settings window that ID_MOREOPTIONS opens from the main frame. It opens only once, its
 * four pages keep their buttons in one row, options are stored only on apply or OK, and the first
 * change is logged. It also writes the masks the exit would save and answers keys and mnemonics.
 * The helpers reach the window through the main frame's m_pMoreOptionsFrame, which is null while
 * it is closed; most tests therefore first close any window left open, then open a fresh one.
 * KeptOptions restores the application's options that these tests change.
 */
#include "commandids.h"
#include "docmanager.h"
#include "framemanager.h"
#include "keys.h"
#include "labelmnemonics.h"
#include "mainframe.h"
#include "optionstest.h"
#include "preferences.h"
#include "shellhelpers.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <vector>

namespace {

MoreOptionsFrame* preferences() {
    return g_frame->m_pMoreOptionsFrame;
}

// Answers null if the command is not handled, no window appears, or the layout does not settle. A
// failure to settle is also recorded with its message, so callers need only check the result
// against null.
MoreOptionsFrame* openpreferences() {
    if (!processcommand(g_frame, ID_MOREOPTIONS) || !preferences())
        return nullptr;
    if (const ::testing::AssertionResult settled = windowlayout::awaitsettled(preferences());
        !settled) {
        ADD_FAILURE() << settled.message();
        return nullptr;
    }
    return preferences();
}

// The main frame's pointer clears only as the event loop runs, so the helper pumps until it is
// null.
void closepreferences() {
    if (MoreOptionsFrame* frame = preferences())
        frame->Close(true);
    pumpuntil([] { return preferences() == nullptr; });
}

PanelNotebook* notebook() {
    return preferences()->getnotebook();
}

OptionsPanel* page(size_t index) {
    return notebook()->getpage(index);
}

wxCheckBox* box(int id) {
    return dynamic_cast<wxCheckBox*>(preferences()->FindWindow(id));
}

// The check box of the Display page for one bit of the mask.
wxCheckBox* displaybox(int bit) {
    std::vector<wxCheckBox*> boxes;
    for (wxWindow* child : page(3)->GetChildren())
        if (auto* check = dynamic_cast<wxCheckBox*>(child))
            boxes.push_back(check);
    return boxes.size() == 10 ? boxes[bit] : nullptr;
}

// The View page is the third and must hold exactly two radio boxes. The first sets the
// representation to favourites in the tests below; the second sets the colour style.
wxRadioBox* radiobox(int index) {
    std::vector<wxRadioBox*> boxes;
    for (wxWindow* child : page(2)->GetChildren())
        if (auto* radio = dynamic_cast<wxRadioBox*>(child))
            boxes.push_back(radio);
    return boxes.size() == 2 ? boxes[index] : nullptr;
}

// Button 2 is apply. Clicking it on the first page applies every page, as the tests check with
// options from other pages.
void applyall() {
    click(page(0)->getbutton(2));
}

} // namespace

// A second ID_MOREOPTIONS raises the same window without adding a frame, and closing lowers the
// frame manager's count by one. On opening, apply is disabled and OK carries the default mark.
TEST(Preferences, OpensOnceWithItsFourPages) {
    closepreferences();
    MoreOptionsFrame* frame = openpreferences();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), wxT("+++ Settings +++"));
    EXPECT_EQ(frame->GetId(), ID_MOREOPTIONSFRAME);
    EXPECT_EQ(frame->GetName(), wxT("MyNotebookFrame"));
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook()->GetPageCount(); ++i)
        titles.push_back(notebook()->GetPageText(i));
    const std::vector<wxString> expected = {wxT("General Settings"), wxT("Calculation Settings"),
                                            wxT("View"), wxT("Display")};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(notebook()->GetSelection(), 0);
    EXPECT_EQ(page(0)->getbutton(0)->GetLabel(), wxT("o&k *"));
    EXPECT_FALSE(page(0)->getbutton(2)->IsEnabled());
    ASSERT_NE(frame->GetMenuBar()->FindItem(ID_NOTEBOOKFRAME_HELP), nullptr);
    const size_t frames = wxGetApp().getframemanager()->getcount();

    EXPECT_TRUE(processcommand(g_frame, ID_MOREOPTIONS));
    EXPECT_EQ(preferences(), frame) << "raised, not opened twice";
    EXPECT_EQ(wxGetApp().getframemanager()->getcount(), frames);

    closepreferences();
    EXPECT_EQ(preferences(), nullptr);
    EXPECT_EQ(wxGetApp().getframemanager()->getcount(), frames - 1)
        << "its entry leaves every Window menu";
}

// On each page, all four buttons lie inside the page, are at least their best width, share one y
// and do not overlap; every child also ends inside the page's width.
TEST(Preferences, ButtonsStandInOneRowOnEveryPage) {
    closepreferences();
    ASSERT_NE(openpreferences(), nullptr);
    for (size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        notebook()->SetSelection(p);
        ASSERT_TRUE(windowlayout::awaitsettled(preferences()));
        const wxRect pagerect(wxPoint(0, 0), page(p)->GetClientSize());
        for (int b = 0; b < 4; ++b) {
            const wxRect rect = page(p)->getbutton(b)->GetRect();
            EXPECT_TRUE(pagerect.Contains(rect)) << b;
            EXPECT_GE(rect.GetWidth(), page(p)->getbutton(b)->GetBestSize().GetWidth()) << b;
            if (b > 0) {
                const wxRect left = page(p)->getbutton(b - 1)->GetRect();
                EXPECT_EQ(rect.GetY(), left.GetY());
                EXPECT_GT(rect.GetLeft(), left.GetRight()) << "no overlap";
            }
        }
        // Every label whole: each control of the page fits the page's width.
        for (wxWindow* child : page(p)->GetChildren())
            EXPECT_LE(child->GetRect().GetRight(), pagerect.GetRight()) << child->GetLabel();
    }
    closepreferences();
}

// Ticking the comma three times, with an apply after each, leaves it on but logs Settings changed
// only once since the mark. While edits are pending, the default mark moves from OK to apply; it
// returns to OK once they are applied.
TEST(Preferences, DecimalCommaAppliedTwiceLogsOnceAndIsWrittenAtExit) {
    KeptOptions kept;
    closepreferences();
    ASSERT_NE(openpreferences(), nullptr);
    const size_t mark = logmark();
    wxCheckBox* comma = box(ID_PREF_DECIMALCOMMA);
    ASSERT_NE(comma, nullptr);
    EXPECT_EQ(comma->GetLabel(), wxT("Comma instead of Decimal Point"));
    click(comma);
    EXPECT_TRUE(page(0)->getbutton(2)->IsEnabled());
    EXPECT_TRUE(page(3)->getbutton(2)->IsEnabled()) << "every page is marked changed";
    EXPECT_EQ(page(0)->getbutton(2)->GetLabel(), wxT("a&pply *"));
    EXPECT_EQ(page(0)->getbutton(0)->GetLabel(), wxT("o&k"));
    EXPECT_FALSE(wxGetApp().options().bDecimalComma) << "nothing stored before apply";
    applyall();
    EXPECT_TRUE(wxGetApp().options().bDecimalComma);
    EXPECT_EQ(page(0)->getbutton(0)->GetLabel(), wxT("o&k *"));
    EXPECT_FALSE(page(1)->getbutton(2)->IsEnabled());
    click(comma);
    applyall();
    click(comma);
    applyall();
    EXPECT_EQ(logcount(wxT("Settings changed"), mark), 1);
    EXPECT_EQ(exitkey(wxT("Settings")), wxT("16793745"));

    // An apply with nothing pending adds no log line.
    applyall();
    EXPECT_EQ(logcount(wxT("Settings changed"), mark), 1);
    closepreferences();
}

// bMultiWindow is stored at once, but bMultiWindowActive stays false and the main frame keeps its
// File Close item. Reopening shows the box ticked from the stored option.
TEST(Preferences, TheMultiWindowOptionActsOnlyAfterARestart) {
    KeptOptions kept;
    closepreferences();
    ASSERT_NE(openpreferences(), nullptr);
    click(box(ID_PREF_MULTIWINDOW));
    click(page(0)->getbutton(0)); // o&k applies and closes
    EXPECT_TRUE(pumpuntil([] { return preferences() == nullptr; }));
    EXPECT_TRUE(wxGetApp().options().bMultiWindow);
    EXPECT_FALSE(wxGetApp().options().bMultiWindowActive);
    EXPECT_EQ(g_frame->GetMenuBar()->FindItem(ID_FILE_CLOSE) != nullptr, true)
        << "the main frame keeps its single-window menus";
    ASSERT_NE(openpreferences(), nullptr);
    EXPECT_TRUE(box(ID_PREF_MULTIWINDOW)->GetValue());
    closepreferences();
}

// An open document, made by the example command, must exist before the window opens. Choosing item
// 2 of the first radio box sets bReprFavourites and clears bReprColoured. After apply, the legend
// box is relabelled and the Favourites view item is checked.
TEST(Preferences, FavouritesRelabelTheLegendAndCheckTheViewCommand) {
    KeptOptions kept;
    closepreferences();
    wxGetApp().getdocmanager()->CloseDocuments(true);
    g_frame->ProcessCommand(ID_EXAMPLE);
    ASSERT_NE(wxGetApp().getdocmanager()->GetCurrentDocument(), nullptr);
    ASSERT_NE(openpreferences(), nullptr);
    EXPECT_EQ(displaybox(9)->GetLabel(), wxT("1 = Home win, X = Draw, 2 = Away win"));
    EXPECT_EQ(displaybox(5)->GetLabel(), wxT("Conditions for 1, X and 2"));
    EXPECT_EQ(displaybox(2)->GetLabel(), wxT("Potentially Correct Tips incl. Interim Results"));
    choose(radiobox(0), 2);
    applyall();
    EXPECT_TRUE(wxGetApp().options().bReprFavourites);
    EXPECT_FALSE(wxGetApp().options().bReprColoured);
    EXPECT_EQ(displaybox(9)->GetLabel(), wxT("A = Favourite, B = Neutral, C = Outsider"));
    EXPECT_TRUE(g_frame->GetMenuBar()->FindItem(ID_FAVOURITESNORMAL)->IsChecked());
    closepreferences();
    wxGetApp().getdocmanager()->CloseDocuments(true);
    // Closed documents are deleted later through wxPendingDelete, so the test waits for it to
    // empty and leaves nothing behind for the next test.
    pumpuntil([] { return wxPendingDelete.IsEmpty(); });
}

// With all ten display boxes ticked the mask reads 1023. Unticking Filter, box 8, removes 256 and
// leaves 767.
TEST(Preferences, UntickingFilterIsWrittenIntoTheDisplayMask) {
    KeptOptions kept;
    closepreferences();
    ASSERT_NE(openpreferences(), nullptr);
    ASSERT_EQ(exitkey(wxT("Display")), wxT("1023"));
    wxCheckBox* filter = displaybox(8);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetLabel(), wxT("Filter"));
    click(filter);
    applyall();
    EXPECT_EQ(exitkey(wxT("Display")), wxT("767"));
    closepreferences();
}

// Style 9 matches no radio item, so the box shows the first one. Choosing another item and then
// the first again, before applying, stores 0.
TEST(Preferences, AnUnknownColourStyleShowsAndIsKeptAsTheFirst) {
    KeptOptions kept;
    closepreferences();
    wxGetApp().options().iColourStyle = 9;
    ASSERT_NE(openpreferences(), nullptr);
    EXPECT_EQ(radiobox(1)->GetSelection(), 0);
    choose(radiobox(1), 1);
    choose(radiobox(1), 0);
    applyall();
    EXPECT_EQ(wxGetApp().options().iColourStyle, 0);
    // The preview shows whatever bitmaps the program carries; a missing one stays empty.
    int bitmaps = 0;
    for (wxWindow* child : page(2)->GetChildren())
        if (dynamic_cast<wxStaticBitmap*>(child))
            ++bitmaps;
    EXPECT_EQ(bitmaps, 39);
    closepreferences();
}

// 1023 - 4 clears the bit of box 2, so that box starts unticked. Default, button 3, ticks it but
// stores nothing; apply then makes the mask 1023. The later edit is dropped by Cancel, button 1.
TEST(Preferences, DefaultOnlyChangesTheControlsAndCancelKeepsWhatWasApplied) {
    KeptOptions kept;
    closepreferences();
    wxGetApp().options().iDisplay = 1023 - 4;
    ASSERT_NE(openpreferences(), nullptr);
    EXPECT_FALSE(displaybox(2)->GetValue());
    click(page(3)->getbutton(3));
    EXPECT_TRUE(displaybox(2)->GetValue());
    EXPECT_TRUE(page(0)->getbutton(2)->IsEnabled());
    EXPECT_EQ(wxGetApp().options().iDisplay, 1023 - 4) << "nothing stored before apply";
    applyall();
    EXPECT_EQ(wxGetApp().options().iDisplay, 1023);
    click(displaybox(0));
    click(page(3)->getbutton(1)); // Cancel
    EXPECT_TRUE(pumpuntil([] { return preferences() == nullptr; }));
    EXPECT_EQ(wxGetApp().options().iDisplay, 1023) << "the applied value stays";
}

// OK on a page other than the first closes the window at once, leaves the options equal to before
// and logs nothing.
TEST(Preferences, OkWithoutEditsClosesAtOnceAndStoresNothing) {
    KeptOptions kept;
    closepreferences();
    ASSERT_NE(openpreferences(), nullptr);
    const size_t mark = logmark();
    const AppOptions before = wxGetApp().options();
    click(page(1)->getbutton(0));
    EXPECT_TRUE(pumpuntil([] { return preferences() == nullptr; }));
    EXPECT_TRUE(wxGetApp().options() == before);
    EXPECT_EQ(logcount(wxT("Settings changed"), mark), 0);
}

TEST(Preferences, KeysActOnTheWindowWhicheverControlHasTheFocus) {
    KeptOptions kept;
    closepreferences();
    MoreOptionsFrame* frame = openpreferences();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(activate(frame));
    // Enter on a check box with edits applies and keeps the window; a second Enter closes.
    wxCheckBox* compliance = box(ID_PREF_COMPLIANCE);
    compliance->SetFocus();
    pumpuntil([compliance] { return compliance->HasFocus(); });
    // Space toggles the focused box; after the Enter below, bComplianceImmediately reads false.
    presskey(' ');
    EXPECT_FALSE(compliance->GetValue());
    EXPECT_TRUE(page(0)->getbutton(2)->IsEnabled());
    compliance->SetFocus();
    pumpuntil([compliance] { return compliance->HasFocus(); });
    presskey(WXK_RETURN);
    EXPECT_FALSE(wxGetApp().options().bComplianceImmediately);
    ASSERT_EQ(preferences(), frame);
    EXPECT_EQ(page(0)->getbutton(0)->GetLabel(), wxT("o&k *"));

    // Page Down on the last page selects the first; Page Up on the first the last.
    notebook()->SetSelection(3);
    // The page keys wrap around the four pages, and the focus goes to the selected page's OK
    // button.
    displaybox(0)->SetFocus();
    pumpuntil([] { return displaybox(0)->HasFocus(); });
    presskey(WXK_PAGEDOWN);
    EXPECT_EQ(notebook()->GetSelection(), 0);
    presskey(WXK_PAGEUP);
    EXPECT_EQ(notebook()->GetSelection(), 3);
    EXPECT_EQ(wxWindow::FindFocus(), page(3)->getbutton(0)) << "o&k takes the focus";

    // F1 opens the window's help; with a modifier it does not.
    wxGetApp().ShowHelp(wxString());
    // The empty ShowHelp just above clears the recorded topic, so Shift+F1 must leave it empty.
    presskey(WXK_F1, wxMOD_SHIFT);
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxString());
    presskey(WXK_F1);
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("More Options"));

    // Escape with Shift leaves the window open; plain Escape closes it.
    ASSERT_TRUE(activate(frame));
    presskey(WXK_ESCAPE, wxMOD_SHIFT);
    ASSERT_EQ(preferences(), frame);
    // The flag makes the window believe a menu is open. The hand-made Escape char-hook event
    // should then close only that menu, not the window.
    MenuLoopWatch::m_menuisopen = true;
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(escape);
    MenuLoopWatch::m_menuisopen = false;
    ASSERT_EQ(preferences(), frame) << "only the open menu closes";
    presskey(WXK_ESCAPE);
    EXPECT_TRUE(pumpuntil([] { return preferences() == nullptr; }));

    // The Help item does what F1 does.
    wxGetApp().ShowHelp(wxString());
    frame = openpreferences();
    ASSERT_NE(frame, nullptr);
    // The Help menu item records the same topic that F1 does.
    frame->ProcessCommand(ID_NOTEBOOKFRAME_HELP);
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("More Options"));

    // Enter on a check box without edits closes the window.
    ASSERT_TRUE(activate(frame));
    box(ID_PREF_COMPLIANCE)->SetFocus();
    pumpuntil([] { return box(ID_PREF_COMPLIANCE)->HasFocus(); });
    presskey(WXK_RETURN);
    EXPECT_TRUE(pumpuntil([] { return preferences() == nullptr; }));
}

// The titles of the radio boxes on the Representation page underline a letter: Alt with it goes
// to the box's chosen button on every page that shows one.
TEST(Preferences, TheMnemonicsOfItsLabelsGoToTheirControls) {
    // pressall counts the mnemonics that reached their control; the total over all pages must be
    // 2.
    closepreferences();
    ASSERT_NE(openpreferences(), nullptr);
    ASSERT_TRUE(activate(preferences()));
    int pressed = 0;
    for (size_t p = 0; p < notebook()->GetPageCount(); ++p) {
        notebook()->SetSelection(p);
        pressed += labelmnemonics::pressall(preferences(), wxString::Format(wxT("page %zu"), p));
    }
    EXPECT_EQ(pressed, 2);
    closepreferences();
}
