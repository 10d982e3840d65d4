// Statistics and sorting of the lines: the statistics pass with its probability classes and
// correct tips, and the line orders of the 13 sort keys.
#include "poolsround.h"

#include "enginehost.h"
#include "numbers.h"
#include "random.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

// Works out per-line and per-class statistics for a pools round and orders its lines under its
// sort keys. calcstatistics clears the tallies, measures how far each line's tip shares lie from
// the shares over all lines, and has calcprobabilityclasses give each line a probability and one
// of 16 classes. It then tallies each match's tips over the lines that are not removed and ends
// with the limit, failure, sort-key and filter passes. sortlines first runs calccorrecttips, then
// stable-sorts a record per line for each unsorted key and writes the resulting positions into
// every line's m_aiOrderAll. Bit 1 of m_ucRemoved keeps a line out of the committed tallies and
// bit 2 out of the working ones.
const wxChar* const astrSort1x2Sub[6] = {wxT("?1? ?X? ?2?"), wxT("?1? ?2? ?X?"),
                                         wxT("?X? ?1? ?2?"), wxT("?2? ?X? ?1?"),
                                         wxT("?X? ?2? ?1?"), wxT("?2? ?1? ?X?")};

namespace {

// The rank of tip 1, X, 2 and of no tip under each tip order.
constexpr uint32_t kTipRanks[6][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {1, 0, 2, 3},
                                      {2, 1, 0, 3}, {2, 0, 1, 3}, {1, 2, 0, 3}};

// a / b rounded, halves away from zero, for divisors beyond 32 bits.
int64_t rounded(int64_t a, int64_t b) {
    // A zero divisor yields 0 instead of dividing.
    if (b == 0)
        return 0;
    // The sign is worked out on its own and the magnitudes are rounded half up: rounded(7, 2)
    // gives (7 + 1) / 2 = 4, and rounded(-7, 2) gives -4.
    const bool negative = (a < 0) != (b < 0);
    const int64_t q = (std::abs(a) + std::abs(b) / 2) / std::abs(b);
    return negative ? -q : q;
}

// The packed tips of a line under a tip order: two bits per match, the first match most
// significant; matches 0..15 in the low word of the sort record, 16..19 in the high word.
void tipkey(TipMask mask, int matches, int order, uint32_t* first, uint32_t* second) {
    *first = *second = 0;
    // Each match takes three bits of the mask. Values up to 4 go through g_bcErgConv into a column
    // of kTipRanks, and larger ones rank as no tip (3). Shifting left by two before each match
    // puts the first match in the highest bits, and sixteen matches fill the first word.
    for (int m = 0; m < matches; ++m) {
        uint32_t& word = m < 16 ? *first : *second;
        const auto bits = static_cast<unsigned>((mask >> (3 * m)) & 7);
        word = (word << 2) | kTipRanks[order][bits <= 4 ? g_bcErgConv[bits] : 3];
    }
}

// The class a probability falls into: the last one whose beginning is not above it; -1 below
// the first.
int classof(const int32_t begins[16], int value) {
    // The scan stops at the first beginning above the value, so it finds the last one not above
    // only while the beginnings ascend. With begins[0] = 100, the value 90 gives -1.
    int c = -1;
    while (c < 15 && begins[c + 1] <= value)
        ++c;
    return c;
}

} // namespace

