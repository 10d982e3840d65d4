// Compliance of the lines with the conditions and filters: failure bits, deviations and failure
// counts of the tips, favourites and probability conditions, and the filter check.
#include "poolsround.h"

#include "enginehost.h"
#include "random.h"

#include <algorithm>
#include <climits>

namespace {

bool complianceimmediately() {
    return enginehost().options().bComplianceImmediately;
}

} // namespace

void PoolsRound::checktipconditions() {
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    if (n <= 0)
        return;
    const bool immediately = complianceimmediately();
    const bool recompute = m_bEqualsNeedRecomputing;
    std::fill_n(m_aiFailureCounts + 1, 3, 0);
    if (recompute) {
        m_aiFailureCounts[0] = 0;
        m_bEqualsNeedRecomputing = false;
        calcequalsandduplicates(immediately);
        if (m_bDuplicatesAvailable)
            for (int i = 0; i < n; ++i)
                if (m_ppLines[i]->m_ucFailureFlags & aiCondFailValues[0])
                    ++m_aiFailureCounts[0];
    }

    m_llTotalTips = 0;
    for (int i = 0; i < n; ++i)
        m_llTotalTips += bitcount(m_pLineMasks[i]);

    // Tips 1, X, 2 by the tip masks; favourites, neutrals and outsiders by the ranking the
    // lines were dealt with.
    const TipMask* kindmasks[2] = {m_aullTipMasks, m_aullRankMasksAsCalculated};
    int32_t limits[2][3][2];
    for (int kind = 0; kind < 2; ++kind)
        for (int j = 0; j < 3; ++j)
            for (int v = 0; v < 2; ++v)
                limits[kind][j][v] = immediately ? m_aiLimits[kind][j][v]
                                                 : m_aiLimitsAsCalculated[kind * 6 + j * 2 + v];
    std::fill_n(&m_allTipTotals[0][0], 2 * 3, int64_t{0});
    for (int i = 0; i < n; ++i) {
        LineRecord* line = m_ppLines[i];
        const TipMask mask = m_pLineMasks[i];
        for (int kind = 0; kind < 2; ++kind) {
            bool fails = false;
            for (int j = 0; j < 3; ++j) {
                const int count = bitcount(mask & kindmasks[kind][j]);
                line->m_aucTipCounts[kind * 3 + j] = static_cast<uint8_t>(count);
                m_allTipTotals[kind][j] += count;
                const int minimum = limits[kind][j][0];
                const int maximum = limits[kind][j][1];
                const bool outside = count < minimum || count > maximum;
                fails = fails || outside;
                // Limits copied from old documents may be unset: failing, but by no distance.
                if (limits[kind][0][0] != -1)
                    line->m_aiDeviations[kind * 3 + j] =
                        !outside ? 0 : (count < minimum ? minimum - count : count - maximum);
            }
            if (fails) {
                line->m_ucFailureFlags |= aiCondFailValues[kind + 1];
                ++m_aiFailureCounts[kind + 1];
            }
        }
    }
}

void PoolsRound::checkprobabilitylimits() {
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    const ProbabilityRange& range = m_aProbabilityRanges[complianceimmediately() ? 1 : 0];
    m_aiFailureCounts[3] = 0;
    // 64 bits while summing: the squares of a large imported distribution pass 32 bits.
    int64_t squares = 0;
    for (int i = 0; i < n; ++i) {
        LineRecord* line = m_ppLines[i];
        line->m_ucFailureFlags &= static_cast<uint8_t>(~aiCondFailValues[3]);
        const int64_t probability = line->m_iProbability;
        int64_t distance = 0;
        if (probability < range.m_iMinimum)
            distance = range.m_iMinimum - probability;
        else if (probability > range.m_iMaximum)
            distance = probability - range.m_iMaximum;
        else
            continue;
        line->m_ucFailureFlags |= aiCondFailValues[3];
        ++m_aiFailureCounts[3];
        squares += distance * distance;
    }
    m_llSquaredDistance = squares;
}

