/*
 * Exercises DistributionOptimizer on a PoolsRound under a recording host that keeps labels,
 * gauges, refreshes, yields and window commands. Tests set a round's chances, targets and limits
 * by hand or at random. They call initround to see the matches in rank space and deal the lines
 * with distributeemptytips, using converttotips to read results back as tips. Score tests hold the
 * incremental pair score and each pair-counting variant against a full evaluateall, and the
 * comparison tests pin isbetterthan and getdifference under set conditions. Round tests run
 * startround and improve and read back what the host recorded.
 */
#include "filterset.h"
#include "optimizer.h"
#include "paircounting.h"
#include "poolsround.h"
#include "random.h"
#include "recordinghost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <vector>

namespace {

using Comp = DistributionOptimizer::Comp;

// Each test gets a fresh recording host and round; host is only a shorter name for the scoped
// host's recorder.
class OptimizerTest : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    RecordingHost& host = scoped.host;
    PoolsRound round;

    // A round of random chances with its targets and limits, as a calculation finds it.
    void randomround(int matches, int lines, std::mt19937& random) {
        round.m_iMatches = matches;
        round.m_iLinesRequested = lines;
        // All 20 matches get chances, not just the first matches. Home lies in 150..749 and away
        // in 50..949 minus home, so the draw, 1000 minus both, stays at least 51.
        for (int m = 0; m < 20; ++m) {
            MatchRecord* match = round.m_apMatches[m];
            const int home = 150 + static_cast<int>(random() % 600);
            const int away = 50 + static_cast<int>(random() % static_cast<unsigned>(900 - home));
            match->m_aiChances[0] = home;
            match->m_aiChances[1] = away;
        }
        // Targets are derived from the chances, so this call must come after they are set.
        round.calctargetsandranking();
        round.m_iTippedMatchesPerLine = matches;
    }
    void setchances(int match, int home, int away) {
        round.m_apMatches[match]->m_aiChances[0] = home;
        round.m_apMatches[match]->m_aiChances[1] = away;
    }
    // A filter sequence of single cells on consecutive matches.
    FilterSequence* sequence(std::initializer_list<const char*> cells) {
        // The sequence is allocated with new and not freed here; the tests hand it to the round's
        // merged filter set or keep it as caught.
        auto* result = new FilterSequence(&round);
        int row = 0;
        for (const char* text : cells) {
            FilterItem cell(&round);
            cell.parse(wxString::FromUTF8(text), row++);
            result->m_aItems.push_back(cell);
        }
        return result;
    }
    std::unique_ptr<DistributionOptimizer> dealt() {
        // initround fills the rank order, chances and counts first; distributeemptytips then deals
        // the lines from them.
        auto o = std::make_unique<DistributionOptimizer>(&round);
        o->initround();
        o->distributeemptytips();
        return o;
    }
    // Lines of the optimiser with the given rank (or, after converttotips, tip) in a match.
    static int countbit(const DistributionOptimizer& o, int match, int bit) {
        int count = 0;
        for (int line = 0; line < o.m_iLines; ++line)
            count += (o.m_pLines[line] & g_bcMaske[match][bit]) ? 1 : 0;
        return count;
    }
};

TEST_F(OptimizerTest, MatchesAreSeenInRankSpace) {
    round.m_iMatches = 4;
    round.m_iLinesRequested = 10;
    setchances(0, 300, 300); // draw 400: X is the favourite
    setchances(1, 400, 200); // 1 and X equal: 1 stays the favourite
    setchances(2, 200, 500);
    round.m_apMatches[3]->m_aiChances[0] = round.m_apMatches[3]->m_aiChances[1] = -1;
    round.calctargetsandranking();
    DistributionOptimizer o(&round);
    o.initround();

    // Match 0 ranks X (tip index 1) first, and match 1 keeps 1 before the equal X. Match 2, with
    // away 500 over draw 300 over home 200, is fully reversed.
    const int orders[3][3] = {{1, 0, 2}, {0, 1, 2}, {2, 1, 0}};
    const int swaps[3][3] = {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    for (int m = 0; m < 3; ++m) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(o.m_aiOrder[m][r], orders[m][r]) << "match " << m << " rank " << r;
            EXPECT_EQ(o.m_aiSwapped[m][r], swaps[m][r]) << "match " << m << " pair " << r;
        }
    }
    // In rank space, chances and counts are indexed by rank, so rank 0 of match 0 holds X's chance
    // of 400 and X's target count.
    EXPECT_EQ(o.m_aiChances[0][0], 400);
    EXPECT_EQ(o.m_aiCounts[0][0], round.m_apMatches[0]->m_aiTargetCounts[1]);
    // Tip X is the favourite of match 0 and the neutral tip of matches 1 and 2.
    EXPECT_EQ(o.m_aullTipMasks[1] & 0777, g_bcMaske[0][0] | g_bcMaske[1][1] | g_bcMaske[2][1]);
    // No chances: no counts, but the tip masks still name tip 1 for rank 0.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(o.m_aiCounts[3][r], 0);
    EXPECT_NE(o.m_aullTipMasks[0] & g_bcMaske[3][0], 0u);

    o.distributeemptytips();
    for (int line = 0; line < o.m_iLines; ++line)
        EXPECT_EQ(o.m_pLines[line] & g_bittip[3], 0u) << "no tips without chances";
}

