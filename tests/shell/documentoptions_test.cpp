/*
 * Drives the options window of a document and the default-options window of the running
 * application through the main frame, using commands, simulated keys and mouse clicks, and direct
 * calls on the panel's controls. Each test checks what the panel shows and what reaches the
 * document or the application options. The helpers at the top open the built-in example, open
 * either options window and wait until it is shown, and close everything. Each test starts from
 * openexample or closeall and ends with closeall, so the next test finds no document, no options
 * window and no window still waiting for destruction. Nearly every wait goes through pumpuntil,
 * because frames open, close and take focus only as the event loop runs.
 */
#include "choicestate.h"
#include "commandids.h"
#include "docmanager.h"
#include "documentoptionspanel.h"
#include "framemanager.h"
#include "gtkreadback.h"
#include "keys.h"
#include "mainframe.h"
#include "optionsframe.h"
#include "optionstest.h"
#include "poolsdocument.h"
#include "shellhelpers.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include <vector>

namespace {

using Panel = DocumentOptionsPanel;

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

// Null when no document is current or the current one is no PoolsDocument, since dynamic_cast
// yields null in both cases.
PoolsDocument* current() {
    return dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
}

// The built-in example, freshly opened and unmodified.
PoolsDocument* openexample() {
    // Cleared first so that later checks of dialogs().shown count only the boxes this test causes.
    dialogs().clear();
    documents().CloseDocuments(true);
    // ID_EXAMPLE must open into an empty manager with no dying windows left, so that current()
    // below returns the fresh, unmodified example and not a leftover document.
    pumpuntil([] { return documents().GetDocuments().empty() && destroyedwindowsgone(); });
    g_frame->ProcessCommand(ID_EXAMPLE);
    return current();
}

void closeall() {
    dialogs().clear();
    // The default options frame hangs off the main frame, not off a document, so CloseDocuments
    // would leave it open; it is closed here on its own.
    if (OptionsFrame* defaults = g_frame->m_pDefaultOptionsFrame)
        defaults->Close(true);
    documents().CloseDocuments(true);
    // The wait also covers m_pDefaultOptionsFrame going back to null, which opendefaults and later
    // tests rely on to open a fresh frame.
    pumpuntil([] {
        return documents().GetDocuments().empty() && !g_frame->m_pDefaultOptionsFrame &&
               destroyedwindowsgone();
    });
}

// Returns null when the main frame did not process ID_OPTIONS. The wait looks only at the given
// document's m_pOptionsFrame, so the caller must pass the document the command opens the window
// for, which is the current one.
OptionsFrame* openoptions(PoolsDocument* document) {
    if (!processcommand(g_frame, ID_OPTIONS))
        return nullptr;
    pumpuntil([document] {
        auto* frame = dynamic_cast<OptionsFrame*>(document->m_pOptionsFrame);
        return frame && frame->IsShown();
    });
    return dynamic_cast<OptionsFrame*>(document->m_pOptionsFrame);
}

OptionsFrame* opendefaults() {
    if (!processcommand(g_frame, ID_DEFAULTOPTIONS))
        return nullptr;
    // Returns only once the frame both exists and is shown, so callers may activate it and press
    // keys in it at once.
    pumpuntil([] {
        return g_frame->m_pDefaultOptionsFrame && g_frame->m_pDefaultOptionsFrame->IsShown();
    });
    return g_frame->m_pDefaultOptionsFrame;
}

// Focuses the control and presses the key in it.
void keyin(wxWindow* control, int key, int modifiers = wxMOD_NONE) {
    // presskey acts on whatever holds the focus, and SetFocus takes effect only as events run, so
    // the key is pressed only after the focus has arrived.
    control->SetFocus();
    pumpuntil([control] { return wxWindow::FindFocus() == control; });
    presskey(key, modifiers);
}

} // namespace

