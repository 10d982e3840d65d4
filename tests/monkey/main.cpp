// Random input to the program. Started by the test command, it runs for a while, one start of
// the program after another with a new seed each:
//   --programdir=<folder>  the folder beside the program (the build tree when not given)
//   --language=<en|de|fr>  the program's language
//   --minutes=<m>          how long new runs are started (QPL_MONKEY_MINUTES overrides it)
//   --actions=<n>          actions in each run
//   --seed=<n>             one run with this seed instead (QPL_MONKEY_SEED does the same)
//   --keep-going           new runs after a failed one, until the time is up; the failures are
//                          listed at the end
// Each run is this program again with --run: the application under the test display in its
// temporary home, and the one test that gives it random input.
#include "monkeyoptions.h"
#include "runner.h"
#include "wholeprogram.h"

#include <wx/ffile.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The value of --name=value among the arguments, taken out of them.
bool takeoption(std::vector<char*>& args, const std::string& name, std::string& value) {
    const std::string prefix = "--" + name + "=";
    for (auto arg = args.begin(); arg != args.end(); ++arg)
        if (std::string(*arg).rfind(prefix, 0) == 0) {
            value = std::string(*arg).substr(prefix.size());
            args.erase(arg);
            return true;
        }
    return false;
}

bool takeflag(std::vector<char*>& args, const std::string& name) {
    for (auto arg = args.begin(); arg != args.end(); ++arg)
        if (*arg == "--" + name) {
            args.erase(arg);
            return true;
        }
    return false;
}

std::string selfpath() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// What the program must not reach from a test: a browser, a printer. Commands of the same names
// in the home come first in the search path and only note that they were called; temporary
// files go into the home too.
void guardoutside(const wxString& home) {
    const wxString bin = home + wxT("/bin");
    wxMkdir(bin);
    wxMkdir(home + wxT("/tmp"));
    for (const char* command : {"xdg-open", "x-www-browser", "sensible-browser", "gnome-open",
                                "kfmclient", "firefox", "lpr", "lp"}) {
        const wxString path = bin + wxT("/") + command;
        wxFFile(path, wxT("w")).Write(wxT("#!/bin/sh\necho \"$0 $*\" >>\"$HOME/outside.log\"\n"));
        chmod(path.utf8_str(), 0755);
    }
    const char* path = getenv("PATH");
    setenv("PATH", (bin + wxT(":") + (path ? path : "/usr/bin:/bin")).utf8_str(), 1);
    setenv("BROWSER", (bin + wxT("/xdg-open")).utf8_str(), 1);
    setenv("TMPDIR", (home + wxT("/tmp")).utf8_str(), 1);
}

int runtheprogram(int argc, char** argv) {
    return runguitests(argc, argv, registerallwindows, [](std::vector<char*>& args, PoolsApp& app) {
        takeflag(args, "run");
        std::string value;
        if (takeoption(args, "seed", value))
            monkeyoptions().seed = std::stoull(value);
        if (takeoption(args, "actions", value))
            monkeyoptions().actions = std::stoi(value);
        applywholeprogramoptions(args, app);
        guardoutside(wxGetHomeDir());
        return true;
    });
}

} // namespace

int main(int argc, char** argv) {
    ignoresystemlanguage();
    std::vector<char*> args(argv + 1, argv + argc);
    if (std::find_if(args.begin(), args.end(),
                     [](const char* arg) { return std::string(arg) == "--run"; }) != args.end())
        return runtheprogram(argc, argv);

    runner::Settings settings;
    settings.self = selfpath();
    settings.programdir = QPL_BUILD_DIR;
    settings.language = "en";
    std::string value;
    if (takeoption(args, "programdir", value))
        settings.programdir = value;
    if (takeoption(args, "language", value))
        settings.language = value;
    if (takeoption(args, "minutes", value))
        settings.minutes = std::stod(value);
    if (takeoption(args, "actions", value))
        settings.actions = std::stoi(value);
    if (takeoption(args, "seed", value)) {
        settings.replay = true;
        settings.seed = std::stoull(value);
    }
    settings.keepgoing = takeflag(args, "keep-going");
    if (const char* minutes = getenv("QPL_MONKEY_MINUTES"))
        settings.minutes = std::stod(minutes);
    if (const char* seed = getenv("QPL_MONKEY_SEED")) {
        settings.replay = true;
        settings.seed = std::stoull(seed);
    }
    if (!args.empty()) {
        std::fprintf(stderr, "monkey: unknown argument %s\n", args.front());
        return 2;
    }
    return runner::run(settings);
}