TEST_F(OptimizerTest, DealingMeetsEveryTargetCount) {
    struct Case {
        int matches, lines;
    } const cases[] = {{2, 1}, {3, 2}, {13, 7}, {13, 100}, {20, 333}};
    std::mt19937 random(11);
    for (const Case& c : cases) {
        randomround(c.matches, c.lines, random);
        // Seeding c_rand from the test generator makes each dealing reproducible.
        c_srand(random());
        auto o = dealt();
        // converttotips maps ranks back to tips, so the counts can be checked against the
        // tip-indexed targets.
        o->converttotips();
        for (int m = 0; m < c.matches; ++m)
            for (int t = 0; t < 3; ++t)
                EXPECT_EQ(countbit(*o, m, t), round.m_apMatches[m]->m_aiTargetCounts[t])
                    << c.matches << " matches, " << c.lines << " lines, match " << m;
        for (int line = 0; line < c.lines; ++line)
            EXPECT_EQ(bitcount(o->m_pLines[line]), c.matches) << "one tip per match and line";
    }
}

TEST_F(OptimizerTest, DealingFollowsTheLineMaps) {
    round.m_iMatches = 2;
    round.m_iLinesRequested = 6;
    setchances(0, 500, 300);
    setchances(1, 500, 300);
    // Two empty tips leave only 4 of match 1's 6 lines with a tip.
    round.m_apMatches[1]->m_iEmptyTips = 2;
    round.calctargetsandranking();
    for (int m = 0; m < 2; ++m)
        round.m_apMatches[m]->allocatelinemap();
    const int map[4] = {5, 3, 1, 0};
    std::copy_n(map, 4, round.m_apMatches[1]->m_piLineMap.get());
    for (int line = 0; line < 6; ++line)
        round.m_apMatches[0]->m_piLineMap[line] = line;

    auto o = dealt();
    EXPECT_EQ(o->m_pLines[2] & g_bittip[1], 0u);
    EXPECT_EQ(o->m_pLines[4] & g_bittip[1], 0u);
    for (int line : map)
        EXPECT_NE(o->m_pLines[line] & g_bittip[1], 0u) << "line " << line;
}

// The judges score with a copy of the set-up that may outlive the round: it holds nothing of the
// round, neither the matches' line maps nor, through its filter, the round or its lines, and
// its filter tests a line as the round's does.
TEST_F(OptimizerTest, AScoringCopyHoldsNothingOfItsRound) {
    host.appoptions.iLines = 6;
    host.appoptions.iMatches = 3;
    ASSERT_TRUE(round.createlines());
    round.m_iMatches = 3;
    round.m_iLinesRequested = 6;
    for (int m = 0; m < 3; ++m) {
        setchances(m, 500, 300);
        round.m_apMatches[m]->allocatelinemap();
    }
    round.calctargetsandranking();
    FilterSequence* caught = sequence({"1", "X"});
    // addline fills the sequence's line lists, so the copy has round data to drop; the assertion
    // checks that one list holds an entry.
    caught->addline(0, true);
    caught->addline(1, false);
    ASSERT_EQ(caught->m_aLineLists[1].size(), 1u);
    round.m_pMergedFilterSet->m_aSequences.push_back(caught);
    round.m_pMergedFilterSet->prepare();
    // After initround the optimiser points at match 0's line map, which is why the copy must point
    // at none of them.
    round.m_bFilterKind = true;
    DistributionOptimizer o(&round);
    o.initround();
    ASSERT_NE(o.m_apiLineMap[0], nullptr);

    const std::unique_ptr<DistributionOptimizer> copy = o.scoringcopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_pDocument, nullptr);
    for (int m = 0; m < 20; ++m)
        EXPECT_EQ(copy->m_apiLineMap[m], nullptr) << "match " << m;
    ASSERT_NE(copy->m_pFilterSet, round.m_pMergedFilterSet);
    EXPECT_EQ(copy->m_pFilterSet->m_pDocument, nullptr);
    ASSERT_EQ(copy->m_pFilterSet->m_aSequences.size(), 1u);
    const FilterSequence& cells = *copy->m_pFilterSet->m_aSequences[0];
    EXPECT_EQ(cells.m_pDocument, nullptr);
    for (const FilterItem& item : cells.m_aItems)
        EXPECT_EQ(item.m_pDocument, nullptr);
    for (const auto& list : cells.m_aLineLists)
        EXPECT_TRUE(list.empty());
    // The two lines differ only in the bytes of matches 0 and 1, and the copy's filter must give
    // the round's verdict for each.
    const FilterBits lines[] = {{{filterbyte(0, 0), filterbyte(1, 1), filterbyte(2, 2)}},
                                {{filterbyte(1, 1), filterbyte(0, 0), filterbyte(2, 2)}}};
    for (const FilterBits& line : lines)
        EXPECT_EQ(copy->m_pFilterSet->anysequencematches(line, 3),
                  round.m_pMergedFilterSet->anysequencematches(line, 3));
}

