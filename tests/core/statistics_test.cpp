/*
 * Tests PoolsRound's line statistics, correct-tip counts and sort orders on a fixed round of six
 * lines over four matches, laid out in the comment below. The fixture installs a recording host
 * for the test's lifetime, sets chances and results in SetUp, and setresult rebuilds the round's
 * result bit masks after each change. Most tests call calcstatistics first, then calccorrecttips
 * or sortlines, and read the results back through order, which collects each line's entry for one
 * sort key, and classes, which copies the 16 class thresholds.
 */
#include "linesfixture.h"
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Six lines of four matches with chances as calculated (and the same current chances):
//   match 0: 1 500, X 300, 2 200   final result 1
//   match 1: 1 400, X 200, 2 400   final result 2
//   match 2: 1 600, X 300, 2 100   interim result X
//   match 3: 1 300, X 400, 2 300   no result
// Line probabilities 450, 475, 250, 325, 275, 300; correct tips 2, 1, 1, 1, 1, 0.
class StatisticsTest : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    RecordingHost& host = scoped.host;
    std::unique_ptr<PoolsRound> round = std::make_unique<PoolsRound>();

    void SetUp() override {
        setlines(*round, {"1211", "111X", "2222", "X2X1", "1X21", "21X2"});
        const int chances[4][2] = {{500, 200}, {400, 400}, {600, 100}, {300, 300}};
        // Two chances per match are copied into both the current and the as-calculated arrays; the
        // X chances in the comment above equal 1000 minus these two, e.g. 300 for match 0, and
        // counttips then refreshes the match's tip counts.
        for (int m = 0; m < 4; ++m) {
            MatchRecord* match = round->m_apMatches[m];
            std::copy_n(chances[m], 2, match->m_aiChances);
            std::copy_n(chances[m], 2, match->m_aiChancesAsCalculated);
            match->counttips();
        }
        setresult(0, 0, false);
        setresult(1, 2, false);
        setresult(2, 1, true);
        // The range the calculation aimed at: the classes start from it.
        round->m_aProbabilityRanges[0] = {350, 200, 500, 280, 420};
    }
    void setresult(int match, int result, bool interim) {
        round->m_apMatches[match]->m_iResult = result;
        round->m_apMatches[match]->m_bInterim = interim;
        // Result and match masks are cleared and rebuilt from all four matches, so a match moved
        // from interim to final leaves no stale bit in the other mask.
        round->m_ullResults = round->m_ullResultMatches = 0;
        round->m_ullInterimResults = round->m_ullInterimMatches = 0;
        for (int m = 0; m < 4; ++m) {
            const MatchRecord* record = round->m_apMatches[m];
            // A negative result means the match has none yet; match 3 keeps it that way in SetUp.
            if (record->m_iResult < 0)
                continue;
            (record->m_bInterim ? round->m_ullInterimResults : round->m_ullResults) |=
                g_bcMaske[m][record->m_iResult];
            (record->m_bInterim ? round->m_ullInterimMatches : round->m_ullResultMatches) |=
                g_bittip[m];
        }
    }
    // Entry w is what the w-th line record holds for the key, which the sort cases read as the
    // line shown at row w.
    std::vector<int> order(int key) const {
        std::vector<int> lines;
        for (int w = 0; w < round->m_iLinesPresent; ++w)
            lines.push_back(round->m_ppLines[w]->m_aiOrderAll[key]);
        return lines;
    }
    std::vector<int> classes() const {
        return std::vector<int>(round->m_aiClassThresholds, round->m_aiClassThresholds + 16);
    }
};

} // namespace

