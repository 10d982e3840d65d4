#include "processsetup.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// A folder of a name can be made in `folder`, and is removed at once.
bool canmakenamedfolderin(const char* folder) {
    std::string probe = std::string(folder) + "/qpl-probe-XXXXXX";
    if (!mkdtemp(probe.data()))
        return false;
    rmdir(probe.c_str());
    return true;
}

// A folder can be made in `folder` (a stricter test than access(): the superuser may write
// anywhere by the permissions, but not into /proc or a read-only mount). Where the file system
// allows, the probe is a file without a name, which a kill cannot leave behind.
bool canmakefolderin(const char* folder) {
    const int probe = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (probe >= 0) {
        close(probe);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
    return canmakenamedfolderin(folder);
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