TEST_F(OptimizerTest, NothingToImproveEndsTheCalculation) {
    round.m_iMatches = 5;
    round.m_iLinesRequested = 30;
    round.m_iRounds = 10;
    // A chance of 1000 for tip 1 in four matches leaves nothing to exchange there; only match 4
    // varies.
    for (int m = 0; m < 4; ++m)
        setchances(m, 1000, 0); // tip 1 in every line
    setchances(4, 400, 300);
    round.calctargetsandranking();

    auto o = std::make_unique<DistributionOptimizer>(&round);
    o->initround();
    // startround is expected to return 3 and move the round index to m_iRounds - 1 = 9, so no
    // later round runs.
    EXPECT_EQ(o->distributeemptytips(), 2);
    EXPECT_EQ(o->startround(), 3);
    EXPECT_EQ(round.m_iRoundIndex, 9) << "this round became the last one";

    // With the index reset and pooling marked effective, startround returns 2 instead. A set stop
    // flag brings back 3 without moving the index.
    round.m_iRoundIndex = 0;
    round.m_bPoolingEffective = true;
    EXPECT_EQ(o->startround(), 2) << "with pooling the next round deals other empty tips";
    host.flags.m_iStopCalculation = 1;
    EXPECT_EQ(o->startround(), 3);
    EXPECT_EQ(round.m_iRoundIndex, 0);
}

// The temporary round of a pooled sub-calculation: tip 1 is "tipped", X "empty"; every line
// needs its empty outcomes, no more and no less.
class PooledDealingTest : public OptimizerTest {
protected:
    // Match 0 is always fully tipped, while pooled match m has emptytips[m - 1] empty lines. Tip 1
    // gets the tipped share in per mille and the draw the rest. The limits fix each line to
    // m_iMatches - perline tips 1 and perline empty outcomes. With 10 lines, floating 1 and {4,
    // 6}, there are 3 matches and perline is 1: each line holds two tips 1 and one X, and match 1
    // gets targets 6 and 4 with chance 600.
    void pooledround(int lines, int floating, const std::vector<int>& emptytips) {
        const int pooled = static_cast<int>(emptytips.size());
        round.m_bPooledSubDocument = true;
        round.m_iMatches = pooled + 1;
        round.m_iLinesRequested = lines;
        for (int m = 0; m < round.m_iMatches; ++m) {
            MatchRecord* match = round.m_apMatches[m];
            const int empty = m == 0 ? 0 : emptytips[static_cast<size_t>(m - 1)];
            match->m_aiTargetCounts[0] = lines - empty;
            match->m_aiTargetCounts[1] = empty;
            match->m_aiTargetCounts[2] = 0;
            match->m_aiChances[0] = (lines - empty) * 1000 / lines;
            match->m_aiChances[1] = 0;
        }
        const int perline = pooled - floating;
        round.m_aiLimits[0][0][0] = round.m_aiLimits[0][0][1] = round.m_iMatches - perline;
        round.m_aiLimits[0][1][0] = round.m_aiLimits[0][1][1] = perline;
        round.m_aiLimits[0][2][0] = round.m_aiLimits[0][2][1] = 0;
    }
    // Empty outcomes per line after conversion to tips (X).
    std::vector<int> emptyperline(DistributionOptimizer& o) {
        o.converttotips();
        std::vector<int> result;
        for (int line = 0; line < o.m_iLines; ++line) {
            int count = 0;
            for (int m = 0; m < o.m_iMatches; ++m)
                count += (o.m_pLines[line] & g_bcMaske[m][1]) ? 1 : 0;
            result.push_back(count);
        }
        return result;
    }
};

TEST_F(PooledDealingTest, ALineWithAllItsTipsTakesTheEmptyOutcomeWithoutADraw) {
    // Two pooled matches, one of them floating: one empty outcome per line. After match 1 every
    // line's outcome in match 2 is forced.
    pooledround(10, 1, {4, 6});
    // Re-seeding with 99 and drawing 4 times repeats the draws of match 1. Equal seeds afterwards
    // show that match 2's 6 empty outcomes, one for each remaining line (4 + 6 = 10), were placed
    // without a draw.
    c_srand(99);
    DistributionOptimizer o(&round);
    o.initround();
    o.distributeemptytips();
    const uint32_t after = ulSeed;
    c_srand(99);
    for (int draw = 0; draw < 4; ++draw) // rank 1 of match 1 is the empty outcome, 4 draws
        c_rand();
    EXPECT_EQ(after, ulSeed) << "match 2 drew nothing";
    for (int count : emptyperline(o))
        EXPECT_EQ(count, 1);
}