TEST_F(StatisticsTest, ProbabilitiesClassesAndSpreads) {
    round->calcstatistics();
    const int probabilities[6] = {450, 475, 250, 325, 275, 300};
    // A line's probability is the mean of its tips' chances, e.g. 1211 gives (500 + 400 + 600 +
    // 300) / 4 = 450; its class is the last threshold at or below it, so 450 over 446 is class 14
    // and 475 over 460 is class 15.
    const int classof[6] = {14, 15, 0, 5, 1, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(round->m_ppLines[i]->m_iProbability, probabilities[i]) << i;
        EXPECT_EQ(round->m_ppLines[i]->m_iProbabilityClass, classof[i]) << i;
    }
    EXPECT_EQ(round->m_iLowestProbability, 250);
    EXPECT_EQ(round->m_iHighestProbability, 475);
    // 8300 weighted chances over 24 tips.
    EXPECT_EQ(round->m_iAverageProbability, 346);
    EXPECT_EQ(round->m_ppLines[0]->m_iStatProbability, 104);
    EXPECT_EQ(round->m_ppLines[3]->m_iStatProbability, 21);
    // From min(250, (2 x 350 + 200) / 3) to max(475, (350 + 500) / 2) in steps of 14.0625.
    EXPECT_EQ(classes(), (std::vector<int>{250, 264, 278, 292, 306, 320, 334, 348, 362, 376, 390,
                                           404, 418, 432, 446, 460}));
    EXPECT_EQ(round->m_iLowestBound, 250);
    EXPECT_EQ(round->m_iHighestBound, 475) << "474, widened to the highest line";
    EXPECT_EQ(round->m_aiClassCounts[0], 1);
    EXPECT_EQ(round->m_aiClassCounts[2], 0);
    EXPECT_EQ(round->m_aiClassLowest[15], 475);
    EXPECT_EQ(round->m_iLargestClassCount, 1);

    // Tips 1, X, 2 hold shares of 417, 208 and 375 per mille of all tips.
    EXPECT_EQ(round->m_ppLines[0]->m_iSpreadTips, 333) << "three tips 1: 750 per mille";
    EXPECT_EQ(round->m_ppLines[2]->m_iSpreadTips, 625) << "four tips 2: 1000 per mille";
}

TEST_F(StatisticsTest, ClassesFitTheProbabilityLimitsOfTheCalculation) {
    // Kind 3 as calculated makes the classes fit the calculation's own limits, 280 and 420,
    // instead of the span of the lines.
    round->m_aiKindOnAsCalculated[3] = 1;
    round->calcstatistics();
    // Minimum 280 anchors class 2, maximum 420 ends class 12, eleven classes of 12.8.
    EXPECT_EQ(classes(), (std::vector<int>{254, 267, 280, 292, 305, 318, 331, 344, 356, 369, 382,
                                           395, 408, 421, 433, 446}));
    EXPECT_EQ(round->m_iLowestBound, 250);
    EXPECT_EQ(round->m_iHighestBound, 475);
    EXPECT_EQ(round->m_ppLines[2]->m_iProbabilityClass, 0) << "250 lies below class 0";
    EXPECT_EQ(round->m_aiClassCounts[15], 2);
    EXPECT_EQ(round->m_iLargestClassCount, 2);
}

TEST_F(StatisticsTest, AMaximumBelowTheMinimumsClassLeavesTheClasses) {
    round->m_aiKindOnAsCalculated[3] = 1;
    round->m_aProbabilityRanges[0].m_iMinimum = 252;
    round->m_aProbabilityRanges[0].m_iMaximum = 255;
    round->calcstatistics();
    // Both limits in class 0: the minimum moves to class 1, the maximum stays below it.
    EXPECT_EQ(classes(), (std::vector<int>{250, 264, 278, 292, 306, 320, 334, 348, 362, 376, 390,
                                           404, 418, 432, 446, 460}));
}

TEST_F(StatisticsTest, OneLineStillGetsAScaleAroundIt) {
    setlines(*round, {"1211"});
    // With one line, lowest and highest probability coincide at 450, yet the bounds still open to
    // 434 and 465 and the line sits about halfway, in class 8 of 16.
    round->m_aProbabilityRanges[0] = {450, 450, 450, 0, 1000};
    round->calcstatistics();
    EXPECT_EQ(round->m_iLowestBound, 434);
    EXPECT_EQ(round->m_iHighestBound, 465);
    EXPECT_EQ(round->m_ppLines[0]->m_iProbabilityClass, 8);
}

