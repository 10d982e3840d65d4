/*
 * Builds the decimation sort key of each line and compares lines by it. resetdecimatevaluesinlines
 * clears the analysis fields, either all of them or only those that come before the equals and
 * duplicates data. The analysis then fills those fields, and buildsortkey packs them into the 33
 * entries of m_aiCompValues, so buildsortkey must run before any CmpLines variant. The comparators
 * read that key entry by entry with larger values first, and some first order by probability. The
 * pointer variants let arrays of LineRecord* or SortObject* use the same orders.
 */
#include "linerecord.h"

#include <algorithm>
#include <functional>

namespace {

// Three-way result using only operator<, so swapping the arguments reverses the order.
template <typename T> int ascending(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

void LineRecord::resetdecimatevaluesinlines(bool keep) {
    std::fill_n(m_aiDeviations, 6, 0);
    m_iStatProbability = 0;
    m_iSpreadTips = 0;
    m_iSpreadKinds = 0;
    // With keep, only the deviations, probabilities and spreads above are cleared: the equals
    // counts, seen counters, duplicate partners and the kept and remaining arrays survive.
    if (keep)
        return;
    std::fill_n(m_aiEqualsByCount, 21, 0);
    m_uiEqualsSeen = 0;
    m_uiDuplicatesEqualsSeen = 0;
    m_ullDuplicatePartners = 0;
    for (int32_t* counts : {m_aiEqualsKept, m_aiDuplicatesEqualsKept, m_aiEqualsRemaining,
                            m_aiDuplicatesEqualsRemaining})
        std::fill_n(counts, 21, 0);
}

void LineRecord::buildsortkey() {
    int32_t* key = m_aiCompValues;
    // Key layout: 0 duplicates seen, 1 equals seen, 2..7 the deviations, 8..28 the equals counts
    // from count 20 down to count 0, 29 spread tips, 30 spread kinds, 31 statistical probability,
    // 32 the natural-order entry.
    std::fill_n(key, 33, 0);
    key[0] = static_cast<int32_t>(m_uiDuplicatesEqualsSeen);
    key[1] = static_cast<int32_t>(m_uiEqualsSeen);
    std::copy_n(m_aiDeviations, 6, key + 2);
    // Sorting descending makes the key ignore which slot a deviation came from and compares the
    // largest deviation first.
    std::sort(key + 2, key + 8, std::greater<int32_t>());
    for (int equal = 20; equal >= 0; --equal)
        key[8 + 20 - equal] = m_aiEqualsByCount[equal];
    key[29] = m_iSpreadTips;
    key[30] = m_iSpreadKinds;
    key[31] = m_iStatProbability;
    key[32] = m_aiOrderAll[12];
}

int CmpLines(LineRecord* first, LineRecord* second) {
    // Arguments go to ascending swapped, so a larger value sorts first: first 5, second 3 gives
    // ascending(3, 5) = -1.
    for (int i = 0; i < 33; ++i)
        if (const int c = ascending(second->m_aiCompValues[i], first->m_aiCompValues[i]))
            return c;
    return 0;
}

int CmpLinesProbFirst(LineRecord* first, LineRecord* second) {
    if (const int c = ascending(first->m_iProbability, second->m_iProbability))
        return c;
    return CmpLines(first, second);
}

int CmpLinesProbLast(LineRecord* first, LineRecord* second) {
    if (const int c = ascending(second->m_iProbability, first->m_iProbability))
        return c;
    return CmpLines(first, second);
}

int CmpLinesPtr(LineRecord** first, LineRecord** second) {
    return CmpLines(*first, *second);
}

int CmpLinesProbFirstPtr(LineRecord** first, LineRecord** second) {
    return CmpLinesProbFirst(*first, *second);
}

int CmpLinesProbLastPtr(LineRecord** first, LineRecord** second) {
    return CmpLinesProbLast(*first, *second);
}

// Unsigned comparisons, so keys at or above 2^31 sort after smaller ones.
int CmpSortObjects(SortObject* first, SortObject* second) {
    if (const int c = ascending(first->m_uiMainKey, second->m_uiMainKey))
        return c;
    if (const int c = ascending(first->m_uiKeyLow, second->m_uiKeyLow))
        return c;
    return ascending(first->m_uiKeyHigh, second->m_uiKeyHigh);
}

int CmpSortObjectsPtr(SortObject** first, SortObject** second) {
    return CmpSortObjects(*first, *second);
}