// Ctrl+T pressed in the main frame must open the current document's options window, and pressing
// it again must raise that same frame rather than create a second one.
TEST(DocumentOptions, CtrlTOpensTheWindowOfTheDocumentAndASecondRaisesIt) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    ASSERT_TRUE(activate(g_frame));
    presskey('t', wxMOD_CONTROL);
    auto* frame = dynamic_cast<OptionsFrame*>(example->m_pOptionsFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), wxT("example.qpl: Options"));
    EXPECT_EQ(frame->GetId(), ID_OPTIONSFRAME);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_OPTIONSFRAME_HELP)->GetItemLabelText(),
              wxT("Help (Options)"));
    // Counted while the options window is open; the second Ctrl+T must leave this count unchanged.
    const size_t frames = wxGetApp().getframemanager()->getcount();
    ASSERT_TRUE(activate(g_frame));
    presskey('t', wxMOD_CONTROL);
    EXPECT_EQ(example->m_pOptionsFrame, frame);
    EXPECT_EQ(wxGetApp().getframemanager()->getcount(), frames);
    EXPECT_TRUE(pumpuntil([frame] { return frame->IsActive(); })) << "raised";

    Panel* page = frame->getpage();
    EXPECT_EQ(page->getokbutton()->GetLabel(), wxT("* o&k *"));
    // Nothing has been edited yet, so Apply starts disabled.
    EXPECT_FALSE(page->getapplybutton()->IsEnabled());
    // The entries and lists are filled from the document's own fields, so the text must equal the
    // stored number.
    EXPECT_EQ(page->getentrytext(Panel::LINES)->GetValue(),
              wxString::Format(wxT("%d"), example->m_iLinesRequested));
    EXPECT_EQ(page->getmatcheslist()->GetStringSelection(),
              wxString::Format(wxT("%d"), example->m_iMatches));
    closeall();
    // frames - 1: closing the document closes its options window too, and the frame manager drops
    // it from the count.
    EXPECT_EQ(wxGetApp().getframemanager()->getcount(), frames - 1) << "closed with its document";
}

// Opened by its key, closed and opened again six times, then twice right after a dialog was
// shown and closed: every time, once shown and idle, the window holds its page whole and no
// label runs over a list or out of its box.
TEST(DocumentOptions, OpensWholeEveryTimeAndAfterADialog) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    // Rounds 0 to 5 open and close the window by keys alone; rounds 6 and 7 first show and close
    // another window from the main frame.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        if (round >= 6) {
            ASSERT_TRUE(windowlayout::showandclosewindow(g_frame));
        }
        ASSERT_TRUE(activate(g_frame));
        presskey('t', wxMOD_CONTROL);
        auto* frame = dynamic_cast<OptionsFrame*>(example->m_pOptionsFrame);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(windowlayout::shownandidle(frame));
        Panel* page = frame->getpage();
        // The sizer's minimum size is what the page needs. The client area must be at least that
        // in each direction, and the page must fill the client area exactly.
        const wxSize need = page->GetSizer()->GetMinSize();
        const wxSize client = frame->GetClientSize();
        EXPECT_GE(client.x, need.x);
        EXPECT_GE(client.y, need.y);
        EXPECT_EQ(page->GetSize(), client);
        EXPECT_EQ(windowlayout::faults(page), std::vector<std::string>());
        // Escape closes the window. Both waits must pass before the next round, or its Ctrl+T
        // could find the frame that is still being destroyed.
        presskey(WXK_ESCAPE);
        ASSERT_TRUE(pumpuntil([example] { return example->m_pOptionsFrame == nullptr; }));
        ASSERT_TRUE(pumpuntil(destroyedwindowsgone));
    }
    closeall();
}

