/*
 * Checks how a pools round turns expected tip counts into condition limits, along with the tip
 * ranking, probability ranges, pooled targets, line probabilities and the setters that report
 * changes. The LimitsTest fixture writes match and line counts into the recording host's options
 * and builds a fresh PoolsRound from them. Its helpers then write chances and entered pairs
 * straight into the round's arrays. Most tests run calctargetsandranking, which fills target sums,
 * expected counts, the ranking and the limits. Some run calcconditionlimits alone when hand-set
 * sums must stand, then read m_aiLimits, m_aiRestricts or m_aProbabilityRanges. Chances are per
 * mille, with X taking whatever home and away leave of 1000.
 */
#include "linerecord.h"
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Each test builds its own round through newround, and the options written into app before that
// call are what the round starts from.
class LimitsTest : public ::testing::Test {
protected:
    // Owns the recording host for the whole test. It is declared first because app is initialised
    // as a reference into it.
    ScopedRecordingHost scoped;
    // Options that the next newround reads. The counting setting is also read again by
    // calctargetsandranking, so changing it after newround takes effect at the next calculation.
    AppOptions& app = scoped.host.appoptions;
    // Replaced by each newround call, which destroys the previous round and leaves any reference
    // returned earlier dangling.
    std::unique_ptr<PoolsRound> round;

    // A round of the given matches and lines from the options set so far.
    PoolsRound& newround(int matches = 13, int lines = 10) {
        // Written before the round is made so that it picks them up; the round's m_iMatches then
        // sets the default count in setchances.
        app.iMatches = matches;
        app.iLines = lines;
        round = std::make_unique<PoolsRound>();
        return *round;
    }
    // Current chances of the first `count` matches (every match of the round by default).
    void setchances(int home, int away, int count = -1) {
        // A negative count means every match of the round, and zero writes nothing.
        if (count < 0)
            count = round->m_iMatches;
        for (int m = 0; m < count; ++m) {
            // Index 0 holds home and index 1 away, and the draw is what is left of 1000. So 500
            // and 200 give 5, 3 and 2 tips out of 10 lines.
            round->m_apMatches[m]->m_aiChances[0] = home;
            round->m_apMatches[m]->m_aiChances[1] = away;
        }
    }
    // Pair index 0 serves kind 1 and index 1 kind 2. The values are percent tolerances below and
    // above the expected count, or in counting mode counts from the bottom and from the top.
    void setpairs(int kind, int tip, int first, int second) {
        round->m_aiEnteredPairs[kind][tip][0] = first;
        round->m_aiEnteredPairs[kind][tip][1] = second;
    }
    // Returns the minimum and maximum number of matches the tip may take, as last computed; it
    // reads without recalculating.
    std::pair<int, int> limits(int kind, int tip) const {
        return {round->m_aiLimits[kind][tip][0], round->m_aiLimits[kind][tip][1]};
    }
};

using Range = std::pair<int, int>;

} // namespace

// With expected count g, tolerance p and t matches, the minimum is g less p% of g and the maximum
// g plus p% of t - g. So 3.4 - 1.7 rounds to 2 and 3.4 + 4.8 = 8.2 rounds to 8. An expected count
// of 0 keeps the maximum at 0 even at 50%.
TEST(ConditionLimit, MinimumAndMaximumOfOneTip) {
    EXPECT_EQ(conditionminimum(3.4f, 50, 13), 2);
    EXPECT_EQ(conditionminimum(13, 0, 13), 13);
    EXPECT_EQ(conditionmaximum(3.4f, 50, 13), 8);
    EXPECT_EQ(conditionmaximum(0, 50, 13), 0);
}

// At 0% the minimum comes down to the whole number below and the maximum goes up to the one above.
// So 3.4 and 3.6 both give 3..4, and only an exact 4.0 gives 4..4.
TEST(ConditionLimit, NoToleranceGivesTheExpectedCountRoundedBothWays) {
    EXPECT_EQ(conditionminimum(3.4f, 0, 13), 3);
    EXPECT_EQ(conditionmaximum(3.4f, 0, 13), 4);
    EXPECT_EQ(conditionminimum(3.6f, 0, 13), 3);
    EXPECT_EQ(conditionmaximum(3.6f, 0, 13), 4);
    EXPECT_EQ(conditionminimum(4.0f, 0, 13), 4);
    EXPECT_EQ(conditionmaximum(4.0f, 0, 13), 4);
}

