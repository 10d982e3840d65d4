// A whole calculation with the default options on generated rounds of 13 matches: every round
// of dealing and improvement, the choice of the best and its write-back with the statistics; and
// how long the window waits for the event loop while a calculation of 10,000 lines runs.
#include "benchratio.h"
#include "chosen.h"
#include "poolsround.h"
#include "quiethost.h"
#include "random.h"

#include <benchmark/benchmark.h>
#include <wx/time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Chances (home, away) of a round of 13 matches, from clear favourites to open matches.
const int kChances[13][2] = {{450, 250}, {500, 200}, {400, 300}, {350, 350}, {600, 150},
                             {310, 400}, {450, 300}, {550, 200}, {380, 320}, {420, 280},
                             {330, 330}, {480, 260}, {520, 230}};

// From so many lines a whole calculation takes from many minutes to hours on one thread: it runs
// only when named.
constexpr int kNamedFrom = 300;

// A new round with the default options.
std::unique_ptr<PoolsRound> generatedround(int lines) {
    auto round = std::make_unique<PoolsRound>();
    round->setlinecount(lines);
    round->createlines();
    for (int m = 0; m < 13; ++m) {
        round->m_apMatches[m]->m_aiChances[0] = kChances[m][0];
        round->m_apMatches[m]->m_aiChances[1] = kChances[m][1];
    }
    round->refreshderiveddata();
    return round;
}

// A window that shows nothing and is never stopped, and for the long calculations writes each
// round as it begins, with the seconds so far, on stderr: a run that cannot wait for its end
// still tells how far it got.
class RoundsHost : public QuietHost {
public:
    bool tell = false;
    int64_t start = 0;
    wxString shown;
    void calcsetlabel(CalcLabel label, int, const wxString& text) override {
        if (!tell || label != CalcLabel::round || text == shown)
            return;
        shown = text;
        std::fprintf(stderr, "round %s at %.1f s\n", static_cast<const char*>(text.utf8_str()),
                     static_cast<double>(now() - start) / 1000.0);
    }
};

// Default options, the real clock (the run measures its speed as it does for the user).
void wholecalculation(benchmark::State& state) {
    RoundsHost host;
    installenginehost(&host);
    const int lines = static_cast<int>(state.range(0));
    const std::string name = "Whole/lines:" + std::to_string(lines);
    if (lines >= kNamedFrom && !namedbyfilter(name)) {
        state.SkipWithError(
            ("long: runs only when named, --benchmark_filter=Calculation/" + name).c_str());
        return;
    }
    BenchPath path(state.range(1));
    ScalarRatio ratio("whole/" + std::to_string(lines), state.range(1) == 0);
    for (auto _ : state) {
        state.PauseTiming();
        ratio.pause();
        auto round = generatedround(lines);
        host.m_flags = CalculationFlags(); // a new window for every calculation
        host.tell = lines >= kNamedFrom;
        host.start = host.now();
        c_srand(1);
        ratio.resume();
        state.ResumeTiming();
        round->calculatedistribution();
        benchmark::DoNotOptimize(round->m_iLinesPresent);
    }
    ratio.finish(state);
    installenginehost(nullptr);
}

// A window that notes the longest time between two turns of its event loop, and stops the
// calculation once it has run for a while.
class WatchingHost : public QuietHost {
public:
    int64_t stopafter = 0; // milliseconds
    int64_t longest = 0;
    int64_t last = 0;
    int64_t start = 0;
    int yields = 0;

    void yield() override {
        const int64_t time = now();
        longest = std::max(longest, time - last);
        last = time;
        ++yields;
        if (time - start > stopafter)
            m_flags.m_iStopCalculation = 1;
    }
    void begin(int64_t milliseconds) {
        m_flags = CalculationFlags();
        stopafter = milliseconds;
        start = last = now();
        longest = 0;
        yields = 0;
    }
};

// The longest stretch without a turn of the event loop while a calculation of 10,000 lines runs
// its first seconds, from the start to the last yield once the stop has been given.
void responsiveness(benchmark::State& state) {
    WatchingHost host;
    installenginehost(&host);
    BenchPath path(state.range(1));
    int64_t longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto round = generatedround(static_cast<int>(state.range(0)));
        c_srand(1);
        host.begin(4000);
        state.ResumeTiming();
        round->calculatedistribution();
        longest = std::max(longest, host.longest);
    }
    installenginehost(nullptr);
    state.counters["longest_ms"] = static_cast<double>(longest);
}

} // namespace

// The whole calculations take from a minute to days: all but those of 100 lines run only when
// named.
BENCHMARK(wholecalculation)
    ->Name("Calculation/Whole")
    ->ArgNames({"lines", "path"})
    ->ArgsProduct({{100, 300, 1000, 10000}, {0, 1, 2}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(responsiveness)
    ->Name("Calculation/Responsiveness")
    ->ArgNames({"lines", "path"})
    ->ArgsProduct({{10000}, {0, 1, 2}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
