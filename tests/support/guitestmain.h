#pragma once
// The main of a GUI test program: the real application object is started once under the test
// display, the tests drive its windows, and the program is then closed the way a user closes it.
// Its configuration lives in a temporary home, and every modal dialog is answered by the tests.
// Each program names the windows its libraries put into the registry.
#include "failingasserts.h"
#include "gtkmessages.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "temphome.h"
#include "ticketwindows.h"

#include <gtest/gtest.h>
#include <wx/init.h>

// After the last test: closing the main frame ends the program cleanly.
class ClosingEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        ASSERT_NE(g_frame, nullptr);
        g_frame->Close(true);
        EXPECT_TRUE(pumpuntil([] { return g_frame == nullptr; }));
        EXPECT_EQ(wxGetApp().GetTopWindow(), nullptr);
    }
};

inline int runguitests(int argc, char** argv, void (*registerwindows)()) {
    ::testing::InitGoogleTest(&argc, argv);
    installfailingasserts();
    ::testing::AddGlobalTestEnvironment(new ClosingEnvironment);
    TemporaryHome home;
    if (!home.ok())
        return 2;
    registerticketwindows();
    registerwindows();
    wxApp::SetInstance(new PoolsApp);
    int wxargc = 1;
    char* wxargv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxargc, wxargv) || !gtkmessages::install())
        return 2;
    dialogs().Register();
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    dialogs().Unregister();
    wxEntryCleanup();
    // Start-up and closing ran outside the tests: a GTK message there fails the run as well.
    return gtkmessages::outsidetests().empty() ? rc : 1;
}
