// One round of the calculation on generated rounds of 13 matches with the default options: the
// tries per second of the improvement (also by number of threads), the time a whole round takes,
// and one judged exchange.
#include "benchratio.h"
#include "burners.h"
#include "optimizer.h"
#include "poolsround.h"
#include "quiethost.h"
#include "random.h"
#include "workerpool.h"

#include <benchmark/benchmark.h>
#include <wx/time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <sched.h>
#include <sys/resource.h>

namespace {

// A calculation window that shows nothing and stops the round after a number of tries.
class BenchHost : public QuietHost {
public:
    int stopafter = 0; // tries; 0 runs the round to its end
    int tries = 0;
    int64_t passes = 0; // passes over a line in slot 0 that went on to exchange tips

    // Once per pass, before its exchanges; the pass that sees the stop exchanges nothing.
    void yield() override {
        if (stopafter > 0 && tries >= stopafter)
            m_flags.m_iStopRound = 1;
        if (!m_flags.m_iStopRound)
            ++passes;
    }
    void calcrefresh() override { ++tries; } // once per try
    void reset(int stop) {
        m_flags = CalculationFlags();
        stopafter = stop;
        tries = 0;
        passes = 0;
    }
};

// 13 matches with chances from a fixed sequence; default options, no conditions.
std::unique_ptr<PoolsRound> generatedround(int lines) {
    auto round = std::make_unique<PoolsRound>();
    round->m_iMatches = 13;
    round->m_iLinesRequested = lines;
    c_srand(4711);
    for (int m = 0; m < 13; ++m) {
        const int home = 250 + c_random(350);
        const int away = 100 + c_random(850 - home - 150);
        round->m_apMatches[m]->m_aiChances[0] = home;
        round->m_apMatches[m]->m_aiChances[1] = away;
    }
    round->calctargetsandranking();
    round->m_iTippedMatchesPerLine = 13;
    round->m_iRoundIndex = 1; // past the speed measurement of the first round
    return round;
}

struct Setup {
    BenchHost host;
    std::unique_ptr<PoolsRound> round;
    std::unique_ptr<DistributionOptimizer> dealt;

    explicit Setup(int lines) {
        installenginehost(&host);
        round = generatedround(lines);
        dealt = std::make_unique<DistributionOptimizer>(round.get());
        dealt->initround();
        c_srand(1);
        dealt->distributeemptytips();
    }
    ~Setup() { installenginehost(nullptr); }
};

// Tries of the improvement from a fresh dealing, per second, on the pass and threads in force.
void runtries(benchmark::State& state, int lines, ScalarRatio& ratio) {
    const int tries = lines > 1000 ? 2 : lines > 300 ? 5 : 50;
    // A try is 20 passes, or one with more than 1000 lines.
    const double passespertry = lines > 1000 ? 1.0 : 20.0;
    Setup setup(lines);
    DistributionOptimizer o(setup.round.get());
    int64_t passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ratio.pause();
        o.copyfrom(*setup.dealt);
        setup.host.reset(tries);
        ratio.resume();
        state.ResumeTiming();
        o.improve();
        passes += setup.host.passes;
    }
    ratio.finish(state);
    state.counters["tries/s"] =
        benchmark::Counter(static_cast<double>(passes) / passespertry, benchmark::Counter::kIsRate);
}

void optimizertries(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    BenchPath path(state.range(1));
    ScalarRatio ratio("tries/" + std::to_string(lines), state.range(1) == 0);
    runtries(state, lines, ratio);
}

