/*
 * Tests DistributionOptimizer::drawprogress and PoolsRound's text builders against a RecordingHost
 * that records every label, gauge and colour the calculation window would show. The fixture gives
 * two optimisers one round. `best` (round index 2) is the template of `current` (round index 4),
 * so labels name each round one higher: "Round 3", "Current Round: 5". Each test sets counters in
 * m_cmpRecorded or m_cmpCurrent, calls drawprogress, and reads the host by kind or level index.
 * The remaining tests build the header, conditions and no-duplicates texts from PoolsRound fields
 * and the host's app options.
 */
#include "optimizer.h"
#include "poolsround.h"
#include "recordinghost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Comp = DistributionOptimizer::Comp;

// Both optimisers share the one round of 13 matches and 40 requested lines, so gauge shares below
// are counts out of 40.
class ProgressTest : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    RecordingHost& host = scoped.host;
    PoolsRound round;
    std::unique_ptr<DistributionOptimizer> best;
    std::unique_ptr<DistributionOptimizer> current;

    // Restricts of 1 on all five kinds put every kind row in force, so drawprogress writes a label
    // and gauge for each of them.
    void SetUp() override {
        round.m_iMatches = 13;
        round.m_iLinesRequested = 40;
        best = std::make_unique<DistributionOptimizer>(&round);
        current = std::make_unique<DistributionOptimizer>(&round);
        best->m_iRoundIndex = 2;
        current->m_iRoundIndex = 4;
        // `current` finds the best distribution only through this template; setting it to null
        // below shows the "no best yet" state.
        current->m_pTemplate = best.get();
        for (DistributionOptimizer* o : {best.get(), current.get()}) {
            std::fill_n(o->m_aiRestricts, 5, 1);
            o->m_bAnyRestricts = true;
        }
    }
};

TEST_F(ProgressTest, ABestDistributionWithoutViolationsShowsPlusSigns) {
    // Counter 7 is read as level 7: it shows as "12", while the zero level 6 shows "-" with an
    // empty gauge.
    best->m_cmpRecorded.m_aullCounters[7] = 12;
    current->drawprogress(1, 1, 0);
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(host.label(CalcLabel::bestkind, kind), wxString("+")) << "kind " << kind;
        EXPECT_EQ(host.gauge(CalcGauge::bestkind, kind), 0);
    }
    EXPECT_EQ(host.label(CalcLabel::best), wxString("best so far: Round 3"));
    EXPECT_EQ(host.label(CalcLabel::round), wxString("Current Round: 5"));
    EXPECT_EQ(host.label(CalcLabel::bestlevel, 7), wxString("12"));
    EXPECT_EQ(host.label(CalcLabel::bestlevel, 6), wxString("-"));
    EXPECT_EQ(host.gauge(CalcGauge::bestlevel, 6), 0);

    // Without a template, every best kind gauge is drawn full and light grey.
    current->m_pTemplate = nullptr;
    current->drawprogress(1, 1, 0);
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(host.gauge(CalcGauge::bestkind, kind), 1000) << "no best yet";
        EXPECT_EQ((host.colours[{CalcGauge::bestkind, kind}]), CalcColour::lightgrey);
    }
}

TEST_F(ProgressTest, ConditionGaugesShowTheShareOfTheLines) {
    // A decimal comma also turns the thousands separator into a point: 1500 shows as "1.500", and
    // the penalty 1234567 shows as "12345,67", two decimals.
    host.appoptions.bDecimalComma = true;
    uint64_t* b = best->m_cmpRecorded.m_aullCounters;
    b[Comp::DUPLICATES] = 40;     // every line: the full gauge, kept off the end
    b[Comp::DEVIATIONS + 2] = 40; // tips 2 outside in 40 cases: two thirds
    b[Comp::DEVIATIONS + 21 + 1] = 1;
    b[Comp::PENALTY] = 1234567;
    b[Comp::FILTERHITS] = 1500;
    uint64_t* c = current->m_cmpCurrent.m_aullCounters;
    c[Comp::DEVIATIONS + 3] = 40;      // further out than the best: the last third
    c[Comp::DEVIATIONS + 21 + 1] = 40; // as far out as the best, at the lowest deviation
    // The third argument picks the entry marked as deciding: here 2 marks kind 1, and level L is
    // passed as L + 6 in the next test.
    current->drawprogress(1, 1, 2);

    // 40 of 40 lines would be 1000, but the best gauge stops at 994.
    EXPECT_EQ(host.gauge(CalcGauge::bestkind, 0), 994);
    EXPECT_EQ(host.label(CalcLabel::bestkind, 0), wxString("40"));
    // Two tips outside in all 40 lines fill two thirds, 666, labelled "2:40".
    EXPECT_EQ(host.gauge(CalcGauge::bestkind, 1), 666);
    EXPECT_EQ(host.label(CalcLabel::bestkind, 1), wxString("2:40"));
    // One line in 40 would be a sliver; the gauge is raised to 25.
    EXPECT_EQ(host.gauge(CalcGauge::bestkind, 2), 25) << "a small share still shows";
    EXPECT_EQ(host.label(CalcLabel::bestkind, 3), wxString("12345,67"));
    EXPECT_EQ(host.label(CalcLabel::bestkind, 4), wxString("1.500"));
    EXPECT_EQ((host.colours[{CalcGauge::bestkind, 4}]), CalcColour::red);

    // Three outside goes past the best's two; the current gauge reaches 1000 and is not held back
    // as the best's is.
    EXPECT_EQ(host.gauge(CalcGauge::currentkind, 1), 1000) << "no upper clamp";
    EXPECT_EQ(host.label(CalcLabel::currentkind, 1), wxString("3:40 *")) << "it decided";
    EXPECT_EQ(host.gauge(CalcGauge::currentkind, 2), 333);
    EXPECT_EQ(host.label(CalcLabel::currentkind, 2), wxString("1:40"));
    EXPECT_EQ(host.label(CalcLabel::currentkind, 0), wxString("+"));

    // A second argument of -1 is between rounds: the round label turns to "-" and the kind and
    // difference labels empty, while the gauge stays.
    current->drawprogress(1, -1, 0);
    EXPECT_EQ(host.gauge(CalcGauge::currentkind, 1), 1000) << "between rounds";
    EXPECT_EQ(host.label(CalcLabel::currentkind, 1), wxString());
    EXPECT_EQ(host.label(CalcLabel::round), wxString("-"));
    EXPECT_EQ(host.label(CalcLabel::difference), wxString());
}