TEST(DocumentOptions, EntriesStepByTheirMultiples) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    OptionsFrame* frame = openoptions(example);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(activate(frame));
    Panel* page = frame->getpage();
    // Sets the lines-per-ticket list before the steps, since the LINES rows below depend on it.
    choose(page->getlinesperticketlist(), 14 - 12);
    // Each row sets an entry's text, presses one key in it and expects the new text. For ROUNDS,
    // 20 steps to 25 or 15 and 100 steps to 125 or 75. Down from 3 gives 1 and Page Up from 3
    // gives 25. An empty entry jumps to 50 on Up or 20 on Down. UPTODIFFERENCE steps by 1 and
    // stays at 0, and EXTRATRIES stays at 100 on Up.
    const struct {
        int entry;
        const char* before;
        int key;
        const char* after;
    } cases[] = {
        {Panel::ROUNDS, "20", WXK_UP, "25"},         {Panel::ROUNDS, "20", WXK_DOWN, "15"},
        {Panel::ROUNDS, "100", WXK_UP, "125"},       {Panel::ROUNDS, "100", WXK_DOWN, "75"},
        {Panel::ROUNDS, "3", WXK_DOWN, "1"},         {Panel::ROUNDS, "3", WXK_PAGEUP, "25"},
        {Panel::ROUNDS, "", WXK_UP, "50"},           {Panel::ROUNDS, "", WXK_DOWN, "20"},
        {Panel::LINES, "30", WXK_UP, "36"},          {Panel::LINES, "36", WXK_DOWN, "24"},
        {Panel::LINES, "5", WXK_PAGEDOWN, "4"},      {Panel::UPTODIFFERENCE, "5", WXK_UP, "6"},
        {Panel::UPTODIFFERENCE, "5", WXK_DOWN, "4"}, {Panel::UPTODIFFERENCE, "0", WXK_DOWN, "0"},
        {Panel::EXTRATRIES, "100", WXK_UP, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.before << " " << c.key);
        // ChangeValue sets the text without sending a text event, so only the key press below acts
        // on the entry.
        page->getentrytext(c.entry)->ChangeValue(c.before);
        keyin(page->getentrytext(c.entry), c.key);
        EXPECT_EQ(page->getentrytext(c.entry)->GetValue(), wxString(c.after));
        // Stepping must not move the focus out of the entry.
        EXPECT_EQ(wxWindow::FindFocus(), page->getentrytext(c.entry));
    }
    // The spin buttons step the same way.
    page->getentrytext(Panel::ROUNDS)->ChangeValue(wxT("20"));
    // The spin event is built by hand with the ROUNDS spin id and dispatched to the spin button's
    // own handler. That handler must both write 25 into the text and move the spin button's value
    // to match.
    wxSpinEvent spin(wxEVT_SPIN_UP, ID_DOCOPTIONS_ROUNDSSPIN);
    spin.SetEventObject(page->getentryspin(Panel::ROUNDS));
    page->getentryspin(Panel::ROUNDS)->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(page->getentrytext(Panel::ROUNDS)->GetValue(), wxT("25"));
    EXPECT_EQ(page->getentryspin(Panel::ROUNDS)->GetValue(), 25);
    closeall();
}

TEST(DocumentOptions, UnsuccessfulTriesAtTheirMinimumStayAndApplyStaysOff) {
    KeptOptions kept;
    closeall();
    // Set before the window opens, so the page reads 2 from the options.
    wxGetApp().options().iUnsuccessfulTries = 2;
    OptionsFrame* frame = opendefaults();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(activate(frame));
    Panel* page = frame->getpage();
    EXPECT_EQ(page->getentrytext(Panel::UNSUCCESSFULTRIES)->GetValue(), wxT("2"));
    EXPECT_FALSE(page->getapplybutton()->IsEnabled());
    // Down at this value leaves the text unchanged, so no edit has happened and Apply must stay
    // off.
    keyin(page->getentrytext(Panel::UNSUCCESSFULTRIES), WXK_DOWN);
    EXPECT_EQ(page->getentrytext(Panel::UNSUCCESSFULTRIES)->GetValue(), wxT("2"));
    EXPECT_FALSE(page->getapplybutton()->IsEnabled());
    closeall();
}

