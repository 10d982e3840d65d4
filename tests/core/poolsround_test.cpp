/*
 * Checks that a new PoolsRound copies its settings from the application options of the recording
 * host set up by ScopedRecordingHost, and derives further fields from them. The host must exist
 * and its options must be set before the round is constructed, because construction reads them.
 * Options changed later reach the round only through calls such as doaftercreationofexamplefile.
 */
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>

TEST(NewRound, TakesTheApplicationDefaults) {
    // The scoped host supplies the options the PoolsRound constructor reads, so it is declared
    // first.
    ScopedRecordingHost scoped;
    AppOptions& app = scoped.host.appoptions;
    app.iMatches = 11;
    app.iLines = 42;
    app.iLinesPerTicket = 8;
    app.iRounds = 7;
    app.iUnsuccessfulTries = 12;
    app.iUpToDifference = 3;
    app.iExtraTries = 4;
    app.iSortMode = 2;
    app.aiSortKeys[2] = 3;
    app.iNotation = 3;
    app.abConditionsOn[1] = app.abConditionsOn[3] = true;
    app.abNoDuplicates[0] = false;
    app.aiConditions1X2[2][1] = 40;
    app.aiConditionsFavourites[0][0] = 60;
    app.aiProbability[0] = 30;
    app.aiProbability[1] = 70;
    app.aiLimitsOfEquals[4] = 5;
    app.aiPriorityOrder[0] = 4;
    app.aiPriorityOrder[4] = 0;
    app.bConditionsByNumbersActive = true;
    app.bConditionsByNumbers = false; // the edited copy does not count
    app.bPoolingOn = true;
    app.abPooled[1] = app.abPooled[2] = app.abPooled[15] = true; // 15 lies beyond the matches
    app.iFloating = 1;
    app.iHeuristic = 3;

    // Constructed only after every option is set, so each value above must show in the round.
    PoolsRound round;
    EXPECT_EQ(round.m_iFileVersion, 2190);
    EXPECT_EQ(round.m_iMatches, 11);
    EXPECT_EQ(round.m_iMatchesInTips, 11);
    EXPECT_EQ(round.m_iBookmakers, 1);
    EXPECT_EQ(round.m_iLinesRequested, 42);
    // No lines are loaded yet, which the round marks as -1.
    EXPECT_EQ(round.m_iLinesPresent, -1);
    EXPECT_EQ(round.m_iLinesPerTicket, 8);
    EXPECT_EQ(round.m_iRounds, 7);
    EXPECT_EQ(round.m_iUnsuccessfulTries, 12);
    EXPECT_EQ(round.m_iUpToDifference, 3);
    EXPECT_EQ(round.m_iExtraTries, 4);
    EXPECT_EQ(round.m_iSortMode, 2);
    EXPECT_EQ(round.m_aiSortKeys[2], 3);
    EXPECT_EQ(round.m_iNotation, 3);
    EXPECT_FALSE(round.m_bDistributionValid);
    EXPECT_FALSE(round.m_bAnalysisAvailable);
    EXPECT_EQ(round.m_iImportedTextState, -1);

    EXPECT_EQ(round.m_aucKindOn[0], 0);
    EXPECT_EQ(round.m_aucKindOn[1], 1);
    EXPECT_EQ(round.m_aucKindOn[3], 1);
    EXPECT_EQ(round.m_aucKindOn[4], 0) << "the filter kind starts off";
    EXPECT_TRUE(round.m_bCountingMode);
    EXPECT_TRUE(round.m_bProbabilityMode);
    EXPECT_EQ(round.m_aiEnteredPairs[0][2][1], 40);
    EXPECT_EQ(round.m_aiEnteredPairs[1][0][0], 60);
    EXPECT_EQ(round.m_aiLimits[1][2][0], 0);
    EXPECT_EQ(round.m_aiLimits[1][2][1], 0x8FFFFFF);
    EXPECT_EQ(round.m_aiLimitsAsCalculated[11], -1);
    // The probability entries interleave: places 1 and 3 take aiProbability 0 and 1, while places
    // 0 and 2 start at -1.
    EXPECT_EQ(round.m_aiProbabilityEntries[0], -1);
    EXPECT_EQ(round.m_aiProbabilityEntries[1], 30);
    EXPECT_EQ(round.m_aiProbabilityEntries[2], -1);
    EXPECT_EQ(round.m_aiProbabilityEntries[3], 70);
    EXPECT_EQ(round.m_aiLimitsOfEquals[4], 5);
    EXPECT_EQ(round.m_aiLimitsOfEquals[5], 0);
    EXPECT_EQ(round.m_aiLimitsOfEqualsAsCalculated[0], -1);
    EXPECT_EQ(round.m_aiLimitsOfEqualsAsCalculated[5], 0);
    EXPECT_EQ(round.m_aiPriorityOrder[0], 4);
    // The as-calculated priority order starts as 0..4 whatever aiPriorityOrder holds.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(round.m_aiPriorityOrderAsCalculated[k], k);
    EXPECT_EQ(round.m_aullTipMasks[1], 0x492492492492492ull) << "X in all 20 matches";
    EXPECT_EQ(round.m_ullNoDuplicatesMask, 0x0FFFFFFFFFFFFFF8ull) << "all but the first match";

    // All 20 match records exist although only 11 matches are set; only match 0 drops duplicates,
    // following abNoDuplicates[0].
    for (int m = 0; m < 20; ++m) {
        ASSERT_NE(round.m_apMatches[m], nullptr);
        EXPECT_EQ(round.m_apMatches[m]->m_bNoDuplicates, m != 0);
        EXPECT_EQ(round.m_apMatches[m]->m_iOverbetting, 0);
    }
    EXPECT_TRUE(round.m_bPooling);
    // Matches 1 and 2 count as pooled; 15 lies past the 11 matches and is not counted, giving 2.
    EXPECT_EQ(round.m_iPooledCount, 2);
    EXPECT_EQ(round.m_iFloating, 1);
    EXPECT_EQ(round.m_iEmptyTipHeuristic, 3);
    // With 11 matches and 2 pooled, this cell expects (11 + 1 - 2) / 3 = 10/3.
    EXPECT_FLOAT_EQ(round.m_afExpected[1][2], (11 + 1 - 2) / 3.0f);

    EXPECT_EQ(round.m_aucSorted[12], 1);
    EXPECT_EQ(round.m_aucSorted[0], 0);
    EXPECT_EQ(round.m_aiSortedWith[3], -1);
    EXPECT_TRUE(round.m_bEqualsAvailable);
    EXPECT_EQ(round.m_iPotentialRequest, 2);
    EXPECT_TRUE(round.m_abPotentialFlags[0]);
    EXPECT_FALSE(round.m_abPotentialFlags[1]);
    EXPECT_TRUE(round.m_pStdFilterSet->m_aSequences.empty());
    EXPECT_TRUE(round.m_pMergedFilterSetAsCalculated->m_aSequences.empty());
}

// Pooling on with no match marked pooled leaves a count of 0, and the expected cell is simply
// 13/3.
TEST(NewRound, PoolingWithoutPooledMatches) {
    ScopedRecordingHost scoped;
    scoped.host.appoptions.bPoolingOn = true;
    scoped.host.appoptions.iMatches = 13;
    PoolsRound round;
    EXPECT_EQ(round.m_iPooledCount, 0);
    EXPECT_FLOAT_EQ(round.m_afExpected[0][0], 13 / 3.0f);
    // The round's own notation is changed, then the application's; the call replaces the round's
    // value with the application's.
    round.m_iNotation = 4;
    scoped.host.appoptions.iNotation = 2;
    round.doaftercreationofexamplefile();
    EXPECT_EQ(round.m_iNotation, 2);
}
