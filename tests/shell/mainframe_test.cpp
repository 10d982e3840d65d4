/*
 * Checks the running application's main frame: the menu titles and their order, item labels,
 * accelerators and help texts, the tool bar layout, which commands are enabled with no document
 * open, how closing is refused during a calculation or progress, and the menus and tools that
 * creategadgets builds for frames of multi-window mode. Every test works on the one shared g_frame
 * and application object. So the tests that change shared state (the format file, the calculating
 * document, the progress dialog count, the window mode, the shown log) put it back before they
 * end. The helpers reach items through g_frame's menu bar and read the session log's text control.
 */
#include "commandids.h"
#include "docmanager.h"
#include "framemanager.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "progressdialog.h"
#include "sessionlog.h"
#include "shellhelpers.h"

#include "bell.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <vector>

#include <dlfcn.h>

namespace {

// Searches every menu of the bar, so an id found nowhere gives null; the tests that go on to use
// the item assert on that first or rely on the id being present.
wxMenuItem* item(int id) {
    return g_frame->GetMenuBar()->FindItem(id);
}

bool enabled(int id) {
    // Runs the update UI handlers first, so the enabled state reflects the current document and
    // options rather than whatever was last drawn.
    g_frame->GetMenuBar()->UpdateMenus();
    return item(id)->IsEnabled();
}

// Whole text of the session log window, so a test can check the line that a command appended at
// its end.
wxString logtext() {
    return wxGetApp().getlogwindow()->GetFrame()->gettextctrl()->GetValue();
}

} // namespace

// Titles keep their mnemonic marks, so a changed underlined letter fails here as well as a changed
// order.
TEST(MainFrame, HasTheMenusInTheirOrder) {
    wxMenuBar* bar = g_frame->GetMenuBar();
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabel(i));
    const std::vector<wxString> expected = {wxT("&File"),   wxT("&Edit"),   wxT("E&xtras"),
                                            wxT("&View"),   wxT("&Ticket"), wxT("&Preferences"),
                                            wxT("&Window"), wxT("&Help")};
    EXPECT_EQ(titles, expected);
}