// At 100% the minimum is g - g = 0 and the maximum g + (13 - g) = 13, whatever g is.
TEST(ConditionLimit, FullToleranceAllowsEveryCount) {
    EXPECT_EQ(conditionminimum(13 / 3.0f, 100, 13), 0);
    EXPECT_EQ(conditionmaximum(13 / 3.0f, 100, 13), 13);
}

TEST_F(LimitsTest, TheExpectedCountIsAFloatWhereItLandsOnAHalf) {
    // Each value is an exact half: computed with a double instead, each rounds the other way.
    enum Value { Minimum, Maximum, FirstAsTolerance };
    struct Case {
        const char* what;
        int sum;
        int lines;
        int tipped;
        bool counts; // the pair holds counts and the setting asks for tolerances
        int first;
        int second;
        Value value;
        int expected;
    };
    const Case cases[] = {
        {"g = 25/9, tolerance 82%", 25, 9, 13, false, 82, 100, Minimum, 0},
        {"g = 13/3, tolerance 85% towards 1", 13, 3, 1, false, 0, 85, Maximum, 3},
        {"g = 24/7, 3 tips below: 12.5%", 24, 7, 13, true, 3, 0, FirstAsTolerance, 13},
    };
    for (const Case& c : cases) {
        // A fresh round for each case, so a pair converted by one case cannot carry into the next.
        newround(13, c.lines);
        round->m_allTargetSums[0][0] = c.sum;
        round->m_iAverageTippedMatches = c.tipped;
        round->m_bCountingMode = c.counts;
        setpairs(0, 0, c.first, c.second);
        // Calls calcconditionlimits alone, because calctargetsandranking would recompute the sum
        // and the average from chances and replace the hand-set values.
        round->calcconditionlimits();
        // FirstAsTolerance reads the entered pair back, because when counts meet a tolerance
        // setting the calculation rewrites the pair in place.
        const int value = c.value == Minimum   ? limits(0, 0).first
                          : c.value == Maximum ? limits(0, 0).second
                                               : round->m_aiEnteredPairs[0][0][0];
        EXPECT_EQ(value, c.expected) << c.what;
    }
}

// The two middle values straddle 2^31 = 2,147,483,648 once multiplied by 13 × 1000. 165191 × 13000
// = 2,147,483,000 stays below it and keeps the scale at 1; 165192 × 13000 = 2,147,496,000 passes
// it and gives 2.
TEST(ProbabilityScale, OneUntilTheSumsWouldLeave31Bits) {
    EXPECT_EQ(getprobabilityscale(10000, 13), 1);
    EXPECT_EQ(getprobabilityscale(165191, 13), 1);
    EXPECT_EQ(getprobabilityscale(165192, 13), 2);
    // Multiplied by 20 matches and 1000, this line count is far beyond int, so 1407 only comes out
    // when the arithmetic does not wrap.
    EXPECT_EQ(getprobabilityscale(0x8FFFFFF, 20), 1407) << "computed without overflow";
    // Zero lines or zero matches leave the scale at 1.
    EXPECT_EQ(getprobabilityscale(0, 13), 1);
    EXPECT_EQ(getprobabilityscale(100, 0), 1);
}

// ranktips takes the home, X and away chances and fills two inverse tables, rank per tip and tip
// per rank, so tip[rank[i]] is i. Equal chances keep the lower tip index ahead: home and away at
// 400 take ranks 0 and 1, and X comes last.
TEST(TipRanking, EqualChancesKeepTheOrderOfTheTips) {
    int rank[3];
    int tip[3];
    const int equalhomeaway[3] = {400, 200, 400};
    ranktips(equalhomeaway, rank, tip);
    EXPECT_EQ(rank[0], 0);
    EXPECT_EQ(rank[2], 1) << "tip 1 before tip 2";
    EXPECT_EQ(rank[1], 2);
    EXPECT_EQ(tip[0], 0);
    EXPECT_EQ(tip[1], 2);
    EXPECT_EQ(tip[2], 1);
    const int awayfavourite[3] = {200, 300, 500};
    ranktips(awayfavourite, rank, tip);
    EXPECT_EQ(tip[0], 2);
    EXPECT_EQ(tip[1], 1);
    EXPECT_EQ(tip[2], 0);
    // Unset chances of -1 leave the tips in their own order.
    const int none[3] = {-1, -1, -1};
    ranktips(none, rank, tip);
    EXPECT_EQ(tip[0], 0);
    EXPECT_EQ(tip[1], 1);
    EXPECT_EQ(tip[2], 2);
}

