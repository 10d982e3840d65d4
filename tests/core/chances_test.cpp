/*
 * Checks the per mille arithmetic of the pools core. do_calcchancenfromtips turns three tip counts
 * into chances. calctipcount turns a match's home/away chances into line counts, and
 * checktipswithchances accepts only that rounding. calc_overbettingchances shifts chances by a
 * signed value, and docalcntips spreads the empty tips of pooled matches over the lines. Chance
 * pairs hold home and away, the draw being what is left of 1000, and ties between equal remainders
 * may draw from the shared generator.
 */
#include "chances.h"
#include "poolsround.h"
#include "random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>

namespace {

// Keeps the generator's state out of other tests.
class SeededTest : public ::testing::Test {
protected:
    // ulSeed is global and c_srand sets it, so whatever a test seeds is put back in TearDown.
    void SetUp() override { m_saved = ulSeed; }
    void TearDown() override { ulSeed = m_saved; }
    uint32_t m_saved = 0;
};

// The draw is what home and away leave of 1000: {500, 200} gives 300.
int draw(const int chances[2]) {
    return 1000 - chances[0] - chances[1];
}

} // namespace

using ChancesFromTips = SeededTest;

// Counts are scaled by largest remainders: {1, 2, 4} gives 142.86/285.71/571.43, the floors
// 142/285/571 sum to 998, and the two largest fractions lift the first two. All-zero or all -1
// counts give -1 throughout, and counts of 10^8 must still scale to 500/250/250.
TEST_F(ChancesFromTips, ExactAndRoundedCounts) {
    struct Case {
        int counts[3];
        int expected[3];
    };
    for (const Case& c : {Case{{0, 0, 0}, {-1, -1, -1}}, Case{{-1, -1, -1}, {-1, -1, -1}},
                          Case{{1, 0, 0}, {1000, 0, 0}}, Case{{2, 1, 0}, {667, 333, 0}},
                          Case{{5, 3, 2}, {500, 300, 200}}, Case{{1, 2, 4}, {143, 286, 571}},
                          Case{{100000000, 50000000, 50000000}, {500, 250, 250}}}) {
        int chances[3];
        do_calcchancenfromtips(c.counts, chances);
        EXPECT_EQ(chances[0], c.expected[0])
            << c.counts[0] << "/" << c.counts[1] << "/" << c.counts[2];
        EXPECT_EQ(chances[1], c.expected[1]);
        EXPECT_EQ(chances[2], c.expected[2]);
    }
}

// Equal counts floor to 333 each, leaving one spare per mille and three equal fractions, so the
// generator picks the tip; over 40 seeds each tip must get it at least once.
TEST_F(ChancesFromTips, EqualRemaindersAreDrawnByTheGenerator) {
    const int counts[3] = {1, 1, 1};
    std::set<int> favoured;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        c_srand(seed);
        int chances[3];
        do_calcchancenfromtips(counts, chances);
        EXPECT_NE(ulSeed, seed) << "the tie is drawn";
        EXPECT_EQ(chances[0] + chances[1] + chances[2], 1000);
        const int* extra = std::find(chances, chances + 3, 334);
        ASSERT_NE(extra, chances + 3);
        EXPECT_EQ(std::count(chances, chances + 3, 333), 2);
        favoured.insert(static_cast<int>(extra - chances));
    }
    EXPECT_EQ(favoured.size(), 3u) << "every tip can get the extra per mille";

    // Without ties nothing is drawn: the largest remainders get the missing per mille.
    c_srand(99);
    // 4/2/1 floors to 571/285/142 with fractions .43/.71/.86, so there is no tie and ulSeed stays
    // 99.
    const int uneven[3] = {4, 2, 1};
    int chances[3];
    do_calcchancenfromtips(uneven, chances);
    EXPECT_EQ(chances[0], 571);
    EXPECT_EQ(chances[1], 286);
    EXPECT_EQ(chances[2], 143);
    EXPECT_EQ(ulSeed, 99u);
}

