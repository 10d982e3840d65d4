#include "processsetup.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A folder can be made in `folder` (a stricter test than access(): the superuser may write
// anywhere by the permissions, but not into /proc or a read-only mount).
bool canmakefolderin(const char* folder) {
    std::string probe = std::string(folder) + "/qpl-probe-XXXXXX";
    if (!mkdtemp(probe.data()))
        return false;
    rmdir(probe.c_str());
    return true;
}

void choosetemporaryfolder() {
    const char* chosen = std::getenv("TMPDIR");
    // Without one GLib and wx take /tmp themselves.
    const std::string current = chosen && *chosen ? chosen : "/tmp";
    if (canmakefolderin(current.c_str()))
        return;
    for (const char* other : {"/tmp", "/var/tmp"})
        if (current != other && canmakefolderin(other)) {
            setenv("TMPDIR", other, 1);
            return;
        }
    // None works: the print fails and says so.
}

} // namespace

void setupprocess() {
    std::signal(SIGXFSZ, SIG_IGN);
    choosetemporaryfolder();
}
