// The main of the window-free libraries' test programs: wxBase is initialised for strings, files
// and logging, without an application object, GTK or a display.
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
