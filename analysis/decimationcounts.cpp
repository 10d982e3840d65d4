/*
 * Brings the decimation's working counts up to date for one line that was removed (returned false)
 * or returned (returned true), each call adding or subtracting one in the counts the line touches.
 * chartsmarkedmatches gives the mask of marked matches that countlineequals needs. Match counts
 * are limited to 20 and indices are clamped, so no count goes past its array.
 */
#include "decimationcounts.h"

#include "enginehost.h"
#include "poolsround.h"
#include "random.h"

#include <algorithm>

TipMask chartsmarkedmatches(const PoolsRound& round, int* count) {
    const bool current = enginehost().options().bComplianceImmediately;
    TipMask mask = 0;
    int marked = 0;
    const int matches = std::clamp(round.m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = round.m_apMatches[m];
        // A match counts as marked only if it has tips and is marked 'no duplicate tips'. The mark
        // is read now or as calculated, depending on the setting.
        if (match->m_bHasTips &&
            (current ? match->m_bNoDuplicates : match->m_bNoDuplicatesAsCalculated)) {
            mask |= g_bittip[m];
            ++marked;
        }
    }
    if (count)
        *count = marked;
    return mask;
}

void countlineremaining(PoolsRound& round, bool returned) {
    round.m_iRemainingLinesWorking += returned ? 1 : -1;
}

void countlinetips(PoolsRound& round, int line, bool returned) {
    const int delta = returned ? 1 : -1;
    const int matches = std::clamp(round.m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m) {
        MatchRecord* match = round.m_apMatches[m];
        if (!match->m_bHasTips || line >= match->m_iTipsCapacity)
            continue;
        const int tip = match->m_pTips[line];
        // Tips above 2 have no working count and are skipped.
        if (tip <= 2)
            match->m_aiDecimateWorking[tip] += delta;
    }
}

void countlineprobability(PoolsRound& round, int line, bool returned) {
    const int delta = returned ? 1 : -1;
    const LineRecord* record = round.m_ppLines[line];
    round.m_aiDecimationClassesWorking[std::clamp(record->m_iProbabilityClass, 0, 15)] += delta;
    round.m_aiDecimationCountsWorking[std::min<int>(record->m_ucCorrectTips, 20)] += delta;
}

void countlineequals(PoolsRound& round, int line, bool returned, TipMask marked, int markedcount,
                     int32_t (*active)[21]) {
    const int n = std::min(round.m_iLinesPresent, round.m_iLineCapacity);
    if (!round.m_bDuplicatesAvailable || n <= 0 || line < 0 || line >= n)
        return;
    const int delta = returned ? 1 : -1;
    const bool equals = round.m_bEqualsAvailable;
    const TipMask* masks = round.m_pLineMasks.get();
    const TipMask own = masks[line];
    for (int i = 0; i < n; ++i) {
        if (i == line)
            continue;
        LineRecord* other = round.m_ppLines[i];
        // Bit 2 of m_ucRemoved marks a line removed by the decimation. Only pairs with a line
        // still in place change the working counts, but the other line's own partner counts always
        // change.
        const bool remaining = !(other->m_ucRemoved & 2);
        const TipMask same = own & masks[i];
        if (equals) {
            // e is the number of matches on which both lines have the same tip, and it indexes the
            // first row of 21 working counts.
            const int e = bitcount(same);
            if (remaining) {
                round.m_aiDecimationEqualsWorking[e] += delta;
                if (active)
                    active[0][e] += delta;
            }
            other->m_aiEqualsRemaining[e] += delta;
        }
        // f counts the shared tips on marked matches only. Without equals data a pair is counted
        // only when f equals the marked count, a full duplicate. For example, with 4 marked
        // matches and agreement on 3, the pair counts only if equals data exists, in entry 21 + 3.
        const int f = bitcount(same & marked);
        if (equals || f == markedcount) {
            if (remaining) {
                round.m_aiDecimationEqualsWorking[21 + f] += delta;
                if (active)
                    active[1][f] += delta;
            }
            other->m_aiDuplicatesEqualsRemaining[f] += delta;
        }
    }
}

void countlinefilters(const ArrayOfFilterSequences& sequences, int line, bool returned) {
    for (FilterSequence* sequence : sequences)
        sequence->countline(line, returned);
}
