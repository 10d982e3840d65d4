// The working counts of the decimation window follow every removed and returned line: after
// random removals and returns they equal a count of the remaining lines made from scratch, the
// pairs of equal tips included.
#include "chartsdata.h"
#include "decimationcounts.h"
#include "poolsround.h"
#include "random.h"
#include "recordinghost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lines of random tips over 13 matches with chances, four final results, marked matches and a
// few filter sequences, analysed as after a calculation.
void buildround(PoolsRound& round, int lines, bool marked) {
    round.m_iMatches = round.m_iMatchesInTips = 13;
    round.m_iLinesRequested = lines;
    ASSERT_TRUE(round.resizelines());
    round.m_iLinesPresent = lines;
    // A fixed seed makes the round built for a given line count and marking the same on every run,
    // so a failing count can be reproduced.
    c_srand(99);
    for (int m = 0; m < 13; ++m) {
        MatchRecord& match = *round.m_apMatches[m];
        // The middle chance is always zero, and the other two vary per match within the drawn
        // ranges.
        const int chances[3] = {250 + c_random(300), 0, 150 + c_random(200)};
        match.setenteredchances(chances);
        match.calcchancesfromodds();
        match.commitascalculated();
        // With marking, only the first five matches are marked, which the first test checks
        // through the marked count of 5.
        match.m_bNoDuplicates = match.m_bNoDuplicatesAsCalculated = marked && m < 5;
        match.m_bHasTips = true;
        for (int i = 0; i < lines; ++i)
            match.settip(i, c_random(2));
        match.counttips();
        // Only the first four matches get a result, cycling 0, 1, 2, 0 through m % 3.
        if (m < 4)
            match.setresult(m % 3);
    }
    ArrayOfFilterSequences sequences;
    for (int k = 0; k < 3; ++k) {
        auto* sequence = new FilterSequence(&round);
        sequence->m_iIndex = k;
        for (int cell = 0; cell < 3; ++cell) {
            FilterItem item(&round);
            // Each sequence rotates the three single-bit codes by its index. For example, k = 1
            // gives codes 2, 4, 1 for cells 0, 1, 2.
            item.m_uiCode = 1u << ((k + cell) % 3);
            sequence->m_aItems.push_back(item);
        }
        sequences.push_back(sequence);
    }
    round.m_pStdFilterSet->setsequences(sequences);
    round.mergefilters(false);
    round.m_bDistributionValid = round.m_bAnalysisAvailable = true;
    // Setting this flag makes refreshderiveddata build the equals data from the new tips instead
    // of keeping stale data.
    round.m_bEqualsNeedRecomputing = true;
    round.refreshderiveddata();
}