// Whole rounds on the fastest pass with a given number of threads, against one thread of it in
// the same run (x_onethread): what a user waits for, from the dealing to the end of the round's
// tries (two unsuccessful tries end it, so that a 1,000-line round takes seconds, not minutes;
// the first tries keep many exchanges, the last few). More threads than cores are started as
// asked. Busy (busy:1): a burner spins on each of the first 4 cores this process may run on, and
// the measured threads run on those cores only, one thread too, so that every thread shares its
// core with other work.
void optimizerthreads(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const bool busy = state.range(2) != 0;
    std::unique_ptr<Burners> burners;
    if (busy) {
        burners = std::make_unique<Burners>(4);
        burners->confine();
    }
    ScopedPairCounting pass(PairCounting::automatic);
    setenginethreads(threads);
    ScalarRatio ratio(std::string(busy ? "busyround/" : "round/") + std::to_string(lines),
                      threads == 1, "x_onethread");
    Setup setup(lines);
    setup.round->m_iUnsuccessfulTries = 2;
    setup.round->m_iExtraTries = 0;
    int64_t tries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ratio.pause();
        DistributionOptimizer o(setup.round.get());
        o.copyfrom(*setup.dealt);
        o.m_iUnsuccessfulTriesLimit = 2;
        o.m_iExtraTries = 0;
        setup.host.reset(0);
        c_srand(1);
        ratio.resume();
        state.ResumeTiming();
        o.improve();
        tries += setup.host.tries;
    }
    ratio.finish(state);
    state.counters["tries"] =
        benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kAvgIterations);
    setenginethreads(0);
}

// False, and the benchmark skipped with why, unless benchmarks were chosen by name: a filter
// that only leaves benchmarks out ("-...") still runs all the others.
bool chosenbyname(benchmark::State& state, const char* why) {
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "." || filter == "all" || filter[0] == '-') {
        state.SkipWithError(why);
        return false;
    }
    return true;
}

// A whole round: dealing and improvement until the unsuccessful tries run out. It takes minutes,
// so it runs only when benchmarks are chosen by name, not in a run of all of them.
void optimizerround(benchmark::State& state) {
    if (!chosenbyname(state, "a whole round runs only when chosen: --benchmark_filter=Optim"))
        return;
    const int lines = static_cast<int>(state.range(0));
    Setup setup(lines);
    int64_t done = 0;
    for (auto _ : state) {
        setup.host.reset(0);
        c_srand(1);
        DistributionOptimizer o(setup.round.get());
        o.initround();
        o.startround();
        done += setup.host.tries;
    }
    state.counters["tries"] =
        benchmark::Counter(static_cast<double>(done), benchmark::Counter::kAvgIterations);
}

// The threads of this process now, by their ids.
std::set<int> threadids() {
    std::set<int> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
        ids.insert(std::stoi(entry.path().filename().string()));
    return ids;
}

// A calculation window that measures the longest time between two yields, stops the
// calculation after a while and, starving, takes one worker of every set the engine starts off
// to the lowest priority on a core where a burner spins: a thread that has lost its core.
class StarvingHost : public QuietHost {
public:
    using Clock = std::chrono::steady_clock;
    int starvedcore = -1; // the burner's core, or -1: nobody starved
    std::set<int> known;  // the threads that are not the engine's, or already looked at
    Clock::time_point start, last, stopped;
    double runfor = 3.0; // seconds before the stop
    double longest = 0;  // seconds between two yields
    int starved = 0;

    void yield() override {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
        if (starvedcore >= 0) {
            starvenew();
            // Moving a thread to another core can take a quarter of a second: the benchmark's
            // own time, not the engine's.
            last = Clock::now();
        }
        if (!m_flags.m_iStopCalculation &&
            std::chrono::duration<double>(now - start).count() >= runfor) {
            m_flags.m_iStopCalculation = 1;
            stopped = now;
        }
    }
    void starvenew() {
        bool first = true;
        for (int id : threadids()) {
            if (!known.insert(id).second)
                continue;
            if (first) {
                setpriority(PRIO_PROCESS, static_cast<id_t>(id), 19);
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(starvedcore, &one);
                sched_setaffinity(id, sizeof one, &one);
                ++starved;
                first = false;
            }
        }
    }
};

