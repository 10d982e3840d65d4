#pragma once
// The arithmetic of the chart pages, free of windows: bar lengths on the sine scale, the stacked
// bars of the tips page and the filter page, and the steps of the scale choice. Counts are 64
// bits: the line counts of large imports times a bar length leave 32 bits.

#include <cstdint>

// Full length of a bar of count on the sine scale of the largest count: 0 for no line, else at
// least minimum (also when largest is 0).
int chartsfulllength(int64_t count, int64_t largest, int minimum);
// Remaining length of that bar with active of its total lines left: the full length when none
// is removed, 0 when all are, else the sine length above threshold (at most full - 4, so that
// some grey stays) or floor.
int chartsremaininglength(int64_t active, int64_t total, int64_t largest, int full, int threshold,
                          int floor);

// Digits of (lines - 1), at least 1: the scale choice holds digits - 1 steps and "All".
int chartsscaledigits(int64_t lines);
// The lines "<<" and ">>" move at the entry index of a choice of that many digits.
int64_t chartsscalestep(int index, int digits, int64_t lines);

// The four segments (tips 1, X, 2, no tip) of a match's bar of 100 pixels: a segment with lines
// gets at least 8 pixels, and the segments that give way for that never drop below their own
// minimum. No lines, no bar (all 0).
void matchtipssegments(const int64_t counts[4], int64_t lines, int lengths[4]);
// Remaining length of a tip's segment: active of total lines left among lines.
int matchtipsremaining(int64_t active, int64_t total, int64_t lines, int full);

// The two parts of a filter bar of 200 pixels, complying and not complying, with totals and
// remaining (working or committed) counts: full and remaining length of each part. No lines
// or a part without lines: that part is not drawn (0).
struct FilterBarParts {
    int full[2] = {0, 0};
    int remaining[2] = {0, 0};
};
FilterBarParts filterbarparts(int64_t lines, const int64_t totals[2], const int64_t remaining[2]);