// Over 10 lines, 450/300/250 gives 4.5/3/2.5: the floors 4/3/2 leave one line, and the .5 tie goes
// to the higher chance. 333/334/333 gives 3/4/3 because the draw's .34 is the largest fraction.
TEST(TargetTipCounts, RoundingAndTies) {
    struct Case {
        int chances[2];
        int lines;
        int expected[3];
    };
    for (const Case& c : {Case{{450, 250}, 10, {5, 3, 2}}, // remainders tie: the favourite wins
                          Case{{250, 450}, 10, {2, 3, 5}}, Case{{333, 333}, 10, {3, 4, 3}},
                          Case{{1000, 0}, 7, {7, 0, 0}}, Case{{-1, -1}, 10, {0, 0, 0}},
                          Case{{450, 250}, 0, {0, 0, 0}},
                          Case{{500, 250}, 100000000, {50000000, 25000000, 25000000}}}) {
        int counts[3] = {9, 9, 9};
        calctipcount(c.chances, counts, c.lines, nullptr);
        EXPECT_EQ(counts[0], c.expected[0])
            << c.chances[0] << "/" << c.chances[1] << " " << c.lines;
        EXPECT_EQ(counts[1], c.expected[1]);
        EXPECT_EQ(counts[2], c.expected[2]);
    }
}

TEST(TargetTipCounts, MatchRanksAndImportedCounts) {
    PoolsRound round;
    MatchRecord* match = round.m_apMatches[0];
    const int chances[2] = {450, 250};
    int counts[3];

    // The match's own ranking decides the tie, not the chances.
    const int ranks[3] = {1, 2, 0};
    // The away tip is ranked 0 here, so the .5 tie between home and away gives the away tip the
    // extra line: 4/3/3.
    std::copy(ranks, ranks + 3, match->m_aiFavouriteRanks);
    calctipcount(chances, counts, 10, match);
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[2], 3);

    // 1001/999/1000 of 3000 lines gives 334/333/333, which rounds back to 1002/999/999: an
    // imported file keeps its own counts as long as nothing changed.
    const int imported[3] = {1001, 999, 1000};
    int importedchances[3];
    do_calcchancenfromtips(imported, importedchances);
    ASSERT_EQ(importedchances[0], 334);
    std::copy(imported, imported + 3, match->m_aiImportedTipCounts);
    std::copy(importedchances, importedchances + 3, match->m_aiImportedChances);
    // Only home and away form the pair; the draw of 333 follows from them.
    const int pair[2] = {importedchances[0], importedchances[2]};
    const int byorder[3] = {0, 1, 2};
    std::copy(byorder, byorder + 3, match->m_aiFavouriteRanks);

    // 334/333/333 of 3000 is exactly 1002/999/999, and the stored counts only take over once the
    // round is an imported text file. The test expects rounding again for 3001 lines and for a
    // home chance of 335, which gives 1005.
    calctipcount(pair, counts, 3000, match);
    EXPECT_EQ(counts[0], 1002) << "not an imported file";
    EXPECT_FALSE(checktipswithchances(3000, imported, pair, match));
    round.m_bCurrentStatus_IsAnImportedTextfile = true;
    calctipcount(pair, counts, 3000, match);
    EXPECT_EQ(counts[0], 1001);
    EXPECT_EQ(counts[2], 1000);
    EXPECT_TRUE(checktipswithchances(3000, imported, pair, match));
    calctipcount(pair, counts, 3001, match);
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 3001) << "other line counts are rounded";
    const int changed[2] = {335, 333};
    calctipcount(changed, counts, 3000, match);
    EXPECT_EQ(counts[0], 1005);
}

