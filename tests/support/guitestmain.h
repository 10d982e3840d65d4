#pragma once
// The main of a GUI test program: the real application object is started once under the test
// display, the tests drive its windows, and the program is then closed the way a user closes it.
// Its configuration lives in a temporary home, and every modal dialog is answered by the tests.
// Each program names the windows its libraries put into the registry.
//
// All tests share that one application and run in any order (the test command shuffles them),
// so after every test the windows it left open are closed and the application's settings and
// text scale return to what they were at start-up: each test starts from the same state.
#include "failingasserts.h"
#include "framemanager.h"
#include "gtkmessages.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "temphome.h"
#include "ticketwindows.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Closes the main frame as a user closes it, which ends the program cleanly; true once it and
// every other window are gone.
inline bool closemainframe() {
    dialogs().clear();
    g_frame->Close(true);
    return pumpuntil([] { return g_frame == nullptr; }) && wxGetApp().GetTopWindow() == nullptr;
}

// After the last test the main frame is closed, so that closing it is tested as well.
class ClosingEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        ASSERT_NE(g_frame, nullptr);
        EXPECT_TRUE(closemainframe()) << "the main frame would not close";
    }
};

// Puts the application back into its start-up state after each test. It runs before the result
// of the test is printed, so what goes wrong while its windows close still fails that test.
class StartStateListener : public ::testing::EmptyTestEventListener {
public:
    StartStateListener()
        : m_options(wxGetApp().options()), m_pdfformat(wxGetApp().pdfformat()),
          m_textscale(wxGetApp().gettextscale()),
          m_ticketformatfile(wxGetApp().getticketformatfile()),
          m_textfileformat(wxGetApp().gettextfileformatkey()),
          m_textfileimport(wxGetApp().gettextfileimport()), m_framerect(g_frame->GetRect()) {
        for (wxWindow* window : wxTopLevelWindows)
            m_startwindows.push_back(window);
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        dialogs().clear();
        if (!g_frame)
            return;
        for (wxWindow* window : leftopen())
            window->Close(true);
        // A window that vetoes even a forced close is destroyed all the same.
        if (!pumpuntil([this] { return leftopen().empty(); }, 2000))
            for (wxWindow* window : leftopen())
                window->Destroy();
        EXPECT_TRUE(pumpuntil([this] { return leftopen().empty(); }))
            << "a window the test opened would not close";
        dialogs().clear();
        // The main frame is the active one again. A frame that a test registered without ever
        // showing it is never deactivated, so the Window menus would still mark it after it went.
        if (FrameManager* manager = wxGetApp().getframemanager())
            manager->markactiveframe(g_frame);
        // The main frame where and as large as it started, as wx has it and as the window system
        // shows it: wx takes a place it is asked for as its own at once, and the window manager
        // may take a moment.
        // A frame maximized and then minimized comes back maximized, as the user left it: it is
        // brought back first and then made its old size, each once the window manager has done
        // the step before (a maximized frame keeps the size the window manager gives it).
        if (g_frame->IsIconized()) {
            g_frame->Iconize(false);
            EXPECT_TRUE(pumpuntil([] { return !g_frame->IsIconized(); }))
                << "the main frame stayed minimized";
        }
        if (g_frame->IsMaximized()) {
            g_frame->Maximize(false);
            EXPECT_TRUE(pumpuntil([] { return !g_frame->IsMaximized(); }))
                << "the main frame stayed maximized";
        }
        // What the test asked of the frame last is done and answered by the window manager
        // first. A document the test opened just before it ended fits the frame at its first
        // drawing, which may come only now: put back before it, the frame grew after. And GTK
        // takes the late answer to an earlier size for the answer to the next one and keeps that
        // earlier size, here at the old place, partly off the work area. Only the wait counts: the
        // frame is judged once it is put back.
        if (const wxWeakRef<FrameCanvas> canvas = g_frame->getcanvas();
            canvas && canvas->IsShownOnScreen())
            awaitpaint(canvas);
        windowlayout::awaitsettled(g_frame);
        if (g_frame && g_frame->GetRect() != m_framerect)
            g_frame->SetSize(m_framerect);
        EXPECT_EQ(putbackfault(), "");
        PoolsApp& app = wxGetApp();
        app.options() = m_options;
        app.pdfformat() = m_pdfformat;
        app.settextscale(m_textscale);
        app.setprintingtickets(false);
        app.setticketformatfile(m_ticketformatfile);
        app.settextfileformat(m_textfileformat);
        app.settextfileimport(m_textfileimport);
    }

private:
    // The main frame where and as large as it started, once settled: as the display shows it and
    // as wx has it (settled, the two agree). Empty when it is; else what differs.
    std::string putbackfault() const {
        const ::testing::AssertionResult back = windowlayout::awaitsettled(g_frame);
        if (!g_frame)
            return "the main frame went while it was put back";
        const wxRect shown = gtkreadback::framerect(g_frame);
        const wxRect had = g_frame->GetRect();
        if (back && shown == m_framerect && had == m_framerect)
            return std::string();
        return "the main frame not put back as it started " + windowlayout::recttext(m_framerect) +
               ": the display shows it at " + windowlayout::recttext(shown) + ", wx has it at " +
               windowlayout::recttext(had) + (back ? "" : "; ") + back.message();
    }