TEST_F(PooledDealingTest, EveryLineGetsItsEmptyOutcomes) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 200; ++trial) {
        const int lines = 2 + static_cast<int>(random() % 40);
        const int pooled = 2 + static_cast<int>(random() % 6);
        const int perline = 1 + static_cast<int>(random() % static_cast<unsigned>(pooled - 1));
        // Spread lines x perline empty outcomes over the pooled matches, at most lines each.
        std::vector<int> empty(static_cast<size_t>(pooled), 0);
        // Each slot stays at most lines. Since perline is at most pooled - 1, the total lines x
        // perline fits under pooled x lines, so the loop ends.
        for (int e = 0; e < lines * perline;) {
            int& slot = empty[random() % empty.size()];
            if (slot < lines) {
                ++slot;
                ++e;
            }
        }
        // floating is passed as pooled - perline, so pooledround recovers perline as the empty
        // outcomes per line.
        pooledround(lines, pooled - perline, empty);
        c_srand(random());
        DistributionOptimizer o(&round);
        o.initround();
        o.distributeemptytips();
        for (int m = 1; m <= pooled; ++m) {
            // X holds the empty outcome. When more lines are empty than tipped, X outranks tip 1,
            // the first pair is swapped and X is rank 0; otherwise it is rank 1.
            const int rank = o.m_aiSwapped[m][0] ? 0 : 1;
            ASSERT_EQ(countbit(o, m, rank), empty[static_cast<size_t>(m - 1)]) << "trial " << trial;
        }
        const std::vector<int> counts = emptyperline(o);
        for (int line = 0; line < lines; ++line)
            ASSERT_EQ(counts[static_cast<size_t>(line)], perline)
                << "trial " << trial << ", line " << line;
    }
}

// Exchanges between two lines judged by the scores of those two lines agree with the full
// evaluation of the distribution, whatever the kinds in force.
TEST_F(OptimizerTest, TheIncrementalScoreOfAnExchangeEqualsAFullRescoring) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 40; ++trial) {
        // Each trial randomises the matches and lines, the no-duplicate flags, which of kinds 0 to
        // 3 take part, the limits around matches / 3, the probability range of index 1 and the
        // filter kind.
        const int matches = 3 + static_cast<int>(random() % 18);
        const int lines = 3 + static_cast<int>(random() % 60);
        randomround(matches, lines, random);
        for (int m = 0; m < matches; ++m)
            round.m_apMatches[m]->m_bNoDuplicates = random() % 3 != 0;
        for (int kind = 0; kind < 4; ++kind)
            round.m_aiRestricts[kind] = static_cast<int>(random() % 2);
        for (int k = 0; k < 2; ++k) {
            for (int j = 0; j < 3; ++j) {
                const int expected = matches / 3;
                round.m_aiLimits[k][j][0] = std::max(0, expected - static_cast<int>(random() % 2));
                round.m_aiLimits[k][j][1] = expected + static_cast<int>(random() % 2);
            }
        }
        round.m_aProbabilityRanges[1].m_iMinimum = 330 + static_cast<int>(random() % 40);
        round.m_aProbabilityRanges[1].m_iMaximum = round.m_aProbabilityRanges[1].m_iMinimum + 20;
        round.m_bFilterKind = random() % 2 != 0;
        // Clearing the filter set first keeps sequences from earlier trials from piling up.
        round.m_pMergedFilterSet->clear();
        round.m_pMergedFilterSet->m_aSequences.push_back(sequence({"1", "1", "1"}));
        round.m_pMergedFilterSet->m_aSequences.push_back(sequence({"C", "2"}));
        round.m_pMergedFilterSet->prepare();
        c_srand(random());
        auto o = dealt();

        // Every other trial counts on the line planes of the other lines, as improve does.
        setpaircounting(trial % 2 ? PairCounting::planes : PairCounting::scalar);
        for (int step = 0; step < 60; ++step) {
            // Random lines are swapped into positions 0 and 1, which the exchange works on. The
            // second draw lies in 1..lines-1, so it never takes position 0.
            std::swap(o->m_pLines[0], o->m_pLines[random() % static_cast<unsigned>(lines)]);
            std::swap(o->m_pLines[1], o->m_pLines[1 + random() % static_cast<unsigned>(lines - 1)]);
            // The starting state is scored per line and in full with duplicates counted, and the
            // full score is kept as before.
            o->beginplanes();
            o->m_bCountDuplicates = true;
            o->evaluateline(false, 1);
            o->evaluateline(false, 2);
            o->evaluateall(true);
            const Comp before = o->m_cmpRecorded;
            const TipMask saved[2] = {o->m_pLines[0], o->m_pLines[1]};

            o->m_bCountDuplicates = false;
            for (int m = 0; m < matches; ++m) {
                if (random() % 3 != 0)
                    continue;
                // XOR of the two lines keeps only the bits where they differ. Masked to match m
                // and XORed into both, it swaps their tips in that match and leaves every other
                // match alone.
                const TipMask exchange = (o->m_pLines[0] ^ o->m_pLines[1]) & g_bittip[m];
                o->m_pLines[0] ^= exchange;
                o->m_pLines[1] ^= exchange;
                if (o->m_aiRestricts[0] && o->m_abNoDuplicates[m])
                    o->m_bCountDuplicates = true;
            }
            o->evaluateline(true, 3);
            o->evaluateall(true);
            const Comp& after = o->m_cmpRecorded;
            for (int i = 0; i < Comp::COUNTERS; ++i) {
                // Counters are unsigned, so the differences wrap; casting to int64_t turns a
                // decrease back into a negative number before the pair and full changes are
                // compared.
                const auto full =
                    static_cast<int64_t>(after.m_aullCounters[i] - before.m_aullCounters[i]);
                const auto pair = static_cast<int64_t>(o->m_cmpPairAfter.m_aullCounters[i] -
                                                       o->m_cmpPairBefore.m_aullCounters[i]);
                ASSERT_EQ(pair, full)
                    << "trial " << trial << ", step " << step << ", counter " << i;
            }
            // Half the steps undo the exchange, so later steps start from both kept and restored
            // lines.
            if (random() % 2) {
                o->m_pLines[0] = saved[0];
                o->m_pLines[1] = saved[1];
            }
            // endplanes closes the beginplanes of this step.
            o->endplanes();
        }
    }
    // The pair-counting choice is global; restoring automatic keeps it from leaking into later
    // tests.
    setpaircounting(PairCounting::automatic);
}

