// The potential search against a count of every result line by line, its polling, and the texts
// of its result table.
#include "linesfixture.h"
#include "numbers.h"
#include "poolsround.h"
#include "recordinghost.h"
#include "workerpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Table = std::array<int32_t, 21>;

// What the search must find, counted the slow way: every result against every line, the tables
// as the largest and smallest distributions compared from 20 correct tips down.
struct Expected {
    int64_t results = 0;
    // Rows are the best line's correct tips. Columns hold complying results by kept lines,
    // complying by all lines, every result by kept lines and every result by all lines.
    int64_t counts[21][4] = {};
    // Tables 0 to 3 are the largest distributions of the four groups in countslowly; 4 to 7 are
    // the smallest.
    Table tables[8];
};

// Applies the checks: 2 is the average chance, 0 and 1 are tip and rank counts within limits, and
// 3 rejects results any filter sequence matches. bComplianceImmediately selects the entered
// limits, range and filter set, otherwise the as-calculated ones.
bool complieswith(PoolsRound& round, TipMask result, const bool checks[4]) {
    const bool immediately = enginehost().options().bComplianceImmediately;
    const int matches = round.m_iMatchesInTips;
    if (checks[2]) {
        int sum = 0, tipped = 0;
        for (int m = 0; m < matches; ++m) {
            if (!round.m_apMatches[m]->m_bHasTips)
                continue;
            // Only tipped matches count, both in the chance sum and in the divisor given to
            // div_arr.
            ++tipped;
            for (int t = 0; t < 3; ++t)
                if (result & g_bcMaske[m][t])
                    sum += std::max(round.m_apMatches[m]->getchance(t, true), 0);
        }
        // Range 1 serves immediate compliance, range 0 the calculated one.
        const ProbabilityRange& range = round.m_aProbabilityRanges[immediately ? 1 : 0];
        const int probability = div_arr(sum, tipped);
        if (probability < range.m_iMinimum || probability > range.m_iMaximum)
            return false;
    }
    for (int kind = 0; kind < 2; ++kind) {
        if (!checks[kind])
            continue;
        for (int j = 0; j < 3; ++j) {
            const TipMask mask =
                kind == 0 ? round.m_aullTipMasks[j] : round.m_aullRankMasksAsCalculated[j];
            const int count = bitcount(result & mask);
            const int minimum = immediately ? round.m_aiLimits[kind][j][0]
                                            : round.m_aiLimitsAsCalculated[kind * 6 + j * 2];
            const int maximum = immediately ? round.m_aiLimits[kind][j][1]
                                            : round.m_aiLimitsAsCalculated[kind * 6 + j * 2 + 1];
            if (count < minimum || count > maximum)
                return false;
        }
    }
    if (checks[3]) {
        FilterBits bits{};
        // Each match's byte comes from its tip and that tip's calculated rank; matches the result
        // leaves empty keep a zero byte.
        for (int m = 0; m < matches; ++m)
            for (int t = 0; t < 3; ++t)
                if (result & g_bcMaske[m][t])
                    bits.m_aucBits[m] = filterbyte(t, round.m_aiRankOfTipAsCalculated[m][t]);
        FilterSet* set =
            immediately ? round.m_pMergedFilterSet : round.m_pMergedFilterSetAsCalculated;
        // The set is prepared before matching, as randomsearch does after adding sequences.
        set->prepare();
        if (set->anysequencematches(bits, matches))
            return false;
    }
    return true;
}

// Compares from 20 correct tips down, and the first differing level decides; a table with one more
// line at 20 is larger whatever its lower levels hold, and equal tables are not larger.
bool larger(const Table& a, const Table& b) {
    for (int c = 20; c >= 0; --c)
        if (a[c] != b[c])
            return a[c] > b[c];
    return false;
}

