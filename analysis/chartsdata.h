#pragma once
// The lines behind the bars of the chart pages, free of windows: every page lists the lines of
// each bar in the order its arrow buttons walk them, and counts the lines of its bars. The pages
// build them at every reload; a benchmark builds all of them at once.

#include "filterset.h"

#include <cstdint>
#include <vector>

class PoolsRound;

typedef std::vector<int> ChartLines; // line numbers, in the order the bar's buttons walk them

// Probabilities page: the lines of each class, the less probable first in the classes 0 to 7
// and the more probable first in the others; the lines by number of correct tips.
void buildprobabilitylists(const PoolsRound& round, ChartLines classes[16], ChartLines correct[21]);
// Tips page: the lines with tip 1, X and 2 of every match with tips.
void buildmatchtiplists(const PoolsRound& round, ChartLines lists[20][3]);
// Tips-per-line pages (kind 0 tips 1, X, 2; kind 1 favourites, neutrals, outsiders): the lines
// by their count of each, all of them and those remaining (removal bit 1 in the decimation
// window, bit 0 in the charts window); lists only when given.
void buildtipsperline(const PoolsRound& round, int kind, bool decimation, int64_t totals[3][21],
                      int64_t actives[3][21], ChartLines (*lists)[21]);
// Equals page: the lines that have a partner with that many equal tips, overall and on the
// marked matches (without equals data only the duplicates, at marked equal tips).
void buildequalslists(const PoolsRound& round, bool equals, int marked, ChartLines lists[2][21]);
// Filter page: the sequences of the filter the compliance was checked with, in the order of the
// page.
ArrayOfFilterSequences chartsequences(const PoolsRound& round);