// Everything the pages count, from the removal marks of the window.
void expectrecount(const PoolsRound& round, TipMask marked, int markedcount) {
    const int n = round.m_iLinesPresent;
    // Only bit 2 marks a line as removed in the current window. A line carrying just bit 1, from
    // an earlier decimation, counts as remaining here.
    auto remaining = [&](int i) { return !(round.m_ppLines[i]->m_ucRemoved & 2); };
    int lines = 0;
    // pairs holds two halves of 21. Slots 0 to 20 count all shared tips, and slots 21 to 41 count
    // shared tips on marked matches only.
    int classes[16] = {}, correct[21] = {}, tips[13][3] = {}, pairs[42] = {};
    for (int i = 0; i < n; ++i) {
        if (!remaining(i))
            continue;
        ++lines;
        ++classes[round.m_ppLines[i]->m_iProbabilityClass];
        ++correct[round.m_ppLines[i]->m_ucCorrectTips];
        for (int m = 0; m < 13; ++m)
            ++tips[m][round.m_apMatches[m]->m_pTips[i]];
    }
    EXPECT_EQ(round.m_iRemainingLinesWorking, lines);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(round.m_aiDecimationClassesWorking[k], classes[k]) << "class " << k;
    for (int k = 0; k <= 13; ++k)
        EXPECT_EQ(round.m_aiDecimationCountsWorking[k], correct[k]) << "correct " << k;
    for (int m = 0; m < 13; ++m)
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(round.m_apMatches[m]->m_aiDecimateWorking[t], tips[m][t]) << m << " " << t;
    // Every line, removed or not, is checked against its remaining partners. The per-line counts
    // of removed lines must stay current so that a return can add them back.
    for (int i = 0; i < n; ++i) {
        int partners[2][21] = {};
        for (int j = 0; j < n; ++j) {
            if (j == i || !remaining(j))
                continue;
            const TipMask same = round.m_pLineMasks[i] & round.m_pLineMasks[j];
            ++partners[0][bitcount(same)];
            ++partners[1][bitcount(same & marked)];
            // Each unordered pair is counted once, and only when both of its lines remain.
            if (j > i && remaining(i)) {
                ++pairs[bitcount(same)];
                ++pairs[21 + bitcount(same & marked)];
            }
        }
        for (int e = 0; e <= 13; ++e) {
            ASSERT_EQ(round.m_ppLines[i]->m_aiEqualsRemaining[e], partners[0][e]) << i << " " << e;
            ASSERT_EQ(round.m_ppLines[i]->m_aiDuplicatesEqualsRemaining[e], partners[1][e])
                << i << " " << e;
        }
    }
    for (int e = 0; e <= 13; ++e) {
        EXPECT_EQ(round.m_aiDecimationEqualsWorking[e], pairs[e]) << "equals " << e;
        EXPECT_EQ(round.m_aiDecimationEqualsWorking[21 + e], pairs[21 + e]) << "marked " << e;
    }
    // For every checked sequence, each of its two line lists must agree with its remaining count,
    // measured by the same bit 2 test.
    for (const FilterSequence* sequence : round.m_pCheckedFilterSet->m_aSequences) {
        int counts[2] = {};
        for (int c = 0; c < 2; ++c)
            for (const LineRecord* line : sequence->m_aLineLists[c])
                counts[c] += !(line->m_ucRemoved & 2);
        EXPECT_EQ(sequence->m_aiRemaining[0], counts[0]);
        EXPECT_EQ(sequence->m_aiRemaining[1], counts[1]);
    }
    (void)markedcount;
}

} // namespace

TEST(DecimationCounts, FollowRandomRemovalsAndReturnsLikeARecount) {
    // The whole check runs once with marked matches and once without, so the duplicate half of the
    // equals counts is exercised both ways.
    for (const bool withmarks : {true, false}) {
        ScopedRecordingHost scoped;
        PoolsRound round;
        buildround(round, 240, withmarks);
        ASSERT_TRUE(round.m_bEqualsAvailable);
        ASSERT_TRUE(round.m_bDuplicatesAvailable);
        const int n = round.m_iLinesPresent;
        // Some lines removed in an earlier decimation.
        for (int i = 0; i < n; i += 7)
            round.m_ppLines[i]->m_ucRemoved = 1;
        // The lines set to 1 above belong to an earlier decimation. Equals are recomputed so the
        // window starts from them.
        round.m_bEqualsNeedRecomputing = true;
        round.refreshderiveddata();
        round.begindecimation();
        int markedcount = 0;
        const TipMask marked = chartsmarkedmatches(round, &markedcount);
        EXPECT_EQ(markedcount, withmarks ? 5 : 0);
        ArrayOfFilterSequences sequences;
        round.m_pCheckedFilterSet->fillarraywithsequences(&sequences);
        // The remaining counts of each sequence start from its kept counts before the first
        // recount compares them.
        for (FilterSequence* sequence : sequences)
            std::copy_n(sequence->m_aiKept, 2, sequence->m_aiRemaining);
        expectrecount(round, marked, markedcount);

        // A separate seed gives a removal sequence independent of the one used to build the tips.
        c_srand(7);
        for (int step = 0; step < 600; ++step) {
            const int line = c_random(n - 1);
            LineRecord* record = round.m_ppLines[line];
            // Toggling only bit 2 leaves bit 1 in place. A line at 1 goes to 3 when removed and
            // back to 1 when returned, and a chosen line may flip several times.
            const bool returned = (record->m_ucRemoved & 2) != 0;
            record->m_ucRemoved = static_cast<uint8_t>(returned ? record->m_ucRemoved & ~2u
                                                                : record->m_ucRemoved | 2u);
            // The mark is flipped before these calls, matching how expectrecount reads what
            // remains from the marks. Each call receives the same returned flag.
            countlineremaining(round, returned);
            countlinetips(round, line, returned);
            countlineprobability(round, line, returned);
            countlineequals(round, line, returned, marked, markedcount, nullptr);
            countlinefilters(sequences, line, returned);
        }
        expectrecount(round, marked, markedcount);

        // Committed, the counts are the document's; a recount from the marks agrees.
        const int remaining = round.m_iRemainingLinesWorking;
        // Committing makes the working count the round's remaining count. The next begindecimation
        // must start a window whose counts still match a recount.
        round.commitdecimation();
        EXPECT_EQ(round.m_iRemainingLines, remaining);
        round.begindecimation();
        expectrecount(round, marked, markedcount);
    }
}

