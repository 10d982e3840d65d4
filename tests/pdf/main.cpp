// The PDF export's tests that need no display: wx is initialised without an application object
// or GTK, the export shows its messages to a recorder, and the files it writes are checked with
// the PDF tools.
#include "failingasserts.h"
#include "pdfwindows.h"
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
    registerpdfwindows();
    const int rc = RUN_ALL_TESTS();
    installenginehost(nullptr);
    return rc;
}
