// A whole calculation as the user starts it, Ctrl+B, through the real calculation window and the
// program's engine host, side by side with the engine alone on the same round under the same
// fixed seed: the built-in example, the generated round of 13 matches at 100 lines of the
// engine's benchmarks, and (pooled:1) that round with 3 pooled matches, conditions and a filter
// over 3 rounds at 100 and 1,000 lines. "x_engine" is how many times the engine alone the window
// takes, "share" the window's part of its time, "same" says the two left the same lines. At
// 10,000 lines the window runs for a few seconds and is then stopped; "longest_ms" is the longest
// the event loop did not run meanwhile, as a timer of 5 ms sees it. With --busy a burner spins
// on every core beside it all, as on a busy machine. Needs a display; without one it says so and
// ends.
#include "analysiswindows.h"
#include "burners.h"
#include "calculationwindow.h"
#include "commandids.h"
#include "docmanager.h"
#include "filterset.h"
#include "mainframe.h"
#include "poolsapp.h"
#include "poolsdocument.h"
#include "quiethost.h"
#include "random.h"
#include "ticketwindows.h"

#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The chances (home, away) of the engine benchmarks' round of 13 matches.
const int kChances[13][2] = {{450, 250}, {500, 200}, {400, 300}, {350, 350}, {600, 150},
                             {310, 400}, {450, 300}, {550, 200}, {380, 320}, {420, 280},
                             {330, 330}, {480, 260}, {520, 230}};

void pump(int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    do {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    } while (Clock::now() < end);
}

DocumentManager& documents() {
    return *wxGetApp().getdocmanager();
}

void closeall() {
    for (wxDocument* document : documents().GetDocumentsVector())
        if (auto* pools = dynamic_cast<PoolsDocument*>(document)) {
            pools->m_bUnsavedCalculatedDistribution = false;
            pools->Modify(false);
        }
    documents().CloseDocuments(true);
    pump(20);
}

// The program's options as the benchmarks found them, and those of the pooled round: conditions of
// every kind, no duplicates in the first six matches, matches 11 to 13 pooled with one floating,
// 3 rounds without a time limit (a limit by the clock would make the two ways differ).
AppOptions g_options;

void setpooledoptions(bool pooled) {
    AppOptions& options = wxGetApp().options();
    options = g_options;
    if (!pooled)
        return;
    options.iRounds = 3;
    options.bPooledWithoutTimeLimit = true;
    std::fill_n(options.abConditionsOn, 4, true);
    options.aiProbability[0] = options.aiProbability[1] = 50;
    for (int m = 0; m < 20; ++m)
        options.abNoDuplicates[m] = m < 6;
    for (int j = 0; j < 3; ++j)
        for (int v = 0; v < 2; ++v)
            options.aiConditions1X2[j][v] = options.aiConditionsFavourites[j][v] = 60;
    options.bPoolingOn = true;
    options.abPooled[10] = options.abPooled[11] = options.abPooled[12] = true;
    options.iFloating = 1;
}

// A fresh document with nothing else open: the built-in example (lines 0), or the generated
// round of 13 matches at that many lines, pooled with conditions and a filter ("2" in the first
// three matches) when asked.
PoolsDocument* opendocument(int lines, bool pooled = false) {
    closeall();
    setpooledoptions(pooled);
    wxGetApp().options().bFixedRandomSeedActive = true;
    if (lines == 0) {
        g_frame->ProcessCommand(ID_EXAMPLE);
    } else {
        documents().CreateDocument(wxString(), wxDOC_NEW);
    }
    auto* document = dynamic_cast<PoolsDocument*>(documents().GetCurrentDocument());
    if (document && lines > 0) {
        document->setlinecount(lines);
        document->createlines();
        for (int m = 0; m < 13; ++m) {
            document->m_apMatches[m]->m_aiChances[0] = kChances[m][0];
            document->m_apMatches[m]->m_aiChances[1] = kChances[m][1];
        }
        if (pooled) {
            auto* sequence = new FilterSequence(document);
            for (int row = 0; row < 3; ++row) {
                FilterItem cell(document);
                cell.parse(wxT("2"), row);
                sequence->m_aItems.push_back(cell);
            }
            document->m_pStdFilterSet->m_aSequences.push_back(sequence);
            document->mergefilters(false);
        }
        document->refreshderiveddata();
    }
    pump(50);
    return document;
}

// The lines left by a calculation, for the comparison of the two ways.
uint64_t fingerprint(const PoolsDocument& document) {
    uint64_t hash = 1469598103934665603ull;
    for (int m = 0; m < document.m_iMatches; ++m)
        for (int i = 0; i < document.m_iLinesPresent; ++i) {
            hash ^= static_cast<uint64_t>(document.m_apMatches[m]->m_pTips[i]) + 1;
            hash *= 1099511628211ull;
        }
    return hash;
}

// The engine alone: the program's options, nothing shown, never stopped.
class ProgramHost : public QuietHost {
public:
    const AppOptions& options() override { return wxGetApp().options(); }
};

// By lines and pooled.
std::map<std::pair<int, bool>, double> g_enginetimes;
std::map<std::pair<int, bool>, uint64_t> g_enginelines;