// The whole score counted on the line planes is the plain passes' score.
TEST_F(OptimizerTest, TheWholeScoreIsTheSameOnEveryPass) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 12; ++trial) {
        const int matches = 3 + static_cast<int>(random() % 18);
        // Up to 702 lines give the plane variants long line sets to count.
        randomround(matches, 3 + static_cast<int>(random() % 700), random);
        for (int m = 0; m < matches; ++m)
            round.m_apMatches[m]->m_bNoDuplicates = random() % 4 != 0;
        round.m_aiRestricts[0] = 1;
        c_srand(random());
        auto o = dealt();
        setpaircounting(PairCounting::scalar);
        o->evaluateall(true);
        const Comp plain = o->m_cmpRecorded;
        for (PairCounting variant :
             {PairCounting::planes, PairCounting::avx2, PairCounting::avx512}) {
            // Variants the machine cannot run are skipped. The score is reset before each pass, so
            // only that pass is compared.
            if (!paircountingavailable(variant))
                continue;
            setpaircounting(variant);
            o->m_cmpRecorded = Comp();
            o->evaluateall(true);
            EXPECT_EQ(o->m_cmpRecorded, plain) << "trial " << trial;
        }
    }
    setpaircounting(PairCounting::automatic);
}

TEST_F(OptimizerTest, TheProbabilityPenaltyOfManyLinesDoesNotWrap) {
    std::mt19937 random(2);
    // Kind 3 is the probability penalty in the comparison tests. The sum over 2000 lines exceeds
    // 2^32, so the recorded counter must keep 64 bits to equal it.
    randomround(13, 2000, random);
    round.m_aiRestricts[3] = 1;
    auto o = dealt();
    o->m_iProbabilityMinimum = 2000; // every line about 1,700 per mille below
    o->m_iProbabilityMaximum = 2000;
    o->evaluateall(true);
    uint64_t sum = 0;
    for (int line = 0; line < 2000; ++line)
        sum += static_cast<uint64_t>(o->probabilitypenalty(line));
    EXPECT_GT(sum, uint64_t{1} << 32);
    EXPECT_EQ(o->m_cmpRecorded.m_aullCounters[Comp::PENALTY], sum);
}

// Scores compared under set conditions: counters given per case, the rest 0.
class ComparisonTest : public OptimizerTest {
protected:
    std::unique_ptr<DistributionOptimizer> o;
    void SetUp() override {
        round.m_iMatches = 13;
        round.m_iLinesRequested = 2;
        o = std::make_unique<DistributionOptimizer>(&round);
    }
    // Kinds taking part with their limits of equals, in this priority order.
    void conditions(const std::vector<std::pair<int, int>>& kinds,
                    const std::vector<int>& priority = {0, 1, 2, 3, 4}) {
        // Every kind is reset, then each given kind is turned on with threshold 13 - limit; with
        // 13 matches, a limit of 2 gives threshold 11. m_bSameThreshold stays true only while all
        // limits agree, and the threshold in force is the largest.
        std::fill_n(o->m_aiRestricts, 5, 0);
        o->m_bAnyRestricts = false;
        o->m_bSameThreshold = true;
        o->m_iThresholdInForce = 0;
        int first = -1;
        for (const auto& [kind, limit] : kinds) {
            o->m_aiRestricts[kind] = 1;
            o->m_aiThresholds[kind] = 13 - limit;
            o->m_bAnyRestricts = true;
            if (first >= 0 && first != 13 - limit)
                o->m_bSameThreshold = false;
            first = 13 - limit;
            o->m_iThresholdInForce = std::max(o->m_iThresholdInForce, 13 - limit);
        }
        std::copy(priority.begin(), priority.end(), o->m_aiPriority);
    }
    static Comp score(std::initializer_list<std::pair<int, uint64_t>> counters) {
        Comp s;
        for (const auto& [index, value] : counters)
            s.m_aullCounters[index] = value;
        return s;
    }
};

