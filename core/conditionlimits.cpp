// The entered conditions turned into the limits in force: rankings of the tips, target sums,
// tip and tip-kind limits, restricts flags, probability ranges, pooled targets.

#include "chances.h"
#include "enginehost.h"
#include "numbers.h"
#include "poolsround.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The conditions round halves up and cuts toward zero, also below zero.
int roundhalfup(double x) {
    // For 2.5 the sum 3.0 cuts to 3; for -1.6 the sum -1.1 cuts to -1 rather than -2.
    return static_cast<int>(x + 0.5);
}

// Absolute tolerance of 1e-7, checked before dividing by an expected count or by its distance from
// the tipped matches.
bool nearzero(double x) {
    return std::fabs(x) <= 0.0000001;
}

// One entry per match that has at least one tip with a positive count: the lowest and highest
// chance among those tips, and whether the match's counts add up to fewer than the lines, so that
// some lines leave it empty.
struct ChanceRecord {
    bool m_bSomeLinesEmpty;
    int m_iLowest;
    int m_iHighest;
};

} // namespace

// The expected count is a float and the arithmetic with it stays in float: the stored limits
// were computed so, and a double lands on the other side of an exact half now and then.
int conditionminimum(float expected, int tolerance, int count) {
    // An expected count at the count (within 1e-6) yields the count itself. Otherwise the
    // tolerance takes that percentage off the expected count and the result is rounded; a result
    // above the expected count is lowered by one. Expected 4.6 with tolerance 10: 4.14 rounds to
    // 4. With tolerance 0: 4.6 rounds to 5, which is above 4.6, so the minimum is 4.
    if (expected > count - 0.000001)
        return count;
    const int d = roundhalfup(expected / 100 * (100 - tolerance));
    return d > expected + 0.000001 ? d - 1 : d;
}

// A zero expected count gives a maximum of 0. Otherwise the tolerance adds that percentage of the
// room between the expected count and the count, and the result is rounded; a result below the
// expected count is raised by one. Expected 4.4 of count 8: tolerance 0 rounds 4.4 to 4, which is
// raised to 5; tolerance 50 gives 4.4 + 1.8 = 6.2, so 6; tolerance 100 gives 8.
int conditionmaximum(float expected, int tolerance, int count) {
    if (expected >= -0.0000001 && expected <= 0.0000001)
        return 0;
    const int d = roundhalfup(expected + (count - expected) / 100 * tolerance);
    return expected > d + 0.000001 ? d + 1 : d;
}

// Divisor that keeps lines times 1000 times matches, once divided, within 2^31. It is 1 when that
// product already fits or when either input is not positive. For 1,000,000 lines and 13 matches,
// 2147483647 / 13 = 165191049 is below 10^9, so the scale is 13,000,000,000 / 2^31 = 6, plus 1,
// giving 7.
int64_t getprobabilityscale(int64_t lines, int matches) {
    constexpr int64_t range = int64_t{1} << 31;
    if (matches <= 0 || lines <= 0 || (range - 1) / matches >= lines * 1000)
        return 1;
    return lines * matches * 1000 / range + 1;
}

// Insertion sort of the tip indices by descending chance. Chances {20, 40, 30} give the order 1,
// 2, 0: tipofrank becomes {1, 2, 0} and rankoftip {2, 0, 1}, with rank 0 being the most likely
// tip.
void ranktips(const int chances[3], int rankoftip[3], int tipofrank[3]) {
    int order[3] = {0, 1, 2};
    // Exchange only on a strictly smaller chance, so equal chances keep the order 1, X, 2.
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && chances[order[j - 1]] < chances[order[j]]; --j)
            std::swap(order[j - 1], order[j]);
    // The two outputs are inverse maps: for each tip t, tipofrank[rankoftip[t]] is t.
    for (int rank = 0; rank < 3; ++rank) {
        tipofrank[rank] = order[rank];
        rankoftip[order[rank]] = rank;
    }
}

// Looks at the first m_iMatches slots clamped to 0..20; calcconditionlimits compares its marked
// no-duplicate matches with this count.
int PoolsRound::countmatcheswithchances() const {
    int count = 0;
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m)
        count += m_apMatches[m]->haschances(true) ? 1 : 0;
    return count;
}

