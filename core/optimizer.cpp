/*
 * Spreads each match's outcome counts over the lines of a pools round, then improves the spread by
 * trading tips between pairs of lines. initround fills per-match counts, chances and a rank order
 * sorted by chance, which both dealers (distributeemptytips, or dealpooled for a pooled
 * sub-calculation) read. startround deals and, when at least two matches have a rank-1 count,
 * calls improve. improve loops over passes that put line k in slot 0 and each later line in slot
 * 1, drawing groups of differing matches and keeping an exchange when the pair scores better,
 * serially or through SideBySideJudging workers. Between stretches of partners the host's flags
 * are polled for stop requests and, in pooled rounds, a time budget.
 */
#include "optimizer.h"
#include "commandids.h"

#include "enginehost.h"
#include "filterset.h"
#include "paircounting.h"
#include "poolsround.h"
#include "random.h"
#include "sidebyside.h"
#include "workerpool.h"

#include <chrono>

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One draw of the generator among the entries 0..count-1 of a list, which loses that entry
// while the rest keep their order.
int drawandremove(int32_t* list, int& count) {
    // memmove, not memcpy, because source and target overlap; list {4, 7, 9} with i = 1 leaves {4,
    // 9} and count 2.
    const int i = c_random(count - 1);
    const int32_t value = list[i];
    std::memmove(list + i, list + i + 1, sizeof(int32_t) * static_cast<size_t>(count - 1 - i));
    --count;
    return value;
}

// Seconds elapsed since the start, from whole seconds of the clock; -1 when out of range.
int elapsedseconds(int64_t start, int64_t now) {
    // Each time is cut to whole seconds before subtracting, so start 1999 and now 2001 give 1
    // though only 2 ms passed.
    const int64_t seconds = now / 1000 - start / 1000;
    return seconds < 0 || seconds > INT_MAX ? -1 : static_cast<int>(seconds);
}

} // namespace

// Takes a snapshot of the document's round settings; restriction flags, thresholds and limits are
// derived below from the document's values.
DistributionOptimizer::DistributionOptimizer(PoolsRound* document)
    : m_pDocument(document), m_iLines(document->m_iLinesRequested),
      m_iMatches(document->m_iMatches), m_pTemplate(nullptr),
      m_iRoundIndex(document->m_iRoundIndex),
      m_iUnsuccessfulTriesLimit(document->m_iUnsuccessfulTries),
      m_iUpToDifference(document->m_iUpToDifference), m_iExtraTries(document->m_iExtraTries),
      m_bAnyRestricts(false), m_bSameThreshold(true), m_iThresholdInForce(0),
      m_iNoDuplicatesCount(0), m_bCountDuplicates(true), m_ullNoDuplicatesMask(0),
      m_bTipsOrFavourites(false), m_aullTipMasks{}, m_aullRankMasks{},
      m_iProbabilityMinimum(document->m_aProbabilityRanges[1].m_iMinimum),
      m_iProbabilityMaximum(document->m_aProbabilityRanges[1].m_iMaximum),
      m_pFilterSet(document->m_pMergedFilterSet), m_bFilterKind(document->m_bFilterKind),
      m_bPooledSubCalculation(document->m_bPooledSubDocument) {
    // A negative line count is treated as 0; the () value-initialises every mask to 0, and a
    // failed allocation ends in nomemoryexit.
    const size_t lines = static_cast<size_t>(std::max(m_iLines, 0));
    m_pLines.reset(new (std::nothrow) TipMask[lines]());
    if (!m_pLines)
        nomemoryexit();
    std::fill_n(&m_aiCounts[0][0], 20 * 3, 0);
    std::fill_n(&m_aiSwapped[0][0], 20 * 3, 0);
    std::fill_n(&m_aiChances[0][0], 20 * 3, 0);
    std::fill_n(&m_aiOrder[0][0], 20 * 3, 0);
    std::fill_n(&m_aiLetters[0][0], 20 * 3, 0);
    std::fill_n(m_abNoDuplicates, 20, false);
    std::fill_n(m_aiFreeLineCount, 20, 0);
    std::fill_n(m_apiLineMap, 20, nullptr);

    for (int kind = 0; kind < 5; ++kind) {
        // The threshold is the match count minus that kind's m_aiLimitsOfEquals entry, floored at
        // 0: 13 matches and a limit of 10 give 3.
        m_aiThresholds[kind] = std::max(0, m_iMatches - document->m_aiLimitsOfEquals[kind]);
        m_aiPriority[kind] = std::max(0, document->m_aiPriorityOrder[kind]);
    }
    // Only bit 0 of the document's first restriction counts, and kind 4 is on exactly when
    // m_bFilterKind is set.
    m_aiRestricts[0] = document->m_aiRestricts[0] & 1;
    for (int kind = 1; kind <= 3; ++kind)
        m_aiRestricts[kind] = document->m_aiRestricts[kind];
    m_aiRestricts[4] = m_bFilterKind ? 1 : 0;

    // m_bSameThreshold stays true only while every active kind has the first active kind's
    // threshold; m_iThresholdInForce ends as the largest active threshold, 0 when no kind is
    // active.
    bool first = true;
    int firstthreshold = 0;
    for (int kind = 0; kind < 5; ++kind) {
        if (!m_aiRestricts[kind])
            continue;
        if (first) {
            firstthreshold = m_aiThresholds[kind];
            first = false;
        } else if (m_aiThresholds[kind] != firstthreshold) {
            m_bSameThreshold = false;
        }
        m_bAnyRestricts = true;
        m_iThresholdInForce = std::max(m_iThresholdInForce, m_aiThresholds[kind]);
    }
    m_bTipsOrFavourites = m_aiRestricts[1] || m_aiRestricts[2];
    // The limit table is copied flat as 12 ints, so both arrays must keep the same layout.
    std::copy_n(&document->m_aiLimits[0][0][0], 12, &m_aiLimits[0][0][0]);
}

DistributionOptimizer::~DistributionOptimizer() {
    endthreads();
}