TEST_F(StatisticsTest, CorrectTipsAndTheirHistograms) {
    round->m_ppLines[5]->m_ucRemoved = 1; // removed in the round
    round->m_ppLines[0]->m_ucRemoved = 2; // removed in the decimation window only
    round->calcstatistics();
    round->calccorrecttips();
    const int correct[6] = {2, 1, 1, 1, 1, 0};
    const int correctinterim[6] = {0, 0, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        const LineRecord& line = *round->m_ppLines[i];
        EXPECT_EQ(line.m_ucCorrectTips, correct[i]) << i;
        EXPECT_EQ(line.m_ucCorrectInterimResults, correctinterim[i]) << i;
        EXPECT_EQ(line.m_ucFalseInterimResults, 1 - correctinterim[i]) << i;
        EXPECT_EQ(line.m_iOpenTips, 2) << i;
    }
    EXPECT_EQ(std::vector<int>(round->m_aiCorrectTips, round->m_aiCorrectTips + 3),
              (std::vector<int>{1, 4, 1}));
    EXPECT_EQ(std::vector<int>(round->m_aiDecimationCounts, round->m_aiDecimationCounts + 3),
              (std::vector<int>{0, 4, 1}));
    EXPECT_EQ(std::vector<int>(round->m_aiDecimationCountsWorking,
                               round->m_aiDecimationCountsWorking + 3),
              (std::vector<int>{1, 4, 0}));
    EXPECT_EQ(std::vector<int>(round->m_aiHighestCorrect, round->m_aiHighestCorrect + 3),
              (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(round->m_iMatchesWithFinalResult, 2);
    EXPECT_EQ(round->m_iMatchesWithResult, 3);
    EXPECT_TRUE(round->m_bInterimTips);
    EXPECT_FALSE(round->m_bAllResultsFinal);

    // Match 3 open, match 2 at X or open: the lowest and highest reachable, then with the
    // interim result taken as final.
    EXPECT_EQ(std::vector<int>(round->m_aiResultProbabilities, round->m_aiResultProbabilities + 5),
              (std::vector<int>{-1, 325, 475, 375, 400}));
    // Each class follows the thresholds, 375 over 362 is class 8, and -2 stands beside the missing
    // probability.
    EXPECT_EQ(std::vector<int>(round->m_aiResultClasses, round->m_aiResultClasses + 5),
              (std::vector<int>{-2, 5, 15, 8, 10}));
    // Probabilities outside the bounds fall outside 0 to 15: below 250 gives -1, above 475 gives
    // 16.
    EXPECT_EQ(round->getprobabilityrangeclass(249), -1);
    EXPECT_EQ(round->getprobabilityrangeclass(476), 16);
}

TEST_F(StatisticsTest, TheResultLineOnceEveryResultIsFinal) {
    setresult(2, 1, false);
    setresult(3, 2, false);
    round->calcstatistics();
    round->calccorrecttips();
    EXPECT_TRUE(round->m_bAllResultsFinal);
    // 500 + 400 + 300 + 300.
    EXPECT_EQ(round->m_aiResultProbabilities[0], 375);
    EXPECT_EQ(round->m_aiResultClasses[0], 8);
    // Once every result is final, entry 0 holds the result line's probability, 1500 / 4 = 375, and
    // entry 1 is -1.
    EXPECT_EQ(round->m_aiResultProbabilities[1], -1);
}

namespace {

// mode and subkey set m_iSortMode and its m_aiSortKeys entry; key is the flat order index
// getsortkeyindex must derive: mode 0 gives keys 0 to 5, mode 1 keys 6 and 7, mode 2 keys 8 to 11,
// mode 3 key 12.
struct SortCase {
    int mode;
    int subkey;
    int key;
    std::vector<int> lines; // the line at each row
};

} // namespace

class SortOrders : public StatisticsTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortOrders, FollowTheKey) {
    const SortCase& c = GetParam();
    round->calcstatistics();
    round->m_iSortMode = c.mode;
    round->m_aiSortKeys[c.mode] = c.subkey;
    ASSERT_EQ(round->getsortkeyindex(), c.key);
    round->sortlines();
    EXPECT_TRUE(round->m_aucSorted[c.key]);
    EXPECT_EQ(order(c.key), c.lines);
}

// Key 0 compares tips character by character with 1 before X before 2, giving 111X, 1X21, 1211,
// X2X1, 21X2, 2222; key 3 is its reverse, key 6 orders the probabilities upward and key 7
// downward, and key 12 keeps the lines as stored.
INSTANTIATE_TEST_SUITE_P(
    AllKeys, SortOrders,
    ::testing::Values(
        // By tips, match by match: "1211", "111X", "2222", "X2X1", "1X21", "21X2".
        SortCase{0, 0, 0, {1, 4, 0, 3, 5, 2}}, SortCase{0, 1, 1, {1, 0, 4, 5, 2, 3}},
        SortCase{0, 2, 2, {3, 4, 1, 0, 5, 2}}, SortCase{0, 3, 3, {2, 5, 3, 0, 4, 1}},
        SortCase{0, 4, 4, {3, 2, 5, 4, 0, 1}}, SortCase{0, 5, 5, {2, 5, 0, 1, 4, 3}},
        // Probability 450, 475, 250, 325, 275, 300.
        SortCase{1, 0, 6, {2, 4, 5, 3, 0, 1}}, SortCase{1, 1, 7, {1, 0, 3, 5, 4, 2}},
        // Most correct tips first; the interim result and the open tips weigh in 9 to 11, the
        // tips order 0 breaks the ties.
        SortCase{2, 0, 8, {0, 1, 4, 3, 2, 5}}, SortCase{2, 1, 9, {0, 3, 1, 4, 2, 5}},
        SortCase{2, 2, 10, {0, 3, 1, 4, 2, 5}}, SortCase{2, 3, 11, {0, 1, 4, 3, 2, 5}},
        SortCase{3, 0, 12, {0, 1, 2, 3, 4, 5}}));

TEST_F(StatisticsTest, OneSortComputesATipOrderWithItsReverse) {
    // Sorting by tip order 2 marks keys 0, 2, 3 and 5 as sorted while key 1 and the probability
    // key 6 stay unsorted.
    round->m_iSortMode = 0;
    round->m_aiSortKeys[0] = 2;
    round->sortlines();
    for (int key : {0, 2, 3, 5})
        EXPECT_TRUE(round->m_aucSorted[key]) << key;
    EXPECT_FALSE(round->m_aucSorted[1]);
    EXPECT_FALSE(round->m_aucSorted[6]);
    // "111X" before "1211" under 1-X-2, after it under X-1-2.
    EXPECT_EQ(order(0)[0], 1);
    EXPECT_EQ(order(2)[2], 1);
    EXPECT_EQ(order(2)[3], 0);
    std::vector<int> reversed = order(0);
    std::reverse(reversed.begin(), reversed.end());
    // Key 3 is key 0 backwards: 2222 first, 111X last.
    EXPECT_EQ(order(3), reversed);
}

TEST_F(StatisticsTest, KnownResultsMakeTheCorrectTipsKeysOne) {
    // With every result final, the interim result and the open tips no longer separate lines, so
    // all four correct-tip keys give the order of key 9.
    setresult(2, 1, false);
    setresult(3, 2, false);
    round->calcstatistics();
    round->m_iSortMode = 2;
    round->m_aiSortKeys[2] = 1;
    round->sortlines();
    for (int key = 8; key < 12; ++key) {
        EXPECT_TRUE(round->m_aucSorted[key]) << key;
        EXPECT_EQ(order(key), order(9)) << key;
    }
}

TEST_F(StatisticsTest, ProbabilityOrdersFollowTheTipOrderInForce) {
    round->calcstatistics();
    round->m_iSortMode = 1;
    round->sortlines();
    ASSERT_TRUE(round->m_aucSorted[6]);
    // m_aiSortedWith records which tip order broke the ties of probability key 6; changing
    // m_aiSortKeys[0] to 4 makes sortlines redo key 6 and compute tip order 4 as well.
    EXPECT_EQ(round->m_aiSortedWith[6], 0);
    round->m_aiSortKeys[0] = 4;
    round->sortlines();
    EXPECT_EQ(round->m_aiSortedWith[6], 4) << "sorted again with the new tie-break";
    EXPECT_TRUE(round->m_aucSorted[4]);
}

TEST_F(StatisticsTest, AStoppedSortFallsBackOnAnOrderItHas) {
    // Sorting many lines with the host's default clock never reaches the point where a progress
    // dialog is shown.
    setrandomlines(*round, 10001, 13, 21);
    round->m_iSortMode = 0;
    round->sortlines();
    ASSERT_TRUE(round->m_aucSorted[0]);
    EXPECT_TRUE(host.progress.empty());

    // Half a second per reading: the dialog opens at once and the first update stops it.
    host.clockstep = 1000;
    // The host answers the first progress check with a stop request.
    host.stops = {true};
    round->m_aiSortKeys[0] = 1;
    round->sortlines();
    ASSERT_EQ(host.progress.size(), 1u);
    EXPECT_EQ(host.progress[0].message, "Sorting the lines (1 2 X)");
    EXPECT_TRUE(host.progress[0].closed);
    EXPECT_FALSE(round->m_aucSorted[1]);
    // The stopped sort falls back to mode 0 with key 0, whose order is already there.
    EXPECT_EQ(round->m_iSortMode, 0);
    EXPECT_EQ(round->m_aiSortKeys[0], 0);

    // Without the first tip order to fall back on, the lines stay unsorted.
    host.stops = {true};
    round->resetsortstate();
    round->m_iSortMode = 1;
    round->sortlines();
    EXPECT_FALSE(round->m_aucSorted[0]);
    // Mode 3 is the unsorted order, key 12 in the sort cases.
    EXPECT_EQ(round->m_iSortMode, 3);
}
