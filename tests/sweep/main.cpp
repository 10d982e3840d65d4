// The sweep's program: the real application with every subsystem's windows, started once under
// the test display beside the folder --programdir names, in the language --config names.
//   --programdir=<folder>  the folder beside the program (the build tree when not given)
//   --config=<key=value>   a line of the configuration file at start-up (repeatable)
// Every other argument goes to the program.
#include "analysiswindows.h"
#include "conditionswindows.h"
#include "editorwindows.h"
#include "exportwindows.h"
#include "guitestmain.h"
#include "pdfwindows.h"
#include "programoptions.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    // The system's language must not choose: the configured one does.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    setenv("LANG", "C.UTF-8", 1);
    return runguitests(
        argc, argv,
        [] {
            registeranalysiswindows();
            registereditorwindows();
            registerconditionswindows();
            registerexportwindows();
            registerpdfwindows();
        },
        [](std::vector<char*>& args, PoolsApp& app) {
            ProgramOptions options = takeprogramoptions(args);
            if (options.programdir.empty())
                options.programdir = QPL_BUILD_DIR;
            applyprogramoptions(options, app);
            // The desktop's file printer writes into the current folder: the sweep's prints
            // land in its home, not in the build tree.
            const char* home = getenv("HOME");
            return home && chdir(home) == 0;
        });
}