bool DistributionOptimizer::isfrozen() const {
    return enginehost().calcflags().m_iFrozen != 0;
}

void DistributionOptimizer::initround() {
    // Matches without chances keep zero counts, no free lines and no line map, so the deal gives
    // them nothing.
    std::fill_n(&m_aiCounts[0][0], 20 * 3, 0);
    std::fill_n(&m_aiSwapped[0][0], 20 * 3, 0);
    std::fill_n(&m_aiChances[0][0], 20 * 3, 0);
    std::fill_n(m_aiFreeLineCount, 20, 0);
    std::fill_n(m_apiLineMap, 20, nullptr);

    const int matches = std::clamp(m_iMatches, 0, 20);
    for (int k = 0; k < matches; ++k) {
        MatchRecord* match = m_pDocument->m_apMatches[k];
        if (!match->haschances(true))
            continue;
        std::copy_n(match->m_aiTargetCounts, 3, m_aiCounts[k]);
        m_aiChances[k][0] = match->m_aiChances[0];
        // Chances are in thousandths and the middle outcome gets what tips 0 and 1 leave: 450 and
        // 250 leave 300.
        m_aiChances[k][1] = 1000 - match->m_aiChances[0] - match->m_aiChances[1];
        m_aiChances[k][2] = match->m_aiChances[1];
        m_aiFreeLineCount[k] = m_pDocument->m_iLinesRequested - match->m_iEmptyTips;
        m_apiLineMap[k] = match->m_piLineMap.get();
    }

    std::fill_n(m_abNoDuplicates, 20, false);
    m_iNoDuplicatesCount = 0;
    m_ullNoDuplicatesMask = 0;
    for (int k = 0; k < matches; ++k) {
        const MatchRecord* match = m_pDocument->m_apMatches[k];
        if (match->haschances(true) && match->m_bNoDuplicates) {
            m_abNoDuplicates[k] = true;
            m_ullNoDuplicatesMask |= g_bittip[k];
            ++m_iNoDuplicatesCount;
        }
    }

    // m_aiOrder starts as the identity and, after the sort below, tells which tip each rank holds;
    // m_aiLetters stays the identity.
    for (int k = 0; k < 20; ++k)
        for (int r = 0; r < 3; ++r)
            m_aiOrder[k][r] = m_aiLetters[k][r] = r;

    // Rank space: highest chance first; only a strictly greater chance moves up, so equal
    // chances keep the order 1, X, 2.
    static const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    // The three compare-and-swap steps sort three values descending: chances 200, 500, 300 become
    // 500, 300, 200 with order 1, 2, 0, and m_aiSwapped records steps 0 and 2. dealpooled reads
    // step 0 to know whether ranks 0 and 1 were exchanged.
    for (int k = 0; k < matches; ++k) {
        for (int p = 0; p < 3; ++p) {
            const int a = pairs[p][0];
            const int b = pairs[p][1];
            if (m_aiChances[k][b] > m_aiChances[k][a]) {
                std::swap(m_aiChances[k][a], m_aiChances[k][b]);
                std::swap(m_aiCounts[k][a], m_aiCounts[k][b]);
                std::swap(m_aiOrder[k][a], m_aiOrder[k][b]);
                m_aiSwapped[k][p] = 1;
            }
        }
    }

    // For tip t, ranks[k] is the rank at which match k holds t and values[k] is t for real
    // matches, -1 beyond them; both go to createcoltip.
    for (int t = 0; t < 3; ++t) {
        int ranks[20];
        int values[20];
        for (int k = 0; k < 20; ++k) {
            ranks[k] = 0;
            if (k < matches)
                for (int r = 0; r < 3; ++r)
                    if (m_aiOrder[k][r] == t)
                        ranks[k] = r;
            values[k] = k < matches ? t : -1;
        }
        m_aullTipMasks[t] = createcoltip(ranks);
        m_aullRankMasks[t] = createcoltip(values);
    }
}

void DistributionOptimizer::copysetup() {
    // m_pTemplate must be set; only the per-round tables are copied, not lines or scores.
    takesetup(*m_pTemplate);
}

void DistributionOptimizer::takesetup(const DistributionOptimizer& t) {
    std::copy_n(&t.m_aiCounts[0][0], 20 * 3, &m_aiCounts[0][0]);
    std::copy_n(&t.m_aiSwapped[0][0], 20 * 3, &m_aiSwapped[0][0]);
    std::copy_n(&t.m_aiChances[0][0], 20 * 3, &m_aiChances[0][0]);
    std::copy_n(&t.m_aiOrder[0][0], 20 * 3, &m_aiOrder[0][0]);
    std::copy_n(&t.m_aiLetters[0][0], 20 * 3, &m_aiLetters[0][0]);
    std::copy_n(t.m_abNoDuplicates, 20, m_abNoDuplicates);
    m_iNoDuplicatesCount = t.m_iNoDuplicatesCount;
    m_ullNoDuplicatesMask = t.m_ullNoDuplicatesMask;
    std::copy_n(&t.m_aiLimits[0][0][0], 12, &m_aiLimits[0][0][0]);
    std::copy_n(t.m_aullTipMasks, 3, m_aullTipMasks);
    std::copy_n(t.m_aullRankMasks, 3, m_aullRankMasks);
    std::copy_n(t.m_aiFreeLineCount, 20, m_aiFreeLineCount);
    std::copy_n(t.m_apiLineMap, 20, m_apiLineMap);
}

void DistributionOptimizer::copyfrom(const DistributionOptimizer& other) {
    if (this == &other)
        return;
    // The size test runs before copyscoring replaces m_iLines with other's count: a smaller array
    // is replaced by a zeroed one of other's size, a larger one is kept.
    std::unique_ptr<TipMask[]> own = std::move(m_pLines);
    if (m_iLines < other.m_iLines) {
        own.reset(new (std::nothrow) TipMask[static_cast<size_t>(other.m_iLines)]());
        if (!own)
            nomemoryexit();
    }
    copyscoring(other);
    m_pLines = std::move(own);
    std::copy_n(other.m_pLines.get(), std::max(m_iLines, 0), m_pLines.get());
}

