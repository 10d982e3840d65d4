// The main of the test programs that need no display and no engine host (the platform's, the
// window-free libraries', the analysis windows' parts that draw nothing): wxBase is initialised
// for strings, files and logging, without an application object or GTK.
#include "failingasserts.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    installfailingasserts();
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    return RUN_ALL_TESTS();
}
