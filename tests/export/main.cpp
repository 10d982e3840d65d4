// GUI tests of the text exports and imports, in the real program.
#include "exportwindows.h"
#include "guitestmain.h"

int main(int argc, char** argv) {
    return runguitests(argc, argv, registerexportwindows);
}