// Match 0 has away 500 as favourite and home 200 last, match 1 ties home and away, and match 2 has
// no chances and ranks in tip order.
TEST_F(LimitsTest, RankingGoesIntoMatchesTablesAndMasks) {
    newround(3, 10);
    round->m_apMatches[0]->m_aiChances[0] = 200; // X 300, away 500
    round->m_apMatches[0]->m_aiChances[1] = 500;
    round->m_apMatches[1]->m_aiChances[0] = 400; // X 200, away 400
    round->m_apMatches[1]->m_aiChances[1] = 400;
    round->calctargetsandranking();
    EXPECT_EQ(round->m_aiTipOfRank[0][0], 2);
    EXPECT_EQ(round->m_aiRankOfTip[0][0], 2);
    EXPECT_EQ(round->m_apMatches[0]->m_aiFavouriteRanks[2], 0);
    EXPECT_EQ(round->m_apMatches[1]->m_aiFavouriteRanks[2], 1);
    EXPECT_EQ(round->m_apMatches[1]->m_aiFavouriteRanks[1], 2);
    // Favourites: tip 2 in match 0, tip 1 in match 1, tip 1 in match 2 (no chances).
    EXPECT_EQ(round->m_aullRankMasks[0] & 0777, 0114u);
    EXPECT_EQ(round->m_aullRankMasks[2] & 0777, 0421u);
}

// Without chances no match counts as tipped, yet each expected count is a third of the 13 matches.
// The default pairs of 100 open every limit to 0..13, so neither range kind restricts.
TEST_F(LimitsTest, WithoutChancesTheExpectedCountIsAThirdOfTheEffectiveMatches) {
    newround(13, 10);
    round->m_aucKindOn[1] = round->m_aucKindOn[2] = 1;
    round->calctargetsandranking();
    EXPECT_EQ(round->m_iAverageTippedMatches, 0);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j) {
            EXPECT_FLOAT_EQ(round->m_afExpected[k][j], 13 / 3.0f);
            EXPECT_EQ(limits(k, j), Range(0, 13)) << "tolerances of 100 span every match";
        }
    EXPECT_EQ(round->m_aiRestricts[1], 0);
    EXPECT_EQ(round->m_aiRestricts[2], 0);

    app.bPoolingOn = true;
    app.abPooled[0] = app.abPooled[1] = app.abPooled[2] = true;
    // With matches 0 to 2 pooled and 1 floating, the effective matches are 13 - 3 + 1 = 11, giving
    // 11/3.
    app.iFloating = 1;
    newround(13, 10);
    round->calctargetsandranking();
    EXPECT_FLOAT_EQ(round->m_afExpected[0][1], 11 / 3.0f);
}

TEST_F(LimitsTest, TargetSumsAndAverage) {
    newround(13, 10);
    setchances(500, 200); // 5, 3, 2 of 10 lines
    round->calctargetsandranking();
    // Sums run over all 13 matches: 5 × 13 = 65, 3 × 13 = 39 and 2 × 13 = 26. Kind 1 is indexed by
    // rank, so its rank 0 is the favourite home.
    EXPECT_EQ(round->m_allTargetSums[0][0], 65);
    EXPECT_EQ(round->m_allTargetSums[0][1], 39);
    EXPECT_EQ(round->m_allTargetSums[0][2], 26);
    EXPECT_EQ(round->m_allTargetSums[1][0], 65) << "tip 1 is the favourite";
    EXPECT_EQ(round->m_allTargetSums[1][2], 26);
    EXPECT_EQ(round->m_iAverageTippedMatches, 13);
    // Expected counts are the sums divided by the 10 lines: 6.5, 3.9 and 2.6.
    EXPECT_FLOAT_EQ(round->m_afExpected[0][0], 6.5f);
    EXPECT_FLOAT_EQ(round->m_afExpected[0][1], 3.9f);
    EXPECT_FLOAT_EQ(round->m_afExpected[1][2], 2.6f);
}

