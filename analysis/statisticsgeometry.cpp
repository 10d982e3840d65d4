/*
 * Integer arithmetic of the statistics page, kept apart from any window.
 */
#include "statisticsgeometry.h"

#include <algorithm>

int statisticsunit(int zoom) {
    // At zoom 150: 100 + (9750 - 6500) / 100 = 132; at zoom 50 the division truncates toward zero,
    // giving 68.
    return 100 + (65 * zoom - 6500) / 100;
}

int statisticsmarkeroffset(int value, int lowerbound, int classwidth, int chartrow) {
    const int64_t width = std::max(classwidth, 1);
    const int64_t offset =
        static_cast<int64_t>(chartrow) * (value - static_cast<int64_t>(lowerbound)) / width;
    return static_cast<int>(std::clamp<int64_t>(offset, 0, chartrow));
}

int statisticsbarlength(int64_t count, int64_t largest, int barlength) {
    if (largest <= 0 || count <= 0)
        return 0;
    // A count above the largest is capped, so the bar never exceeds barlength.
    const int64_t length = static_cast<int64_t>(barlength) * std::min(count, largest) / largest;
    return static_cast<int>(std::max<int64_t>(length, 4));
}
