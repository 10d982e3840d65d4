// The charts and decimation window on 10,000 lines of 13 matches with 17 filter sequences: the
// data its six pages build at every reload, one removal on the equals page (every other line is
// compared with the removed one), and "restores all lines" after 5,000 removals, each removal
// and return passing every page as the window does.
#include "chartsdata.h"
#include "chartsgeometry.h"
#include "decimationcounts.h"
#include "generatedlines.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Built once, on the first call, through a function-local static and shared by all three
// benchmarks; each of them returns every line it removes, so the next one finds the round whole.
PoolsRound& analysedround() {
    static std::unique_ptr<PoolsRound> round = [] {
        auto made = generatedlines(10000, 13);
        ArrayOfFilterSequences sequences;
        for (int k = 0; k < 17; ++k) {
            auto* sequence = new FilterSequence(made.get());
            sequence->m_iIndex = k;
            // Sequences get 3 to 6 cells (k % 4 adds 0 to 3), each with one of the bits 1, 2 or 4:
            // for k = 1 the four cells carry 2, 4, 1, 2.
            for (int cell = 0; cell < 3 + k % 4; ++cell) {
                FilterItem item(made.get());
                item.m_uiCode = 1u << ((k + cell) % 3);
                sequence->m_aItems.push_back(item);
            }
            sequences.push_back(sequence);
        }
        made->m_pStdFilterSet->setsequences(sequences);
        made->mergefilters(false);
        // Matches 0, 4, 8 and 12 exclude duplicates, both now and as calculated.
        for (int m = 0; m < 13; ++m)
            made->m_apMatches[m]->m_bNoDuplicates =
                made->m_apMatches[m]->m_bNoDuplicatesAsCalculated = m % 4 == 0;
        made->m_bDistributionValid = made->m_bAnalysisAvailable = true;
        made->m_bEqualsNeedRecomputing = true;
        made->refreshderiveddata();
        made->begindecimation();
        return made;
    }();
    return *round;
}

// One line through every page, as the window's notebook passes it.
struct Decimation {
    PoolsRound& round;
    // Members initialize in declaration order: round comes first because these use it, and marked
    // comes before mask, whose call writes into it.
    ArrayOfFilterSequences sequences = chartsequences(round);
    int marked = 0;
    TipMask mask = chartsmarkedmatches(round, &marked);
    // Running pair counts that countlineequals updates line by line.
    int32_t pairs[2][21] = {};

    void change(int line, bool returned) {
        // Bit 2 of m_ucRemoved marks a removed line; the other bits stay as they are.
        LineRecord* record = round.m_ppLines[line];
        record->m_ucRemoved =
            static_cast<uint8_t>(returned ? record->m_ucRemoved & ~2u : record->m_ucRemoved | 2u);
        countlineremaining(round, returned);
        countlinetips(round, line, returned);
        countlineprobability(round, line, returned);
        countlineequals(round, line, returned, mask, marked, pairs);
        countlinefilters(sequences, line, returned);
    }
};

void chartspagesdata(benchmark::State& state) {
    PoolsRound& round = analysedround();
    ChartLines classes[16], correct[21], tips[20][3], perline[2][3][21], equals[2][21];
    int64_t totals[3][21], actives[3][21];
    int marked = 0;
    // Only marked is needed here, so the mask is dropped, and both are worked out once, outside
    // the timed loop.
    chartsmarkedmatches(round, &marked);
    for (auto _ : state) {
        buildprobabilitylists(round, classes, correct);
        buildmatchtiplists(round, tips);
        for (int kind = 0; kind < 2; ++kind)
            buildtipsperline(round, kind, true, totals, actives, perline[kind]);
        buildequalslists(round, round.m_bEqualsAvailable, marked, equals);
        ArrayOfFilterSequences sequences = chartsequences(round);
        int lengths[4];
        for (int m = 0; m < 13; ++m) {
            // Three tip counts per match and a zero fourth, split over m_iLinesPresent into four
            // segment lengths.
            const int64_t counts[4] = {round.m_apMatches[m]->m_aiTipCounts[0],
                                       round.m_apMatches[m]->m_aiTipCounts[1],
                                       round.m_apMatches[m]->m_aiTipCounts[2], 0};
            matchtipssegments(counts, round.m_iLinesPresent, lengths);
        }
        // Keeps the results alive, so the builds are not dropped as unused.
        benchmark::DoNotOptimize(sequences.data());
        benchmark::DoNotOptimize(lengths);
    }
}
BENCHMARK(chartspagesdata)->Unit(benchmark::kMillisecond);

// Each iteration removes one line, or returns it in the next.
void equalspageremoval(benchmark::State& state) {
    Decimation decimation{analysedround()};
    bool removed = false;
    for (auto _ : state) {
        countlineequals(decimation.round, 4711, removed, decimation.mask, decimation.marked,
                        decimation.pairs);
        removed = !removed;
    }
    // An odd number of iterations leaves the line removed; returning it keeps pairs and the shared
    // round balanced.
    if (removed)
        countlineequals(decimation.round, 4711, true, decimation.mask, decimation.marked,
                        decimation.pairs);
}
BENCHMARK(equalspageremoval)->Unit(benchmark::kMicrosecond);

void restoresalllines(benchmark::State& state) {
    Decimation decimation{analysedround()};
    const int n = decimation.round.m_iLinesPresent;
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed: every even line is removed, 5,000 of 10,000.
        for (int i = 0; i < n; i += 2)
            decimation.change(i, false);
        state.ResumeTiming();
        // Timed: only lines with bit 2 set are returned, each through every page.
        for (int i = 0; i < n; ++i)
            if (decimation.round.m_ppLines[i]->m_ucRemoved & 2)
                decimation.change(i, true);
    }
}
BENCHMARK(restoresalllines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