TEST_F(ComparisonTest, ScoresCompareInTheirOrderOfCriteria) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> kinds;
        std::vector<int> priority;
        bool countduplicates;
        Comp a, b;
        int expected;
    };
    // A win decided by the histogram returns its level + 6 (level 9 gives 15, level 12 gives 18).
    // A win decided by a kind returns the kind + 1 (kind 1 gives 2, kind 4 gives 5), and every
    // loss returns -1. Counter 21 is kind 0, 22 upwards kind 1, 43 upwards kind 2, 64 kind 3 and
    // 65 kind 4.
    const Case cases[] = {
        {"fewer pairs at the top level win with that level + 6",
         {},
         {0, 1, 2, 3, 4},
         true,
         score({{9, 1}, {5, 7}}),
         score({{9, 2}, {5, 1}}),
         15},
        {"more pairs at the top level lose",
         {},
         {0, 1, 2, 3, 4},
         true,
         score({{9, 2}}),
         score({{9, 1}, {4, 1}}),
         -1},
        {"the same score is equal",
         {{0, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{8, 3}, {21, 1}}),
         score({{8, 3}, {21, 1}}),
         0},
        {"within the limit, fewer duplicate pairs win over a worse histogram",
         {{0, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{11, 4}, {21, 1}}),
         score({{10, 1}, {21, 2}}),
         1},
        {"duplicates are not compared while not counted",
         {{0, 2}},
         {0, 1, 2, 3, 4},
         false,
         score({{11, 4}, {21, 1}}),
         score({{10, 1}, {21, 2}}),
         -1},
        {"over the limit loses before any condition",
         {{0, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{12, 1}, {21, 0}}),
         score({{11, 1}, {21, 5}}),
         -1},
        {"within against over the limit wins at the other's level",
         {{0, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{11, 9}, {21, 5}}),
         score({{12, 1}}),
         18},
        {"both over the limit: the histogram decides",
         {{0, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{12, 1}, {21, 5}}),
         score({{12, 2}}),
         18},
        {"deviations compare from the largest down",
         {{1, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{5, 1}, {22 + 2, 9}}),
         score({{4, 1}, {22 + 3, 1}}),
         2},
        {"favourites are kind 2",
         {{2, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{5, 1}, {43 + 1, 1}}),
         score({{5, 1}, {43 + 1, 2}}),
         3},
        {"the priority order puts the penalty first",
         {{1, 2}, {3, 2}},
         {3, 1, 0, 2, 4},
         true,
         score({{22 + 5, 1}, {64, 10}}),
         score({{64, 11}}),
         4},
        {"penalties beyond 32 bits still compare",
         {{3, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{64, (uint64_t{1} << 32) + 5}}),
         score({{64, 10}}),
         -1},
        {"the filter is kind 4",
         {{4, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{65, 1}}),
         score({{65, 3}}),
         5},
        {"a kind not taking part is not compared",
         {{1, 2}},
         {0, 1, 2, 3, 4},
         true,
         score({{64, 9}, {3, 1}}),
         score({{64, 1}, {3, 2}}),
         9},
        {"a priority above 4 is passed over",
         {{3, 2}},
         {7, 7, 7, 7, 7},
         true,
         score({{64, 1}, {3, 2}}),
         score({{64, 9}, {3, 1}}),
         -1},
        // Different limits of equals: each kind is in force within its own limit.
        {"different limits: within both, the conditions still decide",
         {{1, 2}, {4, 5}},
         {0, 1, 2, 3, 4},
         true,
         score({{8, 4}, {22 + 1, 1}}),
         score({{8, 1}, {22 + 1, 2}}),
         2},
        {"different limits: a kind over its limit for both is passed over",
         {{4, 5}, {3, 2}},
         {4, 3, 0, 1, 2},
         true,
         score({{10, 1}, {65, 9}, {64, 1}}),
         score({{10, 1}, {65, 1}, {64, 2}}),
         4},
        {"different limits: in force for one only, that one wins",
         {{4, 5}, {3, 2}},
         {4, 3, 0, 1, 2},
         true,
         score({{7, 1}, {65, 9}}),
         score({{9, 1}, {65, 0}}),
         15},
        {"different limits: out of force for the better histogram, it loses",
         {{4, 5}, {3, 2}},
         {4, 3, 0, 1, 2},
         true,
         score({{9, 1}}),
         score({{8, 1}, {65, 3}}),
         -1},
        {"different limits: over every limit, the histogram decides",
         {{4, 5}, {3, 2}},
         {4, 3, 0, 1, 2},
         true,
         score({{12, 1}, {65, 9}}),
         score({{12, 2}}),
         18},
    };
    for (const Case& c : cases) {
        // With a limit of 2 the threshold is 13 - 2 = 11, so pairs at level 12 lie over it while
        // levels up to 11 stay within, as the limit cases show.
        conditions(c.kinds, c.priority);
        o->m_bCountDuplicates = c.countduplicates;
        EXPECT_EQ(c.a.isbetterthan(c.b, *o), c.expected) << c.what;
    }
}