// Enumerates every result the working options allow and counts every line against each, giving
// what searchpotential must report.
Expected countslowly(PoolsRound& round) {
    const PotentialSearchOptions& options = round.m_psoWorking;
    bool tipped = false;
    for (int m = 0; m < round.m_iMatchesInTips; ++m)
        tipped = tipped || round.m_apMatches[m]->m_bHasTips;
    bool checks[4];
    for (int k = 0; k < 4; ++k)
        checks[k] = options.m_abCheck[k] && round.m_psoDefaults.m_abCheck[k] && (k != 2 || tipped);
    // Starts from one empty result, and each tipped match multiplies the set by its allowed
    // outcomes: ticks 1X and 2 on two matches give two results. Untipped matches leave no tip.
    std::vector<TipMask> results{0};
    for (int m = 0; m < round.m_iMatchesInTips; ++m) {
        if (!round.m_apMatches[m]->m_bHasTips)
            continue;
        std::vector<TipMask> next;
        for (TipMask r : results)
            for (int t = 0; t < 3; ++t)
                if (options.m_bAllResults || options.m_abOutcomes[m][t])
                    next.push_back(r | g_bcMaske[m][t]);
        results = next;
    }
    // Lines count as removed only when remaining lines differ from present ones.
    const bool removed = round.m_iLinesPresent != round.m_iRemainingLines;
    Expected expected;
    expected.results = static_cast<int64_t>(results.size());
    std::vector<Table> groups[4]; // complying kept, complying all, all kept, all all
    for (TipMask r : results) {
        Table all{}, kept{};
        int bestall = 0, bestkept = 0;
        for (int i = 0; i < round.m_iLinesPresent; ++i) {
            const int c = bitcount(round.m_pLineMasks[i] & r);
            ++all[c];
            bestall = std::max(bestall, c);
            // Bit 0 of m_ucRemoved marks a removed line, which counts in all but not in kept.
            if (!(round.m_ppLines[i]->m_ucRemoved & 1)) {
                ++kept[c];
                bestkept = std::max(bestkept, c);
            }
        }
        // With nothing removed, kept rows use the all-lines best.
        if (!removed)
            bestkept = bestall;
        const bool complies = complieswith(round, r, checks);
        ++expected.counts[bestkept][complies ? 0 : 2];
        ++expected.counts[bestall][complies ? 1 : 3];
        // A complying result feeds groups 0/1 and 2/3, a failing one only 2/3. Kept groups fill
        // only with removed lines, otherwise their tables stay at the empty defaults.
        for (int g = complies ? 0 : 2; g < 4; g += 2) {
            groups[g + 1].push_back(all);
            if (removed)
                groups[g].push_back(kept);
        }
    }
    // Afterwards columns 2 and 3 count every result, while 0 and 1 keep only the complying ones.
    for (auto& row : expected.counts) {
        row[2] += row[0];
        row[3] += row[1];
    }
    for (int c = 0; c < 4; ++c) {
        // An empty group gives an all-zero best table and a worst table of 0x8FFFFFF at every
        // level.
        Table best{}, worst;
        worst.fill(0x8FFFFFF);
        if (!groups[c].empty()) {
            // Passing larger with its arguments swapped as the less-than makes max_element find
            // the largest table by larger and min_element the smallest.
            best = *std::max_element(groups[c].begin(), groups[c].end(),
                                     [](auto& a, auto& b) { return larger(b, a); });
            worst = *std::min_element(groups[c].begin(), groups[c].end(),
                                      [](auto& a, auto& b) { return larger(b, a); });
        }
        expected.tables[c] = best;
        expected.tables[4 + c] = worst;
    }
    return expected;
}

// On one thread, and on three threads with and without polls between stretches of results.
void expectsearchfinds(PoolsRound& round, const Expected& expected, const std::string& what,
                       unsigned stretch = 7) {
    // Every search runs three ways: one thread, three threads without polls, three threads with
    // polls every stretch results.
    const struct {
        int threads;
        bool poll;
    } paths[] = {{1, false}, {3, false}, {3, true}};
    for (const auto& path : paths) {
        // The thread count is set only around each search and reset to 0 afterwards.
        setenginethreads(path.threads);
        const int64_t results =
            round.searchpotential(path.poll, path.poll ? stretch : 1000, false, 1);
        setenginethreads(0);
        const std::string where = what + ", " + std::to_string(path.threads) + " threads" +
                                  (path.poll ? ", polling" : "");
        EXPECT_EQ(results, expected.results) << where;
        for (int c = 0; c <= 20; ++c)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(round.m_allPotentialCountsWorking[c][k], expected.counts[c][k])
                    << where << ": " << c << " correct tips, column " << k;
        for (int t = 0; t < 8; ++t)
            for (int c = 0; c <= 20; ++c)
                EXPECT_EQ(round.m_aiPotentialDistributionsWorking[t][c], expected.tables[t][c])
                    << where << ": table " << t << ", " << c << " correct tips";
    }
}

