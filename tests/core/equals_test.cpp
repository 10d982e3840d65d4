/*
 * Checks calcequalsandduplicates against a brute-force count: countpairs walks every pair of
 * lines, counting the tip bits they share (equals) and those shared on the marked matches
 * (duplicates-equals), split by removal bits 1 and 2. The random cases compare that count with the
 * round's histograms and each line's counters on the scalar, planes and automatic passes. Small
 * hand-made rounds pin single cases. A recording host with a stepped clock and scripted stops
 * decides whether progress dialogs open, and the stopped tests check that the duplicates still
 * come out of a sorting pass, checked by grouping lines on their marked tips.
 */
#include "linesfixture.h"
#include "paircounting.h"
#include "poolsround.h"
#include "recordinghost.h"
#include "workerpool.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// What the pairs of a distribution hold, counted pair by pair.
struct PairCounts {
    // Row 0 counts equals and row 1 duplicates-equals, each indexed by the count 0 to 20. kept
    // leaves out pairs in which either line carries removal bit 1, and remaining leaves out those
    // in which either carries bit 2.
    int64_t all[2][21] = {};
    int64_t kept[2][21] = {};
    int64_t remaining[2][21] = {};
    // Per-line counters: each pair adds to both of its lines. seen and duplicatesseen are bitmasks
    // of the counts that occurred. partners counts the other lines that agree on every marked
    // match.
    struct Line {
        int32_t equals[21] = {};
        int32_t equalskept[21] = {};
        int32_t duplicateskept[21] = {};
        int32_t equalsremaining[21] = {};
        int32_t duplicatesremaining[21] = {};
        uint32_t seen = 0;
        uint32_t duplicatesseen = 0;
        uint64_t partners = 0;
    };
    std::vector<Line> lines;
};

// Quadratic over m_iLinesPresent, so it is only fit for the few hundred lines of the random cases.
// It reads the round's masks and removal values after the pass under test, so both see the same
// lines.
PairCounts countpairs(const PoolsRound& round, TipMask marked, int marks) {
    PairCounts counts;
    const int n = round.m_iLinesPresent;
    counts.lines.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const TipMask x = round.m_pLineMasks[i] & round.m_pLineMasks[j];
            const int e = bitcount(x);
            const int d = bitcount(x & marked);
            const int ri = round.m_ppLines[i]->m_ucRemoved;
            const int rj = round.m_ppLines[j]->m_ucRemoved;
            ++counts.all[0][e];
            ++counts.all[1][d];
            // Bit 1 of either line drops the pair from kept; bit 2 drops it from remaining. A
            // value of 3 drops it from both.
            if (!((ri | rj) & 1)) {
                ++counts.kept[0][e];
                ++counts.kept[1][d];
            }
            if (!((ri | rj) & 2)) {
                ++counts.remaining[0][e];
                ++counts.remaining[1][d];
            }
            for (auto [self, other] : {std::pair{i, rj}, std::pair{j, ri}}) {
                PairCounts::Line& line = counts.lines[static_cast<size_t>(self)];
                ++line.equals[e];
                line.seen |= 1u << e;
                line.duplicatesseen |= 1u << d;
                if (!(other & 1)) {
                    ++line.equalskept[e];
                    ++line.duplicateskept[d];
                }
                if (!(other & 2)) {
                    ++line.equalsremaining[e];
                    ++line.duplicatesremaining[d];
                }
                // With no marked match, marks is 0 and d is always 0, so every pair makes the two
                // lines duplicate partners.
                if (d == marks)
                    ++line.partners;
            }
        }
    }
    return counts;
}

// The union of g_bittip over the given matches. An empty list gives 0, which masks every shared
// bit away.
TipMask maskofmatches(const std::vector<int>& matches) {
    TipMask mask = 0;
    for (int m : matches)
        mask |= g_bittip[m];
    return mask;
}

// Reseeding makes each seed give the same removals. A line whose draw falls below percent gets 1 +
// c_random(2), which the counts read by its bits 1 and 2. Every other line is cleared to 0, so
// earlier removals never carry over.
void removeatrandom(PoolsRound& round, int percent, uint32_t seed) {
    c_srand(seed);
    for (int i = 0; i < round.m_iLinesPresent; ++i)
        round.m_ppLines[i]->m_ucRemoved =
            c_random(99) < percent ? static_cast<uint8_t>(1 + c_random(2)) : 0;
}