    // The top-level windows that were not there at start-up and are not yet on their way out (a
    // closed one waits for the next idle time to be deleted).
    std::vector<wxWindow*> leftopen() const {
        std::vector<wxWindow*> open;
        for (wxWindow* window : wxTopLevelWindows)
            if (window != g_frame && !window->IsBeingDeleted() && !wxPendingDelete.Member(window) &&
                std::find(m_startwindows.begin(), m_startwindows.end(), window) ==
                    m_startwindows.end())
                open.push_back(window);
        return open;
    }

    AppOptions m_options;
    PDFFORMAT m_pdfformat;
    int m_textscale;
    wxString m_ticketformatfile;
    wxString m_textfileformat;
    wxString m_textfileimport;
    wxRect m_framerect;
    std::vector<wxWindow*> m_startwindows;
};

// prepare, when given, runs once the temporary home exists and before the application starts:
// it may take its own arguments out of args (the rest go to the program) and set up the
// application object; false ends the run.
using PrepareGuiTests = std::function<bool(std::vector<char*>& args, PoolsApp& app)>;

inline int runguitests(int argc, char** argv, void (*registerwindows)(),
                       const PrepareGuiTests& prepare = {}) {
    ::testing::InitGoogleTest(&argc, argv);
    installfailingasserts();
    ::testing::AddGlobalTestEnvironment(new ClosingEnvironment);
    TemporaryHome home;
    if (!home.ok())
        return 2;
    registerticketwindows();
    registerwindows();
    auto* app = new PoolsApp;
    std::vector<char*> args(argv + 1, argv + argc);
    // Entered only now: what prepare read from the arguments may name folders relative to where
    // the tests were started.
    if ((prepare && !prepare(args, *app)) || !home.enter()) {
        delete app;
        return 2;
    }
    wxApp::SetInstance(app);
    std::vector<char*> wxargv = {argv[0]};
    if (prepare)
        wxargv.insert(wxargv.end(), args.begin(), args.end());
    wxargv.push_back(nullptr);
    int wxargc = static_cast<int>(wxargv.size()) - 1;
    if (!wxEntryStart(wxargc, wxargv.data()) || !gtkmessages::install())
        return 2;
    dialogs().Register();
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    // The start-up state is taken once the main frame has settled: taken before, it holds the
    // place wx guessed without the frame's decorations, and every test after the first would put
    // the frame back there, a title bar's height off. A frame that never settles would make
    // every test start from a place of wx's guessing: the run ends, saying why.
    if (const ::testing::AssertionResult up = windowlayout::awaitsettled(g_frame); !up) {
        std::fprintf(stderr, "The main frame never settled at start-up: %s\n", up.message());
        if (g_frame)
            closemainframe();
        wxTheApp->OnExit();
        dialogs().Unregister();
        wxEntryCleanup();
        return 3;
    }
    // Appended after the printer of results, so it hears of a test's end before the printer.
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartStateListener);
    int rc = RUN_ALL_TESTS();
    // Without a test to run (a listing, a filter that matches none) the environment did not
    // tear down, and the frame is still open.
    if (g_frame && !closemainframe())
        rc = 1;
    wxTheApp->OnExit();
    dialogs().clear();
    dialogs().Unregister();
    wxEntryCleanup();
    // Start-up and closing ran outside the tests: a GTK message there fails the run as well.
    return gtkmessages::outsidetests().empty() ? rc : 1;
}