TEST_F(ComparisonTest, TheDifferenceToTheBestNamesBrokenConditionsFirst) {
    DistributionOptimizer best(&round);
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> kinds;
        Comp own, theirs;
        int expected;
    };
    const Case cases[] = {
        {"counts at the highest level with pairs",
         {},
         score({{9, 3}, {8, 1}}),
         score({{9, 5}}),
         -2},
        {"only this round has pairs there", {}, score({{10, 1}}), score({{9, 5}}), INT_MAX},
        {"only the best has pairs there", {}, score({{8, 1}}), score({{9, 5}}), INT_MIN},
        {"no pairs at all", {}, score({}), score({}), 0},
        {"this round breaks a condition", {{0, 2}}, score({{21, 1}}), score({{9, 1}}), 0x7FFFFFFE},
        {"only the best breaks one", {{1, 2}}, score({{9, 1}}), score({{22 + 1, 1}}), -0x7FFFFFFF},
        {"breaks of kinds not taking part do not count",
         {{1, 2}},
         score({{21, 4}, {9, 1}}),
         score({{9, 2}}),
         -1},
    };
    // The expected values follow a pattern. The difference is taken from pair counts at the
    // highest level where either side has pairs (3 - 5 = -2). It becomes INT_MAX or INT_MIN when
    // only one side has pairs there, and a fixed extreme when only one side breaks a kind that
    // takes part.
    for (const Case& c : cases) {
        conditions(c.kinds);
        o->m_cmpRecorded = c.own;
        best.m_cmpRecorded = c.theirs;
        EXPECT_EQ(o->getdifference(best), c.expected) << c.what;
    }
}

TEST(ConditionLimitComparison, FollowsTheLimitsPage) {
    EXPECT_EQ(comparetocondlimits(5, 3, 4), -1);
    EXPECT_EQ(comparetocondlimits(5, 4, 3), -2);
    EXPECT_EQ(comparetocondlimits(5, 7, 6), 13);
    EXPECT_EQ(comparetocondlimits(5, 6, 7), 0);
}

// Rounds started in full, as the calculation runs them.
class RoundTest : public OptimizerTest {
protected:
    // A random round of 9 matches and 40 lines, second of 5 rounds, with 3 unsuccessful tries and
    // 2 extra ones allowed.
    void SetUp() override {
        std::mt19937 random(21);
        randomround(9, 40, random);
        round.m_iRounds = 5;
        round.m_iRoundIndex = 1;
        round.m_iUnsuccessfulTries = 3;
        round.m_iExtraTries = 2;
        host.clockstep = 150; // every time check ticks
    }
    // Each run builds a fresh optimiser with best as its template and keeps it in last for
    // inspection.
    int run(DistributionOptimizer* best = nullptr) {
        last = std::make_unique<DistributionOptimizer>(&round);
        last->m_pTemplate = best;
        last->initround();
        return last->startround();
    }
    std::unique_ptr<DistributionOptimizer> last;
};

TEST_F(RoundTest, AFixedSeedGivesTheSameDistributionTwice) {
    // With a fixed seed the distribution depends only on the round, so re-seeding c_rand between
    // the runs must not change it.
    host.appoptions.bFixedRandomSeedActive = true;
    round.m_aiRestricts[1] = 1;
    run();
    std::vector<TipMask> first(last->m_pLines.get(), last->m_pLines.get() + 40);
    c_srand(12345); // whatever came before
    run();
    std::vector<TipMask> second(last->m_pLines.get(), last->m_pLines.get() + 40);
    EXPECT_EQ(first, second);

    // copyfrom is expected to take over the lines, score, round index and rank order.
    DistributionOptimizer copy(&round);
    copy.copyfrom(*last);
    EXPECT_EQ(std::vector<TipMask>(copy.m_pLines.get(), copy.m_pLines.get() + 40), second);
    EXPECT_EQ(copy.m_cmpRecorded, last->m_cmpRecorded);
    EXPECT_EQ(copy.m_iRoundIndex, 1);
    EXPECT_EQ(copy.m_aiOrder[3][0], last->m_aiOrder[3][0]);

    round.m_iRoundIndex = 2;
    run();
    std::vector<TipMask> other(last->m_pLines.get(), last->m_pLines.get() + 40);
    EXPECT_NE(first, other) << "another round starts from another seed";
}

TEST_F(RoundTest, TheRoundEndsWithAnImprovedAndFullyEvaluatedScore) {
    // Dealing alone with seed 5 gives the starting score. The run is seeded with 5 as well, so the
    // improved round must end strictly better than the same deal.
    auto dealtonly = std::make_unique<DistributionOptimizer>(&round);
    c_srand(5);
    dealtonly->initround();
    dealtonly->distributeemptytips();
    c_srand(5);
    EXPECT_EQ(run(), 1);
    EXPECT_GT(last->m_cmpRecorded.isbetterthan(dealtonly->m_cmpRecorded, *last), 0);
    const Comp recorded = last->m_cmpRecorded;
    // Re-evaluating in full must not change the recorded score, so the round has to end on a full
    // evaluation.
    last->evaluateall(true);
    EXPECT_EQ(last->m_cmpRecorded, recorded);
    for (int m = 0; m < 9; ++m)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(countbit(*last, m, r), last->m_aiCounts[m][r]) << "exchanges keep counts";
    EXPECT_EQ(host.nestedyields, 0);
    // Round index 1 is shown as round 2.
    EXPECT_EQ(host.label(CalcLabel::round), wxString("Current Round: 2"));
}

