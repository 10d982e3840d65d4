// What the process sets up before it writes a file or starts the toolkit: a temporary folder that
// takes new folders, whether TMPDIR names one or not.
#include "ownmounts.h"
#include "processsetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

// /tmp, on a disk that can only be read, is given up for /var/tmp when TMPDIR names it and when
// there is no TMPDIR, as GLib then takes /tmp; a usable one stays as it is, and its test names no
// file or folder there.
TEST(ProcessSetup, AnUnusableTemporaryFolderIsReplaced) {
    const std::string answer = withownmounts([]() -> std::string {
        std::string chosen;
        for (const bool readonly : {false, true})
            for (const char* tmpdir : {"/tmp", ""}) {
                if (mount("qpl", "/tmp", "tmpfs", readonly ? MS_RDONLY : 0, "size=64k") != 0)
                    return "no mount";
                if (*tmpdir)
                    setenv("TMPDIR", tmpdir, 1);
                else
                    unsetenv("TMPDIR");
                // The test of the folder leaves nothing that a kill could leave behind.
                const int names = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
                inotify_add_watch(names, "/tmp", IN_CREATE);
                setupprocess();
                char event[512];
                const bool named = read(names, event, sizeof event) > 0;
                close(names);
                const char* now = std::getenv("TMPDIR");
                chosen += std::string(now ? now : "(none)") + (named ? " (named)" : "") + " ";
                umount("/tmp");
            }
        return chosen;
    });
    if (answer == "no namespace")
        GTEST_SKIP() << "the system gives the test no mounts of its own";
    EXPECT_EQ(answer, "/tmp (none) /var/tmp /var/tmp ");
}
