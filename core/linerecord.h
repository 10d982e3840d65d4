#pragma once
// The analysis data of one line (its tips live in the matches) and the orders of lines.

#include <cstdint>

// A plain record: the round creates, initialises and deletes it.
struct LineRecord {
    int32_t m_iProbability;      // per mille, the key of the probability sort
    int32_t m_iProbabilityClass; // 0..15, of the statistics
    uint8_t m_ucCorrectTips;
    uint8_t m_ucCorrectInterimResults;
    uint8_t m_ucFalseInterimResults;
    int32_t m_iOpenTips; // tips of matches without a final result
    // Entry k: the line shown at this record's row under sort key k (12 is the natural order).
    int32_t m_aiOrderAll[13];
    uint64_t m_ullTipsKey; // packed tips, the key of the sorts by tips
    int32_t m_iEmptyTips;
    uint8_t m_ucFailureFlags;  // bits 0x21 survive a partial reset
    uint8_t m_aucTipCounts[6]; // tips 1, X, 2, then favourite, neutral, outsider
    uint8_t m_ucFilterFailure;
    int32_t m_aiCompValues[33]; // the key of the decimation order, see buildsortkey
    int32_t m_aiDeviations[6];
    int32_t m_aiEqualsByCount[21];
    uint32_t m_uiEqualsSeen;
    uint32_t m_uiDuplicatesEqualsSeen;
    int32_t m_iStatProbability;
    int32_t m_iSpreadTips;
    int32_t m_iSpreadKinds;
    uint64_t m_ullDuplicatePartners;
    int32_t m_aiEqualsKept[21];
    int32_t m_aiDuplicatesEqualsKept[21];
    int32_t m_aiEqualsRemaining[21];
    int32_t m_aiDuplicatesEqualsRemaining[21];
    // Entry k: the line shown at this row under key k when removed lines are skipped.
    int32_t m_aiOrderRemaining[13];
    uint8_t m_ucRemoved; // bit 0 removed in the round, bit 1 in the open decimation window

    // Zeroes the analysis data; keep leaves the equals and duplicates data.
    void resetdecimatevaluesinlines(bool keep);
    // Fills the comparison values from the analysis data.
    void buildsortkey();
};

// One line of the sorting and duplicates passes: ordered by main key, then by the low and the
// high half of the tips key, unsigned and ascending.
struct SortObject {
    int32_t m_iLine;
    uint32_t m_uiKeyLow;
    uint32_t m_uiKeyHigh;
    uint32_t m_uiMainKey;
};

// Negative, 0 or positive, for sorted arrays of line pointers. Every comparison value sorts a
// larger value first.
int CmpLines(LineRecord* first, LineRecord* second);
// Probability ascending, then the comparison values.
int CmpLinesProbFirst(LineRecord* first, LineRecord* second);
// Probability descending, then the comparison values.
int CmpLinesProbLast(LineRecord* first, LineRecord* second);
int CmpLinesPtr(LineRecord** first, LineRecord** second);
int CmpLinesProbFirstPtr(LineRecord** first, LineRecord** second);
int CmpLinesProbLastPtr(LineRecord** first, LineRecord** second);
int CmpSortObjects(SortObject* first, SortObject* second);
int CmpSortObjectsPtr(SortObject** first, SortObject** second);