// The host member is declared before the round, so it is constructed first and the round reads its
// options.
class PotentialTest : public ::testing::Test {
protected:
    ScopedRecordingHost scoped;
    PoolsRound round;

    // Rows of tips as the distribution; every outcome of every match ticked, nothing checked.
    void deal(const std::vector<std::string>& rows) {
        setlines(round, rows);
        // Remaining equals present, so no line counts as removed.
        round.m_iRemainingLines = round.m_iLinesPresent;
        round.m_psoWorking.reset();
        round.m_psoWorking.m_bAllResults = true;
    }
    // One outcome string per match: the ticked outcomes among "1X2".
    void tick(const std::vector<std::string>& outcomes) {
        // A letter ticks its outcome by its place in "1X2": "1X" ticks 1 and X, not 2.
        round.m_psoWorking.m_bAllResults = false;
        for (size_t m = 0; m < outcomes.size(); ++m)
            for (int t = 0; t < 3; ++t)
                round.m_psoWorking.m_abOutcomes[m][t] =
                    outcomes[m].find("1X2"[t]) != std::string::npos;
    }
    void check(int kind) {
        // Sets both working and default flags, since a check applies only when both are on.
        round.m_psoWorking.m_abCheck[kind] = round.m_psoDefaults.m_abCheck[kind] = true;
    }
};

// Sets g_bPerformanceTest for one scope.
struct EstimateRuns {
    // Ties g_bPerformanceTest to a scope; the destructor clears it even when an assertion leaves
    // the block.
    EstimateRuns() { g_bPerformanceTest = true; }
    ~EstimateRuns() { g_bPerformanceTest = false; }
};

} // namespace

TEST_F(PotentialTest, OneOutcomePerMatchIsOneResult) {
    deal({"111X", "1X22", "2222"});
    tick({"1", "X", "2", "2"});
    // Lines against 1 X 2 2 meet at 1, 4 and 2 tips, so levels 1, 2 and 4 hold one line each.
    EXPECT_EQ(round.searchpotential(false, 1000, false, 1), 1);
    // Lines against 1 X 2 2: 1, 4 and 2 correct tips.
    EXPECT_EQ(round.m_allPotentialCountsWorking[4][3], 1) << "the best line's correct tips";
    EXPECT_EQ(round.m_allPotentialCountsWorking[4][1], 1) << "no condition: the result complies";
    const Table distribution{0, 1, 1, 0, 1};
    // Odd tables cover all lines; with one result, best and worst are the same table.
    for (int t : {1, 3, 5, 7})
        for (int c = 0; c <= 20; ++c)
            EXPECT_EQ(round.m_aiPotentialDistributionsWorking[t][c], distribution[c]) << t;
}

TEST_F(PotentialTest, ThirteenMatchesWithEveryOutcomeGiveThreeToTheThirteen) {
    setrandomlines(round, 40, 13, 99);
    round.m_iRemainingLines = round.m_iLinesPresent;
    round.m_psoWorking.m_bAllResults = true;
    // Every outcome of 13 matches gives 3^13 = 1594323 results; the stretch of 1 << 20 is over a
    // million results.
    EXPECT_EQ(round.searchpotential(false, 1u << 20, false, 1), 1594323);
    int64_t column3 = 0;
    for (int c = 0; c <= 20; ++c) {
        column3 += round.m_allPotentialCountsWorking[c][3];
        // Nothing is checked, so every result complies and column 2 matches column 0.
        EXPECT_EQ(round.m_allPotentialCountsWorking[c][2], round.m_allPotentialCountsWorking[c][0]);
    }
    EXPECT_EQ(column3, 1594323);
    // Only the lines themselves are met by a line in every match.
    std::vector<TipMask> distinct(round.m_pLineMasks.get(), round.m_pLineMasks.get() + 40);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(round.m_allPotentialCountsWorking[13][3], static_cast<int64_t>(distinct.size()));
    EXPECT_EQ(round.m_aiPotentialDistributionsWorking[3][13], 1) << "best: a line met fully";
}

