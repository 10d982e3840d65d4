// The sweep's program: the real application with every subsystem's windows, started once under
// the test display beside the folder --programdir names, in the language --config names.
//   --programdir=<folder>  the folder beside the program (the build tree when not given)
//   --config=<key=value>   a line of the configuration file at start-up (repeatable)
// Every other argument goes to the program.
#include "wholeprogram.h"

#include <vector>

int main(int argc, char** argv) {
    ignoresystemlanguage();
    return runguitests(argc, argv, registerallwindows, [](std::vector<char*>& args, PoolsApp& app) {
        applywholeprogramoptions(args, app);
        return true;
    });
}