TEST(DecimationCounts, DuplicatesAloneCountOnlyTheDuplicatePairs) {
    ScopedRecordingHost scoped;
    PoolsRound round;
    buildround(round, 60, true);
    round.begindecimation();
    // Equals are switched off only after begindecimation, so the call below can change only the
    // duplicate half.
    round.m_bEqualsAvailable = false;
    int markedcount = 0;
    const TipMask marked = chartsmarkedmatches(round, &markedcount);
    int32_t before[42];
    std::copy_n(round.m_aiDecimationEqualsWorking, 42, before);
    int32_t active[2][21] = {};
    // The line is marked removed before its counts are taken away, in the same order the first
    // test uses.
    round.m_ppLines[0]->m_ucRemoved |= 2;
    countlineequals(round, 0, false, marked, markedcount, active);
    for (int e = 0; e < 21; ++e)
        EXPECT_EQ(round.m_aiDecimationEqualsWorking[e], before[e]) << "no equals data";
    for (int f = 0; f < markedcount; ++f)
        EXPECT_EQ(active[1][f], 0) << f;
    int duplicates = 0;
    for (int i = 1; i < round.m_iLinesPresent; ++i)
        duplicates +=
            bitcount(round.m_pLineMasks[0] & round.m_pLineMasks[i] & marked) == markedcount;
    EXPECT_EQ(active[1][markedcount], -duplicates);
}

TEST(ChartsData, EveryBarListsItsLinesInTheOrderItsButtonsWalk) {
    ScopedRecordingHost scoped;
    PoolsRound round;
    buildround(round, 300, true);
    LineRecord** lines = round.m_ppLines.get();
    // The list is taken by value and a copy is sorted, so equality means the built list was
    // already in that order. stable_sort keeps ties where they stood.
    auto sorted = [lines](ChartLines list, int (*compare)(LineRecord**, LineRecord**)) {
        std::stable_sort(list.begin(), list.end(), [lines, compare](int a, int b) {
            return compare(&lines[a], &lines[b]) < 0;
        });
        return list;
    };
    ChartLines classes[16], correct[21];
    buildprobabilitylists(round, classes, correct);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(classes[k],
                  sorted(classes[k], k < 8 ? CmpLinesProbFirstPtr : CmpLinesProbLastPtr))
            << k;
    for (int k = 0; k < 21; ++k)
        EXPECT_EQ(correct[k], sorted(correct[k], CmpLinesPtr)) << k;
    ChartLines tips[20][3];
    buildmatchtiplists(round, tips);
    size_t all = 0;
    for (int m = 0; m < 13; ++m)
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(tips[m][t], sorted(tips[m][t], CmpLinesPtr));
            all += tips[m][t].size();
        }
    // Every line appears in exactly one tip list per match, so the 13 matches hold 13 × 300
    // entries in total.
    EXPECT_EQ(all, 13u * 300u);
    ChartLines equals[2][21];
    buildequalslists(round, true, 5, equals);
    for (int c = 0; c < 2; ++c)
        for (int v = 0; v < 21; ++v)
            EXPECT_EQ(equals[c][v], sorted(equals[c][v], CmpLinesPtr));
}