TEST_F(LimitsTest, LimitsFromTolerances) {
    newround(13, 10);
    setchances(500, 200);
    setpairs(0, 0, 50, 50);
    setpairs(0, 1, 0, 0);
    // Kind 2's lowest-ranked tip, expected 2.6, with 100 below and 0 above gives 0..3.
    setpairs(1, 2, 100, 0);
    round->calctargetsandranking();
    EXPECT_EQ(limits(0, 0), Range(3, 10)) << "round(3.25), round(6.5 + 3.25)";
    EXPECT_EQ(limits(0, 1), Range(3, 4)) << "3.9 rounded both ways";
    // Tip 2's pair was never set and keeps the default of 100 and 100, so the limits are 0..13.
    EXPECT_EQ(limits(0, 2), Range(0, 13));
    EXPECT_EQ(limits(1, 2), Range(0, 3));
    EXPECT_EQ(round->m_aiRestricts[1], 0) << "kind 1 is off";
    EXPECT_EQ(round->m_aiRestricts[2], 0);

    // Restriction is judged only for kinds switched on, and recalculating the limits alone is
    // enough to update it.
    round->m_aucKindOn[1] = 1;
    round->m_aucKindOn[2] = 1;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[1], 1);
    EXPECT_EQ(round->m_aiRestricts[2], 1);
    setpairs(0, 0, 100, 100);
    setpairs(0, 1, 100, 100);
    setpairs(1, 2, 100, 100);
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[1], 0) << "every tip may take 0..13";
    // Tolerances in and no counting setting, so the round stays in tolerance mode.
    EXPECT_FALSE(round->m_bCountingMode);
}

TEST_F(LimitsTest, LimitsFromCounts) {
    // Set before newround, so the round starts in counting mode.
    app.bConditionsByNumbersActive = true;
    newround(13, 10);
    ASSERT_TRUE(round->m_bCountingMode);
    setchances(500, 200);
    setpairs(0, 0, 4, 2);  // 4 .. 13 - 2
    setpairs(0, 1, 9, 0);  // a minimum above 3.9 comes down to 3
    setpairs(0, 2, 0, 12); // a maximum below 2.6 goes up to 3
    round->m_aucKindOn[1] = 1;
    round->calctargetsandranking();
    EXPECT_EQ(limits(0, 0), Range(4, 11));
    EXPECT_EQ(limits(0, 1), Range(3, 13));
    EXPECT_EQ(limits(0, 2), Range(0, 3));
    EXPECT_EQ(round->m_aiRestricts[1], 1);
    EXPECT_TRUE(round->m_bCountingMode);
    EXPECT_EQ(round->m_aiEnteredPairs[0][0][0], 4) << "the pairs stay as entered";
}

TEST_F(LimitsTest, CountsBecomeTolerancesWhenTheSettingChanges) {
    app.bConditionsByNumbersActive = true;
    newround(13, 10);
    // Turned off after the round is built, so the next calculation finds counts under a tolerance
    // setting and rewrites the pairs as percentages.
    app.bConditionsByNumbersActive = false;
    setchances(500, 200);
    setpairs(0, 0, 4, 2);
    setpairs(0, 1, 20, -3); // clamped to 0..13 first
    round->calctargetsandranking();
    EXPECT_EQ(round->m_aiEnteredPairs[0][0][0], 38) << "(6.5 - 4) / 6.5";
    EXPECT_EQ(round->m_aiEnteredPairs[0][0][1], 69) << "(13 - 6.5 - 2) / 6.5";
    // X's pair is clamped to 13 and 0. Thirteen below g = 3.9 leaves no room and gives 0%, while 0
    // from the top leaves all of 13 - 3.9 and gives 100%.
    EXPECT_EQ(round->m_aiEnteredPairs[0][1][0], 0);
    EXPECT_EQ(round->m_aiEnteredPairs[0][1][1], 100);
    // The converted 38 and 69 give 6.5 - 2.47 = 4.03, rounded to 4, and 6.5 + 4.485 = 10.985,
    // rounded to 11.
    EXPECT_EQ(limits(0, 0), Range(4, 11));
    EXPECT_FALSE(round->m_bCountingMode);
}