// One row per item: the label without its accelerator, the accelerator wx attached, and the help
// text that repeats the accelerators the item answers to.
TEST(MainFrame, ItemsCarryTheirAcceleratorAndShownAcceleratorInTheHelp) {
    struct Case {
        int id;
        const wchar_t* label;
        const wchar_t* accel; // empty: none
        const wchar_t* help;
    };
    // Help texts may name more keys than the single accelerator, for example Ctrl+O and Ctrl+F12
    // for Open, because only the first is attached to the item.
    const Case cases[] = {
        {ID_FILE_NEW, L"&New", L"Ctrl+N", L"creates a new, empty document (Ctrl+N)"},
        {ID_FILE_OPEN, L"&Open...", L"Ctrl+O", L"opens an existing document (Ctrl+O, Ctrl+F12)"},
        {ID_FILE_CLOSE, L"&Close File", L"Ctrl+F4",
         L"prompts you to save changes and closes the active document (Ctrl+F4)"},
        {ID_FILE_SAVEAS, L"Save &As...", L"Ctrl+U",
         L"saves the active document to a specified file name (Ctrl+U, F12)"},
        {ID_IMPORTTEXTFILE, L"&Import Text File...", L"",
         L"creates a new document and imports data of a text file"},
        {ID_PROFESSIONALFILTER, L"&Professional Filter...", L"Alt+Ctrl+K",
         L"specifies special combinations of tips to be excluded from lines (Ctrl+Alt+K)"},
        {ID_TIPSNORMAL, L"Display 1X2 - normal", L"Alt+Ctrl+1",
         L"show tips as 1, X and 2 (Ctrl+Alt+1)"},
        {ID_NEXTTICKET, L"Next Ticket", L"PgDn",
         L"displays the next ticket (Page Down, Ctrl+\"+\", \"+\")"},
        {ID_PRINTTICKETS, L"&Print Tickets...", L"Ctrl+G",
         L"prints the tickets using the current format - Take care and read help first! "
         L"(Ctrl+G)"},
        {ID_LOG, L"&Log", L"Ctrl+L", L"display the steps of the session so far (Ctrl+L)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        wxMenuItem* menuitem = item(c.id);
        ASSERT_NE(menuitem, nullptr);
        // wx keeps the accelerator after a tab in the item label, so the text before the first tab
        // is the label proper.
        EXPECT_EQ(menuitem->GetItemLabel().BeforeFirst(wxT('\t')), c.label);
        wxAcceleratorEntry* accel = menuitem->GetAccel();
        wxString expected;
        // The expected accelerator is parsed and printed back by wx, so the table's spelling, such
        // as Alt+Ctrl+K, is compared in wx's own form rather than letter by letter.
        if (*c.accel) {
            wxAcceleratorEntry entry;
            ASSERT_TRUE(entry.FromString(c.accel));
            expected = entry.ToRawString();
        }
        EXPECT_EQ(accel ? accel->ToRawString() : wxString(), expected);
        // GetAccel hands back a newly allocated entry that the caller owns, so it is freed once
        // compared.
        delete accel;
        EXPECT_EQ(menuitem->GetHelp(), c.help);
    }
    // Display 1X2 belongs to a radio group of display modes, not a plain item.
    EXPECT_TRUE(item(ID_TIPSNORMAL)->IsRadio());
}

TEST(MainFrame, ToolBarFollowsTheMenusWithItsSeparators) {
    wxToolBar* tools = g_frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->GetId(), ID_TOOLBAR);
    std::vector<int> ids;
    for (size_t i = 0; i < tools->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        // A separator has no meaningful id, so it is recorded as -1 to keep its position in the
        // compared list.
        ids.push_back(tool->IsSeparator() ? -1 : tool->GetId());
    }
    const std::vector<int> expected = {ID_FILE_NEW,
                                       ID_FILE_OPEN,
                                       ID_FILE_SAVE,
                                       -1,
                                       ID_FILE_PRINT,
                                       ID_FILE_PREVIEW,
                                       -1,
                                       ID_FILE_EXIT,
                                       -1,
                                       ID_OPTIONS,
                                       ID_INPUT,
                                       -1,
                                       ID_CALCULATE,
                                       ID_STATISTICS,
                                       -1,
                                       ID_NEXTTICKET,
                                       ID_PREVIOUSTICKET,
                                       ID_LASTTICKET,
                                       ID_FIRSTTICKET,
                                       -1,
                                       ID_NEXTLINE,
                                       ID_PREVIOUSLINE,
                                       -1,
                                       ID_PRINTTICKETS};
    EXPECT_EQ(ids, expected);
    const wxToolBarToolBase* save = tools->FindById(ID_FILE_SAVE);
    EXPECT_EQ(save->GetShortHelp(), wxT("Save"));
    EXPECT_EQ(save->GetLongHelp(),
              wxT(" saves the active document using the same filename (Ctrl+S, Shift+F12)"));
    ASSERT_NE(g_frame->GetStatusBar(), nullptr);
    // The main frame's status bar shows one field only.
    EXPECT_EQ(g_frame->GetStatusBar()->GetFieldsCount(), 1);
}

TEST(MainFrame, CommandsOfLaterWindowsStayDisabled) {
    // The split below holds only with no document open; document commands would be enabled
    // otherwise.
    ASSERT_EQ(wxGetApp().getdocmanager()->GetCurrentDocument(), nullptr);
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_EXAMPLE, ID_IMPORTTEXTFILE, ID_LOG,
                   ID_SELECTFORMAT, ID_FILE_EXIT, ID_HELP_ABOUT, ID_LANGUAGE, ID_HELP_CONTENTS})
        EXPECT_TRUE(enabled(id)) << id;
    for (int id : {ID_FILE_SAVE, ID_FILE_PRINT, ID_FILE_PREVIEW, ID_SAVEASTEXTFILE, ID_CREATEPDF,
                   ID_INPUT, ID_CALCULATE, ID_TIPSNORMAL, ID_NEXTTICKET, ID_PRINTTICKETS})
        EXPECT_FALSE(enabled(id)) << id;
}

TEST(MainFrame, ProcessCommandRunsOnlyEnabledItems) {
    // Zero is no command, a null frame has no menus, 9999 matches no item, and ID_INPUT is refused
    // while disabled, so each returns false before anything runs.
    EXPECT_FALSE(processcommand(g_frame, 0));
    EXPECT_FALSE(processcommand(nullptr, ID_LOG));
    EXPECT_FALSE(processcommand(g_frame, 9999)) << "no such item";
    EXPECT_FALSE(processcommand(g_frame, ID_INPUT)) << "disabled by its update handler";

    // The log window starts hidden; ID_LOG shows it, and the test closes it again so later tests
    // find it hidden.
    SessionLogFrame* log = wxGetApp().getlogwindow()->GetFrame();
    ASSERT_FALSE(log->IsShown());
    EXPECT_TRUE(processcommand(g_frame, ID_LOG));
    EXPECT_TRUE(log->IsShown());
    log->Close();
    EXPECT_FALSE(log->IsShown());
}

