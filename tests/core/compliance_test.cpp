/*
 * Checks a PoolsRound's compliance on four lines of four matches. calcstatistics flags lines
 * against tip and rank limits and counts duplicates, checkprobabilitylimits tests line
 * probabilities against a range, and checkfilters tests lines and results against filter
 * sequences. getlinefilterbits supplies the tip and rank bits of one line. The host's
 * bComplianceImmediately option chooses between the current limits, ranges and filter set and
 * their as-calculated copies.
 */
#include "filterset.h"
#include "linesfixture.h"
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ComplianceTest : public ::testing::Test {
protected:
    // The host reference lets each test switch application options for the round under test.
    ScopedRecordingHost scoped;
    RecordingHost& host = scoped.host;
    std::unique_ptr<PoolsRound> round = std::make_unique<PoolsRound>();

    void SetUp() override {
        setlines(*round, {"1211", "2222", "1X21", "XXXX"});
        // Favourites are the draws, neutrals the tips 2, outsiders the tips 1.
        for (int r = 0; r < 3; ++r)
            round->m_aullRankMasksAsCalculated[r] = round->m_aullTipMasks[(r + 1) % 3];
        // Tip t gets rank (t + 2) % 3: tip 1 gets rank 2, X rank 0 and tip 2 rank 1, matching the
        // masks above.
        for (int m = 0; m < 4; ++m)
            for (int t = 0; t < 3; ++t)
                round->m_aiRankOfTipAsCalculated[m][t] = (t + 2) % 3;
        // Tip limits are 1..2 for tip 1 and 0..2 for X and tip 2; rank limits are 0..4 for
        // favourites, 0..1 for neutrals and 0..4 for outsiders.
        setlimits(round->m_aiLimits, {{{1, 2}, {0, 2}, {0, 2}}, {{0, 4}, {0, 1}, {0, 4}}});
        round->m_bEqualsNeedRecomputing = false; // no duplicates here unless a test asks
    }
    static void setlimits(int32_t (&limits)[2][3][2],
                          const std::vector<std::vector<std::vector<int>>>& values) {
        for (int kind = 0; kind < 2; ++kind)
            for (int j = 0; j < 3; ++j)
                for (int v = 0; v < 2; ++v)
                    limits[kind][j][v] = values[kind][j][v];
    }
    uint8_t flags(int line) const { return round->m_ppLines[line]->m_ucFailureFlags; }
    std::vector<int> deviations(int line) const {
        const int32_t* d = round->m_ppLines[line]->m_aiDeviations;
        return std::vector<int>(d, d + 6);
    }
    // Parses each cell as one item, in rows 0, 1 and so on, in the given order.
    FilterSequence* sequence(std::initializer_list<const char*> cells) {
        auto* result = new FilterSequence(round.get());
        int row = 0;
        for (const char* text : cells) {
            FilterItem item(round.get());
            item.parse(wxString::FromUTF8(text), row++);
            result->m_aItems.push_back(item);
        }
        return result;
    }
};

} // namespace