TEST_F(ProgressTest, TheDecidingLevelIsMarked) {
    best->m_cmpRecorded.m_aullCounters[9] = 200000;
    current->m_cmpCurrent.m_aullCounters[9] = 150000;
    current->m_cmpCurrent.m_aullCounters[8] = 7;
    // A long count takes the mark directly, as in "150,000*"; the short count 7 takes it after a
    // space, as in "7 *".
    current->drawprogress(1, 1, 9 + 6);
    EXPECT_EQ(host.label(CalcLabel::currentlevel, 9), wxString("150,000*"));
    current->drawprogress(1, 1, 8 + 6);
    EXPECT_EQ(host.label(CalcLabel::currentlevel, 8), wxString("7 *"));
    EXPECT_EQ(host.label(CalcLabel::currentlevel, 9), wxString("150,000"));
    EXPECT_EQ(host.gauge(CalcGauge::currentlevel, 8), 25) << "a small count still shows";
    // 200,000 against 150,000 at level 9 draws the best gauge longer.
    EXPECT_GT(host.gauge(CalcGauge::bestlevel, 9), host.gauge(CalcGauge::currentlevel, 9));

    // A second argument of 0 is the finished state: the round label reads "Calculation finished"
    // and the best label drops "so far".
    current->drawprogress(1, 0, 0);
    EXPECT_EQ(host.label(CalcLabel::currentlevel, 9), wxString("-"));
    EXPECT_EQ(host.gauge(CalcGauge::currentlevel, 9), 0);
    EXPECT_EQ(host.label(CalcLabel::round), wxString("Calculation finished"));
    EXPECT_EQ(host.label(CalcLabel::best), wxString("best: Round 3"));
}

TEST_F(ProgressTest, TheDifferenceAndTheBestAreWords) {
    // A nonzero duplicates counter decides before level 9. On the own side it gives "Conditions
    // fault", on the best side "Conditions ok". Otherwise the level 9 difference shows: 5 against
    // 3 gives "2", a zero best gives "+", and a zero own count gives "-".
    struct Case {
        uint64_t own9, best9, ownduplicates, bestduplicates;
        const char* text;
    } const cases[] = {
        {5, 3, 0, 0, "Difference: 2"}, {5, 0, 0, 0, "Difference: +"},
        {0, 3, 0, 0, "Difference: -"}, {5, 3, 1, 0, "Conditions fault"},
        {5, 3, 0, 1, "Conditions ok"},
    };
    for (const Case& c : cases) {
        current->m_cmpRecorded.m_aullCounters[9] = c.own9;
        current->m_cmpRecorded.m_aullCounters[Comp::DUPLICATES] = c.ownduplicates;
        best->m_cmpRecorded.m_aullCounters[9] = c.best9;
        best->m_cmpRecorded.m_aullCounters[Comp::DUPLICATES] = c.bestduplicates;
        current->drawprogress(0, 1, 0);
        EXPECT_EQ(host.label(CalcLabel::difference), wxString(c.text));
    }

    // Round index -1 names the old distribution.
    best->m_iRoundIndex = -1;
    current->drawprogress(0, 1, 0);
    EXPECT_EQ(host.label(CalcLabel::best), wxString("best so far: old distribution"));
    // With wide characters the label falls back to short forms: "old", or only the round number,
    // 11 + 1 = 12.
    host.charwidth = 9; // too wide for the label: the short forms
    current->drawprogress(0, 1, 0);
    EXPECT_EQ(host.label(CalcLabel::best), wxString("best so far: old"));
    best->m_iRoundIndex = 11;
    current->drawprogress(0, -1, 0);
    EXPECT_EQ(host.label(CalcLabel::best), wxString("best so far: 12"));
}