TEST(MainFrame, SelectFormatNamesTheFileInPrintTickets) {
    dialogs().clear();
    ScratchFolder folder;
    const wxString path = folder.file(wxT("pools.qpx"));
    // The chooser only has to return an existing path; three bytes are enough for the file to
    // exist.
    wxFile(path, wxFile::write).Write(wxT("Qpx"));
    const wxString cwd = wxGetCwd();
    dialogs().choosefile(path);
    g_frame->ProcessCommand(ID_SELECTFORMAT);
    wxSetWorkingDirectory(cwd); // the dialog changes into the chosen folder
    EXPECT_EQ(wxGetApp().getticketformatfile(), path);
    EXPECT_EQ(item(ID_PRINTTICKETS)->GetItemLabel().BeforeFirst(wxT('\t')),
              wxT("&Print Tickets (pools.qpx)..."));
    // Selecting a format is recorded as the log's last line, ending in the full path.
    EXPECT_TRUE(logtext().EndsWith(wxT(": Format file ") + path + wxT(" selected\n")));

    // Clearing the format file and refreshing the label restores the plain label for later tests.
    wxGetApp().setticketformatfile(wxString());
    g_frame->updateprintticketslabel(nullptr);
    EXPECT_EQ(item(ID_PRINTTICKETS)->GetItemLabel().BeforeFirst(wxT('\t')),
              wxT("&Print Tickets..."));
}

TEST(MainFrame, RefusesToCloseWhileACalculationOrProgressRuns) {
    dialogs().clear();
    PoolsDocument calculating;
    // Points at a local document only while Close runs; it is cleared right after, before the
    // document goes out of scope.
    g_frame->m_pCalculatingDocument = &calculating;
    EXPECT_FALSE(g_frame->Close());
    g_frame->m_pCalculatingDocument = nullptr;
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].message,
              wxT("Please stop the calculation\nbefore you quit the application!"));

    // The close button of the window manager on the frame the calculation disabled.
    using CloseWindow = void (*)(void*);
    // gtk_window_close is looked up at run time rather than linked, and it sends the close request
    // that the window manager's close button sends; a null result means the symbol is not loaded.
    const auto closewindow = reinterpret_cast<CloseWindow>(dlsym(RTLD_DEFAULT, "gtk_window_close"));
    ASSERT_NE(closewindow, nullptr);
    dialogs().clear();
    g_frame->m_pCalculatingDocument = &calculating;
    // A running calculation leaves the frame disabled; the close request must still reach the
    // refusal message.
    g_frame->Disable();
    closewindow(g_frame->GetHandle());
    // The request is handled through the event loop, so the test pumps events until the refusal
    // dialog is recorded.
    EXPECT_TRUE(pumpuntil([] { return !dialogs().shown.empty(); }));
    // Re-enabled and cleared before the asserts, so a failure cannot leave the shared frame
    // disabled or pointing at the local document.
    g_frame->Enable();
    g_frame->m_pCalculatingDocument = nullptr;
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].message,
              wxT("Please stop the calculation\nbefore you quit the application!"));
    dialogs().clear();

    // While a progress dialog is counted as open, Close is refused with one bell rather than a
    // message; the count is restored before the result is checked.
    const int bells = bellcount();
    ++MyProgressDialog::iCtOpenProgressDlgs;
    EXPECT_FALSE(g_frame->Close());
    --MyProgressDialog::iCtOpenProgressDlgs;
    EXPECT_EQ(bellcount(), bells + 1);
    // The refused close leaves nothing to come: once the queues are empty, nothing did.
    settle();
    EXPECT_NE(g_frame, nullptr);
    EXPECT_TRUE(g_frame->IsShown());
}