// Only the largest-remainder split 5/3/2 passes; another split of 10 or a total of 11 fails.
TEST(TargetTipCounts, CheckAcceptsTheRoundingOnly) {
    PoolsRound round;
    MatchRecord* match = round.m_apMatches[0];
    const int chances[2] = {450, 250};
    struct Case {
        int counts[3];
        bool ok;
    };
    for (const Case& c : {Case{{5, 3, 2}, true}, Case{{4, 3, 3}, false}, Case{{5, 3, 3}, false},
                          Case{{6, 2, 2}, false}})
        EXPECT_EQ(checktipswithchances(10, c.counts, chances, match), c.ok)
            << c.counts[0] << c.counts[1] << c.counts[2];

    // When the last tip given a line and the first left out tie, either rounding is right.
    const int tied[3] = {0, 1, 0};
    std::copy(tied, tied + 3, match->m_aiFavouriteRanks);
    // Home and away share rank 0 here, so handing the .5 line to away instead is accepted too.
    const int either[3] = {4, 3, 3};
    EXPECT_TRUE(checktipswithchances(10, either, chances, match));
}

TEST(Overbetting, OffOrWithoutChancesCopies) {
    const int in[2] = {500, 200};
    int out[2];
    calc_overbettingchances(in, out, 0);
    EXPECT_EQ(out[0], 500);
    EXPECT_EQ(out[1], 200);
    const int none[2] = {-1, -1};
    calc_overbettingchances(none, out, 7);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], -1);
}

// Positive values raise the largest chance (500/300/200 by 10 becomes 668/266/66), and negative
// ones lower it (417/317/266). A draw equal to home or away stays equal: 400/400/200 becomes
// 467/467/66.
TEST(Overbetting, KnownValues) {
    struct Case {
        int in[2];
        int value;
        int expected[2];
    };
    for (const Case& c : {Case{{500, 200}, 10, {668, 66}}, Case{{500, 200}, -10, {417, 266}},
                          Case{{400, 200}, 10, {467, 66}},   // 1 and X equal
                          Case{{200, 400}, 10, {66, 467}},   // 2 and X equal
                          Case{{400, 200}, -10, {367, 266}}, // 1 and X equal
                          // No weight left for the draw: both land on a half, the draw stays 0.
                          Case{{248, 729}, 1, {238, 762}}, Case{{729, 248}, 1, {762, 238}}}) {
        int out[2];
        calc_overbettingchances(c.in, out, c.value);
        EXPECT_EQ(out[0], c.expected[0]) << c.in[0] << "/" << c.in[1] << " by " << c.value;
        EXPECT_EQ(out[1], c.expected[1]) << c.in[0] << "/" << c.in[1] << " by " << c.value;
    }
}

// This makes about ten million calls: every value from -10 to 10 with every home/away pair up to
// 1000. A negative derived draw would mean home and away together passed 1000.
TEST(Overbetting, ChancesStayValidAndEqualsStayEqual) {
    for (int value = -10; value <= 10; ++value)
        for (int home = 0; home <= 1000; ++home)
            for (int away = 0; home + away <= 1000; ++away) {
                const int in[2] = {home, away};
                int out[2];
                calc_overbettingchances(in, out, value);
                const int c[3] = {home, draw(in), away};
                const int o[3] = {out[0], draw(out), out[1]};
                for (int k = 0; k < 3; ++k) {
                    ASSERT_GE(o[k], 0) << home << "/" << away << " by " << value;
                    // Underbetting never raises a tip that was above a third.
                    if (value < 0 && c[k] > 334) {
                        ASSERT_LE(o[k], c[k]) << home << "/" << away << " by " << value;
                    }
                }
                // Only ties with the draw are checked, home first; home equal to away alone is not
                // checked.
                if (c[0] == c[1]) {
                    ASSERT_EQ(o[0], o[1]) << home << "/" << away << " by " << value;
                } else if (c[2] == c[1]) {
                    ASSERT_EQ(o[2], o[1]) << home << "/" << away << " by " << value;
                }
            }
}

namespace {

// Inputs for docalcntips for up to 20 matches. Chances are in home/draw/away order and are
// 400/300/300 unless set.
struct PoolingCase {
    int matches = 13;
    int lines = 100;
    bool pooled[20] = {};
    int weights[20];
    int chances[20][3];
    int floating = 1;
    int heuristic = 4;