TEST_F(RoundTest, TwoLinesTryUntilTheUnsuccessfulAndExtraTriesRunOut) {
    // With only 2 lines there is a single pair, and improve is expected to return 2.
    round.m_iLinesRequested = 2;
    round.calctargetsandranking();
    DistributionOptimizer o(&round);
    o.initround();
    o.distributeemptytips();
    host.refreshes = 0; // one per try
    EXPECT_EQ(o.improve(), 2);
    EXPECT_EQ(host.refreshes, 3 + 1 + 2) << "limit + 1 tries, then the extra ones";
    EXPECT_EQ(host.gauge(CalcGauge::extra), 2);

    // A round far from the best gets no extra tries.
    DistributionOptimizer best(&round);
    // The best has pairs only at level 0, while the far round is given one at level 5. So its
    // extra tries are withheld and only 3 + 1 refreshes happen.
    best.m_cmpRecorded.m_aullCounters[0] = 1;
    DistributionOptimizer far(&round);
    far.m_pTemplate = &best;
    far.initround();
    far.distributeemptytips();
    far.m_cmpRecorded.m_aullCounters[5] = 1; // pairs at a higher level than the best's
    host.refreshes = 0;
    EXPECT_EQ(far.improve(), 2);
    EXPECT_EQ(host.refreshes, 3 + 1);
}

TEST_F(RoundTest, TheLastRoundSetsNoMoreRoundsAndEndsTheRounds) {
    // Index 4 is the last of 5 rounds, so startround returns 3 and raises the no-more-rounds flag.
    round.m_iRoundIndex = 4;
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(host.flags.m_iNoMoreRounds, 1);
}

TEST_F(RoundTest, WindowCommandsAreSeenAfterTheEventLoopRan) {
    struct Case {
        bool stopcalculation;
        int result;
        int nomorerounds;
    } const cases[] = {{false, 1, 0}, {true, 1 | 4, 1}};
    for (const Case& c : cases) {
        host.flags = CalculationFlags();
        host.commands.clear();
        int yields = 0;
        // The callback runs on each yield of the host's event loop and counts them.
        host.onyield = [&](RecordingHost& h) {
            // The command arrives while the event loop runs, a few passes into the round.
            if (++yields == 3) {
                if (c.stopcalculation)
                    h.flags.m_iStopCalculation = 1;
                else
                    h.flags.m_iStopRound = 1;
            }
        };
        DistributionOptimizer o(&round);
        o.initround();
        o.distributeemptytips();
        EXPECT_EQ(o.improve(), c.result);
        EXPECT_EQ(host.flags.m_iNoMoreRounds, c.nomorerounds);
        ASSERT_FALSE(host.commands.empty());
        EXPECT_EQ(host.commands.front(), std::make_pair(7607, false));
        EXPECT_LE(yields, 25) << "the stop ends the round at the next try";
        EXPECT_EQ(host.nestedyields, 0);
    }
}

// The first round, index 0, is expected to measure its speed and store a positive pairs-per-second
// rate.
TEST_F(RoundTest, TheFirstRoundMeasuresItsSpeed) {
    round.m_iRoundIndex = 0;
    host.clockstep = 2000;
    run();
    EXPECT_TRUE(round.m_bSpeedMeasured);
    EXPECT_GT(round.m_iPairsPerSecond, 0);
}

TEST_F(RoundTest, APooledRoundOutOfTimeEndsAtTheNextTry) {
    // A pooled round with a rate of 1 pair per second and a budget ending at 3 runs out at once.
    // Each clock check advances 1000, so improve returns 2 long before 100 unsuccessful tries.
    round.m_bPooledSubDocument = true;
    round.m_iRoundIndex = 1;
    round.m_bSpeedMeasured = true;
    round.m_iPairsPerSecond = 1; // the budget is looked at after every partner line
    round.m_bShowCountdown = true;
    round.m_iBudgetEnd = 3;
    round.m_iBudgetOffset = 0;
    round.m_iUnsuccessfulTries = 100;
    host.clockstep = 1000;
    DistributionOptimizer o(&round);
    o.initround();
    o.distributeemptytips();
    EXPECT_EQ(o.improve(), 2);
    EXPECT_TRUE(host.label(CalcLabel::pooled).EndsWith(wxString("  2/5")));

    // Without a time limit, the pooled label is expected to start with a parenthesis instead of
    // the countdown.
    host.appoptions.bPooledWithoutTimeLimit = true;
    round.m_iUnsuccessfulTries = 3;
    host.labels.clear();
    DistributionOptimizer unlimited(&round);
    unlimited.initround();
    unlimited.distributeemptytips();
    unlimited.improve();
    EXPECT_TRUE(host.label(CalcLabel::pooled).StartsWith(wxString("(")));
}

} // namespace
