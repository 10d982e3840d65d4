// Start-up to the shown main frame, as a user starts the program: a new process each time, in a
// home of its own without a configuration. This program starts itself again in child mode, which
// runs the program's start-up and tells the parent through a pipe once the main frame is on the
// screen; the time from the start of the process to that moment is the figure. Needs a display.
#include "guitest.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "ticketwindows.h"

#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void pump() {
    pumponce();
    wxMilliSleep(1);
}

// The program's start-up; the byte on the pipe says the main frame is shown.
int runchild(int argc, char** argv, int pipe) {
    registerticketwindows();
    wxApp::SetInstance(new PoolsApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    while (!g_frame || !g_frame->IsShownOnScreen())
        pump();
    const char shown = 1;
    const bool told = write(pipe, &shown, 1) == 1;
    close(pipe);
    g_frame->Close(true);
    while (g_frame)
        pump();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return told ? 0 : 3;
}

void StartupToShownMainFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        char folder[] = "/tmp/qpl-bench-XXXXXX";
        if (!mkdtemp(folder)) {
            state.SkipWithError("no home folder");
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            setenv("HOME", folder, 1);
            setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
            setenv("QPL_STARTUP_CHILD", std::to_string(fds[1]).c_str(), 1);
            execl(self.c_str(), self.c_str(), static_cast<char*>(nullptr));
            _exit(126);
        }
        close(fds[1]);
        char shown = 0;
        const bool ok = pid > 0 && read(fds[0], &shown, 1) == 1;
        const auto end = std::chrono::steady_clock::now();
        close(fds[0]);
        int status = 0;
        if (pid > 0)
            waitpid(pid, &status, 0);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(StartupToShownMainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (const char* pipe = std::getenv("QPL_STARTUP_CHILD"))
        return runchild(argc, argv, std::atoi(pipe));
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