void PoolsRound::calctargetsandranking() {
    // Row 0 sums the target counts by tip and row 1 by the rank of the tip; both are rebuilt from
    // zero on each call.
    std::fill_n(&m_allTargetSums[0][0], 2 * 3, int64_t{0});
    for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m) {
        MatchRecord* match = m_apMatches[m];
        const int chances[3] = {match->getchance(0, true), match->getchance(1, true),
                                match->getchance(2, true)};
        // The ranking is stored for every match, including one that is skipped below for having no
        // target counts.
        ranktips(chances, m_aiRankOfTip[m], m_aiTipOfRank[m]);
        // The ranks first: the target counts break their ties by them.
        std::copy_n(m_aiRankOfTip[m], 3, match->m_aiFavouriteRanks);
        match->updatetargetcounts();
        // A first target count of -1 marks a match without targets, and it adds nothing to the
        // sums.
        if (match->m_aiTargetCounts[0] == -1)
            continue;
        for (int j = 0; j < 3; ++j) {
            m_allTargetSums[0][j] += match->m_aiTargetCounts[j];
            // Row 1 adds the count of the tip holding rank j: counts {5, 3, 2} with tipofrank {1,
            // 0, 2} add {3, 5, 2}.
            m_allTargetSums[1][j] += match->m_aiTargetCounts[m_aiTipOfRank[m][j]];
        }
    }
    // Average tipped matches per line, truncated: 1300 target tips over 100 requested lines give
    // 13. With no requested lines it is 0.
    const int64_t total = m_allTargetSums[0][0] + m_allTargetSums[0][1] + m_allTargetSums[0][2];
    m_iAverageTippedMatches =
        m_iLinesRequested > 0 ? static_cast<int32_t>(total / m_iLinesRequested) : 0;
    // In a pooled sub-document the limits and restricts flags are left as they were.
    if (!m_bPooledSubDocument)
        calcconditionlimits();
    // For each rank, the tip holding that rank in every one of the 20 slots goes to createcoltip,
    // which gives one mask per rank.
    for (int rank = 0; rank < 3; ++rank) {
        int tips[20];
        for (int m = 0; m < 20; ++m)
            tips[m] = m_aiTipOfRank[m][rank];
        m_aullRankMasks[rank] = createcoltip(tips);
    }
}