TEST_F(LimitsTest, TolerancesBecomeCountsWhenTheSettingChanges) {
    newround(13, 10);
    ASSERT_FALSE(round->m_bCountingMode);
    // Turned on after construction, so the calculation turns the percentages into counts.
    app.bConditionsByNumbersActive = true;
    setchances(500, 200);
    setpairs(0, 0, 50, 50);
    setpairs(0, 1, 140, -20); // clamped to 0..100 first
    round->calctargetsandranking();
    EXPECT_EQ(round->m_aiEnteredPairs[0][0][0], 3) << "6.5 x 50%, halves up";
    // From the top: 13 - (6.5 + 3.25) = 3.25, rounded to 3.
    EXPECT_EQ(round->m_aiEnteredPairs[0][0][1], 3);
    // 140 and -20 clamp to 100 and 0, and 100% below 3.9 leaves a count of 0.
    EXPECT_EQ(round->m_aiEnteredPairs[0][1][0], 0);
    EXPECT_EQ(round->m_aiEnteredPairs[0][1][1], 9) << "round(13 - 3.9)";
    // Counts of 3 and 3 give 3..13 - 3 = 3..10, and X's 0 and 9 give 0..4.
    EXPECT_EQ(limits(0, 0), Range(3, 10));
    EXPECT_EQ(limits(0, 1), Range(0, 4));
    EXPECT_TRUE(round->m_bCountingMode);
}

TEST_F(LimitsTest, ConvertingCountsSurvivesAnExpectedCountOfNothing) {
    // Every line tips 1 in every match: X and 2 expect 0, and tip 1 fills all 13 matches.
    app.bConditionsByNumbersActive = true;
    newround(13, 10);
    app.bConditionsByNumbersActive = false;
    setchances(1000, 0);
    for (int j = 0; j < 3; ++j)
        setpairs(0, j, 2, 3);
    round->calctargetsandranking();
    ASSERT_FLOAT_EQ(round->m_afExpected[0][0], 13.0f);
    ASSERT_FLOAT_EQ(round->m_afExpected[0][1], 0.0f);
    EXPECT_EQ(round->m_aiEnteredPairs[0][0][0], 85) << "(13 - 2) / 13";
    EXPECT_EQ(round->m_aiEnteredPairs[0][0][1], 100) << "t - g = 0 leaves nothing to spread";
    EXPECT_EQ(round->m_aiEnteredPairs[0][1][0], 100) << "g = 0 leaves nothing to spread";
    EXPECT_EQ(round->m_aiEnteredPairs[0][1][1], 77) << "(13 - 0 - 3) / 13";
    // An expected count of every match, or of none, pins the limits to that count, whatever the
    // converted tolerances would allow.
    EXPECT_EQ(limits(0, 0), Range(13, 13));
    EXPECT_EQ(limits(0, 1), Range(0, 0));
    EXPECT_EQ(limits(0, 2), Range(0, 0));
}

TEST_F(LimitsTest, DuplicatesRestrictWhenSomeMatchesAreMarked) {
    newround(13, 10);
    setchances(500, 200);
    // Kind 0 is the no-duplicates condition, and every match starts marked.
    round->m_aucKindOn[0] = 1;
    round->calctargetsandranking();
    EXPECT_EQ(round->m_aiRestricts[0], 0) << "every match marked and nothing else restricts";

    round->m_aucKindOn[1] = 1;
    // Kind 1 switched on, with tip 1 at 0% below, narrows its limits, and that alone makes kind 0
    // restrict.
    setpairs(0, 0, 0, 0);
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[0], 1) << "all marked, but the tips restrict";

    round->m_aucKindOn[1] = 0;
    // The loop runs up to 20, past the round's 13 matches, so the match array holds more slots
    // than the round uses.
    for (int m = 3; m < 20; ++m)
        round->m_apMatches[m]->m_bNoDuplicates = false;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[0], 1) << "3 of 13 marked";

    round->m_apMatches[1]->m_bNoDuplicates = round->m_apMatches[2]->m_bNoDuplicates = false;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[0], 0) << "one marked match cannot be duplicated";

    round->m_apMatches[1]->m_bNoDuplicates = true;
    // With lines present and tips in a marked match, the restriction gains the value 2 on top of
    // 1.
    round->m_iLinesPresent = 10;
    round->m_apMatches[1]->m_bHasTips = true;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[0], 3) << "a distribution with tips in a marked match adds 2";

    round->m_aucKindOn[0] = 0;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[0], 0);
}

