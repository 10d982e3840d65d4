#include "analysiswindows.h"
#include "asserthandler.h"
#include "conditionswindows.h"
#include "editorwindows.h"
#include "exportwindows.h"
#include "pdfwindows.h"
#include "poolsapp.h"
#include "ticketwindows.h"

#include <wx/init.h>

namespace {

// What the library's application macros generate, less the accessor poolsapp.cpp already
// defines: the library creates the application object through this factory once it has checked
// that the program and the library were built with the same options.
wxAppConsole* createapplication() {
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "your program");
    return new PoolsApp;
}

const wxAppInitializer theappinitializer(createapplication);

} // namespace

// Without a display the library's start-up reports it and the program ends with a non-zero code
// before the application object is made.
int main(int argc, char** argv) {
    installassertionlogging();
    registerticketwindows();
    registeranalysiswindows();
    registereditorwindows();
    registerconditionswindows();
    registerexportwindows();
    registerpdfwindows();
    return wxEntry(argc, argv);
}