// Needs the target sums and the average that calctargetsandranking computes before calling it.
// m_bCountingMode records the form the entered pairs are in. It is set to the option at the end,
// so the pairs are converted only on a call after the option has changed.
void PoolsRound::calcconditionlimits() {
    const bool countsetting = enginehost().options().bConditionsByNumbersActive;
    const int effective = geteffectivematchcount();
    // All four restricts flags start at 0, and each is raised below only when its kind is on.
    std::fill_n(m_aiRestricts, 4, 0);

    // k 0 covers the limits per tip and feeds restricts flag 1; k 1 covers them per rank and feeds
    // flag 2.
    for (int k = 0; k < 2; ++k) {
        const int64_t sum = m_allTargetSums[k][0] + m_allTargetSums[k][1] + m_allTargetSums[k][2];
        for (int j = 0; j < 3; ++j) {
            // Divided in double (a sum can pass the 24 bits of a float), kept as a float.
            const float g = sum < 1 || m_iLinesRequested <= 0
                                ? static_cast<float>(effective) / 3
                                : static_cast<float>(static_cast<double>(m_allTargetSums[k][j]) /
                                                     m_iLinesRequested);
            // Expected count per line of this tip or rank: 520 target tips over 100 lines give
            // 5.2. Without target tips or requested lines, the effective matches are split evenly,
            // so 13 gives 4.333.
            m_afExpected[k][j] = g;
            const int t = m_iAverageTippedMatches;
            int32_t* pair = m_aiEnteredPairs[k][j];
            int32_t* limit = m_aiLimits[k][j];
            // The pairs follow the setting: counts become tolerances and back, in float like the
            // limits. An expected count of 0, or one that fills every tipped match, leaves nothing
            // to spread: such a pair has the full tolerance 100 whatever it held.
            if (m_bCountingMode && !countsetting) {
                // Counts to tolerances: with g 5.2 and t 13, a minimum of 4 becomes (5.2 - 4) /
                // 5.2 = 23 percent, and a distance of 2 below t becomes (7.8 - 2) / 7.8 = 74
                // percent.
                const int first = std::clamp(pair[0], 0, std::max(t, 0));
                const int second = std::clamp(pair[1], 0, std::max(t, 0));
                pair[0] =
                    nearzero(g) ? 100 : std::clamp(roundhalfup((g - first) / g * 100), 0, 100);
                pair[1] = nearzero(t - g)
                              ? 100
                              : std::clamp(roundhalfup((t - g - second) / (t - g) * 100), 0, 100);
            } else if (!m_bCountingMode && countsetting) {
                // Tolerances to counts, the reverse: 23 percent with g 5.2 gives 5.2 x 0.77 =
                // 4.004, so 4, and 74 percent gives 7.8 x 0.26 = 2.028, so 2.
                const int first = std::clamp(pair[0], 0, 100);
                const int second = std::clamp(pair[1], 0, 100);
                pair[0] = roundhalfup(g / 100 * (100 - first));
                pair[1] = roundhalfup((t - g) / 100 * (100 - second));
            }
            // count is the span the limits are measured against. In tolerance form, a t below 1
            // falls back to the effective match count.
            int count = t;
            if (!countsetting) {
                if (count < 1)
                    count = effective;
                // Tolerances 23 and 74 with g 5.2 and count 13 give the limits 4 and 5.2 + 7.8 x
                // 0.74 = 10.97, so 11; the counts 4 and 2 give the same range.
                limit[0] = conditionminimum(g, pair[0], count);
                limit[1] = conditionmaximum(g, pair[1], count);
            } else {
                // The second value is the distance of the maximum below the tipped matches.
                limit[0] = std::min(pair[0], static_cast<int32_t>(g + 0.0000001));
                limit[1] = std::max(t - pair[1], static_cast<int32_t>(g + 0.9999999));
            }
            // The flag rises only for a kind that is on and whose range is narrower than 0 to
            // count.
            if (m_aucKindOn[k + 1] && (limit[0] != 0 || limit[1] != count))
                m_aiRestricts[k + 1] = 1;
        }
    }

    // Bit value 1 needs more than one marked match with chances, plus either some match with
    // chances left unmarked or a tip or rank limit in force. Bit value 2 is added when lines are
    // present and a marked match has tips. getconditionstate reads the two bits separately.
    if (m_aucKindOn[0]) {
        int marked = 0;
        bool markedwithtips = false;
        for (int m = 0; m < std::clamp(m_iMatches, 0, 20); ++m) {
            const MatchRecord* match = m_apMatches[m];
            if (!match->m_bNoDuplicates)
                continue;
            marked += match->haschances(true) ? 1 : 0;
            markedwithtips = markedwithtips || match->m_bHasTips;
        }
        if (marked > 1 &&
            (marked < countmatcheswithchances() || m_aiRestricts[1] || m_aiRestricts[2]))
            m_aiRestricts[0] = 1;
        if (m_iLinesPresent > 0 && markedwithtips)
            m_aiRestricts[0] += 2;
    }

    // Fills both probability ranges from the entries before the kind-3 flag reads entries 1 and 3.
    calcprobabilityranges();

    if (m_aucKindOn[3]) {
        const int minimum = m_aiProbabilityEntries[1];
        const int maximum = m_aiProbabilityEntries[3];
        // In probability mode the entries are chances, and the whole scale 0 to 1000 restricts
        // nothing. Otherwise they are percentages of the way out toward the lowest and highest
        // chance, and 100 on both sides reaches both ends.
        const bool full =
            m_bProbabilityMode ? minimum == 0 && maximum == 1000 : minimum == 100 && maximum == 100;
        m_aiRestricts[3] = full ? 0 : 1;
    }

    m_bCountingMode = countsetting;
}

