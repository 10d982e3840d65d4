// Equals and duplicates of 10,000 lines of 13 matches, about 50 million pairs: to be set against
// the bare AND and population count over the same pairs (EqualTipsOfAllPairs).
#include "generatedlines.h"

#include <benchmark/benchmark.h>

namespace {

// Case 0: every match marked 'no duplicate tips' and no line removed, as after a calculation
// with the default options. Case 1: three marked matches. Case 2: three marked matches and a
// quarter of the lines removed in the round or the decimation window, as while decimating.
void equalsandduplicates(benchmark::State& state) {
    auto round = generatedlines(static_cast<int>(state.range(0)), 13);
    const int64_t which = state.range(1);
    if (which >= 1)
        for (int m = 0; m < 13; ++m)
            round->m_apMatches[m]->m_bNoDuplicates = m % 4 == 0;
    if (which == 2)
        for (int i = 0; i < round->m_iLinesPresent; i += 4)
            round->m_ppLines[i]->m_ucRemoved = static_cast<uint8_t>(1 + i % 3);
    for (auto _ : state) {
        round->calcequalsandduplicates(true);
        benchmark::DoNotOptimize(round->m_aiEqualsHistogram);
    }
    const int64_t n = round->m_iLinesPresent;
    state.SetItemsProcessed(state.iterations() * (n * (n - 1) / 2));
}

} // namespace

BENCHMARK(equalsandduplicates)
    ->Name("EqualsAndDuplicates")
    ->ArgNames({"lines", "case"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond);
