// GUI tests of the shell: the real application object under the test display, with no window
// library but the distribution view.
#include "guitestmain.h"

int main(int argc, char** argv) {
    return runguitests(argc, argv, [] {});
}
