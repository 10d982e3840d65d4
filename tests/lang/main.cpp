// GUI tests of languages, help and keys: the program is started once per run under the test
// display, beside the folder the run names, with the configuration the run names, and closed the
// way a user closes it. Each ctest entry is one such start with the tests that belong to it.
//   --programdir=<folder>  the folder beside the program ("scratch": a new empty one)
//   --config=<key=value>   a line of the configuration file at start-up (repeatable)
// Every other argument goes to the program.
#include "failingasserts.h"
#include "gtkmessages.h"
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "temphome.h"
#include "ticketwindows.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ClosingEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        ASSERT_NE(g_frame, nullptr);
        g_frame->Close(true);
        EXPECT_TRUE(pumpuntil([] { return g_frame == nullptr; }));
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    installfailingasserts();
    ::testing::AddGlobalTestEnvironment(new ClosingEnvironment);
    TemporaryHome home;
    if (!home.ok())
        return 2;
    // The system's language must not choose: without a configured one the program is English.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    setenv("LANG", "C.UTF-8", 1);

    std::string programdir, config;
    std::vector<char*> wxargv = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--programdir=", 0) == 0)
            programdir = argument.substr(13);
        else if (argument.rfind("--config=", 0) == 0)
            config += argument.substr(9) + "\n";
        else
            wxargv.push_back(argv[i]);
    }
    wxargv.push_back(nullptr);
    std::string scratch;
    if (programdir == "scratch") {
        char path[] = "/tmp/qpl-program-XXXXXX";
        if (!mkdtemp(path))
            return 2;
        programdir = scratch = path;
    }
    const std::string configfolder = getenv("XDG_CONFIG_HOME");
    wxFileName::Mkdir(configfolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(configfolder + "/Quintiplex.conf", "w").Write(wxString::FromUTF8(config));

    registerticketwindows();
    auto* app = new PoolsApp;
    app->setprogramdir(wxString::FromUTF8(programdir));
    wxApp::SetInstance(app);
    int wxargc = static_cast<int>(wxargv.size()) - 1;
    if (!wxEntryStart(wxargc, wxargv.data()) || !gtkmessages::install())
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
    if (!scratch.empty())
        wxFileName::Rmdir(wxString::FromUTF8(scratch), wxPATH_RMDIR_RECURSIVE);
    return gtkmessages::outsidetests().empty() ? rc : 1;
}