// Each test gets a fresh round and a recording host. host is a reference into scoped.
class EqualsTest : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    RecordingHost& host = scoped.host;
    std::unique_ptr<PoolsRound> round = std::make_unique<PoolsRound>();
};

// One random distribution: lines, matches, the marked match indices, and a removal percentage with
// its seed.
struct RandomCase {
    int lines;
    int matches;
    std::vector<int> marked;
    int pooled;  // leading matches with empty tips in some lines
    int removed; // percent of the lines removed, in the round or the decimation window
    uint32_t seed;
};

} // namespace

class EqualsOfRandomDistributions : public EqualsTest,
                                    public ::testing::WithParamInterface<RandomCase> {
protected:
    // The round's histograms and every line's counters against the pairs counted one by one.
    void checkpairs(const RandomCase& c);
};

// On every pass and any number of threads.
TEST_P(EqualsOfRandomDistributions, AgreeWithEveryPairCountedOnItsOwn) {
    const RandomCase& c = GetParam();
    // The removals draw from seed + 1, apart from the seed that drew the tips.
    setrandomlines(*round, c.lines, c.matches, c.seed, c.pooled, c.pooled ? 30 : 0);
    setmarked(*round, c.marked);
    removeatrandom(*round, c.removed, c.seed + 1);
    // The pass and thread count are set just for the computation and reset at once, so checkpairs
    // and later tests run with the defaults. Each path recomputes the same round, so its results
    // must fully replace those of the path before.
    const struct {
        PairCounting pass;
        int threads;
    } paths[] = {
        {PairCounting::scalar, 1}, {PairCounting::planes, 1}, {PairCounting::automatic, 3}};
    for (const auto& path : paths) {
        SCOPED_TRACE(testing::Message() << "pass " << static_cast<int>(path.pass) << ", "
                                        << path.threads << " threads");
        setpaircounting(path.pass);
        setenginethreads(path.threads);
        round->calcequalsandduplicates(true);
        setpaircounting(PairCounting::automatic);
        setenginethreads(0);
        checkpairs(c);
    }
}