void PoolsRound::countkeptfailures() {
    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    if (n <= 0 || m_iLinesPresent == m_iRemainingLines)
        return;
    const int level = std::clamp(m_iMarkedMatches, 0, 20);
    std::fill_n(m_aiKeptFailureCounts, 4, 0);
    static constexpr int kBits[4] = {aiCondFailValues[4], aiCondFailValues[1], aiCondFailValues[2],
                                     aiCondFailValues[3]};
    for (int i = 0; i < n; ++i) {
        LineRecord* line = m_ppLines[i];
        if (line->m_aiDuplicatesEqualsKept[level] != 0)
            line->m_ucFailureFlags |= aiCondFailValues[4];
        else
            line->m_ucFailureFlags &= static_cast<uint8_t>(~aiCondFailValues[4]);
        if (line->m_ucRemoved & 1)
            continue;
        for (int b = 0; b < 4; ++b)
            if (line->m_ucFailureFlags & kBits[b])
                ++m_aiKeptFailureCounts[b];
    }
}

FilterBits PoolsRound::getlinefilterbits(int line) const {
    FilterBits bits{};
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = m_apMatches[m];
        if (line < 0 || line >= match->m_iTipsCapacity)
            continue;
        const int tip = match->m_pTips[line];
        if (tip <= 2)
            bits.m_aucBits[m] = filterbyte(tip, m_aiRankOfTipAsCalculated[m][tip]);
    }
    return bits;
}

void PoolsRound::checkfilters(bool current) {
    FilterSet* set =
        current || complianceimmediately() ? m_pMergedFilterSet : m_pMergedFilterSetAsCalculated;
    m_pCheckedFilterSet = set;
    for (int i = 0; i < m_iLineCapacity; ++i)
        m_ppLines[i]->m_ucFilterFailure = 0;
    std::fill_n(m_aiFilterFailures, 2, 0);
    for (FilterSequence* sequence : set->m_aSequences)
        sequence->resetcounters();

    const int n = std::min(m_iLinesPresent, m_iLineCapacity);
    if (set->m_aSequences.empty() || n <= 0)
        return;
    set->prepare();
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    for (int i = 0; i < n; ++i) {
        LineRecord* line = m_ppLines[i];
        const FilterBits bits = getlinefilterbits(i);
        for (FilterSequence* sequence : set->m_aSequences) {
            const bool contains = sequence->matchesbits(bits, matches);
            sequence->addline(i, contains);
            if (contains)
                line->m_ucFilterFailure = 1;
        }
        if (line->m_ucFilterFailure) {
            ++m_aiFilterFailures[0];
            if (!(line->m_ucRemoved & 1))
                ++m_aiFilterFailures[1];
        }
    }
    for (FilterSequence* sequence : set->m_aSequences)
        for (std::vector<LineRecord*>& lines : sequence->m_aLineLists)
            std::stable_sort(lines.begin(), lines.end(), [](LineRecord* first, LineRecord* second) {
                return CmpLinesPtr(&first, &second) < 0;
            });
    checkresultsagainstfilters();
}

void PoolsRound::checkresultsagainstfilters() {
    if (m_iLinesPresent <= 0 || !m_bResultsComplete || !m_pCheckedFilterSet)
        return;
    FilterBits bits{};
    const int matches = std::clamp(m_iMatchesInTips, 0, 20);
    for (int m = 0; m < matches; ++m) {
        const int result = m_apMatches[m]->getfinalresult();
        if (result >= 0 && result <= 2)
            bits.m_aucBits[m] = filterbyte(result, m_aiRankOfTipAsCalculated[m][result]);
    }
    for (FilterSequence* sequence : m_pCheckedFilterSet->m_aSequences)
        sequence->m_bResultsComply = !sequence->matchesbits(bits, matches);
}