TEST_F(LimitsTest, ProbabilityRangesOfTheNextCalculation) {
    newround(13, 10);
    setchances(500, 200);
    round->m_bProbabilityMode = true;
    // Index 1 holds the lower entry and index 3 the upper. In per mille mode, 0 and 1000 are
    // clamped to the lowest and highest chance.
    round->m_aiProbabilityEntries[1] = 0;
    round->m_aiProbabilityEntries[3] = 1000;
    round->calctargetsandranking();
    const ProbabilityRange& next = round->m_aProbabilityRanges[1];
    EXPECT_EQ(next.m_iAverage, 380) << "(500 x 5 + 300 x 3 + 200 x 2) / 10";
    EXPECT_EQ(next.m_iLowest, 200);
    EXPECT_EQ(next.m_iHighest, 500);
    EXPECT_EQ(next.m_iMinimum, 200);
    EXPECT_EQ(next.m_iMaximum, 500);

    round->m_aiProbabilityEntries[1] = 390; // no higher than the average - 5
    round->m_aiProbabilityEntries[3] = 300; // no lower than the average + 5
    round->calcprobabilityranges();
    EXPECT_EQ(next.m_iMinimum, 375);
    EXPECT_EQ(next.m_iMaximum, 385);

    // In tolerance mode the entries are percentages of the span from average ± 5 out to the lowest
    // and highest chance. So 100% reaches 200 and 500, and 0% stays at 375.
    round->m_bProbabilityMode = false;
    round->m_aiProbabilityEntries[1] = 100;
    round->m_aiProbabilityEntries[3] = 100;
    round->calcprobabilityranges();
    EXPECT_EQ(next.m_iMinimum, 200);
    EXPECT_EQ(next.m_iMaximum, 500);
    round->m_aiProbabilityEntries[1] = 0;
    round->m_aiProbabilityEntries[3] = 50;
    round->calcprobabilityranges();
    EXPECT_EQ(next.m_iMinimum, 375);
    EXPECT_EQ(next.m_iMaximum, 443) << "385 + 115 x 50%, halves away from zero";
}

TEST_F(LimitsTest, ProbabilityRangeWithoutADistribution) {
    newround(13, 10);
    // Per mille mode with the entries still unset, no chances and no tips.
    round->m_bProbabilityMode = true;
    round->calcprobabilityranges();
    const ProbabilityRange& present = round->m_aProbabilityRanges[0];
    EXPECT_EQ(present.m_iAverage, 400);
    EXPECT_EQ(present.m_iLowest, 250);
    EXPECT_EQ(present.m_iHighest, 500);
    EXPECT_EQ(present.m_iMinimum, 250) << "the unset -1 comes up to the lowest";
    EXPECT_EQ(present.m_iMaximum, 405) << "and up to the average + 5";
}

TEST_F(LimitsTest, EmptyPlacesDropTheMatchesThatBendTheRangeMost) {
    newround(3, 10);
    round->m_iMatchesInTips = 3;
    round->m_iLinesPresent = 10;
    // The X chances are 300, 300 and 200, and each match's third count is 0, so no away tip is
    // placed.
    const int chances[3][2] = {{600, 100}, {500, 200}, {700, 100}};
    const int counts[3][3] = {{6, 4, 0}, {3, 2, 0}, {4, 1, 0}}; // 10 empty places, 1 per line
    for (int m = 0; m < 3; ++m) {
        round->m_apMatches[m]->m_aiChancesAsCalculated[0] = chances[m][0];
        round->m_apMatches[m]->m_aiChancesAsCalculated[1] = chances[m][1];
        std::copy_n(counts[m], 3, round->m_apMatches[m]->m_aiTipCounts);
    }
    // Each line leaves one of the three matches empty and so spans two of them. The lowest drops a
    // 300, the highest lowest tipped chance, and averages 300 and 200 to 250. The highest drops
    // match 1's 500 and averages 600 and 700 to 650.
    round->calcprobabilityranges();
    const ProbabilityRange& present = round->m_aProbabilityRanges[0];
    // Per match, counts times chances give 4800 + 2100 + 3000 = 9900, shared over the 20 tips
    // placed.
    EXPECT_EQ(present.m_iAverage, 495) << "9900 / 20";
    EXPECT_EQ(present.m_iLowest, 250) << "without the highest lowest chance, 300 of match 2";
    EXPECT_EQ(present.m_iHighest, 650) << "without the lowest highest chance, 500 of match 2";
}

