// GUI tests of languages, help and keys: the program is started once per run under the test
// display, beside the folder the run names, with the configuration the run names, and closed the
// way a user closes it. Each ctest entry is one such start with the tests that belong to it.
//   --programdir=<folder>  the folder beside the program ("scratch": a new empty one)
//   --config=<key=value>   a line of the configuration file at start-up (repeatable)
// Every other argument goes to the program.
#include "guitestmain.h"
#include "programoptions.h"

#include <wx/filename.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The new empty program folder of a "scratch" run, removed when the run ends.
struct ScratchProgramDir {
    std::string path;
    ~ScratchProgramDir() {
        if (!path.empty())
            wxFileName::Rmdir(wxString::FromUTF8(path), wxPATH_RMDIR_RECURSIVE);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The system's language must not choose: without a configured one the program is English.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    setenv("LANG", "C.UTF-8", 1);

    ScratchProgramDir scratch;
    return runguitests(
        argc, argv, [] {},
        [&scratch](std::vector<char*>& args, PoolsApp& app) {
            ProgramOptions options = takeprogramoptions(args);
            if (options.programdir == "scratch") {
                char path[] = "/tmp/qpl-program-XXXXXX";
                if (!mkdtemp(path))
                    return false;
                options.programdir = scratch.path = path;
            }
            applyprogramoptions(options, app);
            return true;
        });
}
