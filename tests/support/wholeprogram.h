#pragma once
// The start-up shared by the test programs that run the whole program (the sweep, random input):
// every subsystem's windows, the configured language and the program's folder. A program that
// includes this defines QPL_BUILD_DIR, the build tree.

#include "analysiswindows.h"
#include "conditionswindows.h"
#include "editorwindows.h"
#include "exportwindows.h"
#include "guitestmain.h"
#include "pdfwindows.h"
#include "programoptions.h"

#include <wx/utils.h>

#include <cstdlib>
#include <vector>

// The system's language must not choose: the configured one does.
inline void ignoresystemlanguage() {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    setenv("LANG", "C.UTF-8", 1);
}

// Every subsystem's windows, as the program registers them.
inline void registerallwindows() {
    registeranalysiswindows();
    registereditorwindows();
    registerconditionswindows();
    registerexportwindows();
    registerpdfwindows();
}

// Takes --programdir and --config out of args and applies them; without --programdir the
// program's folder is the build tree, with the catalogs, books and fonts beside it.
inline void applywholeprogramoptions(std::vector<char*>& args, PoolsApp& app) {
    ProgramOptions options = takeprogramoptions(args);
    if (options.programdir.empty())
        options.programdir = QPL_BUILD_DIR;
    applyprogramoptions(options, app);
}