TEST_F(LimitsTest, ProbabilitySumsOfALargeImportedRoundStayExact) {
    newround(20, 10);
    round->m_iMatchesInTips = 20;
    // The three tip counts of each match add up to this line count.
    round->m_iLinesPresent = 0x8FFFFFF;
    for (int m = 0; m < 20; ++m) {
        MatchRecord* match = round->m_apMatches[m];
        match->m_aiChancesAsCalculated[0] = 450;
        match->m_aiChancesAsCalculated[1] = 250;
        // Shares of 45%, 30% and 25% of the lines.
        match->m_aiTipCounts[0] = 67947724;
        match->m_aiTipCounts[1] = 45298484;
        match->m_aiTipCounts[2] = 37748735;
    }
    round->m_bProbabilityMode = true;
    // Counts times chances summed over 20 matches go far beyond 32 bits, yet the average must come
    // out exactly 355.
    round->calcprobabilityranges();
    const ProbabilityRange& present = round->m_aProbabilityRanges[0];
    EXPECT_EQ(present.m_iAverage, 355) << "45% x 450 + 30% x 300 + 25% x 250";
    EXPECT_EQ(present.m_iLowest, 250);
    EXPECT_EQ(present.m_iHighest, 450);
}

TEST_F(LimitsTest, FullProbabilityRangesDoNotRestrict) {
    newround(13, 10);
    setchances(500, 200);
    // Kind 3 is the probability condition.
    round->m_aucKindOn[3] = 1;
    round->m_bProbabilityMode = false;
    round->m_aiProbabilityEntries[1] = round->m_aiProbabilityEntries[3] = 100;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[3], 0) << "100/100 in tolerance mode";
    round->m_aiProbabilityEntries[3] = 99;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[3], 1);

    round->m_bProbabilityMode = true;
    round->m_aiProbabilityEntries[1] = 0;
    round->m_aiProbabilityEntries[3] = 1000;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[3], 0) << "0/1000 per mille";
    round->m_aiProbabilityEntries[1] = 300;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[3], 1);

    round->m_aucKindOn[3] = 0;
    round->calcconditionlimits();
    EXPECT_EQ(round->m_aiRestricts[3], 0);
}

TEST_F(LimitsTest, APooledSubCalculationKeepsItsLimits) {
    newround(13, 10);
    setchances(500, 200);
    // Despite the 0/0 pair, the limits stay at 0 and 0x8FFFFFF instead of being computed.
    round->m_bPooledSubDocument = true;
    setpairs(0, 0, 0, 0);
    round->calctargetsandranking();
    EXPECT_EQ(limits(0, 0), Range(0, 0x8FFFFFF));
    EXPECT_EQ(round->m_aiTipOfRank[0][0], 0) << "the ranking is still made";
}

TEST_F(LimitsTest, PooledTargets) {
    app.bPoolingOn = true;
    app.abPooled[0] = app.abPooled[1] = app.abPooled[2] = true;
    app.iFloating = 5; // more than the pooled matches: normalised to 2
    newround(13, 12);
    setchances(500, 200);
    // With 2 floating among 3 pooled matches, each line tips two of them, so each of the 12 lines
    // leaves one empty tip.
    round->calcpooledtargets();
    EXPECT_TRUE(round->m_bPoolingEffective);
    EXPECT_EQ(round->m_iFloating, 2);
    int empty = 0;
    for (int m = 0; m < 20; ++m)
        empty += round->m_apMatches[m]->m_iEmptyTips;
    EXPECT_EQ(empty, 12) << "one empty tip per line";
    EXPECT_EQ(round->m_apMatches[3]->m_iEmptyTips, 0);

    // Pooling switched off in the round clears every empty tip and makes pooling ineffective.
    round->m_bPooling = false;
    round->calcpooledtargets();
    EXPECT_FALSE(round->m_bPoolingEffective);
    for (int m = 0; m < 20; ++m)
        EXPECT_EQ(round->m_apMatches[m]->m_iEmptyTips, 0);

    round->m_bPooling = true;
    round->m_bCurrentStatus_IsAnImportedTextfile = true;
    round->m_apMatches[0]->m_iEmptyTips = 7;
    round->calcpooledtargets();
    EXPECT_TRUE(round->m_bPoolingEffective) << "an imported file keeps its own empty tips";
    EXPECT_EQ(round->m_apMatches[0]->m_iEmptyTips, 7);
}