// Requests up to 240 lines give no header. Test-mode options are appended, and the no-time-limit
// option is listed only once pooling is on.
TEST(CalculationHeader, NamesLargeLineCountsAndTestingOptions) {
    ScopedRecordingHost scoped;
    AppOptions& app = scoped.host.appoptions;
    PoolsRound round;
    round.m_iLinesRequested = 240;
    EXPECT_EQ(round.getcalculationheader(), wxString());
    round.m_iLinesRequested = 241;
    EXPECT_EQ(round.getcalculationheader(),
              wxString("Calculating 241 lines - please have patience! "));

    round.m_iLinesRequested = 10000;
    app.bDecimalComma = true;
    app.bFixedRandomSeedActive = true;
    app.bPooledWithoutTimeLimit = true;
    EXPECT_EQ(round.getcalculationheader(),
              wxString("Calculating 10.000 lines - please have patience! Test mode (random "
                       "generator)"))
        << "the time limit only counts with pooling on";
    round.m_iLinesRequested = 20;
    round.m_bPooling = true;
    app.bNoProgressDisplay = true;
    EXPECT_EQ(round.getcalculationheader(),
              wxString("Test mode (random generator, progress display, time limit)"));
}

// With only kind 1 restricted, the summary lists the tip limits of m_aiLimits[0]. Notation 1
// writes X as 0.
TEST(ConditionsSummary, ListsTheConditionsInForce) {
    ScopedRecordingHost scoped;
    PoolsRound round;
    std::fill_n(round.m_aucKindOn, 5, 0);
    std::fill_n(round.m_aiRestricts, 4, 0);
    round.m_aucKindOn[1] = 1;
    round.m_aiRestricts[1] = 1;
    const int limits[3][2] = {{3, 5}, {2, 4}, {2, 4}};
    for (int j = 0; j < 3; ++j)
        for (int v = 0; v < 2; ++v)
            round.m_aiLimits[0][j][v] = limits[j][v];
    EXPECT_EQ(round.getconditionssummary(), wxString("Tip 1: 3-5, Tip X: 2-4, Tip 2: 2-4"));
    round.m_iNotation = 1;
    EXPECT_EQ(round.getconditionssummary(), wxString("Tip 1: 3-5, Tip 0: 2-4, Tip 2: 2-4"));

    // Kinds switched on without a restrict read "no effect". The probability range is in tenths of
    // a percent: 350 to 455 gives "35,0%-45,5%".
    round.m_aucKindOn[0] = round.m_aucKindOn[2] = round.m_aucKindOn[3] = 1;
    round.m_aiRestricts[1] = 0;
    round.m_aiRestricts[3] = 1;
    round.m_aProbabilityRanges[1].m_iMinimum = 350;
    round.m_aProbabilityRanges[1].m_iMaximum = 455;
    scoped.host.appoptions.bDecimalComma = true;
    EXPECT_EQ(round.getconditionssummary(),
              wxString("Conditions for Duplicates: no effect; Conditions for 1, 0 and 2: no "
                       "effect; Conditions for Favourites: no effect; Probability 35,0%-45,5%"));

    // Matches with tips and no duplicates are listed 1-based, with runs joined: 0, 2–4 and 6 give
    // "1,3-5,7".
    round.m_aucKindOn[1] = round.m_aucKindOn[2] = round.m_aucKindOn[3] = 0;
    round.m_aiRestricts[0] = 1;
    round.m_iMatches = 8;
    for (int m = 0; m < 8; ++m) {
        round.m_apMatches[m]->m_bHasTips = true;
        round.m_apMatches[m]->m_bNoDuplicates = m == 0 || (m >= 2 && m <= 4) || m == 6;
    }
    EXPECT_EQ(round.getconditionssummary(), wxString("No duplicates: matches 1,3-5,7"));
}

// The first flag picks the current flags over the as-calculated ones. The second lets the list run
// past m_iMatchesInTips (5 here). Matches without tips are skipped, so match 9 never appears.
TEST(NoDuplicatesText, WritesRunsAsFirstLast) {
    ScopedRecordingHost scoped;
    PoolsRound round;
    round.m_iMatches = 10;
    round.m_iMatchesInTips = 5;
    for (int m = 0; m < 10; ++m) {
        round.m_apMatches[m]->m_bHasTips = m != 8;
        round.m_apMatches[m]->m_bNoDuplicates = m == 2 || m == 3 || m >= 7;
        round.m_apMatches[m]->m_bNoDuplicatesAsCalculated = m % 2 == 0;
    }
    EXPECT_EQ(round.getnoduplicatesmatchestext(true, true), wxString("3-4,8,10"))
        << "match 9 has no tips";
    EXPECT_EQ(round.getnoduplicatesmatchestext(true, false), wxString("3-4"));
    EXPECT_EQ(round.getnoduplicatesmatchestext(false, false), wxString("1,3,5"));
}

} // namespace