void DistributionOptimizer::copyscoring(const DistributionOptimizer& other) {
    takesetup(other);
    m_pDocument = other.m_pDocument;
    m_iLines = other.m_iLines;
    m_iMatches = other.m_iMatches;
    m_pTemplate = other.m_pTemplate;
    m_iRoundIndex = other.m_iRoundIndex;
    m_iUnsuccessfulTriesLimit = other.m_iUnsuccessfulTriesLimit;
    m_iUpToDifference = other.m_iUpToDifference;
    m_iExtraTries = other.m_iExtraTries;
    m_cmpRecorded = other.m_cmpRecorded;
    m_cmpCurrent = other.m_cmpCurrent;
    m_cmpPairBefore = other.m_cmpPairBefore;
    m_cmpPairAfter = other.m_cmpPairAfter;
    m_cmpSlot0Before = other.m_cmpSlot0Before;
    m_cmpSlot1Before = other.m_cmpSlot1Before;
    m_cmpSlot0After = other.m_cmpSlot0After;
    m_cmpSlot1After = other.m_cmpSlot1After;
    std::copy_n(other.m_aiThresholds, 5, m_aiThresholds);
    std::copy_n(other.m_aiPriority, 5, m_aiPriority);
    std::copy_n(other.m_aiRestricts, 5, m_aiRestricts);
    m_bAnyRestricts = other.m_bAnyRestricts;
    m_bSameThreshold = other.m_bSameThreshold;
    m_iThresholdInForce = other.m_iThresholdInForce;
    m_bCountDuplicates = other.m_bCountDuplicates;
    m_bTipsOrFavourites = other.m_bTipsOrFavourites;
    m_iProbabilityMinimum = other.m_iProbabilityMinimum;
    m_iProbabilityMaximum = other.m_iProbabilityMaximum;
    m_pFilterSet = other.m_pFilterSet;
    m_bFilterKind = other.m_bFilterKind;
    m_bPooledSubCalculation = other.m_bPooledSubCalculation;
    m_iTippedPerLine = other.m_iTippedPerLine;
}

DistributionOptimizer::DistributionOptimizer(const DistributionOptimizer& from, ScoringCopy)
    : m_pDocument(nullptr), m_iLines(0) {
    copyscoring(from);
    m_pDocument = nullptr;
    m_pTemplate = nullptr;
    // The dealing's line maps belong to the round's matches: the scores do not read them.
    std::fill_n(m_apiLineMap, 20, nullptr);
    if (from.m_pDocument)
        m_iTippedPerLine = from.m_pDocument->m_iTippedMatchesPerLine;
    if (from.m_pFilterSet) {
        m_pOwnFilterSet = std::make_unique<FilterSet>(nullptr);
        from.m_pFilterSet->appendcellcopiesto(m_pOwnFilterSet.get());
        m_pFilterSet = m_pOwnFilterSet.get();
    }
}

