// GUI tests of the calculation window and the analysis windows, in the real program.
#include "analysiswindows.h"
#include "guitestmain.h"

int main(int argc, char** argv) {
    return runguitests(argc, argv, registeranalysiswindows);
}