TEST_F(ComplianceTest, TipsAndFavouritesAgainstTheLimitsInForce) {
    round->calcstatistics();
    // "1211": three tips 1 (maximum 2); "2222": no tip 1 (minimum 1), four tips 2 (maximum 2)
    // and four neutrals (maximum 1); "1X21" keeps every limit; "XXXX": no tip 1, four draws.
    EXPECT_EQ(flags(0), 2);
    EXPECT_EQ(deviations(0), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(flags(1), 2 | 4);
    // Deviations give the distance past each limit, three tip limits then three rank limits: for
    // "2222", tip 1 is 1 below its minimum, tip 2 is 2 above its maximum and neutrals are 3 above
    // theirs.
    EXPECT_EQ(deviations(1), (std::vector<int>{1, 0, 2, 0, 3, 0}));
    EXPECT_EQ(flags(2), 0);
    EXPECT_EQ(deviations(2), (std::vector<int>(6, 0)));
    EXPECT_EQ(flags(3), 2);
    EXPECT_EQ(deviations(3), (std::vector<int>{1, 2, 0, 0, 0, 0}));
    // Lines failing only tip limits carry 2, and "2222", which also fails a rank limit, carries 2
    // | 4; these counts are the lines with each flag.
    EXPECT_EQ(round->m_aiFailureCounts[1], 3);
    EXPECT_EQ(round->m_aiFailureCounts[2], 1);
    const uint8_t* counts = round->m_ppLines[1]->m_aucTipCounts;
    // Tip counts use the same six-slot layout: four tips 2, then four neutrals. The tip total is 4
    // lines times 4 matches.
    EXPECT_EQ(std::vector<int>(counts, counts + 6), (std::vector<int>{0, 0, 4, 0, 4, 0}));
    EXPECT_EQ(round->m_llTotalTips, 16);
    EXPECT_EQ(round->m_allTipTotals[0][1], 5);
}

TEST_F(ComplianceTest, WithoutImmediateComplianceTheLimitsAsCalculatedCount) {
    host.appoptions.bComplianceImmediately = false;
    // Twelve values give a minimum and maximum for each of the six limits; 0..4 cannot fail with
    // four matches.
    std::fill_n(round->m_aiLimitsAsCalculated, 12, 0);
    for (int j = 0; j < 6; ++j)
        round->m_aiLimitsAsCalculated[2 * j + 1] = 4;
    round->calcstatistics();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(flags(i), 0) << "the strict current limits do not count yet";

    // Limits of an old document without values: failing lines, but no distance.
    round->m_aiLimitsAsCalculated[0] = -1;
    // A maximum of 2 tips 1 makes "1211", with three, fail.
    round->m_aiLimitsAsCalculated[1] = 2;
    round->calcstatistics();
    EXPECT_EQ(flags(0), 2);
    EXPECT_EQ(deviations(0), (std::vector<int>(6, 0)));
}

TEST_F(ComplianceTest, ProbabilitiesOutsideTheLimits) {
    round->m_aProbabilityRanges[1] = {400, 300, 500, 380, 420};
    // 379 and 421 each lie 1 outside 380..420, and 300 lies 80 below, so three lines fail and the
    // squared distance is 1 + 1 + 6400.
    const int probabilities[4] = {379, 421, 400, 300};
    for (int i = 0; i < 4; ++i)
        round->m_ppLines[i]->m_iProbability = probabilities[i];
    round->checkprobabilitylimits();
    EXPECT_EQ(flags(0), 8);
    EXPECT_EQ(flags(1), 8);
    EXPECT_EQ(flags(2), 0);
    EXPECT_EQ(round->m_aiFailureCounts[3], 3);
    EXPECT_EQ(round->m_llSquaredDistance, 1 + 1 + 80 * 80);

    // The range of the distribution present when compliance waits for the next calculation.
    host.appoptions.bComplianceImmediately = false;
    round->m_aProbabilityRanges[0] = {400, 0, 1000, 0, 1000};
    round->checkprobabilitylimits();
    EXPECT_EQ(round->m_aiFailureCounts[3], 0);
    EXPECT_EQ(flags(0), 0);
}

TEST_F(ComplianceTest, TheSquaredDistanceOfALargeDistributionPassesThirtyTwoBits) {
    // 2,200 lines 1,000 or 990 per mille below the minimum: both sums pass 2^31 - 1, and the
    // farther distribution must still compare as the farther one.
    setlines(*round, std::vector<std::string>(2200, "1"));
    round->m_aProbabilityRanges[1] = {500, 0, 1000, 1000, 1000};
    int64_t distances[2];
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 2200; ++i)
            round->m_ppLines[i]->m_iProbability = pass * 10;
        round->checkprobabilitylimits();
        EXPECT_EQ(round->m_aiFailureCounts[3], 2200);
        distances[pass] = round->m_llSquaredDistance;
    }
    // 2,200,000,000 and 2,156,220,000, both above 2^31 - 1.
    EXPECT_EQ(distances[0], int64_t{2200} * 1000 * 1000);
    EXPECT_EQ(distances[1], int64_t{2200} * 990 * 990);
}

TEST_F(ComplianceTest, DuplicatesCountWhenTheyAreRecomputed) {
    setlines(*round, {"1211", "1211", "1X21", "XXXX"});
    round->m_bEqualsNeedRecomputing = true;
    round->calcstatistics();
    EXPECT_FALSE(round->m_bEqualsNeedRecomputing);
    EXPECT_EQ(round->m_aiFailureCounts[0], 2);
    // The next pass keeps the duplicates and their count.
    round->calcstatistics();
    EXPECT_EQ(flags(0) & 1, 1);
    EXPECT_EQ(round->m_aiFailureCounts[0], 2);
}

TEST_F(ComplianceTest, KeptLinesCountOnceADecimationRemovedSome) {
    setlines(*round, {"1211", "1211", "1211", "XXXX"});
    round->m_bEqualsNeedRecomputing = true;
    // One line is removed and three remain. The kept counts show two kept duplicates and three
    // kept lines failing a tip limit: "1211" twice over the tip 1 maximum, and "XXXX" under the
    // tip 1 minimum.
    round->m_ppLines[1]->m_ucRemoved = 3;
    round->m_iRemainingLines = 3;
    round->calcstatistics();
    // Lines 0 and 2 stay duplicates of each other; line 1, removed, still has kept partners.
    EXPECT_EQ(flags(0) & 32, 32);
    EXPECT_EQ(flags(1) & 32, 32);
    EXPECT_EQ(flags(3) & 32, 0);
    EXPECT_EQ(std::vector<int>(round->m_aiKeptFailureCounts, round->m_aiKeptFailureCounts + 4),
              (std::vector<int>{2, 3, 0, 0}));

    // Nothing removed: the counts are left as they were.
    round->m_iRemainingLines = 4;
    round->m_ppLines[1]->m_ucRemoved = 0;
    round->m_aiKeptFailureCounts[0] = 77;
    round->calcstatistics();
    EXPECT_EQ(round->m_aiKeptFailureCounts[0], 77);
}

