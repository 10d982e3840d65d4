/*
 * Starts wxWidgets, then runs the benchmarks named on the command line; returns 2 if wxWidgets
 * fails, 1 on unknown arguments.
 */
#include <benchmark/benchmark.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