void PoolsRound::calcstatistics() {
    // Only lines both present and within capacity count, and an empty round leaves everything
    // untouched.
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    if (n <= 0)
        return;
    // The same flag, negated, goes to both the compliance reset and each line's reset.
    const bool recompute = m_bEqualsNeedRecomputing;
    resetcompliance(!recompute);
    // Every line slot up to capacity is reset, not only the n present ones, so slots beyond them
    // keep no stale probability.
    for (int i = 0; i < m_iLineCapacity; ++i) {
        LineRecord* line = m_ppLines[i];
        line->resetdecimatevaluesinlines(!recompute);
        line->m_iProbability = 0;
    }
    for (MatchRecord* match : m_apMatches) {
        std::fill_n(match->m_aiDecimateCommitted, 3, 0);
        std::fill_n(match->m_aiDecimateWorking, 3, 0);
    }

    checktipconditions();

    // How far each line's share of every tip and tip kind lies from the share in all lines.
    if (m_llTotalTips > 0) {
        // Kind 0 fills m_iSpreadTips and kind 1 m_iSpreadKinds, from tip counts indexed kind * 3 +
        // j. Both shares are per mille, and the line's count is scaled by n so that it compares
        // with the total. With 3000 tips, n = 100 and 1200 tips of one kind, the share is 400; a
        // line with 15 of them gives 500, a spread of 100.
        for (int kind = 0; kind < 2; ++kind) {
            int64_t share[3];
            for (int j = 0; j < 3; ++j)
                share[j] = rounded(m_allTipTotals[kind][j] * 1000, m_llTotalTips);
            for (int i = 0; i < n; ++i) {
                LineRecord* line = m_ppLines[i];
                int64_t spread = 0;
                for (int j = 0; j < 3; ++j) {
                    const int64_t count = line->m_aucTipCounts[kind * 3 + j];
                    const int64_t own = rounded(count * 1000 * n, m_llTotalTips);
                    spread = std::max(spread, share[j] > own ? share[j] - own : own - share[j]);
                }
                (kind == 0 ? line->m_iSpreadTips : line->m_iSpreadKinds) =
                    static_cast<int32_t>(spread);
            }
        }
    }

    calcprobabilityclasses();

    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    // Only lines within the match's own tip capacity are read, and a tip above 2 means no tip and
    // is not counted.
    for (int m = 0; m < matches; ++m) {
        MatchRecord* match = m_apMatches[m];
        if (!match->m_bHasTips)
            continue;
        const int lines = std::min(n, match->m_iTipsCapacity);
        for (int i = 0; i < lines; ++i) {
            const int tip = match->m_pTips[i];
            if (tip > 2)
                continue;
            const uint8_t removed = m_ppLines[i]->m_ucRemoved;
            if (!(removed & 1))
                ++match->m_aiDecimateCommitted[tip];
            if (!(removed & 2))
                ++match->m_aiDecimateWorking[tip];
        }
    }

    checkprobabilitylimits();
    countkeptfailures();
    makecomplinesnr();
    checkfilters(false);
}