TEST(DocumentOptions, LinesBeyondTheRangeAreRefusedAndNothingIsStored) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    OptionsFrame* frame = openoptions(example);
    ASSERT_NE(frame, nullptr);
    Panel* page = frame->getpage();
    const int lines = example->m_iLinesRequested;
    const int rounds = example->m_iRounds;
    // SetValue, unlike ChangeValue, sends the text event, so these edits count as user changes.
    // The 300 rounds are valid; the 10001 lines are beyond the limit of 10000.
    page->getentrytext(Panel::ROUNDS)->SetValue(wxT("300"));
    page->getentrytext(Panel::LINES)->SetValue(wxT("10001"));
    dialogs().clear();
    // OK validates the entries and reports the invalid one in a single box titled with the
    // application name.
    click(page->getokbutton());
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].title, wxT("Quintiplex"));
    EXPECT_EQ(dialogs().shown[0].message,
              wxT("Entry of \"Lines\" is invalid!\nValid entries are numbers from 1 to 10000"));
    // A refused OK keeps the window open and moves the focus to the offending entry.
    EXPECT_EQ(example->m_pOptionsFrame, frame) << "the window stays open";
    EXPECT_EQ(wxWindow::FindFocus(), page->getentrytext(Panel::LINES));
    // Not even the valid 300 rounds are stored, so the validation has to finish before any field
    // of the document is written.
    EXPECT_EQ(example->m_iLinesRequested, lines);
    EXPECT_EQ(example->m_iRounds, rounds);
    EXPECT_FALSE(example->IsModified());

    // Pasted texts that are no numbers of the range are refused, never wrapped into it.
    for (const char* pasted : {"99999999999", "-5", "12abc", ""}) {
        dialogs().clear();
        page->getentrytext(Panel::LINES)->SetValue(wxT("20"));
        page->getentrytext(Panel::ROUNDS)->SetValue(pasted);
        click(page->getapplybutton());
        ASSERT_EQ(dialogs().shown.size(), 1u) << pasted;
        EXPECT_EQ(dialogs().shown[0].message,
                  wxT("Entry of \"Rounds\" is invalid!\nValid entries are numbers from 1 to 1000"));
        EXPECT_EQ(example->m_iRounds, rounds) << pasted;
    }
    closeall();
}

TEST(DocumentOptions, TypedCharactersOtherThanDigitsAreRefused) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    OptionsFrame* frame = openoptions(example);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(activate(frame));
    wxTextCtrl* rounds = frame->getpage()->getentrytext(Panel::ROUNDS);
    rounds->ChangeValue(wxT("1"));
    rounds->SetFocus();
    // The insertion point goes to the end, so the accepted digit is appended: '1' plus '5' reads
    // "15". The letter, the minus sign, the point and the comma are all dropped.
    rounds->SetInsertionPointEnd();
    pumpuntil([rounds] { return wxWindow::FindFocus() == rounds; });
    for (int key : {'a', '-', '.', ',', '5'})
        presskey(key);
    EXPECT_EQ(rounds->GetValue(), wxT("15"));
    closeall();
}

TEST(DocumentOptions, ADocumentWithMoreImportedLinesAcceptsTheirNumber) {
    // This test builds its own document outside the manager, so nothing else may be open.
    closeall();
    // As an import of 12000 lines leaves a document: more lines than the options could ask
    // for. It has no view, so no drawing of its lines slows the test.
    PoolsDocument imported;
    // The document holds 12000 present lines and is marked as an imported text file, which is what
    // allows a line count above 10000 below.
    ASSERT_TRUE(imported.setlinecount(12000));
    imported.m_iLinesPresent = 12000;
    imported.m_bCurrentStatus_IsAnImportedTextfile = true;
    // Built directly instead of through ID_OPTIONS, because this document is not in the manager
    // and is not current.
    auto* frame = new OptionsFrame(&imported, false, g_frame, ID_OPTIONSFRAME, wxString(),
                                   wxPoint(100, 50), wxSize(665, 303));
    // Set by hand, as the command path would do it, so that closing the frame can reset it to null
    // at the end.
    imported.m_pOptionsFrame = frame;
    frame->Show();
    ASSERT_TRUE(activate(frame));
    Panel* page = frame->getpage();
    EXPECT_EQ(page->getradiocount(), 4) << "an imported document may stay unsorted";
    // The spin maximum follows the present line count of 12000.
    EXPECT_EQ(page->getentryspin(Panel::LINES)->GetMax(), 12000);
    wxTextCtrl* lines = page->getentrytext(Panel::LINES);
    const struct {
        const char* before;
        int key;
        const char* after;
    } steps[] = {
        {"10000", WXK_UP, "12000"}, {"12000", WXK_UP, "12000"}, {"12000", WXK_DOWN, "10000"}};
    for (const auto& s : steps) {
        lines->ChangeValue(s.before);
        keyin(lines, s.key);
        EXPECT_EQ(lines->GetValue(), wxString(s.after)) << s.before;
    }
    dialogs().clear();
    // 12001 is refused, and the message lists both the normal range and the single larger value
    // 12000.
    lines->SetValue(wxT("12001"));
    click(page->getapplybutton());
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].message, wxT("Entry of \"Lines\" is invalid!\nValid entries are "
                                              "numbers from 1 to 10000\nand 12000."));
    dialogs().clear();
    lines->SetValue(wxT("12000"));
    click(page->getapplybutton());
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(imported.m_iLinesRequested, 12000);
    // A successful Apply stores the value and turns Apply off again until the next edit.
    EXPECT_FALSE(page->getapplybutton()->IsEnabled());
    // imported lives on the stack, so its frame must let go of it and be destroyed before the test
    // returns; the next two lines check that.
    frame->Close(true);
    EXPECT_EQ(imported.m_pOptionsFrame, nullptr);
    pumpuntil(destroyedwindowsgone);
}