// Pass 0 covers the lines present, with their tip counts and the matches in the tips. Pass 1
// covers the requested lines, with the target counts and all matches. Each range gets a lowest,
// highest and average chance, and the entered minimum and maximum are placed within them.
void PoolsRound::calcprobabilityranges() {
    for (int pass = 0; pass < 2; ++pass) {
        const bool current = pass == 1;
        const int matches = std::clamp(current ? m_iMatches : m_iMatchesInTips, 0, 20);
        const int64_t lines = current ? m_iLinesRequested : m_iLinesPresent;
        const int64_t scale = getprobabilityscale(lines, matches);
        ProbabilityRange& range = m_aProbabilityRanges[pass];

        // Sums in 64 bits: a large imported round overflows 32 bits long before the scale helps.
        int64_t total = 0;
        int64_t weighted = 0;
        ChanceRecord records[20];
        int count = 0;
        for (int m = 0; m < matches; ++m) {
            const MatchRecord* match = m_apMatches[m];
            if (!match->haschances(current))
                continue;
            const int32_t* tips = current ? match->m_aiTargetCounts : match->m_aiTipCounts;
            int64_t matchsum = 0;
            int lowest = INT_MAX;
            int highest = INT_MIN;
            for (int j = 0; j < 3; ++j) {
                const int chance = match->getchance(j, current);
                // A chance of -1 ends the match's tips, and a count below 0 counts as 0.
                if (chance == -1)
                    break;
                const int64_t o = std::max(tips[j], 0);
                total += o;
                matchsum += o;
                // Each product is divided by the scale on its own, so weighted and total / scale
                // keep the same proportion.
                weighted += chance * o / scale;
                if (o > 0) {
                    lowest = std::min(lowest, chance);
                    highest = std::max(highest, chance);
                }
            }
            // A match where no tip occurs gets no record; only tips that occur set the lowest and
            // highest chance.
            if (highest != INT_MIN)
                records[count++] = {matchsum < lines, lowest, highest};
        }

        // The empty places of a line fall on the flagged matches that bend the range most.
        const int64_t empty = lines > 0 ? count * lines - total : 0;
        const int64_t perline = lines > 0 ? std::max<int64_t>(empty / lines, 0) : 0;
        std::stable_partition(records, records + count,
                              [](const ChanceRecord& r) { return r.m_bSomeLinesEmpty; });
        int flagged = 0;
        int lows[20];
        int highs[20];
        for (; flagged < count && records[flagged].m_bSomeLinesEmpty; ++flagged) {
            lows[flagged] = records[flagged].m_iLowest;
            highs[flagged] = records[flagged].m_iHighest;
        }
        // Lows are sorted descending and highs ascending, then dealt back to the flagged records
        // separately. The first records get the largest lows and smallest highs and no longer
        // stand for one match. Lows {30, 50, 40} with highs {60, 80, 70} become the pairs 50/60,
        // 40/70, 30/80.
        std::sort(lows, lows + flagged, std::greater<int>());
        std::sort(highs, highs + flagged);
        for (int i = 0; i < flagged; ++i) {
            records[i].m_iLowest = lows[i];
            records[i].m_iHighest = highs[i];
        }
        // With perline 1, the pair 50/60 is zeroed and left out below, which lowers the average
        // low and raises the average high.
        for (int i = 0; i < std::min<int64_t>(perline, count); ++i)
            records[i].m_iLowest = records[i].m_iHighest = 0;

        int64_t lowsum = 0;
        int64_t highsum = 0;
        int used = 0;
        for (int i = 0; i < count; ++i) {
            // A record whose lowest chance is 0 also drops out, whether it was zeroed or not.
            if (records[i].m_iLowest <= 0)
                continue;
            lowsum += records[i].m_iLowest;
            highsum += records[i].m_iHighest;
            ++used;
        }
        const int64_t scaledtotal = total / scale;
        int h;
        int l;
        // The average is the chance weighted by tip counts, and h and l lie 5 below and above it
        // within 0 to 1000. Without weighted chances, used records or scaled tips, the fixed range
        // 250 to 500 around 400 applies.
        if (weighted != 0 && used > 0 && scaledtotal > 0) {
            range.m_iLowest = div_arr(lowsum, used);
            range.m_iHighest = div_arr(highsum, used);
            range.m_iAverage = div_arr(weighted, static_cast<int>(scaledtotal));
            h = std::max(range.m_iAverage - 5, 0);
            l = std::min(range.m_iAverage + 5, 1000);
        } else {
            range.m_iLowest = 250;
            range.m_iHighest = 500;
            range.m_iAverage = 400;
            h = 395;
            l = 405;
        }

        const int minimum = m_aiProbabilityEntries[current ? 1 : 0];
        const int maximum = m_aiProbabilityEntries[current ? 3 : 2];
        if (m_bProbabilityMode) {
            // In probability mode the minimum stays between the lowest chance and h (or the lowest
            // chance, if h is below it). The maximum stays between l (or the highest chance, if
            // that is smaller) and the highest chance, so each clamp has its bounds in order.
            const int highestminimum = std::max(h, range.m_iLowest);
            range.m_iMinimum = std::clamp(minimum, range.m_iLowest, highestminimum);
            const int lowestmaximum = std::min(l, range.m_iHighest);
            range.m_iMaximum = std::clamp(maximum, lowestmaximum, range.m_iHighest);
        } else {
            // Otherwise the entries are percentages of the way out from h and l. Lowest 300 and
            // average 420 give h 415, and a minimum of 40 moves 115 x 40 / 100 = 46 below it, to
            // 369.
            range.m_iMinimum = h - div_arr((h - range.m_iLowest) * minimum, 100);
            range.m_iMaximum = l + div_arr((range.m_iHighest - l) * maximum, 100);
        }
    }
}