void PoolsRound::calcprobabilityclasses() {
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    if (n <= 0)
        return;
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    // Each term of the weighted sum is divided by this scale before it is added, so the integer
    // division truncates term by term.
    const int64_t scale = getprobabilityscale(n, matches);
    std::fill_n(m_aiClassCounts, 16, 0);
    std::fill_n(m_aiDecimationClasses, 16, 0);
    std::fill_n(m_aiDecimationClassesWorking, 16, 0);
    // These are start values for the running minimum and maximum: a class no line falls into keeps
    // 1000 and 0.
    std::fill_n(m_aiClassLowest, 16, 1000);
    std::fill_n(m_aiClassHighest, 16, 0);
    m_iLargestClassCount = 0;
    m_iLowestProbability = 1000;
    m_iHighestProbability = 0;

    int64_t weighted = 0;
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = m_apMatches[m];
        if (!match->m_bHasTips)
            continue;
        for (int j = 0; j < 3; ++j) {
            // Negative chances are skipped and negative tip counts count as zero.
            const int chance = match->getchance(j, false);
            if (chance >= 0)
                weighted += int64_t{chance} * std::max(match->m_aiTipCounts[j], 0) / scale;
        }
    }

    int64_t tips = 0;
    // A line's probability is the average chance of its tips over the matches that give a chance
    // for them, and 0 when none does.
    for (int i = 0; i < n; ++i) {
        int64_t sum = 0;
        int count = 0;
        for (int m = 0; m < matches; ++m) {
            const MatchRecord* match = m_apMatches[m];
            if (!match->m_bHasTips || i >= match->m_iTipsCapacity)
                continue;
            const int tip = match->m_pTips[i];
            const int chance = tip <= 2 ? match->getchance(tip, false) : -1;
            if (chance < 0)
                continue;
            sum += chance;
            ++count;
        }
        const int probability = count > 0 ? div_arr(sum, count) : 0;
        m_ppLines[i]->m_iProbability = probability;
        m_iLowestProbability = std::min(m_iLowestProbability, probability);
        m_iHighestProbability = std::max(m_iHighestProbability, probability);
        // This counts every set bit of the line's mask and is the divisor for the average
        // probability.
        tips += bitcount(m_pLineMasks[i]);
    }
    m_iAverageProbability = 0;
    // Without weight or whole scaled tips the average stays 0.
    if (weighted != 0 && tips / scale > 0)
        m_iAverageProbability = static_cast<int>(rounded(weighted, tips / scale));

    // Sixteen classes over the lines and the range the calculation aimed at; a single
    // probability still gets a scale around it.
    int lowest = m_iLowestProbability;
    int highest = m_iHighestProbability;
    // A single probability is widened by 16 each way, so that the step cannot be zero: all lines
    // at 500 give 484..516 and a step of 2.
    if (lowest == highest) {
        lowest -= 16;
        highest += 16;
    }
    const ProbabilityRange& aimed = m_aProbabilityRanges[0];
    // The range is stretched to cover the aimed range: the lower end reaches two thirds of the way
    // from the aimed lowest to the aimed average, and the upper end the midpoint of the aimed
    // average and highest. With an aimed lowest of 300 and average of 450, lines from 420 start at
    // 400.
    const int lower = std::min(lowest, (2 * aimed.m_iAverage + aimed.m_iLowest) / 3);
    const int upper = std::max(highest, (aimed.m_iAverage + aimed.m_iHighest) / 2);
    // The thresholds are truncated to integers: from 400 to 560 the step is 10 and they run 400,
    // 410, …, 550.
    double step = (upper - lower) * 0.0625;
    for (int c = 0; c < 16; ++c)
        m_aiClassThresholds[c] = static_cast<int32_t>(lower + c * step);
    // The highest bound is the top of class 15, its threshold plus one step less one: 550 + 10 - 1
    // = 559 in that example.
    auto takebounds = [&] {
        m_iLowestBound = std::min(m_aiClassThresholds[0], m_iLowestProbability);
        m_iHighestBound = std::max(static_cast<int32_t>(m_aiClassThresholds[15] + step - 1),
                                   m_iHighestProbability);
    };
    takebounds();

    // With the probability condition in force the classes fit its limits, so that the lines
    // outside them stand in classes of their own.
    if (m_aiKindOnAsCalculated[3]) {
        const int minimum = aimed.m_iMinimum;
        const int maximum = aimed.m_iMaximum;
        // These are the classes of the lowest and highest line probability, with 0 for values
        // below the first threshold.
        const int lowclass = std::max(classof(m_aiClassThresholds, m_iLowestProbability), 0);
        const int highclass = std::max(classof(m_aiClassThresholds, m_iHighestProbability), 0);
        int k = classof(m_aiClassThresholds, minimum);
        int kanchor = minimum;
        // The minimum starts class k. A minimum below the lowest line's class anchors at that
        // class's threshold instead. Class 0 is never k, so that it stays for lines below the
        // minimum.
        const bool kbelow = k < 0 || minimum < m_aiClassThresholds[lowclass];
        if (kbelow) {
            k = lowclass;
            kanchor = m_aiClassThresholds[lowclass];
        } else if (k == 0) {
            k = 1;
        }
        int j = classof(m_aiClassThresholds, maximum);
        int janchor = maximum;
        // The maximum ends class j. A maximum beyond the highest bound or past the highest line's
        // class falls back on the top of that class.
        const bool jabove = maximum > m_iHighestBound ||
                            (highclass < 15 && maximum >= m_aiClassThresholds[highclass + 1]);
        if (jabove) {
            j = highclass;
            janchor = highclass < 15 ? m_aiClassThresholds[highclass + 1] - 1 : m_iHighestBound;
        }
        // A maximum below the minimum's class leaves no classes to spread.
        if (!(kbelow && jabove) && j >= k) {
            step = static_cast<double>(janchor - kanchor + 1) / (j - k + 1);
            for (int c = 0; c < 16; ++c)
                m_aiClassThresholds[c] = static_cast<int32_t>(kanchor + (c - k) * step);
            // Writing the anchors back exactly keeps the double step's truncation from moving the
            // limits: class k starts at the minimum, and class j + 1 starts right after the
            // maximum.
            m_aiClassThresholds[k] = kanchor;
            if (j < 15)
                m_aiClassThresholds[j + 1] = janchor + 1;
            takebounds();
        }
    }

    for (int i = 0; i < n; ++i) {
        LineRecord* line = m_ppLines[i];
        const int probability = line->m_iProbability;
        // A probability below the first threshold joins class 0.
        const int c = std::max(classof(m_aiClassThresholds, probability), 0);
        line->m_iProbabilityClass = c;
        ++m_aiClassCounts[c];
        if (!(line->m_ucRemoved & 1))
            ++m_aiDecimationClasses[c];
        if (!(line->m_ucRemoved & 2))
            ++m_aiDecimationClassesWorking[c];
        m_aiClassLowest[c] = std::min(m_aiClassLowest[c], probability);
        m_aiClassHighest[c] = std::max(m_aiClassHighest[c], probability);
        // The stat probability is the line's distance from the average.
        line->m_iStatProbability = std::abs(probability - m_iAverageProbability);
    }
    m_iLargestClassCount = *std::max_element(m_aiClassCounts, m_aiClassCounts + 16);
}