    PoolingCase() {
        std::fill_n(weights, 20, 10);
        for (auto& c : chances) {
            c[0] = 400;
            c[1] = 300;
            c[2] = 300;
        }
    }
    void setchances(int m, int home, int away) {
        chances[m][0] = home;
        // A home of -1 also makes the draw -1; away is stored as given.
        chances[m][1] = home == -1 ? -1 : 1000 - home - away;
        chances[m][2] = away;
    }
    bool run(int emptytips[20]) const {
        return docalcntips(matches, lines, pooled, weights, chances, floating, heuristic,
                           emptytips);
    }
};

} // namespace

// out is prefilled with 5, so the zero count shows that even a failing call clears every entry.
TEST(EmptyTips, RefusedOrNothingToSpread) {
    PoolingCase p;
    int out[20];
    std::fill_n(out, 20, 5);
    p.pooled[3] = true;
    EXPECT_FALSE(p.run(out)) << "one pooled match";
    EXPECT_EQ(std::count(out, out + 20, 0), 20);

    p.pooled[4] = true;
    p.floating = 2;
    std::fill_n(out, 20, 5);
    EXPECT_TRUE(p.run(out)) << "every pooled match floats";
    EXPECT_EQ(std::count(out, out + 20, 0), 20);

    p.pooled[5] = true;
    p.floating = 1;
    p.setchances(3, -1, -1);
    p.setchances(4, -1, -1);
    EXPECT_FALSE(p.run(out)) << "two empty tips per line, both needed by matches without chances";
}

namespace {

void expectspread(const int out[20], std::initializer_list<int> expected, const char* what) {
    int m = 0;
    for (int e : expected) {
        EXPECT_EQ(out[m], e) << what << ", match " << m;
        ++m;
    }
    for (; m < 20; ++m)
        EXPECT_EQ(out[m], 0) << what << ", match " << m;
}

} // namespace

// Four pooled and two floating leave two empty tips in each of 100 lines, so each spread sums to
// 200 with no entry above 100. A match without chances takes all 100, and the rest share the other
// 100.
TEST(EmptyTips, SpreadFollowsChancesAndWeights) {
    PoolingCase p;
    for (int m = 0; m < 4; ++m)
        p.pooled[m] = true;
    p.floating = 2;
    int out[20];
    ASSERT_TRUE(p.run(out));
    expectspread(out, {50, 50, 50, 50}, "equal matches");

    p.setchances(0, 333, 333);
    p.setchances(3, 900, 50);
    ASSERT_TRUE(p.run(out));
    expectspread(out, {67, 59, 59, 15}, "open matches are left empty more often");

    p.setchances(2, -1, -1);
    ASSERT_TRUE(p.run(out));
    expectspread(out, {47, 42, 100, 11}, "no chances: empty in every line; excess from the first");

    PoolingCase w;
    for (int m = 0; m < 4; ++m)
        w.pooled[m] = true;
    w.floating = 2;
    w.weights[1] = 2;
    ASSERT_TRUE(w.run(out));
    expectspread(out, {37, 87, 38, 38}, "low weight: tipped less; shortfall from the last");

    // One open match among clear ones would get more than every line: its value is flattened.
    PoolingCase f;
    for (int m = 0; m < 3; ++m)
        f.pooled[m] = true;
    f.setchances(0, 333, 333);
    f.setchances(1, 1000, 0);
    f.setchances(2, 0, 1000);
    f.heuristic = 2;
    // Two empty tips per line again: the open match gets 83 of 200, under the 100 lines, and the
    // clear ones share the remaining 117.
    ASSERT_TRUE(f.run(out));
    expectspread(out, {83, 58, 59}, "flattened");
}