// The window mode is fixed at start-up; the test switches the active copy for one build.
TEST(MainFrame, InMultiWindowModeTheMainFrameCarriesNoDocumentMenus) {
    // The flag is set only for the building of the frame and reset before any assert, so a failure
    // cannot leave later tests in multi-window mode.
    AppOptions& options = wxGetApp().options();
    options.bMultiWindowActive = true;
    auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("main frame of multi-window mode"));
    creategadgets(0, frame);
    options.bMultiWindowActive = false;
    wxMenuBar* bar = frame->GetMenuBar();
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabel(i));
    const std::vector<wxString> expected = {wxT("&File"), wxT("&Ticket"), wxT("&Preferences"),
                                            wxT("&Window"), wxT("&Help")};
    EXPECT_EQ(titles, expected);
    for (int id : {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVEAS, ID_SAVEASTEXTFILE, ID_CREATEPDF,
                   ID_FILE_PRINT, ID_FILE_PREVIEW, ID_PRINTTICKETS})
        EXPECT_EQ(bar->FindItem(id), nullptr) << id;
    // Index 1 is the Ticket menu in the titles expected above; in this mode it holds only the two
    // format items.
    wxMenu* ticket = bar->GetMenu(1);
    ASSERT_EQ(ticket->GetMenuItemCount(), 2u);
    EXPECT_EQ(ticket->FindItemByPosition(0)->GetId(), ID_SELECTFORMAT);
    EXPECT_EQ(ticket->FindItemByPosition(1)->GetId(), ID_FORMATEDITOR);
    // The frame is taken out of the frame manager before it is destroyed, so no later test reaches
    // it through the manager.
    wxGetApp().getframemanager()->removeframe(frame);
    frame->Destroy();
}

// The document and text frames of multi-window mode are built from the same rows as the main
// frame: each gets the menus, File items and tools of its kind.
TEST(MainFrame, ChildFramesCarryTheMenusAndToolsOfTheirKind) {
    // Kind 1 is the document frame and kind 2 the text frame; each row lists its menu titles, File
    // menu items and tools.
    struct Case {
        int kind;
        std::vector<wxString> titles;
        std::vector<int> file; // -1: a separator
        std::vector<int> tools;
    };
    const Case cases[] = {
        {1,
         {wxT("&File"), wxT("&Edit"), wxT("E&xtras"), wxT("&View"), wxT("&Ticket"), wxT("&Window"),
          wxT("&Help")},
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVEAS, -1,
          ID_IMPORTTEXTFILE, ID_SAVEASTEXTFILE, ID_CREATEPDF, -1, ID_FILE_PRINT, ID_FILE_PREVIEW},
         {ID_FILE_NEW,
          ID_FILE_OPEN,
          ID_FILE_SAVE,
          -1,
          ID_FILE_PRINT,
          ID_FILE_PREVIEW,
          -1,
          ID_OPTIONS,
          ID_INPUT,
          -1,
          ID_CALCULATE,
          ID_STATISTICS,
          -1,
          ID_NEXTTICKET,
          ID_PREVIOUSTICKET,
          ID_LASTTICKET,
          ID_FIRSTTICKET,
          -1,
          ID_NEXTLINE,
          ID_PREVIOUSLINE,
          -1,
          ID_PRINTTICKETS}},
        {2,
         {wxT("&File"), wxT("&Window"), wxT("&Help")},
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVEAS, -1,
          ID_IMPORTTEXTFILE},
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, -1}},
    };
    AppOptions& options = wxGetApp().options();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // As in the previous test, the mode is switched on only while the frame is built.
        options.bMultiWindowActive = true;
        auto* frame = new wxFrame(g_frame, wxID_ANY, wxT("child frame"));
        creategadgets(c.kind, frame);
        options.bMultiWindowActive = false;
        wxMenuBar* bar = frame->GetMenuBar();
        std::vector<wxString> titles;
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            titles.push_back(bar->GetMenuLabel(i));
        EXPECT_EQ(titles, c.titles);
        std::vector<int> file;
        for (const wxMenuItem* entry : bar->GetMenu(0)->GetMenuItems())
            file.push_back(entry->IsSeparator() ? -1 : entry->GetId());
        EXPECT_EQ(file, c.file);
        std::vector<int> tools;
        for (size_t i = 0; i < frame->GetToolBar()->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = frame->GetToolBar()->GetToolByPos(static_cast<int>(i));
            tools.push_back(tool->IsSeparator() ? -1 : tool->GetId());
        }
        EXPECT_EQ(tools, c.tools);
        // In these frames Close File also closes the frame, so its help names Alt+F4 after
        // Ctrl+F4.
        EXPECT_TRUE(bar->FindItem(ID_FILE_CLOSE)->GetHelp().EndsWith(wxT(" (Ctrl+F4, Alt+F4)")));
        if (c.kind == 1) {
            // Index 4 is Ticket among kind 1's titles; the format items stay with the main frame,
            // which leaves Print Tickets alone.
            wxMenu* ticket = bar->GetMenu(4);
            ASSERT_EQ(ticket->GetMenuItemCount(), 1u) << "no separator in multi-window mode";
            EXPECT_EQ(ticket->FindItemByPosition(0)->GetId(), ID_PRINTTICKETS);
        }
        wxGetApp().getframemanager()->removeframe(frame);
        frame->Destroy();
    }
}
