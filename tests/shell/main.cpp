// GUI tests: the real application object is started once under the test display, the tests
// drive its windows, and the program is then closed the way a user closes it. Its configuration
// lives in a temporary home.
#include "poolsapp.h"
#include "temphome.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TemporaryHome home;
    if (!home.ok())
        return 2;
    wxApp::SetInstance(new PoolsApp);
    int wxargc = 1;
    char* wxargv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxargc, wxargv))
        return 2;
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
