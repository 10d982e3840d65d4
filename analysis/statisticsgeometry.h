#pragma once
// The arithmetic of the statistics page: its scale under zoom, the markers inside their classes
// and the class bars. Free of windows, so that the tests try any values directly.

#include <cstdint>

// The scale unit of the page at a zoom in percent: 100 at 100 %.
int statisticsunit(int zoom);
// Where a marker value lies inside its class, in pixels below the class's top: the class width
// counts as at least 1, so an empty or reversed class never divides by zero.
int statisticsmarkeroffset(int value, int lowerbound, int classwidth, int chartrow);
// The length of a class bar: 64 bits, as the line counts of large imports times the bar length
// leave 32 bits; no bar when the largest class is empty; at least 4 pixels for a class with lines.
int statisticsbarlength(int64_t count, int64_t largest, int barlength);