// Otherwise, with pooling on, the pooled flags, weights and chances of all 20 slots go to
// docalcntips, and its result decides whether pooling is effective. Every match then gets its
// empty tips, which are 0 when pooling is off.
void PoolsRound::calcpooledtargets() {
    // An imported text file brings its empty tips with its lines.
    if (m_bCurrentStatus_IsAnImportedTextfile) {
        m_bPoolingEffective = m_bPooling;
        return;
    }
    int emptytips[20] = {};
    bool valid = false;
    if (m_bPooling) {
        const int matches = std::clamp(m_iMatches, 0, 20);
        bool pooled[20];
        int weights[20];
        int chances[20][3];
        for (int m = 0; m < 20; ++m) {
            const MatchRecord* match = m_apMatches[m];
            pooled[m] = match->m_bPooled;
            weights[m] = match->m_iWeight;
            for (int j = 0; j < 3; ++j)
                chances[m][j] = match->getchance(j, true);
        }
        // m_iFloating is replaced by the result of normalizectpooledmatches before docalcntips
        // uses it.
        m_iFloating = normalizectpooledmatches(m_iFloating, -1, matches, pooled);
        valid = docalcntips(matches, m_iLinesRequested, pooled, weights, chances, m_iFloating,
                            m_iEmptyTipHeuristic, emptytips);
    }
    m_bPoolingEffective = valid;
    for (int m = 0; m < 20; ++m)
        m_apMatches[m]->m_iEmptyTips = emptytips[m];
}

// Each line's probability is the average chance of its tips 0 to 2 over the matches with chances;
// lines beyond a match's tip capacity are skipped. lowest and highest start at 1000 and 0 and stay
// so when no line has a tip.
void PoolsRound::calclineprobabilities(int* lowest, int* highest) {
    *lowest = 1000;
    *highest = 0;
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    const int lines = std::min(m_iLinesPresent, m_iLineCapacity);
    for (int line = 0; line < lines; ++line) {
        int64_t sum = 0;
        int tipped = 0;
        for (int m = 0; m < matches; ++m) {
            const MatchRecord* match = m_apMatches[m];
            if (!match->haschances(true) || line >= match->m_iTipsCapacity)
                continue;
            const int tip = match->m_pTips[line];
            if (tip > 2)
                continue;
            sum += match->getchance(tip, true);
            ++tipped;
        }
        // A line without any tip has no probability; it stays out of the range.
        const int probability = tipped > 0 ? div_arr(sum, tipped) : 0;
        m_ppLines[line]->m_iProbability = probability;
        if (tipped > 0) {
            *lowest = std::min(*lowest, probability);
            *highest = std::max(*highest, probability);
        }
    }
}

// Returns whether the switch or any of the 20 marks changed. All are stored either way, and the
// no-duplicates mask is rebuilt only on a change.
bool PoolsRound::setduplicatesconditions(bool on, const bool noduplicates[20]) {
    bool changed = (m_aucKindOn[0] != 0) != on;
    m_aucKindOn[0] = on ? 1 : 0;
    for (int m = 0; m < 20; ++m) {
        changed = changed || m_apMatches[m]->m_bNoDuplicates != noduplicates[m];
        m_apMatches[m]->m_bNoDuplicates = noduplicates[m];
    }
    if (changed)
        buildnoduplicatesmask();
    return changed;
}

// Only kinds 1 (per tip) and 2 (per rank) take pairs, which are stored at kind - 1; the limits
// follow at the next calcconditionlimits. Returns whether anything differed.
bool PoolsRound::setrangeconditions(int kind, bool on, const int32_t pairs[3][2]) {
    if (kind != 1 && kind != 2)
        return false;
    bool changed = (m_aucKindOn[kind] != 0) != on;
    m_aucKindOn[kind] = on ? 1 : 0;
    for (int j = 0; j < 3; ++j) {
        for (int v = 0; v < 2; ++v) {
            changed = changed || m_aiEnteredPairs[kind - 1][j][v] != pairs[j][v];
            m_aiEnteredPairs[kind - 1][j][v] = pairs[j][v];
        }
    }
    return changed;
}

// Sets only the current entries 1 and 3; areconditionsunchanged compares them with entries 0 and
// 2.
bool PoolsRound::setprobabilitycondition(bool on, int minimum, int maximum) {
    const bool changed = (m_aucKindOn[3] != 0) != on || m_aiProbabilityEntries[1] != minimum ||
                         m_aiProbabilityEntries[3] != maximum;
    m_aucKindOn[3] = on ? 1 : 0;
    m_aiProbabilityEntries[1] = minimum;
    m_aiProbabilityEntries[3] = maximum;
    return changed;
}
