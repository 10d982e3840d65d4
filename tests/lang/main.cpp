// GUI tests of languages, help and keys: the program is started once per run under the test
// display, beside the folder the run names, with the configuration the run names, and closed the
// way a user closes it. Each run is one such start with the tests that belong to it:
//   --run=<english|german|french|scratch>  one start; ctest has an entry for each
// Without a run every run starts in turn, each in a process of its own; a listing lists all.
// A run is made of these, which may also be given by hand:
//   --programdir=<folder>  the folder beside the program ("scratch": a new empty one)
//   --config=<key=value>   a line of the configuration file at start-up (repeatable)
// Every other argument goes to the program; a filter given with a run narrows the run's tests.
#include "wholeprogram.h"

#include <wx/filename.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The new empty program folder of a "scratch" run, removed when the run ends.
struct ScratchProgramDir {
    std::string path;
    ~ScratchProgramDir() {
        if (!path.empty())
            wxFileName::Rmdir(wxString::FromUTF8(path), wxPATH_RMDIR_RECURSIVE);
    }
};

struct Run {
    const char* name;
    const char* filter; // the tests that belong to this start
    std::vector<std::string> args;
};

const std::vector<Run>& runs() {
    static const std::vector<Run> all = {
        {"english", "English.*:Help.*:Keys.*", {"--programdir=" QPL_BUILD_DIR}},
        {"german", "German.*", {"--programdir=" QPL_BUILD_DIR, "--config=Language=DE"}},
        {"french", "French.*", {"--programdir=" QPL_BUILD_DIR, "--config=Language=fr"}},
        {"scratch", "Scratch.*", {"--programdir=scratch"}},
    };
    return all;
}

// Whether the name matches a pattern of the test filter's kind ('*' any text, '?' one character).
bool matchespattern(const char* pattern, const char* name) {
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '*')
        return matchespattern(pattern + 1, name) || (*name && matchespattern(pattern, name + 1));
    return *name && (*pattern == '?' || *pattern == *name) && matchespattern(pattern + 1, name + 1);
}

bool matchesany(const std::string& patterns, const std::string& name) {
    size_t from = 0;
    for (;;) {
        const size_t to = patterns.find(':', from);
        const std::string pattern = patterns.substr(from, to - from);
        if (!pattern.empty() && matchespattern(pattern.c_str(), name.c_str()))
            return true;
        if (to == std::string::npos)
            return false;
        from = to + 1;
    }
}

// A filter of the test command: positive patterns, then perhaps '-' and negative ones.
bool matchesfilter(const std::string& filter, const std::string& name) {
    const size_t minus = filter.find('-');
    const std::string positive = filter.substr(0, minus);
    return matchesany(positive.empty() ? "*" : positive, name) &&
           (minus == std::string::npos || !matchesany(filter.substr(minus + 1), name));
}

// The run's tests, narrowed by the filter that was given: those named one by one, or none.
void narrowtorun(const Run& run) {
    const std::string given = GTEST_FLAG_GET(filter);
    if (given == "*") {
        GTEST_FLAG_SET(filter, run.filter);
        return;
    }
    std::string names;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
            if (matchesfilter(run.filter, name) && matchesfilter(given, name))
                names += (names.empty() ? "" : ":") + name;
        }
    }
    GTEST_FLAG_SET(filter, names.empty() ? std::string("-*") : names);
}

// Every run in turn, each this program again in a process of its own with the other arguments.
int runall(const std::vector<std::string>& rest, const char* self) {
    int failed = 0;
    for (const Run& run : runs()) {
        std::printf("[ lang run ] %s: %s\n", run.name, run.filter);
        std::fflush(stdout);
        std::vector<std::string> args = {self, std::string("--run=") + run.name};
        args.insert(args.end(), rest.begin(), rest.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            execv("/proc/self/exe", argv.data());
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::printf("[ lang run ] %s FAILED\n", run.name);
            ++failed;
        }
    }
    std::printf("[ lang run ] %d of %zu runs failed\n", failed, runs().size());
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The system's language must not choose: without a configured one the program is English.
    ignoresystemlanguage();

    // The run chosen, or by hand the folder and configuration; without either, every run.
    const Run* run = nullptr;
    bool byhand = false, listing = false;
    std::vector<std::string> passed;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--run=", 0) == 0) {
            for (const Run& known : runs())
                if (argument.substr(6) == known.name)
                    run = &known;
            if (!run) {
                std::fprintf(stderr, "unknown run: %s\n", argument.c_str());
                return 2;
            }
            continue;
        }
        byhand |= argument.rfind("--programdir=", 0) == 0 || argument.rfind("--config=", 0) == 0;
        listing |= argument == "--gtest_list_tests";
        passed.push_back(argument);
    }
    if (!run && !byhand && !listing)
        return runall(passed, argv[0]);
    // A listing names every test; it starts the program as the English run does.
    const Run& chosen = run ? *run : runs().front();
    std::vector<std::string> arguments = {argv[0]};
    if (!byhand)
        arguments.insert(arguments.end(), chosen.args.begin(), chosen.args.end());
    arguments.insert(arguments.end(), passed.begin(), passed.end());
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    int count = static_cast<int>(arguments.size());

    ScratchProgramDir scratch;
    return runguitests(count, pointers.data(), registerallwindows,
                       [&scratch, run](std::vector<char*>& args, PoolsApp& app) {
                           if (run)
                               narrowtorun(*run);
                           ProgramOptions options = takeprogramoptions(args);
                           if (options.programdir == "scratch") {
                               char path[] = "/tmp/qpl-program-XXXXXX";
                               if (!mkdtemp(path))
                                   return false;
                               options.programdir = scratch.path = path;
                           }
                           applyprogramoptions(options, app);
                           return true;
                       });
}