namespace {

// A round of random lines, chances, limits, filters and a random selection and checks; matches
// and lines 0 draw their number.
void randomsearch(PoolsRound& r, std::mt19937& random, int trial, int matches, int lines) {
    // Draws an integer in the closed range lo to hi from the shared generator.
    auto draw = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    if (!matches)
        matches = draw(1, 8);
    if (!lines)
        lines = draw(1, 50);
    setrandomlines(r, lines, matches, static_cast<uint32_t>(trial + 1), draw(0, 2), 30);
    // One round in five a match loses its tips, which countslowly skips and the chance check
    // ignores.
    if (draw(0, 4) == 0)
        r.m_apMatches[draw(0, matches - 1)]->m_bHasTips = false;
    for (int m = 0; m < matches; ++m) {
        MatchRecord* match = r.m_apMatches[m];
        match->m_aiChances[0] = draw(50, 600);
        // The second chance keeps the two drawn chances at most 950 together.
        match->m_aiChances[1] = draw(50, 950 - match->m_aiChances[0]);
        match->m_aiChancesAsCalculated[0] = draw(50, 600);
        match->m_aiChancesAsCalculated[1] = draw(50, 300);
    }
    r.buildfavouritemasks();
    r.m_iRemainingLines = lines;
    // In a third of rounds each line is removed with chance one in three, and m_iRemainingLines
    // drops in step.
    if (draw(0, 2) == 0)
        for (int i = 0; i < lines; ++i)
            if (draw(0, 2) == 0) {
                r.m_ppLines[i]->m_ucRemoved |= 1;
                --r.m_iRemainingLines;
            }
    PotentialSearchOptions& options = r.m_psoWorking;
    options.reset();
    options.m_bAllResults = draw(0, 3) == 0;
    for (int m = 0; m < matches; ++m) {
        const int ticks = draw(1, 7);
        // ticks runs 1 to 7, a nonzero three-bit mask, so every match has at least one outcome
        // ticked.
        for (int t = 0; t < 3; ++t)
            options.m_abOutcomes[m][t] = ticks & (1 << t);
    }
    for (int k = 0; k < 4; ++k) {
        options.m_abCheck[k] = draw(0, 1);
        r.m_psoDefaults.m_abCheck[k] = draw(0, 3) != 0;
    }
    for (int kind = 0; kind < 2; ++kind)
        for (int j = 0; j < 3; ++j) {
            // The minimum stays at most 2 and the number of matches, and the maximum is never
            // below it. Both forms of limits get the same bounds, so either compliance mode sees
            // them.
            const int minimum = draw(0, std::min(2, matches)), maximum = draw(minimum, matches);
            r.m_aiLimits[kind][j][0] = r.m_aiLimitsAsCalculated[kind * 6 + j * 2] = minimum;
            r.m_aiLimits[kind][j][1] = r.m_aiLimitsAsCalculated[kind * 6 + j * 2 + 1] = maximum;
        }
    for (ProbabilityRange& range : r.m_aProbabilityRanges) {
        range.m_iMinimum = draw(150, 350);
        range.m_iMaximum = draw(range.m_iMinimum, 500);
    }
    for (FilterSet* set : {r.m_pMergedFilterSet, r.m_pMergedFilterSetAsCalculated}) {
        static const char* const cells[] = {"1", "X", "2", "A", "C", "2*", "?"};
        // Up to two sequences per set, each of one to three items parsed from the cells in rows 0,
        // 1 and 2.
        for (int s = draw(0, 2); s > 0; --s) {
            auto* sequence = new FilterSequence(&r);
            for (int c = draw(1, 3), row = 0; c > 0; --c, ++row) {
                FilterItem item(&r);
                item.parse(cells[draw(0, 6)], row);
                sequence->m_aItems.push_back(item);
            }
            set->m_aSequences.push_back(sequence);
        }
        set->prepare();
    }
}

} // namespace

TEST_F(PotentialTest, AgreesWithCountingEveryResultLineByLine) {
    std::mt19937 random(2024);
    for (int trial = 0; trial < 60; ++trial) {
        // Each trial builds its own host and round, with immediate compliance in three trials out
        // of four.
        ScopedRecordingHost host;
        host.host.appoptions.bComplianceImmediately =
            std::uniform_int_distribution<int>(0, 3)(random) != 0;
        PoolsRound r;
        randomsearch(r, random, trial, 0, 0);
        const Expected expected = countslowly(r);
        expectsearchfinds(r, expected, "trial " + std::to_string(trial));
        // Stops at the first failing trial to keep the output short.
        if (HasFailure())
            break;
    }
}

