// GUI tests of the PDF settings and the PDF command, in the real program.
#include "guitestmain.h"
#include "pdfwindows.h"

int main(int argc, char** argv) {
    return runguitests(argc, argv, registerpdfwindows);
}