// A mismatch in a line's counters stops at that line, since later lines would only repeat the
// fault.
void EqualsOfRandomDistributions::checkpairs(const RandomCase& c) {
    const int marks = static_cast<int>(c.marked.size());
    EXPECT_EQ(round->m_iMarkedMatches, marks);
    ASSERT_TRUE(round->m_bEqualsAvailable);
    ASSERT_TRUE(round->m_bDuplicatesAvailable);
    const PairCounts expected = countpairs(*round, maskofmatches(c.marked), marks);
    int64_t pairs = 0;
    for (int e = 0; e < 21; ++e) {
        pairs += round->m_aiEqualsHistogram[0][e];
        for (int h = 0; h < 2; ++h) {
            EXPECT_EQ(round->m_aiEqualsHistogram[h][e], expected.all[h][e]) << h << " " << e;
            // The decimation arrays are flat, equals in 0 to 20 and duplicates-equals in 21 to 41,
            // so h = 1, e = 3 reads index 24.
            EXPECT_EQ(round->m_aiDecimationEquals[21 * h + e], expected.kept[h][e]) << h << e;
            EXPECT_EQ(round->m_aiDecimationEqualsWorking[21 * h + e], expected.remaining[h][e])
                << h << " " << e;
        }
    }
    // Every pair lands in exactly one equals bucket. For example, 200 lines give 200 * 199 / 2 =
    // 19900 pairs, and 1 line gives 0.
    EXPECT_EQ(pairs, int64_t{c.lines} * (c.lines - 1) / 2);

    for (int i = 0; i < c.lines; ++i) {
        const LineRecord& line = *round->m_ppLines[i];
        const PairCounts::Line& want = expected.lines[static_cast<size_t>(i)];
        ASSERT_EQ(std::vector<int32_t>(line.m_aiEqualsByCount, line.m_aiEqualsByCount + 21),
                  std::vector<int32_t>(want.equals, want.equals + 21))
            << "line " << i;
        ASSERT_EQ(std::vector<int32_t>(line.m_aiEqualsKept, line.m_aiEqualsKept + 21),
                  std::vector<int32_t>(want.equalskept, want.equalskept + 21));
        ASSERT_EQ(
            std::vector<int32_t>(line.m_aiDuplicatesEqualsKept, line.m_aiDuplicatesEqualsKept + 21),
            std::vector<int32_t>(want.duplicateskept, want.duplicateskept + 21));
        ASSERT_EQ(std::vector<int32_t>(line.m_aiEqualsRemaining, line.m_aiEqualsRemaining + 21),
                  std::vector<int32_t>(want.equalsremaining, want.equalsremaining + 21));
        ASSERT_EQ(std::vector<int32_t>(line.m_aiDuplicatesEqualsRemaining,
                                       line.m_aiDuplicatesEqualsRemaining + 21),
                  std::vector<int32_t>(want.duplicatesremaining, want.duplicatesremaining + 21));
        ASSERT_EQ(line.m_uiEqualsSeen, want.seen);
        ASSERT_EQ(line.m_uiDuplicatesEqualsSeen, want.duplicatesseen);
        ASSERT_EQ(line.m_ullDuplicatePartners, want.partners);
        // Bit 1 of the failure flags is set exactly when the line has at least one duplicate
        // partner.
        ASSERT_EQ((line.m_ucFailureFlags & 1) != 0, want.partners > 0) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EqualsOfRandomDistributions,
    ::testing::Values(
        // Every match marked: equal tips and duplicates-equals coincide.
        RandomCase{200, 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, 0, 1},
        RandomCase{211, 13, {0, 4, 7}, 0, 25, 2},
        // No marked match: every pair is a duplicate.
        RandomCase{150, 9, {}, 0, 30, 3},
        RandomCase{300, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 20, 4},
        // Few marked matches for many lines: their tips repeat, and empty tips among them.
        RandomCase{400, 13, {3, 9}, 0, 30, 8}, RandomCase{100, 6, {2}, 0, 0, 9},
        RandomCase{300, 8, {0, 1}, 2, 25, 10},
        // Few lines and matches, so that duplicates abound; a count that is no multiple of 8.
        RandomCase{37, 4, {1, 2}, 0, 40, 5}, RandomCase{2, 13, {5}, 0, 0, 6},
        RandomCase{1, 13, {5}, 0, 0, 7}));

TEST_F(EqualsTest, TwoIdenticalLinesAreOnePairOfDuplicates) {
    setlines(*round, {"1X21X21X21X21", "1X21X21X21X21", "2222222222222"});
    setmarked(*round, {0, 5, 9});
    round->calcequalsandduplicates(true);
    EXPECT_EQ(round->m_aiEqualsHistogram[0][13], 1);
    EXPECT_EQ(round->m_aiEqualsHistogram[1][3], 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(round->m_ppLines[i]->m_ullDuplicatePartners, 1u);
        EXPECT_EQ(round->m_ppLines[i]->m_ucFailureFlags & 1, 1);
    }
    EXPECT_EQ(round->m_ppLines[2]->m_ucFailureFlags & 1, 0);
}

// With false, the marked matches come from m_bNoDuplicatesAsCalculated: matches 0 and 2. Pair (0,
// 1) agrees on match 0 only and pair (0, 2) on match 2 only, giving 2 pairs in bucket 1. Pair (1,
// 2) agrees on neither, giving 1 in bucket 0.
TEST_F(EqualsTest, TheFlagsAsCalculatedChooseTheMarkedMatches) {
    setlines(*round, {"1X2", "1XX", "222"});
    setmarked(*round, {0, 1});
    round->m_apMatches[1]->m_bNoDuplicatesAsCalculated = false;
    round->m_apMatches[2]->m_bNoDuplicatesAsCalculated = true;
    round->calcequalsandduplicates(false);
    EXPECT_EQ(round->m_iMarkedMatches, 2);
    // Matches 0 and 2 (the current flags, 0 and 1, would make lines 0 and 1 agree on both).
    EXPECT_EQ(round->m_aiEqualsHistogram[1][2], 0);
    EXPECT_EQ(round->m_aiEqualsHistogram[1][1], 2);
    EXPECT_EQ(round->m_aiEqualsHistogram[1][0], 1);
}

// At 10000 lines no progress dialog records, even with a clock step of 1000.
TEST_F(EqualsTest, UpToTenThousandLinesNeverOpenADialog) {
    host.clockstep = 1000; // a slow computer
    setrandomlines(*round, 10000, 13, 8);
    round->calcequalsandduplicates(true);
    EXPECT_TRUE(host.progress.empty());
    EXPECT_TRUE(round->m_bEqualsAvailable);
}

// One line above that limit, a fast clock still keeps the dialog shut.
TEST_F(EqualsTest, AFastComputerNeedsNoDialogForTenThousandAndOneLines) {
    host.clockstep = 1; // the first 5000 pairs in a millisecond
    setrandomlines(*round, 10001, 13, 9);
    round->calcequalsandduplicates(true);
    EXPECT_TRUE(host.progress.empty());
    EXPECT_TRUE(round->m_bEqualsAvailable);
}

// A slow computer opens the dialog; stopping it leaves the duplicates to the sorting pass.
class StoppedEqualsTest : public EqualsTest {
protected:
    // The first dialog is stopped. Duplicates condition kind 0 is turned on, which the sorting
    // pass needs, as the test at 749 shows.
    void SetUp() override {
        host.clockstep = 1000;
        host.stops = {true};
        round->m_aucKindOn[0] = 1;
    }
    // Lines per tips on the marked matches, for the duplicates the sorting must find.
    void expectduplicatesbytips(const std::vector<int>& marked) {
        const int marks = static_cast<int>(marked.size());
        std::map<TipMask, std::vector<int>> groups;
        for (int i = 0; i < round->m_iLinesPresent; ++i)
            groups[round->m_pLineMasks[i] & maskofmatches(marked)].push_back(i);
        int64_t pairs[3] = {0, 0, 0};
        for (const auto& [tips, lines] : groups) {
            int64_t kept = 0;
            int64_t remaining = 0;
            for (int i : lines) {
                kept += (round->m_ppLines[i]->m_ucRemoved & 1) ? 0 : 1;
                remaining += (round->m_ppLines[i]->m_ucRemoved & 2) ? 0 : 1;
            }
            const int64_t size = static_cast<int64_t>(lines.size());
            pairs[0] += size * (size - 1) / 2;
            pairs[1] += kept * (kept - 1) / 2;
            pairs[2] += remaining * (remaining - 1) / 2;
            for (int i : lines) {
                const LineRecord& line = *round->m_ppLines[i];
                const uint8_t removed = line.m_ucRemoved;
                ASSERT_EQ(line.m_ullDuplicatePartners, static_cast<uint64_t>(size - 1));
                ASSERT_EQ(line.m_aiDuplicatesEqualsKept[marks], kept - ((removed & 1) ? 0 : 1));
                ASSERT_EQ(line.m_aiDuplicatesEqualsRemaining[marks],
                          remaining - ((removed & 2) ? 0 : 1));
                ASSERT_EQ((line.m_ucFailureFlags & 1) != 0, size > 1);
                ASSERT_EQ(line.m_uiDuplicatesEqualsSeen, size > 1 ? 1u << marks : 0u);
                ASSERT_EQ(line.m_uiEqualsSeen, 0u);
            }
        }
        EXPECT_EQ(round->m_aiEqualsHistogram[1][marks], pairs[0]);
        EXPECT_EQ(round->m_aiDecimationEquals[21 + marks], pairs[1]);
        EXPECT_EQ(round->m_aiDecimationEqualsWorking[21 + marks], pairs[2]);
    }
};

// The first dialog's maximum is the pair count of 10000 lines, 10000 * 10001 / 2 = 50005000. Only
// bucket 6, the number of marked matches, may hold duplicates; equals stay empty.
TEST_F(StoppedEqualsTest, TheDuplicatesComeFromSortingTheLines) {
    setrandomlines(*round, 10001, 13, 10);
    const std::vector<int> marked = {0, 2, 4, 6, 8, 10};
    setmarked(*round, marked);
    removeatrandom(*round, 30, 11);
    round->calcequalsandduplicates(true);

    // The sorting takes long enough on this computer for a dialog of its own.
    ASSERT_EQ(host.progress.size(), 2u);
    EXPECT_TRUE(host.progress[1].closed);
    EXPECT_EQ(host.progress[0].message,
              "Preparing the 'equals' and 'duplicates'\nfor charts and decimation.\nYou can stop "
              "if you do not need them.");
    EXPECT_EQ(host.progress[0].maximum, 10000 * 10001 / 2);
    EXPECT_TRUE(host.progress[0].closed);
    EXPECT_FALSE(round->m_bEqualsAvailable);
    EXPECT_TRUE(round->m_bDuplicatesAvailable);
    expectduplicatesbytips(marked);
    for (int e = 0; e < 21; ++e) {
        EXPECT_EQ(round->m_aiEqualsHistogram[0][e], 0);
        EXPECT_EQ(round->m_aiDecimationEquals[e], 0);
        if (e != 6) {
            EXPECT_EQ(round->m_aiEqualsHistogram[1][e], 0);
        }
    }
}

TEST_F(StoppedEqualsTest, EveryPairOfKeptLinesInARunCounts) {
    // Twenty marked matches leave random lines without duplicates; lines 0 to 3 are one run of
    // duplicates whose third line is removed: three pairs of kept lines (0-1, 0-3, 1-3).
    setrandomlines(*round, 10001, 20, 12);
    for (int m = 0; m < 20; ++m)
        for (int i = 1; i < 4; ++i)
            round->m_apMatches[m]->m_pTips[i] = round->m_apMatches[m]->m_pTips[0];
    buildmasks(*round);
    std::vector<int> all(20);
    for (int m = 0; m < 20; ++m)
        all[m] = m;
    setmarked(*round, all);
    round->m_ppLines[2]->m_ucRemoved = 1;
    round->calcequalsandduplicates(true);

    ASSERT_TRUE(round->m_bDuplicatesAvailable);
    EXPECT_EQ(round->m_aiEqualsHistogram[1][20], 6);
    EXPECT_EQ(round->m_aiDecimationEquals[21 + 20], 3);
    EXPECT_EQ(round->m_aiDecimationEqualsWorking[21 + 20], 6);
    EXPECT_EQ(round->m_ppLines[0]->m_aiDuplicatesEqualsKept[20], 2);
    EXPECT_EQ(round->m_ppLines[2]->m_aiDuplicatesEqualsKept[20], 3);
    expectduplicatesbytips(all);
}

// Without kind 0 the sorting pass never runs: only the first dialog opens, and stopping it leaves
// neither result available.
TEST_F(StoppedEqualsTest, WithoutTheDuplicatesConditionNothingIsAvailable) {
    round->m_aucKindOn[0] = 0;
    setrandomlines(*round, 10001, 13, 13);
    round->calcequalsandduplicates(true);
    EXPECT_EQ(host.progress.size(), 1u);
    EXPECT_FALSE(round->m_bEqualsAvailable);
    EXPECT_FALSE(round->m_bDuplicatesAvailable);
}

TEST_F(StoppedEqualsTest, TheSortingPassCanBeStoppedToo) {
    host.stops = {true, true};
    setrandomlines(*round, 10001, 13, 14);
    round->calcequalsandduplicates(true);
    // The second dialog opens at object 5000 with the objects still to build, and stops at its
    // second update.
    ASSERT_EQ(host.progress.size(), 2u);
    EXPECT_EQ(host.progress[1].message,
              "Preparing the 'duplicates'.\nYou can stop if you do not need them.");
    // 10001 - 1 - 4999 = 5001 objects are still to build when the dialog opens at object 5000.
    EXPECT_EQ(host.progress[1].maximum, 10001 - 1 - 4999);
    EXPECT_EQ(host.progress[1].values, (std::vector<int>{5000}));
    EXPECT_TRUE(host.progress[1].closed);
    EXPECT_FALSE(round->m_bDuplicatesAvailable);
}