// Nine matches: the search splits its results into several outer results, which the threads
// share and the polls cut; every condition checked, so that the result test's running sums
// matter.
TEST_F(PotentialTest, OuterResultsSharedByTheThreadsAgreeToo) {
    std::mt19937 random(77);
    for (int trial = 0; trial < 2; ++trial) {
        ScopedRecordingHost host;
        PoolsRound r;
        randomsearch(r, random, trial, 9, 20);
        r.m_psoWorking.m_bAllResults = true;
        for (int k = 0; k < 4; ++k)
            r.m_psoWorking.m_abCheck[k] = r.m_psoDefaults.m_abCheck[k] = true;
        const Expected expected = countslowly(r);
        // Nine matches give 3^9 = 19683 results, which 997 does not divide, so the last polled
        // stretch is partial.
        expectsearchfinds(r, expected, "trial " + std::to_string(trial), 997);
    }
}

TEST_F(PotentialTest, ResultsThatNoLineMeetsFillTheBestTable) {
    // Every line misses the only result entirely: its distribution is still the best one.
    deal({"11", "1X"});
    tick({"2", "2"});
    // Both lines miss 2 2 in each match, so level 0 holds both.
    EXPECT_EQ(round.searchpotential(false, 1000, false, 1), 1);
    EXPECT_EQ(round.m_allPotentialCountsWorking[0][3], 1);
    EXPECT_EQ(round.m_aiPotentialDistributionsWorking[3][0], 2) << "best of all results";
    EXPECT_EQ(round.m_aiPotentialDistributionsWorking[1][0], 2) << "best of the complying ones";
    EXPECT_EQ(round.m_aiPotentialDistributionsWorking[7][0], 2) << "worst of all results";
}

TEST_F(PotentialTest, AFilterMakesResultsFailOnlyWhenItIsChecked) {
    deal({"111", "X2X"});
    tick({"1", "1X", "1"});
    auto* sequence = new FilterSequence(&round);
    for (const char* text : {"1", "1", "1"}) {
        FilterItem item(&round);
        item.parse(text, 0);
        sequence->m_aItems.push_back(item);
    }
    round.m_pMergedFilterSet->m_aSequences.push_back(sequence);
    round.m_pMergedFilterSet->prepare();

    EXPECT_EQ(round.searchpotential(false, 1000, false, 1), 2);
    EXPECT_EQ(round.m_allPotentialCountsWorking[3][1] + round.m_allPotentialCountsWorking[2][1], 2)
        << "unchecked, 1 1 1 and 1 X 1 both comply";

    check(3);
    EXPECT_EQ(round.searchpotential(false, 1000, false, 1), 2);
    EXPECT_EQ(round.m_allPotentialCountsWorking[3][1], 0) << "1 1 1 contains the sequence";
    EXPECT_EQ(round.m_allPotentialCountsWorking[3][3], 1);
    EXPECT_EQ(round.m_allPotentialCountsWorking[2][1], 1) << "1 X 1 complies";
    // The working check flags record which checks the search applied.
    EXPECT_TRUE(round.m_abPotentialChecksWorking[3]);

    round.m_psoDefaults.m_abCheck[3] = false;
    round.searchpotential(false, 1000, false, 1);
    EXPECT_EQ(round.m_allPotentialCountsWorking[3][1], 1)
        << "a kind the round has not in force is not checked";
}

TEST_F(PotentialTest, StoppingTheDialogAnswersMinusOne) {
    deal({"1111111", "XXXXXXX"});
    RecordingHost& host = scoped.host;
    host.onyield = [this](RecordingHost&) { round.m_bPotentialUpdateNow = true; };
    // The third stop query answers true, which ends the search after 300 results.
    host.stops = {false, false, true};
    enginehost().openprogress(wxT("Searching..."), 219);
    // 7 matches give 2187 results; progress reports results divided by 10 at each 100.
    EXPECT_EQ(round.searchpotential(true, 100, true, 10), -1);
    EXPECT_EQ(host.progress.back().values, (std::vector<int>{10, 20, 30}))
        << "results / divisor after each 100 results";
    EXPECT_EQ(round.m_llPotentialResults, -1);

    // Without the flag the dialog is left alone, and the search runs to its end.
    host.onyield = nullptr;
    // Without onyield setting the flag, no progress is reported; 2187 / 100 gives 21 further
    // yields after the 3 before.
    EXPECT_EQ(round.searchpotential(true, 100, true, 10), 2187);
    EXPECT_EQ(host.progress.back().values.size(), 3u);
    EXPECT_EQ(host.yields, 3 + 21);
}

