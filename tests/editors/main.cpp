// GUI tests of the editors, in the real program, beside the analysis windows.
#include "analysiswindows.h"
#include "conditionswindows.h"
#include "editorwindows.h"
#include "guitestmain.h"

int main(int argc, char** argv) {
    return runguitests(argc, argv, [] {
        registereditorwindows();
        registerconditionswindows();
        registeranalysiswindows();
    });
}