TEST_F(LimitsTest, LineProbabilitiesWithTheCurrentChances) {
    newround(3, 2);
    round->m_iMatchesInTips = 3;
    round->m_iLinesPresent = 2;
    // The lines are sized to the two present before tips are written to them.
    ASSERT_TRUE(round->resizelines());
    const int chances[3][2] = {{500, 200}, {500, 200}, {600, 100}};
    const int tips[3][2] = {{0, 2}, {0, 3}, {1, 2}}; // line 0: 1 1 X; line 1: 2 - 2
    for (int m = 0; m < 3; ++m) {
        round->m_apMatches[m]->m_aiChances[0] = chances[m][0];
        round->m_apMatches[m]->m_aiChances[1] = chances[m][1];
        for (int line = 0; line < 2; ++line)
            round->m_apMatches[m]->settip(line, tips[m][line]);
    }
    int lowest = 0;
    int highest = 0;
    round->calclineprobabilities(&lowest, &highest);
    EXPECT_EQ(round->m_ppLines[0]->m_iProbability, 433);
    EXPECT_EQ(round->m_ppLines[1]->m_iProbability, 150);
    EXPECT_EQ(lowest, 150);
    EXPECT_EQ(highest, 433);

    // With no lines present the outputs keep their starting values, 1000 for the lowest and 0 for
    // the highest.
    round->m_iLinesPresent = -1;
    round->calclineprobabilities(&lowest, &highest);
    EXPECT_EQ(lowest, 1000);
    EXPECT_EQ(highest, 0);
}

TEST_F(LimitsTest, SettersReportChanges) {
    newround(13, 10);
    // Twenty flags, one per match slot, copied from the round so that the first call changes
    // nothing.
    bool flags[20];
    for (int m = 0; m < 20; ++m)
        flags[m] = round->m_apMatches[m]->m_bNoDuplicates;
    const bool on = round->m_aucKindOn[0] != 0;
    // Each setter returns true only when it changed something.
    EXPECT_FALSE(round->setduplicatesconditions(on, flags));
    flags[4] = !flags[4];
    EXPECT_TRUE(round->setduplicatesconditions(on, flags));
    EXPECT_EQ(round->m_apMatches[4]->m_bNoDuplicates, flags[4]);
    // Three bits per match in the mask: match 4 sits at bits 12 to 14, all set when it is marked.
    EXPECT_EQ((round->m_ullNoDuplicatesMask >> 12) & 7, flags[4] ? 7u : 0u);
    // Switching the kind alone counts as a change.
    EXPECT_TRUE(round->setduplicatesconditions(!on, flags));

    int32_t pairs[3][2];
    // Kind 2's pairs live at entered-pair index 1.
    std::copy_n(&round->m_aiEnteredPairs[1][0][0], 6, &pairs[0][0]);
    EXPECT_FALSE(round->setrangeconditions(2, round->m_aucKindOn[2] != 0, pairs));
    pairs[2][1] = 17;
    EXPECT_TRUE(round->setrangeconditions(2, round->m_aucKindOn[2] != 0, pairs));
    EXPECT_EQ(round->m_aiEnteredPairs[1][2][1], 17);
    EXPECT_FALSE(round->setrangeconditions(3, true, pairs)) << "only kinds 1 and 2 have pairs";

    EXPECT_FALSE(round->setprobabilitycondition(round->m_aucKindOn[3] != 0,
                                                round->m_aiProbabilityEntries[1],
                                                round->m_aiProbabilityEntries[3]));
    EXPECT_TRUE(round->setprobabilitycondition(true, 20, 80));
    EXPECT_EQ(round->m_aucKindOn[3], 1);
    EXPECT_EQ(round->m_aiProbabilityEntries[1], 20);
    EXPECT_EQ(round->m_aiProbabilityEntries[3], 80);
}

TEST_F(LimitsTest, MatchesWithChances) {
    newround(5, 10);
    EXPECT_EQ(round->countmatcheswithchances(), 0);
    setchances(500, 200, 3);
    // Match slot 7 lies beyond the round's 5 matches and is not counted.
    round->m_apMatches[7]->m_aiChances[0] = 300; // beyond the round
    EXPECT_EQ(round->countmatcheswithchances(), 3);
}