// Whole rounds of 100 or 1,000 lines on 4 threads one after the other, stopped after 3 s, with one
// of the workers starved (starved:1) or not: "longest_ms" is the longest the window went without a
// yield, "stop_ms" how long the calculation ran on after the stop. A burner spins on the first core
// this process may run on, in both runs alike. It takes seconds, so it runs only when chosen by
// name.
void optimizerstarved(benchmark::State& state) {
    if (!chosenbyname(state, "runs only when chosen: --benchmark_filter=Optimizer/Starved"))
        return;
    const int lines = static_cast<int>(state.range(0));
    const bool starve = state.range(1) != 0;
    Burners burner(1);
    ScopedPairCounting pass(PairCounting::automatic);
    setenginethreads(4);
    Setup setup(lines);
    StarvingHost host;
    installenginehost(&host);
    double longest = 0;
    double stop = 0;
    for (auto _ : state) {
        host.m_flags = CalculationFlags();
        // The workers the process keeps between calculations go, so that this calculation starts
        // its own and the first of them is starved.
        sharedworkers::endall();
        host.known = threadids();
        host.starvedcore = -1;
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        sched_getaffinity(0, sizeof allowed, &allowed);
        for (int cpu = 0; cpu < CPU_SETSIZE && starve && host.starvedcore < 0; ++cpu)
            if (CPU_ISSET(cpu, &allowed))
                host.starvedcore = cpu; // the burner's
        host.longest = 0;
        host.start = host.last = StarvingHost::Clock::now();
        setup.round->m_iRoundIndex = 0;
        setup.round->m_bSpeedMeasured = false;
        c_srand(1);
        // Round after round until the stop, as a calculation of many rounds runs.
        while (!host.m_flags.m_iStopCalculation &&
               StarvingHost::Clock::now() - host.start < std::chrono::seconds(20)) {
            DistributionOptimizer o(setup.round.get());
            o.initround();
            o.startround();
        }
        const auto end = StarvingHost::Clock::now();
        longest = std::max(longest, host.longest);
        stop = std::max(stop, std::chrono::duration<double>(end - host.stopped).count());
    }
    installenginehost(&setup.host);
    state.counters["longest_ms"] = longest * 1000;
    state.counters["stop_ms"] = stop * 1000;
    state.counters["starved"] = host.starved;
    setenginethreads(0);
}

// One judged exchange: the two lines scored after the exchange and compared, by the pass given
// (0 scalar, 1 the line planes in portable code, 2 with AVX2, 3 with AVX-512).
void optimizerexchange(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const PairCounting variant = benchvariant(state.range(1));
    if (!paircountingavailable(variant)) {
        state.SkipWithError("the processor lacks the instructions of this pass");
        return;
    }
    ScopedPairCounting forced(variant);
    Setup setup(lines);
    DistributionOptimizer& o = *setup.dealt;
    o.beginplanes();
    o.evaluateline(false, 3);
    ScalarRatio ratio("exchange/" + std::to_string(lines), variant == PairCounting::scalar);
    for (auto _ : state) {
        o.evaluateline(true, 3);
        benchmark::DoNotOptimize(o.m_cmpPairAfter.isbetterthan(o.m_cmpPairBefore, o));
    }
    ratio.finish(state);
    o.endplanes();
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(optimizerexchange)
    ->Name("Optimizer/Exchange")
    ->ArgNames({"lines", "pass"})
    ->ArgsProduct({{100, 300, 1000, 10000}, {0, 1, 2, 3}});
BENCHMARK(optimizertries)
    ->Name("Optimizer/Tries")
    ->ArgNames({"lines", "path"})
    ->ArgsProduct({{100, 300, 1000, 10000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(optimizerthreads)
    ->Name("Optimizer/Threads")
    ->ArgNames({"lines", "threads", "busy"})
    ->ArgsProduct({{100, 300, 1000}, {1, 2, 4, 8}, {0}})
    ->ArgsProduct({{1000}, {1, 4}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(optimizerstarved)
    ->Name("Optimizer/Starved")
    ->ArgNames({"lines", "starved"})
    ->ArgsProduct({{100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(optimizerround)
    ->Name("Optimizer/Round")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
