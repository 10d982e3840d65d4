// Equals and duplicates of 10,000 lines of 13 matches, about 50 million pairs, on the three paths
// (see benchratio.h); x_bare sets each against the bare AND and population count of every
// unordered pair of the same lines into one histogram, timed in the same run.
#include "benchratio.h"
#include "generatedlines.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace {

// Seconds of the bare loop over the round's lines: the best of a few runs.
double bareloop(const PoolsRound& round) {
    static std::map<int, double> times;
    const int n = round.m_iLinesPresent;
    if (auto it = times.find(n); it != times.end())
        return it->second;
    const TipMask* masks = round.m_pLineMasks.get();
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        int64_t histogram[21] = {};
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                ++histogram[bitcount(masks[i] & masks[j])];
        benchmark::DoNotOptimize(histogram);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return times[n] = best;
}

// Case 0: every match marked 'no duplicate tips' and no line removed, as after a calculation
// with the default options. Case 1: three marked matches. Case 2: three marked matches and a
// quarter of the lines removed in the round or the decimation window, as while decimating.
void equalsandduplicates(benchmark::State& state) {
    auto round = generatedlines(static_cast<int>(state.range(0)), 13);
    const int64_t which = state.range(1);
    BenchPath path(state.range(2));
    if (which >= 1)
        for (int m = 0; m < 13; ++m)
            round->m_apMatches[m]->m_bNoDuplicates = m % 4 == 0;
    if (which == 2)
        for (int i = 0; i < round->m_iLinesPresent; i += 4)
            round->m_ppLines[i]->m_ucRemoved = static_cast<uint8_t>(1 + i % 3);
    const double bare = bareloop(*round);
    ScalarRatio ratio("equals/" + std::to_string(state.range(0)) + "/" + std::to_string(which),
                      state.range(2) == 0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        round->calcequalsandduplicates(true);
        benchmark::DoNotOptimize(round->m_aiEqualsHistogram);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    ratio.finish(state);
    state.counters["x_bare"] = bare / seconds;
    const int64_t n = round->m_iLinesPresent;
    state.SetItemsProcessed(state.iterations() * (n * (n - 1) / 2));
}

} // namespace

BENCHMARK(equalsandduplicates)
    ->Name("EqualsAndDuplicates")
    ->ArgNames({"lines", "case", "path"})
    ->ArgsProduct({{1000, 10000}, {0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
