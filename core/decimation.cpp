// The two states of the decimation: the committed one the round shows and stores, and the
// working one the decimation window changes until the user applies or abandons it.
#include "poolsround.h"

#include <algorithm>

namespace {

// The counters by number of equal tips hold a value for 0 to the matches in the tips.
int levelcount(const PoolsRound& round) {
    // 13 matches in the tips give 14 counters.
    return std::clamp(round.m_iMatchesInTips, 0, 20) + 1;
}

int linecount(const PoolsRound& round) {
    return std::clamp(round.m_iLinesPresent, 0, round.m_iLineCapacity);
}

} // namespace

// Copies the committed state into the working one, so the window starts from what the round shows.
void PoolsRound::begindecimation() {
    m_iRemainingLinesWorking = m_iRemainingLines;
    std::copy_n(m_aiDecimationCounts, levelcount(*this), m_aiDecimationCountsWorking);
    std::copy_n(m_aiDecimationClasses, 16, m_aiDecimationClassesWorking);
    std::copy_n(m_aiDecimationEquals, 42, m_aiDecimationEqualsWorking);
    for (MatchRecord* match : m_apMatches)
        std::copy_n(match->m_aiDecimateCommitted, 3, match->m_aiDecimateWorking);
    for (int i = 0; i < linecount(*this); ++i) {
        LineRecord* line = m_ppLines[i];
        // Bit value 1 of m_ucRemoved is the committed removal and bit value 2 the working one. A
        // line removed in the committed state starts with both bits; any other line starts with
        // none, which drops a leftover working bit.
        line->m_ucRemoved = (line->m_ucRemoved & 1) ? 3 : 0;
        std::copy_n(line->m_aiEqualsKept, 21, line->m_aiEqualsRemaining);
        std::copy_n(line->m_aiDuplicatesEqualsKept, 21, line->m_aiDuplicatesEqualsRemaining);
    }
}

bool PoolsRound::commitdecimation() {
    m_iRemainingLines = m_iRemainingLinesWorking;
    std::copy_n(m_aiDecimationCountsWorking, levelcount(*this), m_aiDecimationCounts);
    std::copy_n(m_aiDecimationClassesWorking, 16, m_aiDecimationClasses);
    std::copy_n(m_aiDecimationEqualsWorking, 42, m_aiDecimationEquals);
    for (MatchRecord* match : m_apMatches)
        std::copy_n(match->m_aiDecimateWorking, 3, match->m_aiDecimateCommitted);
    bool changed = false;
    for (int i = 0; i < linecount(*this); ++i) {
        LineRecord* line = m_ppLines[i];
        // The working bit becomes both bits, and a flip of bit value 1 counts as a change.
        const uint8_t removed = (line->m_ucRemoved & 2) ? 3 : 0;
        changed = changed || ((removed ^ line->m_ucRemoved) & 1) != 0;
        line->m_ucRemoved = removed;
        std::copy_n(line->m_aiEqualsRemaining, 21, line->m_aiEqualsKept);
        std::copy_n(line->m_aiDuplicatesEqualsRemaining, 21, line->m_aiDuplicatesEqualsKept);
    }
    // Runs after the bits are set, because it skips lines by bit value 1. It runs whether or not a
    // line changed.
    rebuildremainingorders();
    if (changed) {
        m_abPotentialFlags[1] = true; // recheck after decimation
        m_iPotentialRequest = 8;
        decimationchanged();
    }
    return changed;
}

void PoolsRound::canceldecimation() {
    m_iRemainingLinesWorking = m_iRemainingLines;
    // The working counters are cleared over all 21 places, not only over levelcount;
    // begindecimation copies them again.
    std::fill_n(m_aiDecimationCountsWorking, 21, 0);
    std::fill_n(m_aiDecimationClassesWorking, 16, 0);
    std::copy_n(m_aiDecimationEquals, 42, m_aiDecimationEqualsWorking);
    for (MatchRecord* match : m_apMatches)
        std::fill_n(match->m_aiDecimateWorking, 3, 0);
    for (int i = 0; i < linecount(*this); ++i) {
        LineRecord* line = m_ppLines[i];
        line->m_ucRemoved &= static_cast<uint8_t>(~2u);
        std::fill_n(line->m_aiEqualsRemaining, 21, 0);
        std::fill_n(line->m_aiDuplicatesEqualsRemaining, 21, 0);
    }
}

// Marks the round modified, then rebuilds everything derived from it.
void PoolsRound::decimationchanged() {
    markmodified();
    refreshderiveddata();
}