TEST_F(PotentialTest, TheEstimateEndsOnItsTimerAndLeavesTheDistributionsAlone) {
    deal({"1111111", "XXXXXXX"});
    for (auto& table : round.m_aiPotentialDistributionsWorking)
        std::fill_n(table, 21, 7);
    RecordingHost& host = scoped.host;
    // The fourth yield ends the estimate; with a stretch of 50 that is 4 × 50 = 200 results
    // examined.
    host.onyield = [this](RecordingHost& h) {
        if (h.yields == 4)
            round.m_bPotentialEstimateTimeUp = true;
    };
    int64_t examined = 0;
    {
        EstimateRuns estimate;
        examined = round.searchpotential(true, 50, false, 1);
    }
    EXPECT_EQ(examined, 200);
    int64_t counted = 0;
    for (const auto& row : round.m_allPotentialCountsWorking)
        counted += row[3];
    EXPECT_EQ(counted, 200);
    // Every table still holds the 7s written before, so the estimate leaves the distributions
    // alone.
    for (const auto& table : round.m_aiPotentialDistributionsWorking)
        EXPECT_EQ(std::count(table, table + 21, 7), 21);
}

// The table texts.

class PotentialTableTest : public PotentialTest {
protected:
    // Overrides the parent's empty SetUp. No lines present, and four matches, so rows 1 to 5 show
    // 0 to 4 correct tips below the sum row 0.
    void SetUp() override {
        round.m_iMatchesInTips = 4; // the rows for 0..4 correct tips
        round.m_iLinesPresent = 0;
    }
    // Strings per row: label, count, share, best table, worst table; row 22 holds the column
    // heads.
    const wxString& text(int row, int column) const {
        return round.m_astrPotentialTable[row][column];
    }
};

TEST_F(PotentialTableTest, ShowsCountsSharesAndDistributions) {
    const int64_t counts[5] = {1, 1, 0, 2, 0};
    for (int c = 0; c < 5; ++c)
        round.m_allPotentialCountsWorking[c][1] = counts[c];
    const int32_t best[5] = {0, 0, 5, 3, 0};
    std::copy_n(best, 5, round.m_aiPotentialDistributionsWorking[1]);
    const int32_t worst[5] = {4, 0, 4, 0, 0};
    std::copy_n(worst, 5, round.m_aiPotentialDistributionsWorking[5]);
    round.formatpotentialtable(1, false);

    const wxString dot = wxString::FromUTF8("\xC2\xB7");
    // Shares count results with at least that many tips: row 1: 3 of 4 = 75%. In the tables, zeros
    // between nonzero levels show as 0, others as dot.
    const wxString expected[6][5] = {
        {wxString::FromUTF8("\xCE\xA3:"), "4", "", "8", "8"},
        {"0:", "1", "100.00%", dot, "4"},
        {"1:", "1", "75.00%", dot, "0"},
        {"2:", "0", "50.00%", "5", "4"},
        {"3:", "2", "50.00%", "3", dot},
        {"4:", "0", "0.00%", dot, dot},
    };
    for (int row = 0; row < 6; ++row)
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(text(row, s), expected[row][s]) << "row " << row << ", string " << s;
    EXPECT_EQ(text(21, 0), "20:");
    EXPECT_EQ(text(6, 1), "") << "rows above the highest possible are left alone";
    EXPECT_EQ(text(22, 3), "+");
    EXPECT_EQ(text(22, 4), "-");
}