TEST_F(ComplianceTest, LinesContainingFilterSequences) {
    // "1211" holds 1-2 and 2-1, "2222" holds 2-2, "1X21" holds 2-1, "XXXX" none.
    FilterSequence* onetwo = sequence({"1", "2"});
    FilterSequence* twoone = sequence({"2", "1"});
    FilterSequence* twotwo = sequence({"2", "2"});
    round->m_pMergedFilterSet->m_aSequences = {onetwo, twoone, twotwo};
    // The removed line counts among lines but not kept lines: three lines hold a sequence, two of
    // them kept, and only the removed "2222" holds 2-2.
    round->m_ppLines[1]->m_ucRemoved = 1;
    round->checkfilters(true);

    EXPECT_EQ(round->m_pCheckedFilterSet, round->m_pMergedFilterSet);
    EXPECT_NE(round->m_ppLines[0]->m_ucFilterFailure, 0);
    EXPECT_NE(round->m_ppLines[1]->m_ucFilterFailure, 0);
    EXPECT_NE(round->m_ppLines[2]->m_ucFilterFailure, 0);
    EXPECT_EQ(round->m_ppLines[3]->m_ucFilterFailure, 0);
    EXPECT_EQ(round->m_aiFilterFailures[0], 3) << "a line with two sequences counts once";
    EXPECT_EQ(round->m_aiFilterFailures[1], 2) << "the removed line is no kept line";
    EXPECT_EQ(onetwo->m_aiLines[1], 1);
    EXPECT_EQ(twoone->m_aiLines[1], 2);
    EXPECT_EQ(twotwo->m_aiLines[1], 1);
    EXPECT_EQ(twotwo->m_aiKept[1], 0);
    EXPECT_EQ(onetwo->m_aiLines[0], 3);
    EXPECT_EQ(onetwo->m_aLineLists[1].size(), 1u);

    // A merged filter without sequences clears every line and both counts.
    round->m_pMergedFilterSet->clear();
    round->checkfilters(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(round->m_ppLines[i]->m_ucFilterFailure, 0);
    EXPECT_EQ(round->m_aiFilterFailures[0], 0);
    EXPECT_EQ(round->m_aiFilterFailures[1], 0);
}

TEST_F(ComplianceTest, FiltersAsCalculatedUntilComplianceIsShownAtOnce) {
    round->m_pMergedFilterSet->m_aSequences = {sequence({"X", "X"})};
    host.appoptions.bComplianceImmediately = false;
    // Only X-X is in the merged set; the as-calculated set matches nothing, while true switches to
    // the merged set, where "XXXX" fails.
    round->checkfilters(false);
    EXPECT_EQ(round->m_pCheckedFilterSet, round->m_pMergedFilterSetAsCalculated);
    EXPECT_EQ(round->m_aiFilterFailures[0], 0);
    round->checkfilters(true);
    EXPECT_EQ(round->m_pCheckedFilterSet, round->m_pMergedFilterSet);
    EXPECT_EQ(round->m_aiFilterFailures[0], 1);
}

TEST_F(ComplianceTest, FilterBitsCarryTheKindOfEveryTip) {
    // The low bits name the tip in each position (0x01, 0x02, 0x04) and the high bits its rank;
    // entry 4 lies past the four matches and is 0.
    const FilterBits bits = round->getlinefilterbits(2); // "1X21"
    // Tip 1 is the outsider (0x40), X the favourite (0x10), 2 the neutral tip (0x20).
    EXPECT_EQ(bits.m_aucBits[0], 0x01 | 0x40);
    EXPECT_EQ(bits.m_aucBits[1], 0x02 | 0x10);
    EXPECT_EQ(bits.m_aucBits[2], 0x04 | 0x20);
    EXPECT_EQ(bits.m_aucBits[4], 0);
}

TEST_F(ComplianceTest, TheFinalResultsAgainstTheFilter) {
    FilterSequence* onetwo = sequence({"1", "2"});
    FilterSequence* draws = sequence({"X", "X"});
    round->m_pMergedFilterSet->m_aSequences = {onetwo, draws};
    // Results 0/2/1/1 read as 1 2 X X, which holds both 1-2 and X-X. Once the last result is 0,
    // the X-X pair is gone.
    const int results[4] = {0, 2, 1, 1};
    for (int m = 0; m < 4; ++m)
        round->m_apMatches[m]->m_iResult = results[m];
    round->m_bResultsComplete = true;
    round->checkfilters(true);
    EXPECT_FALSE(onetwo->m_bResultsComply);
    EXPECT_FALSE(draws->m_bResultsComply);
    round->m_apMatches[3]->m_iResult = 0;
    round->checkfilters(true);
    EXPECT_TRUE(draws->m_bResultsComply);
}
