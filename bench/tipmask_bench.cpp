// Equal tips of every pair of lines: the inner loop of the score, of equals and duplicates and
// of the potential search.
#include "random.h"
#include "tipmask.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The fixed seed gives both counting variants the same masks. The first `matches` matches take
// c_random(2), and the rest of the 20 are set to 255.
std::vector<TipMask> randomlines(int lines, int matches) {
    c_srand(12345);
    std::vector<TipMask> masks(static_cast<size_t>(lines));
    for (TipMask& mask : masks) {
        int tips[20];
        for (int m = 0; m < 20; ++m)
            tips[m] = m < matches ? c_random(2) : 255;
        mask = createcoltip(tips);
    }
    return masks;
}

// Templated on the counting function, so the table and instruction variants run the identical
// loop. Each unordered pair is counted once (j > i), and the count of shared bits indexes the
// 21-slot histogram. That gives n(n-1)/2 items: 499,500 pairs for 1,000 lines and 49,995,000 for
// 10,000.
template <int (*Count)(uint64_t)> void pairhistogram(benchmark::State& state) {
    const auto masks = randomlines(static_cast<int>(state.range(0)), 13);
    const size_t n = masks.size();
    for (auto _ : state) {
        int64_t histogram[21] = {};
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                ++histogram[Count(masks[i] & masks[j])];
        benchmark::DoNotOptimize(histogram);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n * (n - 1) / 2));
}

// Both wrappers share one signature so that each can be a template argument of pairhistogram.
int tablecount(uint64_t v) {
    return precomputed_bitcount64(v);
}
int instructioncount(uint64_t v) {
    return bitcount(v);
}

} // namespace

BENCHMARK(pairhistogram<tablecount>)->Name("EqualTipsOfAllPairs/table")->Arg(1000)->Arg(10000);
BENCHMARK(pairhistogram<instructioncount>)
    ->Name("EqualTipsOfAllPairs/popcount")
    ->Arg(1000)
    ->Arg(10000);