std::unique_ptr<DistributionOptimizer> DistributionOptimizer::scoringcopy() const {
    // A bad_alloc from the allocation or the filter copy becomes a null result, which callers must
    // test.
    try {
        return std::unique_ptr<DistributionOptimizer>(
            new DistributionOptimizer(*this, ScoringCopy()));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int DistributionOptimizer::startround() {
    // With a fixed seed in the options the generator restarts at the round index plus 7, so each
    // round repeats its draws. The result: 1 after improve, or 3 when improve saw the
    // no-more-rounds flag change; 2 when no improvement was worth running and rounds go on; 3 when
    // they should stop.
    if (enginehost().options().bFixedRandomSeedActive)
        ulSeed = static_cast<uint32_t>(m_iRoundIndex + 7);
    const int dealt = distributeemptytips();
    if (dealt == 1)
        return (improve() & 4) ? 3 : 1;

    CalculationFlags& flags = enginehost().calcflags();
    if (m_pDocument->m_bPoolingEffective) {
        enginehost().calcrefresh();
        return flags.m_iNoMoreRounds || flags.m_iStopCalculation ? 3 : 2;
    }
    // Every line would be the same but for one match: further rounds cannot differ.
    m_pDocument->m_iRoundIndex = m_pDocument->m_iRounds - 1;
    enginehost().calcrefresh();
    return 3;
}

int DistributionOptimizer::distributeemptytips() {
    // Pooled sub-calculations deal by their own rules, which keep each line's count of empty
    // outcomes.
    if (m_bPooledSubCalculation)
        return dealpooled();

    const int n = std::max(m_iLines, 0);
    std::fill_n(m_pLines.get(), n, TipMask{0});
    std::vector<int32_t> list(static_cast<size_t>(n));
    const int matches = std::clamp(m_iMatches, 0, 20);
    for (int k = 0; k < matches; ++k) {
        // The list holds the match's free lines, taken through its line map or as 0..count-1
        // without one. Ranks 2 and 1 go to lines drawn at random, and rank 0 fills the first lines
        // the draws left, so the favourite takes what remains.
        int count = std::clamp(m_aiFreeLineCount[k], 0, n);
        const int32_t* map = m_apiLineMap[k];
        for (int i = 0; i < count; ++i)
            list[static_cast<size_t>(i)] = map ? map[i] : i;
        for (int r = 2; r >= 1; --r)
            for (int c = 0; c < m_aiCounts[k][r] && count > 0; ++c)
                m_pLines[drawandremove(list.data(), count)] |= g_bcMaske[k][r];
        const int favourites = std::min(std::max(m_aiCounts[k][0], 0), count);
        for (int i = 0; i < favourites; ++i)
            m_pLines[list[static_cast<size_t>(i)]] |= g_bcMaske[k][0];
    }

    evaluateall(true);
    if (!isfrozen())
        displaycurrentdoppelte();
    int single = 0;
    for (int k = 0; k < matches; ++k)
        single += m_aiCounts[k][1] == 0 ? 1 : 0;
    // The result is 1 when, for up to 20 matches, at least two have a rank-1 count: 13 matches
    // with 12 such zeros give 12 > 12 false, so 2.
    return m_iMatches - 1 > single ? 1 : 2;
}

int DistributionOptimizer::dealpooled() {
    // The two outcomes of a match here: tipped (tip 1) and empty (tip X). Every line must end
    // with its number of empty outcomes, held as the maxima of tips 1 and X.
    const int n = std::max(m_iLines, 0);
    std::fill_n(m_pLines.get(), n, TipMask{0});
    const int tippedmax = m_aiLimits[0][0][1];
    const int emptymax = m_aiLimits[0][1][1];
    std::vector<int32_t> tipped(static_cast<size_t>(n), 0);
    std::vector<int32_t> empty(static_cast<size_t>(n), 0);
    std::vector<int32_t> list(static_cast<size_t>(n));
    const int matches = std::clamp(m_iMatches, 0, 20);

    for (int k = 0; k < matches; ++k) {
        if (m_aiCounts[k][1] != 0)
            continue;
        // A match with no rank-1 outcome has one outcome only; it is counted for every line up
        // front, as empty when ranks 0 and 1 were exchanged, else as tipped.
        std::vector<int32_t>& counter = m_aiSwapped[k][0] ? empty : tipped;
        for (int line = 0; line < n; ++line)
            ++counter[static_cast<size_t>(line)];
    }

    bool failed = false;
    for (int k = 0; k < matches; ++k) {
        if (m_aiCounts[k][1] == 0) {
            // One outcome only, counted in advance.
            const int favourites = std::min(std::max(m_aiCounts[k][0], 0), n);
            for (int line = 0; line < favourites; ++line)
                m_pLines[line] |= g_bcMaske[k][0];
            continue;
        }
        // emptyrank is the rank that holds tip X after initround's sort.
        const int emptyrank = m_aiSwapped[k][0] ? 0 : 1;
        const int tippedrank = 1 - emptyrank;
        int left[3] = {m_aiCounts[k][0], m_aiCounts[k][1], m_aiCounts[k][2]};
        auto take = [&](int line, int rank) {
            m_pLines[line] |= g_bcMaske[k][rank];
            if (rank == emptyrank)
                ++empty[static_cast<size_t>(line)];
            else if (rank == tippedrank)
                ++tipped[static_cast<size_t>(line)];
        };
        // A line that has all its tipped (or empty) outcomes must take the other one.
        int count = 0;
        // A line at tippedmax must take the empty outcome and one at emptymax the tipped one,
        // while that rank has outcomes left; otherwise the line joins the free list and the deal
        // is marked failed for the repair below.
        for (int line = 0; line < n; ++line) {
            int forced = -1;
            if (tipped[static_cast<size_t>(line)] >= tippedmax)
                forced = emptyrank;
            else if (empty[static_cast<size_t>(line)] >= emptymax)
                forced = tippedrank;
            if (forced >= 0 && left[forced] > 0) {
                --left[forced];
                take(line, forced);
                continue;
            }
            if (forced >= 0)
                failed = true;
            list[static_cast<size_t>(count++)] = line;
        }
        // Ranks 2 and 1 are drawn at random from the free lines and rank 0 fills the first lines
        // left, as in the plain deal, but counted through take.
        for (int r = 2; r >= 1; --r)
            for (; left[r] > 0 && count > 0; --left[r])
                take(drawandremove(list.data(), count), r);
        const int favourites = std::min(std::max(left[0], 0), count);
        for (int i = 0; i < favourites; ++i)
            take(list[static_cast<size_t>(i)], 0);
    }

    if (failed) {
        // Repair: with rank 1 meaning empty everywhere, move empty outcomes from lines with too
        // many to lines with too few, match by match.
        auto exchangeswapped = [&]() {
            // On every swapped match, lines holding exactly one of the rank-0 and rank-1 bits get
            // them exchanged, so rank 1 means empty on every match; the second call after the
            // repair turns the bits back.
            for (int k = 0; k < matches; ++k) {
                if (!m_aiSwapped[k][0])
                    continue;
                const TipMask bit0 = g_bcMaske[k][0];
                const TipMask bit1 = g_bcMaske[k][1];
                for (int line = 0; line < n; ++line) {
                    const TipMask mask = m_pLines[line];
                    const TipMask both = mask & (bit0 | bit1);
                    if (both == bit0 || both == bit1)
                        m_pLines[line] = mask ^ (bit0 | bit1);
                }
            }
        };
        exchangeswapped();
        // Empty outcomes per line are counted again from the masks, now that rank 1 means empty
        // everywhere.
        for (int line = 0; line < n; ++line) {
            int count = 0;
            for (int k = 0; k < matches; ++k)
                count += (m_pLines[line] & g_bcMaske[k][1]) ? 1 : 0;
            empty[static_cast<size_t>(line)] = count;
        }
        // Neither first line can move backwards: the short line only gains, the long one only
        // loses and stays at or above the maximum.
        int shortline = 0;
        int longline = 0;
        for (;;) {
            // Each step moves one match's empty outcome from the first line above emptymax to the
            // first below it, on the first match where the long line is empty and the short one
            // tipped. Empty counts {3, 5} with emptymax 4 give {4, 4}, after which both searches
            // run out and the loop ends.
            while (shortline < n && empty[static_cast<size_t>(shortline)] >= emptymax)
                ++shortline;
            while (longline < n && empty[static_cast<size_t>(longline)] <= emptymax)
                ++longline;
            if (shortline >= n || longline >= n)
                break;
            int match = -1;
            for (int k = 0; k < matches && match < 0; ++k)
                if ((m_pLines[longline] & g_bcMaske[k][1]) &&
                    (m_pLines[shortline] & g_bcMaske[k][0]))
                    match = k;
            if (match < 0)
                break;
            const TipMask both = g_bcMaske[match][0] | g_bcMaske[match][1];
            m_pLines[shortline] ^= both;
            m_pLines[longline] ^= both;
            ++empty[static_cast<size_t>(shortline)];
            --empty[static_cast<size_t>(longline)];
        }
        exchangeswapped();
    }

    evaluateall(true);
    int single = 0;
    for (int k = 0; k < matches; ++k)
        single += m_aiCounts[k][1] == 0 ? 1 : 0;
    return m_iMatches - 1 > single ? 1 : 2;
}

void DistributionOptimizer::converttotips() {
    // Turns rank bits back into tips: rank r of match k becomes tip m_aiOrder[k][r], so with order
    // 1, 2, 0 rank 0 becomes tip 1. A second call would permute the tips again.
    const int matches = std::clamp(m_iMatches, 0, 20);
    for (int line = 0; line < m_iLines; ++line) {
        const TipMask mask = m_pLines[line];
        TipMask tips = 0;
        for (int k = 0; k < matches; ++k)
            for (int r = 0; r < 3; ++r)
                if (mask & g_bcMaske[k][r])
                    tips |= g_bcMaske[k][m_aiOrder[k][r]];
        m_pLines[line] = tips;
    }
}

// What one call of improve keeps between its passes.
struct DistributionOptimizer::ImproveRun {
    // Lives on improve's stack for one call; the pass helpers read and change it by reference.
    enum State { RUNNING, STOPREQUESTED, END };
    State state = RUNNING;
    int result = 0;     // the result bits
    int k = 1;          // the line in slot 0
    int p = 0;          // position of slot 0 within the try
    bool first = false; // this pass is the first of a try
    bool tick = false;  // a new tenth of a second began with this try
    // Tries so far and tries since the last improvement; endoftry counts each try as unsuccessful
    // until a better score resets the latter.
    int tries = 0;
    int unsuccessful = 0;
    // Set once the extra tries were added to the limit, so the next overrun ends the round.
    bool extragranted = false;
    int lastnomorerounds = 0;
    int lastdifference = 0;
    bool improved = false;
    // Stays true only while every try after the first improved; withinbudget reads it to show the
    // countdown.
    bool everytryimproved = true;
    // An improvement whose progress drawing waits for the next new tenth of a second.
    bool pendingdraw = false;
    int64_t lasttenth = -1;
    int64_t pairs = 0;
    int deadline = -1; // the pooled round's time budget, fixed at its first check
    int limit0 = 0;    // the unsuccessful tries limit at the start, for the gauges
    int64_t start = 0;
    int64_t lastyield = 0; // milliseconds after the start, while the speed is measured
};

int DistributionOptimizer::improve() {
    EngineHost& host = enginehost();
    // In a non-pooled calculation's last round the no-more-rounds flag is raised first, so
    // pollwindow reports bit 4 on the first pass.
    if (!m_bPooledSubCalculation && m_pDocument->m_iRoundIndex == m_pDocument->m_iRounds - 1)
        host.calcflags().m_iNoMoreRounds = 1;
    ImproveRun run;
    run.limit0 = m_iUnsuccessfulTriesLimit;
    // The current score starts equal to the recorded one, so a try counts as successful only once
    // it beats it.
    m_cmpCurrent = m_cmpRecorded;
    run.start = host.now();
    beginplanes();
    beginthreads();

    // A try spans 20 passes, as p runs modulo 20, except above 1000 lines where every pass starts
    // one; k cycles through 1..m_iLines-1. Result bits: 1 for a stop request, 2 for running out of
    // tries, 4 for a change of the no-more-rounds flag.
    for (;;) {
        timecheck(run);
        host.yield();
        pollwindow(run);
        if (run.first && endoftry(run)) {
            endthreads();
            endplanes();
            return run.result;
        }
        // With a stop requested the passes only run on to the next time check.
        if (run.state == ImproveRun::RUNNING && m_iLines >= 2)
            exchangeposition(run);
        if (++run.k >= m_iLines)
            run.k = 1;
        run.p = (run.p + 1) % 20;
    }
}

void DistributionOptimizer::beginplanes() {
    m_pOthers.reset();
    const int n = m_iLines;
    // Planes are kept only for at least three lines, when paircountingplanes accepts n - 2 and
    // every line fits; building from place 2 matches swapslot, which updates them only for places
    // 2 and above.
    if (n < 3 || !paircountingplanes(n - 2))
        return;
    if (!std::all_of(m_pLines.get(), m_pLines.get() + n, LinePlanes::fits))
        return;
    // Short of memory the plain passes count, as fast as ever.
    m_pOthers.reset(new (std::nothrow) LinePlanes);
    if (m_pOthers && !m_pOthers->build(m_pLines.get(), 2, n))
        m_pOthers.reset();
}

void DistributionOptimizer::endplanes() {
    m_pOthers.reset();
}

void DistributionOptimizer::swapslot(int slot, int place) {
    // The planes are told that place now holds the slot's line before the swap; swapping the same
    // pair again restores both.
    if (m_pOthers && place >= 2)
        m_pOthers->change(place, m_pLines[place], m_pLines[slot]);
    std::swap(m_pLines[slot], m_pLines[place]);
}

void DistributionOptimizer::timecheck(ImproveRun& run) {
    run.first = false;
    run.tick = false;
    // tick is set only when the tenth of a second differs from the last one read: 12345 ms gives
    // tenth 123.
    if (run.p == 0 || m_iLines > 1000) {
        const int64_t tenth = enginehost().now() / 100;
        run.tick = tenth != run.lasttenth;
        run.lasttenth = tenth;
        run.first = true;
    }
}

void DistributionOptimizer::pollwindow(ImproveRun& run) {
    EngineHost& host = enginehost();
    CalculationFlags& flags = host.calcflags();
    const bool pooled = m_bPooledSubCalculation;
    // A stop is acted on once, while running and not in a pooled sub-calculation; bit 4 follows
    // every change of the no-more-rounds flag, except in pooled runs when the user set it.
    if (!pooled && run.state == ImproveRun::RUNNING &&
        (flags.m_iStopRound || flags.m_iStopCalculation)) {
        host.calcenablecommand(ID_STOPCALCULATION, false);
        run.result |= 1;
        if (flags.m_iStopCalculation)
            flags.m_iNoMoreRounds = 1;
        run.state = ImproveRun::STOPREQUESTED;
    }
    if (flags.m_iNoMoreRounds != run.lastnomorerounds &&
        (!pooled || !flags.m_bNoMoreRoundsByUser)) {
        run.result |= 4;
        run.lastnomorerounds = flags.m_iNoMoreRounds;
    }
}

bool DistributionOptimizer::endoftry(ImproveRun& run) {
    EngineHost& host = enginehost();
    PoolsRound* doc = m_pDocument;
    const bool pooled = m_bPooledSubCalculation;
    ++run.tries;
    ++run.unsuccessful;
    // The first overrun grants the extra tries unless the template already differs by more than
    // m_iUpToDifference; the next ends the round with bit 2. Limit 50, extra 20 and no
    // improvement: the 51st unsuccessful try raises the limit to 70, the 71st ends.
    if (run.unsuccessful > m_iUnsuccessfulTriesLimit) {
        if (run.extragranted || (m_pTemplate && getdifference(*m_pTemplate) > m_iUpToDifference)) {
            run.result |= 2;
            if (doc->m_iRoundIndex + 1 >= doc->m_iRounds)
                doc->m_bShowCountdown = false;
            run.state = ImproveRun::END;
        } else {
            m_iUnsuccessfulTriesLimit += m_iExtraTries;
            run.extragranted = true;
        }
    }
    // A requested stop ends the round at this try boundary.
    if (run.state == ImproveRun::STOPREQUESTED)
        run.state = ImproveRun::END;
    const int r = m_cmpCurrent.isbetterthan(m_cmpRecorded, *this);
    // A new tenth of a second asks for a redraw of the progress and the tries.
    const bool redraw = run.tick && !pooled && !isfrozen();
    // With a positive comparison the recorded score, the unsuccessful count and the last
    // difference are updated; drawing waits for a new tenth when this is none.
    if (r > 0) {
        m_cmpRecorded = m_cmpCurrent;
        run.unsuccessful = 0;
        if (!pooled)
            run.lastdifference = r;
        if (redraw)
            drawprogress(1, 1, r);
        else
            run.pendingdraw = true;
    } else {
        if (run.tries > 1)
            run.everytryimproved = false;
        if (redraw && run.pendingdraw) {
            drawprogress(1, 1, run.lastdifference);
            run.pendingdraw = false;
        }
    }
    if (!pooled && !isfrozen()) {
        // The unsuccessful gauge is clamped to 0..limit0, while the extra gauge shows only the
        // overshoot past limit0.
        host.calcsetgauge(CalcGauge::unsuccessful, 0,
                          std::clamp(run.unsuccessful - 1, 0, std::max(run.limit0, 0)),
                          CalcColour::normal);
        if (m_iExtraTries > 0 && run.tries > 1)
            host.calcsetgauge(CalcGauge::extra, 0, std::max(0, run.unsuccessful - 1 - run.limit0),
                              CalcColour::normal);
        host.calcrefresh();
    }
    if (run.state == ImproveRun::END) {
        evaluateall(true);
        return true;
    }
    if (redraw) {
        // The tries gauge wraps every 1000 tries, while the label shows the full count.
        host.calcsetgauge(CalcGauge::tries, 0, run.tries % 1000, CalcColour::normal);
        host.calcsetlabel(CalcLabel::tries, 0, wxString::Format(wxT("%d"), run.tries));
    }
    return false;
}

void DistributionOptimizer::exchangeposition(ImproveRun& run) {
    // Line k goes into slot 0 for every partner from 2 on; the second swapslot puts it back at k
    // with whatever the exchanges made of it. evaluateall runs only on a try's first pass, after
    // an improvement.
    swapslot(0, run.k);
    evaluateline(false, 1);
    bool firstequal = true;
    if (m_pJudging) {
        exchangepartners(run, firstequal);
    } else {
        for (int partner = 2; partner < m_iLines && run.state == ImproveRun::RUNNING; ++partner) {
            exchangepartner(run, partner, firstequal);
            checkspeedandwindow(run);
        }
    }
    swapslot(0, run.k);
    if (run.first && run.improved) {
        evaluateall(false);
        run.improved = false;
    }
}

void DistributionOptimizer::exchangepartner(ImproveRun& run, int partner, bool& firstequal) {
    // The partner is scored in slot 1; drawing advances ulSeed, so the same two lines draw other
    // exchanges on a later pass. Each exchange is tried on the pair as the earlier ones left it,
    // and m_bCountDuplicates goes back to true since tryexchange sets it per exchange.
    swapslot(1, partner);
    evaluateline(false, 2);
    Exchange exchanges[MAXEXCHANGES];
    const int count = drawexchanges(m_pLines[0], m_pLines[1], ulSeed, exchanges);
    for (int e = 0; e < count; ++e)
        if (tryexchange(exchanges[e], firstequal))
            run.improved = true;
    m_bCountDuplicates = true;
    swapslot(1, partner);
    ++run.pairs;
}

int DistributionOptimizer::differingmatches(TipMask a, TipMask b, int matches, int* differing) {
    int found = 0;
    for (int m = 0; m < std::min(matches, 20); ++m) {
        const TipMask bits = g_bittip[m];
        const TipMask x = a & bits;
        const TipMask y = b & bits;
        // A match counts only when both lines hold a tip there and the tips differ, so a match
        // blank on either line is never exchanged.
        if (x && y && x != y)
            differing[found++] = m;
    }
    return found;
}

int DistributionOptimizer::drawexchanges(TipMask a, TipMask b, uint32_t& seed, Exchange* exchanges,
                                         int first, int last) const {
    int differing[20] = {};
    // Group size g from 1 to 10 gives found / g exchanges while g < found, each of g distinct
    // matches drawn without replacement from a fresh copy of the list. found 5 gives 5 singles, 2
    // pairs, 1 triple and 1 of four: 9. first and last pick a window of that sequence.
    const int found = differingmatches(a, b, m_iMatches, differing);
    // The list the draws of a group share, in its order: five bits per match, so that taking
    // out the i-th entry is a few shifts instead of a loop or a move.
    __extension__ typedef unsigned __int128 PackedList;
    // 20 entries of five bits need 100 bits; five bits hold 0..31, enough for every match index.
    PackedList full = 0;
    uint32_t noduplicates = 0;
    for (int j = 0; j < found; ++j) {
        full |= static_cast<PackedList>(differing[j]) << (5 * j);
        if (m_aiRestricts[0] && m_abNoDuplicates[differing[j]])
            noduplicates |= uint32_t{1} << differing[j];
    }
    uint32_t generator = seed;
    int count = 0;
    for (int group = 1; group <= 10 && count < last; ++group) {
        if (found <= group)
            continue;
        const int repetitions = found / group;
        if (count + repetitions <= first) {
            // A group wholly before the run: its draws only move the generator on.
            generator = c_jump(generator, repetitions * group);
            count += repetitions;
            continue;
        }
        PackedList list = full;
        int remaining = found;
        for (int rep = 0; rep < repetitions && count < last; ++rep) {
            Exchange& exchange = exchanges[count++];
            exchange = Exchange();
            for (int g = 0; g < group; ++g) {
                --remaining;
                const int shift = 5 * c_randomsmall(std::max(remaining, 0), generator);
                const auto m = static_cast<int>(list >> shift) & 31;
                // The bits below the taken entry stay and those above drop five places, closing
                // the gap.
                list = (list & ((static_cast<PackedList>(1) << shift) - 1)) |
                       ((list >> (shift + 5)) << shift);
                exchange.matches |= g_bittip[m];
                // An exchange counts duplicates when any of its matches is a no-duplicates match
                // while restriction 0 is on.
                exchange.countduplicates = exchange.countduplicates || (noduplicates >> m & 1);
            }
        }
    }
    seed = generator;
    return count;
}

bool DistributionOptimizer::tryexchange(const Exchange& exchange, bool& firstequal) {
    // swap holds the bits where the lines differ within the exchange's matches; XOR with it trades
    // those tips between the two lines.
    const TipMask swap = (m_pLines[0] ^ m_pLines[1]) & exchange.matches;
    const TipMask a = m_pLines[0] ^ swap;
    const TipMask b = m_pLines[1] ^ swap;
    m_bCountDuplicates = exchange.countduplicates;
    scoreslots(a, b, exchange.countduplicates, OtherLines(), m_cmpSlot0Before, m_cmpSlot1Before,
               m_cmpSlot0After, m_cmpSlot1After, m_cmpPairAfter);
    const int r = m_cmpPairAfter.isbetterthan(m_cmpPairBefore, *this, exchange.countduplicates);
    // An equal score is accepted only once per position, through firstequal; after acceptance the
    // after scores become the before scores for the next exchange.
    if (r > 0 || (r == 0 && firstequal)) {
        if (r == 0)
            firstequal = false;
        m_pLines[0] = a;
        m_pLines[1] = b;
        copyscore(m_cmpSlot0After, m_cmpSlot0Before);
        copyscore(m_cmpSlot1After, m_cmpSlot1Before);
        copyscore(m_cmpPairAfter, m_cmpPairBefore);
        return true;
    }
    return false;
}

// Tuning values; 0 lets exchangepartners choose from the line count.
int DistributionOptimizer::s_iExchangesPerRun = 0;
int DistributionOptimizer::s_iPartnersPerUnit = 0;

void DistributionOptimizer::setexchangesperrun(int exchanges) {
    s_iExchangesPerRun = std::max(exchanges, 0);
}

void DistributionOptimizer::setpartnersperunit(int partners) {
    s_iPartnersPerUnit = std::max(partners, 0);
}

void DistributionOptimizer::beginthreads() {
    endthreads();
    const int threads = enginethreads();
    // A few lines are not worth the threads' wake-ups, unless they are forced.
    if (threads < 2 || m_iLines < 3 || (enginethreadsautomatic() && m_iLines < 24))
        return;
    m_pJudging = SideBySideJudging::make(*this, threads);
    const int had = m_pJudging ? m_pJudging->threads() : 1;
    // Short of memory or threads the calculation goes on with those it could have; the log says
    // so once, not at every round.
    static int s_iLoggedShort = 0;
    const int shortof = threads - had;
    // s_iLoggedShort remembers the thread count logged while short, so the message repeats only
    // when that count changes; below two threads the calculation runs serially.
    if (shortof > 0 && had != s_iLoggedShort)
        enginehost().log(wxString::Format(
            _("Short of memory or threads: the calculation runs on %d of %d threads."), had,
            threads));
    s_iLoggedShort = shortof > 0 ? had : 0;
    if (had < 2)
        endthreads();
}

void DistributionOptimizer::endthreads() {
    // Nobody waits for the workers: one that lost its core finishes on its own, with the
    // judging it shares.
    if (m_pJudging)
        m_pJudging->land();
    m_pJudging.reset();
}

bool DistributionOptimizer::hostmaybecalled(int64_t pairs) const {
    // As checkspeedandwindow decides: the speed measurement reads the clock every 100 partners,
    // afterwards the window is served every eighth of the pace.
    if (m_iRoundIndex == 0 && !m_pDocument->m_bSpeedMeasured)
        return pairs % 100 == 0;
    const int64_t pace = m_pDocument->m_iPairsPerSecond;
    return pace > 0 && (pairs % pace == 0 || pairs % std::max<int64_t>(pace / 8, 1) == 0);
}

void DistributionOptimizer::exchangepartners(ImproveRun& run, bool& firstequal) {
    const int n = m_iLines;
    // Exchanges per unit: with many lines one exchange is worth a thread's wake-up.
    const int perrun = s_iExchangesPerRun > 0 ? s_iExchangesPerRun : n >= 4000 ? 8 : MAXEXCHANGES;
    // Several whole partners per unit where one is only a few microseconds of work, so that
    // taking a unit and handing in its outcome stay small beside it.
    const int perunit = perrun < MAXEXCHANGES    ? 1
                        : s_iPartnersPerUnit > 0 ? s_iPartnersPerUnit
                                                 : std::clamp(8000 / std::max(n, 1), 1, 16);
    int partner = 2;
    while (partner < n && run.state == ImproveRun::RUNNING) {
        // The stretch: up to the next partner after which the window may be served.
        int end = partner + 1;
        // end grows until a pair count at which checkspeedandwindow may reach the host, so the
        // host is reached only between stretches; each stretch has at least one partner.
        for (int64_t pairs = run.pairs + 1; end < n && !hostmaybecalled(pairs); ++pairs)
            ++end;
        SideBySideJudging::Stretch stretch;
        stretch.partner = partner;
        stretch.end = end;
        stretch.perrun = perrun;
        stretch.perunit = perunit;
        stretch.line0 = m_pLines[0];
        stretch.firstequal = firstequal;
        stretch.slot0 = &m_cmpSlot0Before;
        stretch.seed = ulSeed;
        m_pJudging->judge(stretch);

        // The stretch's lines go into place.
        m_pLines[0] = stretch.line0;
        firstequal = stretch.firstequal;
        // Each correction carries a partner line an accepted exchange changed, with its before and
        // after, so the planes are updated before the line is stored.
        for (int i = 0; i < stretch.corrected; ++i) {
            const Correction& c = stretch.corrections[i];
            if (m_pOthers)
                m_pOthers->change(c.place, c.before, c.after);
            m_pLines[c.place] = c.after;
        }
        if (stretch.improved)
            run.improved = true;
        ulSeed = stretch.seed;
        // partner and the pair count move on by the partners the stretch finished.
        run.pairs += stretch.done;
        partner += stretch.done;
        checkspeedandwindow(run);
    }
    m_bCountDuplicates = true;
}

void DistributionOptimizer::checkspeedandwindow(ImproveRun& run) {
    EngineHost& host = enginehost();
    PoolsRound* doc = m_pDocument;
    // Speed, measured in the first round; then the event loop runs eight times a second, so
    // that the window answers at once, and about once a second the time budget of a pooled
    // round is looked at.
    if (m_iRoundIndex == 0 && !doc->m_bSpeedMeasured) {
        // 250000 pairs in 1250 ms give 200000 pairs per second; while measuring, the window is
        // served every 125 ms.
        if (run.pairs % 100 == 0) {
            const int64_t elapsed = host.now() - run.start;
            if (elapsed > 999) {
                doc->m_bSpeedMeasured = true;
                doc->m_iPairsPerSecond = static_cast<int32_t>(
                    static_cast<double>(run.pairs) * 1000.0 / static_cast<double>(elapsed));
            }
            if (elapsed - run.lastyield >= 125 || doc->m_bSpeedMeasured) {
                run.lastyield = elapsed;
                yieldandpoll(run);
            }
        }
        return;
    }
    const int64_t pace = doc->m_iPairsPerSecond;
    if (pace <= 0)
        return;
    // With a pace of 200000, the window is served every 25000 pairs and the budget checked every
    // 200000.
    const bool second = run.pairs % pace == 0;
    if (!second && run.pairs % std::max<int64_t>(pace / 8, 1) != 0)
        return;
    if (second && m_bPooledSubCalculation && !withinbudget(run)) {
        // Out of time: the next try ends the round.
        run.unsuccessful = doc->m_iUnsuccessfulTries + doc->m_iExtraTries + 1;
        run.extragranted = true;
    }
    yieldandpoll(run);
}

void DistributionOptimizer::yieldandpoll(ImproveRun& run) {
    EngineHost& host = enginehost();
    host.yield();
    CalculationFlags& flags = host.calcflags();
    if (flags.m_iStopRound || flags.m_iStopCalculation) {
        host.calcenablecommand(ID_STOPCALCULATION, false);
        if (flags.m_iStopCalculation)
            flags.m_iNoMoreRounds = 1;
        run.result |= 1;
        run.state = ImproveRun::STOPREQUESTED;
    }
}

bool DistributionOptimizer::withinbudget(ImproveRun& run) {
    EngineHost& host = enginehost();
    PoolsRound* doc = m_pDocument;
    const int n = m_iLines;
    const int elapsed = elapsedseconds(run.start, host.now());
    // The first call of a pooled calculation sets a budget from lines and pace: s = 1000000 / n /
    // pace; s above 10 gives n / 5, s at most 1 gives n / 50, else n / 12, with at least 10
    // seconds. 3000 lines at 10000 pairs per second give s = 0, so 60 seconds.
    if (doc->m_iBudgetEnd == -1) {
        const int s = 1000000 / std::max(n, 1) / doc->m_iPairsPerSecond;
        const int divisor = s > 10 ? 5 : s <= 1 ? 50 : 12;
        const int budget = n / divisor;
        doc->m_iBudgetEnd = elapsed + budget;
        doc->m_iBudgetOffset = elapsed;
        doc->m_bShowCountdown = run.everytryimproved && elapsed + budget > 4;
        if (budget <= 9)
            doc->m_iBudgetEnd = elapsed + 10;
    }
    if (run.deadline == -1)
        run.deadline = doc->m_iBudgetEnd - doc->m_iBudgetOffset + elapsed;
    const int remaining = run.deadline - elapsed;
    const bool nolimit = host.options().bPooledWithoutTimeLimit;
    if (remaining < 0 && !nolimit)
        return false;
    // The label shows the seconds left, or the elapsed ones without a time limit, and the round as
    // index of rounds.
    if (doc->m_bShowCountdown)
        host.calcsetlabel(CalcLabel::pooled, 0,
                          wxString::Format(wxT("(%d)  %d/%d"), nolimit ? elapsed : remaining,
                                           doc->m_iRoundIndex + 1, doc->m_iRounds));
    // Zero seconds left count as out of time unless the options lift the limit.
    return remaining > 0 || nolimit;
}
