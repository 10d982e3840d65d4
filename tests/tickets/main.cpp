// GUI tests of the distribution view, the format editor and ticket printing, in the real
// program.
#include "guitestmain.h"

int main(int argc, char** argv) {
    return runguitests(argc, argv, [] {});
}
