// The shell's tests that need no display: wx is initialised without an application object or
// GTK, and the configuration lives in a temporary home.
#include "failingasserts.h"
#include "recordinghost.h"
#include "temphome.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    installfailingasserts();
    TemporaryHome home;
    if (!home.enter())
        return 2;
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    RecordingHost host;
    installenginehost(&host);
    const int rc = RUN_ALL_TESTS();
    installenginehost(nullptr);
    return rc;
}