TEST(DocumentOptions, TheFirstChangeIsLoggedOnceAndCancelKeepsWhatWasApplied) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    ASSERT_FALSE(example->IsModified());
    OptionsFrame* frame = openoptions(example);
    ASSERT_NE(frame, nullptr);
    Panel* page = frame->getpage();
    // logcount counts the log entries after this mark only.
    const size_t mark = logmark();
    const wxString changed = wxT("example.qpl: options changed");

    // Writing the same text back still sends a text event, which turns Apply on. Applying values
    // that did not change must log nothing and leave the document unmodified.
    page->getentrytext(Panel::ROUNDS)->SetValue(page->getentrytext(Panel::ROUNDS)->GetValue());
    EXPECT_TRUE(page->getapplybutton()->IsEnabled());
    click(page->getapplybutton());
    EXPECT_EQ(logcount(changed, mark), 0) << "unchanged values";
    EXPECT_FALSE(example->IsModified());

    // The first real change marks the document as modified and logs the change once.
    page->getentrytext(Panel::ROUNDS)->SetValue(wxT("125"));
    click(page->getapplybutton());
    EXPECT_EQ(example->m_iRounds, 125);
    EXPECT_TRUE(example->IsModified());
    EXPECT_EQ(logcount(changed, mark), 1);
    // Later changes in the same opening of the window add no further log line.
    page->getentrytext(Panel::ROUNDS)->SetValue(wxT("150"));
    click(page->getapplybutton());
    EXPECT_EQ(example->m_iRounds, 150);
    EXPECT_EQ(logcount(changed, mark), 1) << "once per opening of the window";

    page->getentrytext(Panel::ROUNDS)->SetValue(wxT("175"));
    // Cancel throws away the unapplied 175 and closes the window, while the 150 applied before
    // stays.
    click(page->getcancelbutton());
    EXPECT_TRUE(pumpuntil([example] { return example->m_pOptionsFrame == nullptr; }));
    EXPECT_EQ(example->m_iRounds, 150) << "what was applied stays, the rest is dropped";
    closeall();
}

TEST(DocumentOptions, NotationAndSortingAreShownAtOnceAndStoredOnOk) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    OptionsFrame* frame = openoptions(example);
    ASSERT_NE(frame, nullptr);
    Panel* page = frame->getpage();
    // The example is sorted, so only three sort modes are offered.
    EXPECT_EQ(page->getradiocount(), 3);
    // Choosing a notation relabels the first sort radio and refills the detail lists at once,
    // before anything is stored.
    choose(page->getnotationlist(), 1);
    EXPECT_EQ(page->getsortradio(0)->GetLabel(), wxT("Tips (1 0 2)"));
    EXPECT_EQ(page->getdetaillist(0)->GetString(5), wxT("2 1 0"));
    // Each sort mode has its own detail list, and only the list of the checked mode is shown.
    click(page->getsortradio(2));
    EXPECT_EQ(page->getvisibledetaillist(), 2);
    EXPECT_TRUE(page->getdetaillist(2)->IsShown());
    EXPECT_FALSE(page->getdetaillist(0)->IsShown());
    choose(page->getdetaillist(2), 3);
    EXPECT_EQ(page->getdetaillist(2)->GetStringSelection(), wxT("Potentially Correct Tips"));
    // OK stores the notation, the sort mode and the chosen detail index 3 under sort key 2, then
    // closes the window.
    click(page->getokbutton());
    EXPECT_TRUE(pumpuntil([example] { return example->m_pOptionsFrame == nullptr; }));
    EXPECT_EQ(example->m_iNotation, 1);
    EXPECT_EQ(example->m_iSortMode, 2);
    EXPECT_EQ(example->m_aiSortKeys[2], 3);

    // A document left unsorted shows the fourth mode checked.
    example->m_iSortMode = 3;
    frame = openoptions(example);
    ASSERT_NE(frame, nullptr);
    page = frame->getpage();
    ASSERT_EQ(page->getradiocount(), 4);
    EXPECT_TRUE(page->getsortradio(3)->GetValue());
    EXPECT_EQ(page->getvisibledetaillist(), 3);
    closeall();
}

