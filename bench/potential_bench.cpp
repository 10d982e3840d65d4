// The potential search with every outcome against 1,000 lines: 13 matches (1,594,323 results)
// next to the plain loop that counts every line against every result, and 16 matches (3^16
// results), on the paths of benchratio.h.
#include "benchratio.h"
#include "generatedlines.h"
#include "poolsround.h"
#include "random.h"
#include "resultselection.h"
#include "tipmask.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kLines = 1000;
constexpr int kMatches = 13;

std::unique_ptr<PoolsRound> potentialround(int matches = kMatches) {
    auto round = generatedlines(kLines, matches);
    round->m_iRemainingLines = kLines;
    round->m_psoWorking.reset();
    round->m_psoWorking.m_bAllResults = true;
    return round;
}

// The tables of a search without conditions, worked out result by result and line by line.
struct PlainTables {
    int64_t counts[21][4] = {};
    int32_t tables[8][21] = {};
};

void plainloop(const PoolsRound& round, PlainTables& out) {
    out = PlainTables{};
    for (int t = 4; t < 8; ++t)
        std::fill_n(out.tables[t], 21, 0x8FFFFFF);
    int bestlevel[4] = {0, 0, 0, 0};
    int worstlevel[4] = {20, 20, 20, 20};
    const TipMask* masks = round.m_pLineMasks.get();
    int odometer[kMatches] = {};
    for (;;) {
        TipMask result = 0;
        for (int m = 0; m < kMatches; ++m)
            result |= g_bcMaske[m][odometer[m]];
        int32_t histogram[21] = {};
        int best = 0;
        for (int i = 0; i < kLines; ++i) {
            const int correct = bitcount(masks[i] & result);
            ++histogram[correct];
            best = std::max(best, correct);
        }
        ++out.counts[best][0];
        ++out.counts[best][1];
        // Without conditions every result complies: only the complying tables of all lines grow.
        if (best >= bestlevel[1]) {
            updatedetailsplus(best, histogram, out.tables[1]);
            bestlevel[1] = best;
        }
        if (best <= worstlevel[1]) {
            updatedetailsminus(worstlevel[1], histogram, out.tables[5]);
            worstlevel[1] = best;
        }
        int m = 0;
        while (m < kMatches && ++odometer[m] == 3)
            odometer[m++] = 0;
        if (m == kMatches)
            break;
    }
    for (auto& row : out.counts) {
        row[2] += row[0];
        row[3] += row[1];
    }
    for (int v = 0; v < 2; ++v) {
        updatedetailsplus(std::max(bestlevel[v], bestlevel[2 + v]), out.tables[v],
                          out.tables[2 + v]);
        updatedetailsminus(std::max(worstlevel[v], worstlevel[2 + v]), out.tables[4 + v],
                           out.tables[6 + v]);
    }
}

void PotentialSearch(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    BenchPath path(state.range(1));
    const auto round = potentialround(matches);
    ScalarRatio ratio("potential/" + std::to_string(matches), state.range(1) == 0);
    int64_t results = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(results = round->searchpotential(false, 1u << 30, false, 1));
    ratio.finish(state);
    state.SetItemsProcessed(state.iterations() * results);
}

// The baseline, and the proof that the search's tables are the same.
void PotentialPlainLoop(benchmark::State& state) {
    const auto round = potentialround();
    PlainTables plain;
    for (auto _ : state) {
        plainloop(*round, plain);
        benchmark::DoNotOptimize(plain);
    }
    round->searchpotential(false, 1u << 30, false, 1);
    if (std::memcmp(plain.counts, round->m_allPotentialCountsWorking, sizeof plain.counts) ||
        std::memcmp(plain.tables, round->m_aiPotentialDistributionsWorking, sizeof plain.tables))
        state.SkipWithError("the search and the plain loop disagree");
    state.SetItemsProcessed(state.iterations() * 1594323);
}

} // namespace

// Path 0 and 1 are the same search: it has no pass of its own.
BENCHMARK(PotentialSearch)
    ->Name("Potential/search")
    ->ArgNames({"matches", "path"})
    ->ArgsProduct({{13, 16}, {0, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PotentialPlainLoop)->Name("Potential/plainloop/13x1000")->Unit(benchmark::kMillisecond);