void PoolsRound::calccorrecttips() {
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    if (n <= 0)
        return;
    // There are 21 entries because there are at most 20 matches, giving 0..20 correct tips.
    std::fill_n(m_aiCorrectTips, 21, 0);
    std::fill_n(m_aiDecimationCounts, 21, 0);
    std::fill_n(m_aiDecimationCountsWorking, 21, 0);
    std::fill_n(m_aiHighestCorrect, 3, 0);
    m_iLowestOpen = INT_MAX;
    m_iHighestOpen = 0;
    m_bInterimTips = false;
    for (int i = 0; i < n; ++i) {
        const TipMask mask = m_pLineMasks[i];
        LineRecord* line = m_ppLines[i];
        // Each count is the set bits of the line's tips masked with a result plane. False interim
        // results are the tips on interim matches that are not correct interim ones, and open tips
        // lie on matches outside the result-match mask.
        const int correct = bitcount(mask & m_ullResults);
        const int correctinterim = bitcount(mask & m_ullInterimResults);
        const int oninterim = bitcount(mask & m_ullInterimMatches);
        const int open = bitcount(mask & ~m_ullResultMatches);
        line->m_ucCorrectTips = static_cast<uint8_t>(correct);
        line->m_ucCorrectInterimResults = static_cast<uint8_t>(correctinterim);
        line->m_ucFalseInterimResults = static_cast<uint8_t>(oninterim - correctinterim);
        line->m_iOpenTips = open;
        m_bInterimTips = m_bInterimTips || oninterim > 0;
        ++m_aiCorrectTips[correct];
        // Index 0 covers all lines, 1 the committed lines and 2 the working lines.
        m_aiHighestCorrect[0] = std::max(m_aiHighestCorrect[0], correct);
        if (!(line->m_ucRemoved & 1)) {
            ++m_aiDecimationCounts[correct];
            m_aiHighestCorrect[1] = std::max(m_aiHighestCorrect[1], correct);
        }
        if (!(line->m_ucRemoved & 2)) {
            ++m_aiDecimationCountsWorking[correct];
            m_aiHighestCorrect[2] = std::max(m_aiHighestCorrect[2], correct);
        }
        m_iLowestOpen = std::min(m_iLowestOpen, open);
        m_iHighestOpen = std::max(m_iHighestOpen, open);
    }

    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    int withtips = 0;
    m_iMatchesWithFinalResult = m_iMatchesWithResult = 0;
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = m_apMatches[m];
        if (!match->m_bHasTips)
            continue;
        ++withtips;
        if (match->getfinalresult() >= 0)
            ++m_iMatchesWithFinalResult;
        if (match->m_iResult >= 0)
            ++m_iMatchesWithResult;
    }
    // All results count as final only when at least one match has tips and each such match has a
    // final result.
    m_bAllResultsFinal = withtips > 0 && m_iMatchesWithFinalResult == withtips;

    // Where the result line stands among the lines, or where it can still end up.
    std::fill_n(m_aiResultProbabilities, 5, -1);
    std::fill_n(m_aiResultClasses, 5, -2);
    int64_t sums[4] = {0, 0, 0, 0};
    int count = 0;
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = m_apMatches[m];
        // When all results are final, matches without tips drop out as well.
        if (!match->haschances(true) || (m_bAllResultsFinal && !match->m_bHasTips))
            continue;
        ++count;
        const int final = match->getfinalresult();
        // A final result adds its own chance to all four sums.
        if (final >= 0) {
            for (int64_t& sum : sums)
                sum += match->getchance(final, true);
            continue;
        }
        int low = INT_MAX;
        int high = INT_MIN;
        for (int j = 0; j < 3; ++j) {
            low = std::min(low, match->getchance(j, true));
            high = std::max(high, match->getchance(j, true));
        }
        // A valid interim result fixes sums 2 and 3 at that tip's chance, and otherwise they
        // follow sums 0 and 1. Chances 20, 30, 50 with an interim X add 20, 50, 30, 30.
        const bool interim = match->m_bInterim && match->m_iResult >= 0 && match->m_iResult <= 2;
        const int interimchance = interim ? match->getchance(match->m_iResult, true) : 0;
        sums[0] += low;
        sums[1] += high;
        sums[2] += interim ? interimchance : low;
        sums[3] += interim ? interimchance : high;
    }
    // With no match counted, the markers stay in place.
    if (count == 0)
        return;
    if (m_bAllResultsFinal) {
        m_aiResultProbabilities[0] = div_arr(sums[0], count);
        m_aiResultClasses[0] = getprobabilityrangeclass(m_aiResultProbabilities[0]);
    } else {
        for (int e = 0; e < 4; ++e) {
            m_aiResultProbabilities[e + 1] = div_arr(sums[e], count);
            m_aiResultClasses[e + 1] = getprobabilityrangeclass(m_aiResultProbabilities[e + 1]);
        }
    }
}