// The test opens with a KeptOptions object that lives for its whole body, because it writes to the
// application options.
TEST(DocumentOptions, DefaultsOfNewDocumentsAreStoredAndWrittenAtExit) {
    KeptOptions kept;
    closeall();
    OptionsFrame* frame = opendefaults();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), wxT("+++ Default Options +++"));
    EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_OPTIONSFRAME_HELP)->GetItemLabelText(),
              wxT("Help (Default Options)"));
    // A second ID_DEFAULTOPTIONS must find the open frame and raise it.
    EXPECT_TRUE(processcommand(g_frame, ID_DEFAULTOPTIONS));
    EXPECT_EQ(g_frame->m_pDefaultOptionsFrame, frame) << "raised, not opened twice";
    frame->ProcessCommand(ID_OPTIONSFRAME_HELP);
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Menu Preferences"));
    Panel* page = frame->getpage();
    EXPECT_EQ(page->getradiocount(), 3) << "the defaults are never unsorted";
    const size_t mark = logmark();
    // Lines set to 50 and confirmed with OK must reach the application options, log once, and
    // appear under the exit key "Tips".
    page->getentrytext(Panel::LINES)->SetValue(wxT("50"));
    click(page->getokbutton());
    EXPECT_TRUE(pumpuntil([] { return g_frame->m_pDefaultOptionsFrame == nullptr; }));
    EXPECT_EQ(logcount(wxT("default options changed"), mark), 1);
    EXPECT_EQ(wxGetApp().options().iLines, 50);
    EXPECT_EQ(exitkey(wxT("Tips")), wxT("50"));

    // A new document takes its requested lines from the stored defaults.
    g_frame->ProcessCommand(ID_FILE_NEW);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->m_iLinesRequested, 50);

    // The defaults page accepts 1..10000 only.
    frame = opendefaults();
    ASSERT_NE(frame, nullptr);
    dialogs().clear();
    frame->getpage()->getentrytext(Panel::LINES)->SetValue(wxT("10001"));
    click(frame->getpage()->getapplybutton());
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].message,
              wxT("Entry of \"Lines\" is invalid!\nValid entries are numbers from 1 to 10000"));
    EXPECT_EQ(wxGetApp().options().iLines, 50);
    closeall();
}

TEST(DocumentOptions, DefaultButtonOnlyChangesTheControls) {
    KeptOptions kept;
    closeall();
    OptionsFrame* frame = opendefaults();
    ASSERT_NE(frame, nullptr);
    Panel* page = frame->getpage();
    // The page shows the built-in defaults: &default changes nothing, a&pply stays off.
    click(page->getdefaultbutton());
    EXPECT_FALSE(page->getapplybutton()->IsEnabled());
    choose(page->getmatcheslist(), 0);
    page->getentrytext(Panel::ROUNDS)->SetValue(wxT("999"));
    // The second click puts the matches list back to 13 and the rounds back to 100, and the change
    // of the controls turns Apply on. Nothing is stored, so iMatches is still 13 even though index
    // 0 was chosen before.
    click(page->getdefaultbutton());
    EXPECT_TRUE(page->getapplybutton()->IsEnabled());
    EXPECT_EQ(page->getmatcheslist()->GetStringSelection(), wxT("13"));
    EXPECT_EQ(page->getentrytext(Panel::ROUNDS)->GetValue(), wxT("100"));
    EXPECT_EQ(wxGetApp().options().iMatches, 13);
    closeall();
}