TEST_F(PotentialTableTest, AWorstTableNoResultReachedShowsEmpty) {
    for (auto& table : round.m_aiPotentialDistributionsWorking)
        std::fill_n(table, 21, 0x8FFFFFF);
    std::fill_n(round.m_aiPotentialDistributionsWorking[0], 21, 0);
    round.formatpotentialtable(0, false);
    const wxString dot = wxString::FromUTF8("\xC2\xB7");
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(text(row, 3), dot);
        EXPECT_EQ(text(row, 4), dot) << "not the start value " << 0x8FFFFFF;
    }
    EXPECT_EQ(text(0, 4), "0");
}

TEST_F(PotentialTableTest, ColumnsWithoutResultsShowNoShares) {
    // Only column 3 has a count: 10 results at 2 tips, so row 3 shows the whole share.
    round.m_allPotentialCountsWorking[2][3] = 10;
    round.formatpotentialtable(3, false);
    EXPECT_EQ(text(3, 2), "100.00%");
    round.formatpotentialtable(1, false); // no complying result at all
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(text(row, 2), "") << "row " << row << " keeps no share of another column";
    EXPECT_EQ(text(0, 1), "0");
}

TEST_F(PotentialTableTest, CountsBeyondThirtyTwoSignedBitsAndTheDecimalComma) {
    // With the decimal comma, thousands are separated by points and decimals by a comma.
    scoped.host.appoptions.bDecimalComma = true;
    round.m_iMatchesInTips = 20;
    round.m_allPotentialCountsWorking[20][3] = 3486784401; // 3^20: every result of 20 matches
    round.m_allPotentialCountsWorking[19][3] = 1000;
    round.formatpotentialtable(3, false);
    EXPECT_EQ(text(21, 1), "3.486.784.401");
    EXPECT_EQ(text(20, 1), "1.000");
    EXPECT_EQ(text(0, 1), "3.486.785.401");
    // 3486784401 of 3486785401 is 99.99997%, shown as 99,99%, so the share is cut rather than
    // rounded up.
    EXPECT_EQ(text(21, 2), "99,99%");
    EXPECT_EQ(text(20, 2), "100,00%");
}

TEST_F(PotentialTest, CommittingKeepsTheTablesOfTheSearch) {
    deal({"11X", "X21", "222"});
    round.m_psoWorking.m_abCheck[0] = true;
    round.m_psoDefaults.m_abCheck[0] = true;
    // Caps tip 1 at one per result, so some of the 27 results fail check 0.
    round.m_aiLimits[0][0][1] = 1; // at most one tip 1
    ASSERT_EQ(round.searchpotential(false, 1000, false, 1), 27);
    PotentialSearchOptions options;
    options.m_bInUse = true;
    options.m_bIncludeRemoved = true;
    // Committing copies the working options, selection, check flags, counts and tables into the
    // committed ones.
    round.setpotentialoptions(options);
    EXPECT_TRUE(round.m_psoCommitted.m_bInUse);
    EXPECT_TRUE(round.m_psoCommitted.m_bIncludeRemoved);
    EXPECT_TRUE(round.m_psoCommittedSelection.m_bAllResults);
    EXPECT_TRUE(round.m_abPotentialChecks[0]);
    EXPECT_EQ(std::memcmp(round.m_allPotentialCounts, round.m_allPotentialCountsWorking,
                          sizeof round.m_allPotentialCounts),
              0);
    EXPECT_EQ(std::memcmp(round.m_aiPotentialDistributions, round.m_aiPotentialDistributionsWorking,
                          sizeof round.m_aiPotentialDistributions),
              0);

    // A later search changes the working tables; the saved ones still show the committed search.
    for (int column = 0; column < 4; ++column) {
        round.formatpotentialtable(column, false);
        wxString before[23][5];
        std::copy(&round.m_astrPotentialTable[0][0], &round.m_astrPotentialTable[0][0] + 23 * 5,
                  &before[0][0]);
        round.m_aiLimits[0][0][1] = 3;
        // A looser limit changes the working counts; formatting with true must show the saved
        // tables.
        round.searchpotential(false, 1000, false, 1);
        round.formatpotentialtable(column, true);
        for (int row = 0; row < 23; ++row)
            for (int s = 0; s < 5; ++s)
                EXPECT_EQ(round.m_astrPotentialTable[row][s], before[row][s]) << column;
        // Restores the limit and searches again so each column starts from the same working
        // tables.
        round.m_aiLimits[0][0][1] = 1;
        round.searchpotential(false, 1000, false, 1);
    }
}