void PoolsRound::makecomplinesnr() {
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    for (int i = 0; i < n; ++i)
        m_ppLines[i]->buildsortkey();
}

int PoolsRound::getprobabilityclass(int value) const {
    // Unlike classof, this starts at class 0, so any value below the second threshold is class 0.
    int c = 0;
    while (c < 15 && value >= m_aiClassThresholds[c + 1])
        ++c;
    return c;
}

int PoolsRound::getprobabilityrangeclass(int value) const {
    // Values outside the lines' probabilities give -1 or 16. A single shared probability gives 0,
    // and exactly the highest gives 15.
    if (value < m_iLowestProbability)
        return -1;
    if (value > m_iHighestProbability)
        return 16;
    if (m_iLowestProbability == m_iHighestProbability)
        return 0;
    if (value == m_iHighestProbability)
        return 15;
    return getprobabilityclass(value);
}

void PoolsRound::sortlines() {
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    const int inforce = getsortkeyindex();
    const int tiporder = std::clamp(m_aiSortKeys[0], 0, 5);
    // Keys 6..11 depend on the tip order their ties were sorted with, so a changed tip order makes
    // the key in force unsorted.
    if (inforce >= 6 && inforce < 12 && m_aiSortedWith[inforce] != tiporder)
        m_aucSorted[inforce] = 0;
    // Correct tips are recomputed even when no sort follows.
    calccorrecttips();
    if (n <= 0 || m_aucSorted[inforce])
        return;

    // At most three keys are sorted. Tip order 3 never needs its own sort because it is the
    // reverse of key 0, filled when key 0 is sorted.
    int keys[3];
    int count = 0;
    if (!m_aucSorted[0])
        keys[count++] = 0;
    if (tiporder != 0 && tiporder != 3 && !m_aucSorted[tiporder])
        keys[count++] = tiporder;
    if (m_iSortMode == 1)
        keys[count++] = 6;
    else if (m_iSortMode == 2)
        keys[count++] = inforce;

    std::unique_ptr<SortObject[]> records(new (std::nothrow) SortObject[static_cast<size_t>(n)]);
    if (!records)
        nomemoryexit();
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    // Ties of the probability and correct-tips orders fall back on the tips in the tip order
    // shown, or in the first one when that is shown reversed.
    const int tieorder = tiporder == 3 ? 0 : tiporder;

    // Long sorts of very large distributions report their progress and may be stopped.
    const bool progress = n > 10000;
    const int64_t total = int64_t{n} * count;
    int64_t built = 0;
    int64_t lastcheck = progress ? enginehost().now() : 0;
    bool dialog = false;
    int64_t openedat = 0;
    bool stopped = false;

    for (int q = 0; q < count && !stopped; ++q) {
        const int key = keys[q];
        // The order starts as identity and the key is marked sorted, and a stopped sort undoes the
        // mark.
        for (int w = 0; w < n; ++w)
            m_ppLines[w]->m_aiOrderAll[key] = w;
        m_aucSorted[key] = 1;
        m_aiSortedWith[key] = tiporder;
        wxString what;
        if (key < 6) {
            what = astrSort1x2Sub[key];
            replace102(what, m_iNotation, true);
        } else {
            what = key < 8 ? _("Probability") : _("Correct Tips");
        }
        const wxString text = wxString::Format(_("Sorting the lines (%s)"), what);

        for (int i = 0; i < n; ++i) {
            LineRecord* line = m_ppLines[i];
            SortObject& record = records[i];
            record.m_iLine = i;
            // Tip keys sort by their own tip order, and the others break ties with tieorder.
            tipkey(m_pLineMasks[i], matches, key < 6 ? key : tieorder, &record.m_uiKeyLow,
                   &record.m_uiKeyHigh);
            // The low word, holding the first sixteen matches, goes to the upper half of the
            // 64-bit key.
            line->m_ullTipsKey = uint64_t{record.m_uiKeyLow} << 32 | record.m_uiKeyHigh;
            const int correct = line->m_ucCorrectTips;
            const int missing = matches - correct;
            int64_t main = 0;
            // The smaller main key sorts first. Keys 9..11 weigh missing tips by 100 and subtract
            // correct ones: 12 matches with 9 correct and 1 correct interim give 12 + (3 - 1) *
            // 100 - 9 = 203. Keys without a case keep 0 and order by tips alone.
            switch (key) {
            case 6:
                main = line->m_iProbability;
                break;
            case 8:
                main = missing;
                break;
            case 9:
                main = matches + (missing - line->m_ucCorrectInterimResults) * 100 - correct;
                break;
            case 10:
                main = matches +
                       (line->m_ucFalseInterimResults + missing - line->m_iOpenTips) * 100 -
                       correct;
                break;
            case 11:
                main = matches + (missing - line->m_iOpenTips) * 100 - correct;
                break;
            default:
                break;
            }
            record.m_uiMainKey = static_cast<uint32_t>(main);

            ++built;
            // Progress is checked every 500 records, and acted on only when more than 500 units of
            // enginehost().now() have passed.
            if (!progress || built % 500 != 0)
                continue;
            const int64_t now = enginehost().now();
            if (now - lastcheck <= 500)
                continue;
            lastcheck = now;
            if (!dialog) {
                // Only a sort that is far from done after half a second is worth a dialog.
                if (built / 3 < total / 10) {
                    enginehost().openprogress(
                        text, static_cast<int>(std::min<int64_t>(total - built, INT_MAX)));
                    dialog = true;
                    openedat = built;
                }
            } else if (!enginehost().updateprogress(
                           static_cast<int>(std::min<int64_t>(built - openedat, INT_MAX)))) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            // The key stays unsorted; the view falls back on an order it has.
            m_aucSorted[key] = 0;
            m_aiSortedWith[key] = -1;
            // The view returns to sort mode 0 with key 0 in front, or mode 3 when key 0 is
            // unsorted too.
            m_iSortMode = 0;
            m_aiSortKeys[0] = 0;
            if (!m_aucSorted[0])
                m_iSortMode = 3;
            break;
        }

        // The sort is stable, so lines equal on every key keep their present order.
        std::stable_sort(records.get(), records.get() + n,
                         [](const SortObject& first, const SortObject& second) {
                             if (first.m_uiMainKey != second.m_uiMainKey)
                                 return first.m_uiMainKey < second.m_uiMainKey;
                             if (first.m_uiKeyLow != second.m_uiKeyLow)
                                 return first.m_uiKeyLow < second.m_uiKeyLow;
                             return first.m_uiKeyHigh < second.m_uiKeyHigh;
                         });

        // The reversed orders come free: a tip order and its reverse, both probability orders,
        // and the correct-tips orders that cannot differ with the results known.
        int same[4] = {key, -1, -1, -1};
        int reverse = -1;
        if (key < 6) {
            reverse = (key + 3) % 6;
        } else if (key == 6) {
            reverse = 7;
        } else if (m_bAllResultsFinal) {
            same[0] = 8, same[1] = 9, same[2] = 10, same[3] = 11;
        } else if (!m_bInterimTips) {
            same[0] = key < 10 ? 8 : 10;
            same[1] = same[0] + 1;
        }
        // Rank w of a key holds the index of the line there, and its reverse is filled from the
        // end.
        for (int w = 0; w < n; ++w) {
            const int32_t line = records[w].m_iLine;
            for (int s : same)
                if (s >= 0)
                    m_ppLines[w]->m_aiOrderAll[s] = line;
            if (reverse >= 0)
                m_ppLines[n - 1 - w]->m_aiOrderAll[reverse] = line;
        }
        for (int s : same) {
            if (s >= 0) {
                m_aucSorted[s] = 1;
                m_aiSortedWith[s] = tiporder;
            }
        }
        if (reverse >= 0) {
            m_aucSorted[reverse] = 1;
            m_aiSortedWith[reverse] = tiporder;
        }
    }
    if (dialog)
        enginehost().closeprogress();
    if (!m_bPooledSubDocument)
        resetviewhighlight();
}