TEST(DocumentOptions, KeysOfTheWindow) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    OptionsFrame* frame = openoptions(example);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(activate(frame));
    Panel* page = frame->getpage();

    // Up and Down step the checked sort mode and the lists.
    keyin(page->getsortradio(0), WXK_DOWN);
    EXPECT_TRUE(page->getsortradio(1)->GetValue());
    EXPECT_EQ(page->getvisibledetaillist(), 1);
    EXPECT_TRUE(page->getapplybutton()->IsEnabled());
    const int matches = page->getmatcheslist()->GetSelection();
    keyin(page->getmatcheslist(), WXK_DOWN);
    EXPECT_EQ(page->getmatcheslist()->GetSelection(), matches + 1);

    // Tab from a radio goes to the visible detail list; from the notation list to the radio.
    keyin(page->getsortradio(1), WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), page->getdetaillist(1));
    keyin(page->getnotationlist(), WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), page->getsortradio(1));

    // F1 shows the window's help topic.
    wxGetApp().ShowHelp(wxString());
    keyin(page->getentrytext(Panel::ROUNDS), WXK_F1);
    EXPECT_EQ(wxGetApp().getrequestedhelptopic(), wxT("Options"));

    // Escape with Shift, or while a list is dropped down, leaves the window open.
    keyin(page->getentrytext(Panel::ROUNDS), WXK_ESCAPE, wxMOD_SHIFT);
    ASSERT_EQ(example->m_pOptionsFrame, frame);
    wxChoice* notation = page->getnotationlist();
    // The click goes where the list stands once the window has settled.
    ASSERT_TRUE(windowlayout::awaitsettled(frame));
    wxUIActionSimulator mouse;
    mouse.MouseMove(notation->GetScreenRect().GetLeftTop() + wxPoint(10, 10));
    mouse.MouseClick();
    EXPECT_TRUE(pumpuntil([notation] { return isdroppeddown(notation); }));
    // While the list is dropped down, Escape only closes the list.
    presskey(WXK_ESCAPE);
    EXPECT_TRUE(pumpuntil([notation] { return !isdroppeddown(notation); }));
    ASSERT_EQ(example->m_pOptionsFrame, frame) << "Escape closed only the list";
    keyin(page->getentrytext(Panel::ROUNDS), WXK_ESCAPE);
    EXPECT_TRUE(pumpuntil([example] { return example->m_pOptionsFrame == nullptr; }));
    // The second radio was checked but never applied, so the document keeps sort mode 0.
    EXPECT_EQ(example->m_iSortMode, 0) << "closing drops what was not applied";
    closeall();
}

// Alt with the underlined letter of a label goes to the control the label names, of a box's
// title to the box's first control: the toolkit knows where each mnemonic leads.
TEST(DocumentOptions, TheMnemonicOfALabelGoesToItsControl) {
    PoolsDocument* example = openexample();
    ASSERT_NE(example, nullptr);
    OptionsFrame* frame = openoptions(example);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(activate(frame));
    Panel* page = frame->getpage();
    struct Case {
        int letter;
        wxWindow* target;
    };
    // Each row pairs the Alt letter with the control expected to get the focus. G and A lead into
    // the matches list and the Rounds entry, the first controls of their boxes.
    const Case cases[] = {
        {'N', page->getmatcheslist()},
        {'L', page->getentrytext(Panel::LINES)},
        {'I', page->getlinesperticketlist()},
        {'R', page->getentrytext(Panel::ROUNDS)},
        {'U', page->getentrytext(Panel::UNSUCCESSFULTRIES)},
        {'X', page->getentrytext(Panel::EXTRATRIES)},
        {'E', page->getentrytext(Panel::UPTODIFFERENCE)},
        {'G', page->getmatcheslist()},
        {'A', page->getentrytext(Panel::ROUNDS)},
        {'O', page->getsortradio(0)},
    };
    for (const Case& c : cases) {
        // From the last sort radio, whose label has no mnemonic.
        wxWindow* start = page->getsortradio(page->getradiocount() - 1);
        start->SetFocus();
        // The focus is checked with focusinside rather than FindFocus, both here and after the key
        // press.
        pumpuntil([start] { return gtkreadback::focusinside(start); });
        presskey(c.letter, wxMOD_ALT);
        EXPECT_TRUE(pumpuntil([&c] { return gtkreadback::focusinside(c.target); }, 1000))
            << static_cast<char>(c.letter);
    }
    frame->Close(true);
    closeall();
}
