#include "processsetup.h"

#include <csignal>

void setupprocess() {
    std::signal(SIGXFSZ, SIG_IGN);
}
