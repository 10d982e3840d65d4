#pragma once
// Runs a piece of a test in a child process with mounts of its own, so that it may mount a file
// system (a read-only one, say) that no other process sees and that goes with the child. The
// superuser takes a mount namespace; an ordinary user takes a user namespace as well, in which it
// keeps its own user and group.

#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ownmounts {

inline bool writefile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    const bool written =
        fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0)
        close(fd);
    return written;
}

// A superuser without the right to mount (in a container) takes a user namespace too.
inline bool enter() {
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !writefile("/proc/self/uid_map", uid + " " + uid + " 1") ||
            !writefile("/proc/self/setgroups", "deny") ||
            !writefile("/proc/self/gid_map", gid + " " + gid + " 1"))
            return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace ownmounts

// What `body` answers, run in a child process with mounts of its own; "no namespace" where the
// system gives the process none.
inline std::string withownmounts(const std::function<std::string()>& body) {
    int answer[2];
    if (pipe(answer) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        const std::string text = ownmounts::enter() ? body() : std::string("no namespace");
        const ssize_t written = write(answer[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(answer[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; child > 0 && (got = read(answer[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(answer[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return text;
}