// A fixed seed keeps the 3000 random rounds repeatable. The call must fail with fewer than two
// pooled matches, or when the empty tips per line (pooled minus floating) don't exceed the pooled
// matches without chances. Otherwise entries stay within 0..lines, unpooled entries are 0, matches
// without chances equal lines, and the total is empty tips times lines.
TEST(EmptyTips, TotalsAreExactForAnyInput) {
    c_srand(2024);
    for (int trial = 0; trial < 3000; ++trial) {
        PoolingCase p;
        p.matches = 2 + c_random(18);
        p.lines = trial % 50 == 0 ? c_random(3) : 1 + c_random(trial % 3 == 0 ? 20000 : 300);
        p.heuristic = c_random(4);
        int pooledcount = 0, without = 0;
        for (int m = 0; m < p.matches; ++m) {
            p.pooled[m] = c_random(2) != 0;
            pooledcount += p.pooled[m] ? 1 : 0;
            p.weights[m] = trial % 2 ? 10 : c_random(10);
            if (c_random(12) == 0) {
                p.setchances(m, -1, -1);
                without += p.pooled[m] ? 1 : 0;
            } else {
                const int home = c_random(1000);
                p.setchances(m, home, c_random(1000 - home));
            }
        }
        p.floating = normalizectpooledmatches(c_random(20) - 1, -1, p.matches, p.pooled);
        int out[20];
        const bool ok = p.run(out);
        const int empty = pooledcount - p.floating;
        if (pooledcount < 2 || empty <= without) {
            EXPECT_FALSE(ok) << trial;
            continue;
        }
        ASSERT_TRUE(ok) << trial;
        int64_t total = 0;
        for (int m = 0; m < 20; ++m) {
            ASSERT_GE(out[m], 0) << trial;
            ASSERT_LE(out[m], p.lines) << trial;
            if (m >= p.matches || !p.pooled[m]) {
                ASSERT_EQ(out[m], 0) << trial;
            } else if (p.chances[m][0] == -1) {
                ASSERT_EQ(out[m], p.lines) << trial;
            }
            total += out[m];
        }
        ASSERT_EQ(total, int64_t{empty} * p.lines) << "trial " << trial;
    }
}

// 0x8FFFFFF lines with 19 empty tips each total 2,868,903,917, past 2^31 - 1, so the sum is kept
// in int64_t. Alternating weights and rising chances make the spread uneven.
TEST(EmptyTips, ManyLinesDoNotOverflow) {
    PoolingCase p;
    p.lines = 0x8FFFFFF;
    p.matches = 20;
    for (int m = 0; m < 20; ++m) {
        p.pooled[m] = true;
        p.weights[m] = m % 2 ? 10 : 3;
        p.setchances(m, 100 + 40 * m, 50);
    }
    p.floating = 1;
    int out[20];
    ASSERT_TRUE(p.run(out));
    int64_t total = 0;
    for (int m = 0; m < 20; ++m) {
        ASSERT_GE(out[m], 0);
        ASSERT_LE(out[m], p.lines);
        total += out[m];
    }
    EXPECT_EQ(total, int64_t{19} * p.lines);
}

// Matches 0, 4 and 7 are pooled. The cases trace a clamp to at least 1 and at most the pooled
// count minus 1, or 0 with fewer than two pooled. A pooled count of -1 counts the flags within the
// first matches entries, so with 5 matches only 0 and 4 count and 9 becomes 1.
TEST(EmptyTips, NormalizeFloatingCount) {
    bool pooled[20] = {};
    pooled[0] = pooled[4] = pooled[7] = true;
    struct Case {
        int floating, pooledcount, matches, expected;
    };
    for (const Case& c :
         {Case{5, 3, 13, 2}, Case{3, 3, 13, 2}, Case{-1, 3, 13, 1}, Case{-1, 1, 13, 0},
          Case{0, 2, 13, 1}, Case{0, 1, 13, 0}, Case{1, 3, 13, 1}, Case{9, -1, 13, 2},
          Case{9, -1, 5, 1}, Case{-4, -1, 1, 0}, Case{0, 0, 13, 0}, Case{3, 0, 13, 0},
          Case{1, 1, 13, 0}})
        EXPECT_EQ(normalizectpooledmatches(c.floating, c.pooledcount, c.matches, pooled),
                  c.expected)
            << c.floating << " " << c.pooledcount << " " << c.matches;
}
