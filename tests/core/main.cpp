// The engine's tests: no display, no application object; wxBase is initialised for strings,
// streams and conversions, and a recording host catches whatever the engine would show.
#include "failingasserts.h"
#include "recordinghost.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    installfailingasserts();
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    RecordingHost host;
    installenginehost(&host);
    const int rc = RUN_ALL_TESTS();
    installenginehost(nullptr);
    return rc;
}