void EngineAlone(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const bool pooled = state.range(1) != 0;
    const std::pair key(lines, pooled);
    EngineHost& shell = enginehost();
    ProgramHost quiet;
    double total = 0;
    for (auto _ : state) {
        PoolsDocument* document = opendocument(lines, pooled);
        if (!document) {
            state.SkipWithError("no document");
            return;
        }
        // As the Calculate command decides.
        document->m_bFilterKind = !document->m_pMergedFilterSet->m_aSequences.empty();
        installenginehost(&quiet);
        quiet.m_flags = CalculationFlags();
        c_srand(1);
        const Clock::time_point start = Clock::now();
        document->calculatedistribution();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        installenginehost(&shell);
        state.SetIterationTime(seconds);
        total += seconds;
        g_enginelines[key] = fingerprint(*document);
    }
    g_enginetimes[key] = total / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    closeall();
}

// Calculate as the user gives the command, from the running event loop; stopafter > 0 stops the
// calculation after that many milliseconds, as Stop the Calculation does.
void InWindow(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const int stopafter = static_cast<int>(state.range(1));
    const bool pooled = state.range(2) != 0;
    const std::pair key(lines, pooled);
    double total = 0;
    double longest = 0;
    bool same = true;
    for (auto _ : state) {
        PoolsDocument* document = opendocument(lines, pooled);
        if (!document) {
            state.SkipWithError("no document");
            return;
        }
        wxGUIEventLoop loop;
        wxTimer ticks;
        Clock::time_point start;
        Clock::time_point last;
        bool running = false;
        ticks.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const Clock::time_point now = Clock::now();
            if (running)
                longest = std::max(longest,
                                   std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            auto* window = dynamic_cast<CalculationWindow*>(document->m_pCalculationFrame);
            if (running && stopafter > 0 && window &&
                std::chrono::duration<double, std::milli>(now - start).count() > stopafter)
                window->getflags().m_iStopCalculation = 1;
        });
        double seconds = 0;
        wxTheApp->CallAfter([&] {
            c_srand(1);
            start = last = Clock::now();
            running = true;
            wxCommandEvent calculate(wxEVT_MENU, ID_CALCULATE);
            document->oncalculate(calculate);
            running = false;
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            loop.Exit();
        });
        ticks.Start(5);
        loop.Run();
        ticks.Stop();
        state.SetIterationTime(seconds);
        total += seconds;
        if (stopafter == 0 && g_enginelines.count(key))
            same = same && g_enginelines[key] == fingerprint(*document);
    }
    const double perrun = total / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    if (stopafter == 0 && g_enginetimes.count(key) && g_enginetimes[key] > 0 && perrun > 0) {
        state.counters["x_engine"] = perrun / g_enginetimes[key];
        state.counters["share"] = std::max(0.0, 1.0 - g_enginetimes[key] / perrun);
        state.counters["same"] = same ? 1 : 0;
    }
    state.counters["longest_ms"] = longest;
    closeall();
}

} // namespace

// The example (lines 0), 13 matches at 100 lines and the pooled round at 100 and 1,000 lines:
// the engine first, then the window on the same round; 10,000 lines only in the window, stopped
// after four seconds.
BENCHMARK(EngineAlone)
    ->Name("CalcWindow/EngineAlone")
    ->ArgNames({"lines", "pooled"})
    ->Args({0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(InWindow)
    ->Name("CalcWindow/InWindow")
    ->ArgNames({"lines", "stopafter", "pooled"})
    ->Args({0, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(EngineAlone)
    ->Name("CalcWindow/EngineAlone")
    ->ArgNames({"lines", "pooled"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(InWindow)
    ->Name("CalcWindow/InWindow")
    ->ArgNames({"lines", "stopafter", "pooled"})
    ->Args({100, 0, 0})
    ->Args({100, 0, 1})
    ->Args({1000, 0, 1})
    ->Args({10000, 4000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) {
    // --busy: a burner on every core for the whole run.
    std::unique_ptr<Burners> burners;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--busy") {
            burners = std::make_unique<Burners>();
            std::printf("calcwindow_bench: a burner on each of %d cores\n", burners->cores());
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::printf("calcwindow_bench: no display, skipped\n");
        return 0;
    }
    // A home of its own: the program's configuration of the user stays untouched.
    char folder[] = "/tmp/qpl-calcbench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::printf("calcwindow_bench: no home folder, skipped\n");
        return 0;
    }
    setenv("HOME", folder, 1);
    setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
    registerticketwindows();
    registeranalysiswindows();
    wxApp::SetInstance(new PoolsApp);
    int wxargc = 1;
    char* wxargv[] = {argv[0], nullptr};
    int rc = 0;
    if (!wxEntryStart(wxargc, wxargv) || !wxTheApp->CallOnInit()) {
        std::printf("calcwindow_bench: the program did not start, skipped\n");
    } else {
        while (!g_frame || !g_frame->IsShownOnScreen())
            pump(1);
        g_options = wxGetApp().options();
        ::benchmark::Initialize(&argc, argv);
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) {
            rc = 1;
        } else {
            ::benchmark::RunSpecifiedBenchmarks();
            ::benchmark::Shutdown();
        }
        closeall();
        wxGetApp().options() = g_options;
        g_frame->Close(true);
        while (g_frame)
            pump(1);
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return rc;
}
