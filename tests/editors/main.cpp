// GUI tests of the editors, in the real program.
#include "conditionswindows.h"
#include "editorwindows.h"
#include "guitestmain.h"

int main(int argc, char** argv) {
    return runguitests(argc, argv, [] {
        registereditorwindows();
        registerconditionswindows();
    });
}
