// Sorting the lines under each of the 12 sort keys, from an unsorted round each time; the
// growth from 1,000 to 100,000 lines shows n log n.
#include "generatedlines.h"

#include <benchmark/benchmark.h>

namespace {

void sortunderkey(benchmark::State& state) {
    const int key = static_cast<int>(state.range(0));
    auto round = generatedlines(static_cast<int>(state.range(1)), 13);
    for (int i = 0; i < round->m_iLinesPresent; ++i)
        round->m_ppLines[i]->m_iProbability = 300 + (i * 7919) % 400;
    round->m_iSortMode = key < 6 ? 0 : key < 8 ? 1 : 2;
    round->m_aiSortKeys[round->m_iSortMode] = key < 6 ? key : key < 8 ? key - 6 : key - 8;
    for (auto _ : state) {
        round->resetsortstate();
        round->sortlines();
        benchmark::DoNotOptimize(round->m_ppLines[0]->m_aiOrderAll[key]);
    }
    state.SetComplexityN(state.range(1));
}

void keysandsizes(benchmark::internal::Benchmark* benchmark) {
    for (int key = 0; key < 12; ++key)
        benchmark->Args({key, 10000});
    for (int lines : {1000, 100000})
        benchmark->Args({6, lines});
}

} // namespace

BENCHMARK(sortunderkey)
    ->Name("SortLines")
    ->ArgNames({"key", "lines"})
    ->Apply(keysandsizes)
    ->Unit(benchmark::kMicrosecond);
