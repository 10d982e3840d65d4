#include "chartsdata.h"

#include "poolsround.h"

#include <algorithm>

namespace {

int linecount(const PoolsRound& round) {
    return std::clamp(round.m_iLinesPresent, 0, round.m_iLineCapacity);
}

// The lines in the standard order: a bar's list that takes its lines in this order is sorted as
// if each list had been sorted on its own, at the cost of one sort.
ChartLines standardorder(const PoolsRound& round) {
    ChartLines order(static_cast<size_t>(linecount(round)));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    LineRecord** lines = round.m_ppLines.get();
    std::stable_sort(order.begin(), order.end(), [lines](int first, int second) {
        return CmpLinesPtr(&lines[first], &lines[second]) < 0;
    });
    return order;
}

} // namespace

void buildprobabilitylists(const PoolsRound& round, ChartLines classes[16],
                           ChartLines correct[21]) {
    for (int k = 0; k < 16; ++k)
        classes[k].clear();
    for (int k = 0; k < 21; ++k)
        correct[k].clear();
    for (const int i : standardorder(round)) {
        const LineRecord* line = round.m_ppLines[i];
        classes[std::clamp(line->m_iProbabilityClass, 0, 15)].push_back(i);
        correct[std::min<int>(line->m_ucCorrectTips, 20)].push_back(i);
    }
    // Within a class by probability, the standard order among equal ones.
    LineRecord** lines = round.m_ppLines.get();
    for (int k = 0; k < 16; ++k)
        std::stable_sort(classes[k].begin(), classes[k].end(), [lines, k](int first, int second) {
            const int a = lines[first]->m_iProbability, b = lines[second]->m_iProbability;
            return k < 8 ? a < b : a > b;
        });
}

void buildmatchtiplists(const PoolsRound& round, ChartLines lists[20][3]) {
    const int matches = std::clamp(round.m_iMatchesInTips, 0, 20);
    for (int m = 0; m < 20; ++m)
        for (int t = 0; t < 3; ++t)
            lists[m][t].clear();
    const ChartLines order = standardorder(round);
    for (int m = 0; m < matches; ++m) {
        const MatchRecord* match = round.m_apMatches[m];
        if (!match->m_bHasTips)
            continue;
        for (const int i : order)
            if (i < match->m_iTipsCapacity && match->m_pTips[i] <= 2)
                lists[m][match->m_pTips[i]].push_back(i);
    }
}

void buildtipsperline(const PoolsRound& round, int kind, bool decimation, int64_t totals[3][21],
                      int64_t actives[3][21], ChartLines (*lists)[21]) {
    std::fill_n(&totals[0][0], 3 * 21, 0);
    std::fill_n(&actives[0][0], 3 * 21, 0);
    if (lists)
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 21; ++v)
                lists[c][v].clear();
    const int n = linecount(round);
    const uint8_t bit = decimation ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        const LineRecord* line = round.m_ppLines[i];
        const bool remaining = !(line->m_ucRemoved & bit);
        for (int c = 0; c < 3; ++c) {
            const int v = std::min<int>(line->m_aucTipCounts[3 * kind + c], 20);
            ++totals[c][v];
            if (remaining)
                ++actives[c][v];
            if (lists)
                lists[c][v].push_back(i);
        }
    }
}

void buildequalslists(const PoolsRound& round, bool equals, int marked, ChartLines lists[2][21]) {
    for (int c = 0; c < 2; ++c)
        for (int v = 0; v < 21; ++v)
            lists[c][v].clear();
    for (const int i : standardorder(round)) {
        const LineRecord* line = round.m_ppLines[i];
        for (int v = 0; v <= 20; ++v) {
            if (equals && (line->m_uiEqualsSeen >> v & 1))
                lists[0][v].push_back(i);
            if ((equals || v == marked) && (line->m_uiDuplicatesEqualsSeen >> v & 1))
                lists[1][v].push_back(i);
        }
    }
}

ArrayOfFilterSequences chartsequences(const PoolsRound& round) {
    ArrayOfFilterSequences sequences;
    if (round.m_iLinesPresent > 0 && round.m_pCheckedFilterSet)
        round.m_pCheckedFilterSet->fillarraywithsequences(&sequences);
    std::sort(sequences.begin(), sequences.end(), [](FilterSequence* a, FilterSequence* b) {
        return FilterSequence_compare_for_charts(&a, &b) < 0;
    });
    return sequences;
}
