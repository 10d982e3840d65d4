#pragma once
// The arithmetic of the charts of the PDF report: fitting the count charts to the page, and the
// lengths of their bars. Plain functions, so that they are checked by tables.

#include <cstdint>

// Whole points, cut toward zero as the charts' geometry takes them.
inline int truncatepoints(double v) {
    return static_cast<int>(v);
}

// π/2 as the charts' sine scale takes it.
constexpr double kChartHalfPi = 1.5707963269;

// The shared measures of one count chart (equals, tips or favourites), in points.
struct CountChartLayout {
    double label = 0;     // the label column
    double count[3] = {}; // the count columns, pad included
    double own = 0;       // the widest count column of this chart alone, pad included
    double pad = 0;
    double gap = 0;
    double columngap = 0;
    int barmax = 100;
};

// Fits the charts of the mask (bit 1 chart 0, 2 chart 1, 4 chart 2) to the usable width. The
// count columns of every chart in the mask come in at the widest of all (shared); twocolumns tells
// that chart 0 shows its duplicates column.
void fitcountcharts(CountChartLayout charts[3], unsigned mask, bool twocolumns, double usable);

// The bar of a count v of a chart whose largest count is largest, bars up to barmax long.
int countbarlength(uint32_t v, uint32_t largest, int barmax);
// The remaining part w of the count v whose bar is all long.
int countremaininglength(uint32_t w, uint32_t v, uint32_t largest, int barmax, int all);

// The stacked bar of a match: lines with tip 1, X, 2 and none (counts) and the remaining lines
// with tip 1, X, 2 (remaining), of all lines; lengths of 1, X, 2, none (always 100 together when
// there are lines) and the remaining lengths of 1, X, 2, none.
void chancesbarlengths(const int32_t counts[4], const int32_t remaining[3], int32_t lines,
                       int lengths[4], int remaininglengths[4]);

// The split bar of a filter sequence: complying part L1 and breaking part L2.
void filterbarlengths(double barlength, int32_t complying, int32_t lines, double* complyingpart,
                      double* breakingpart);
// One part of length part, of which remaining of all lines remain: the remaining and the removed
// segment.
void filterpartsplit(double part, int32_t remaining, int32_t all, double* remainingsegment,
                     double* removedsegment);

// The bar of a probability class of a lines, the largest class largest: at least 8 when shown.
int probabilitybarlength(int32_t a, int32_t largest);
// The bar of a row of correct tips: at least 12 when shown.
int correcttipsbarlength(int32_t a, int32_t largest);
// Remaining parts of those bars: minimum is the shortest remaining part (4 and 6).
int chartremaininglength(int32_t r, int32_t a, int32_t largest, int all, int minimum);
// The colour of the bar of v correct tips of known results: red for 0 to green for all.
void correcttipscolour(int v, int known, int* red, int* green, int* blue);

// The scale of the probability chart: class c (0..15) takes the rows from top + c * row; bounds
// are the classes' thresholds, lowest and highest the probabilities of all lines.
struct ProbabilityScale {
    const int* bounds = nullptr;
    int lowest = 0;
    int highest = 0;
    double top = 0;
    double row = 0;
};
// The height of the marker of the results' probability p in resultclass (-1 below the classes,
// 16 above them); false when the results have no class.
bool probabilitymarker(const ProbabilityScale& scale, int resultclass, int p, double* y);

// The bracket of the probability condition from minimum to maximum beside the scale, and the
// classes outside it.
struct ProbabilityBracket {
    bool shown = false;
    double ends[2] = {0, 0};
    bool outside[16] = {};
};
ProbabilityBracket probabilitybracket(const ProbabilityScale& scale, int minimum, int maximum,
                                      int resultclass, int p);

// The widths of the probability chart's two parts, from the measured columns: class labels and
// counts, correct-tips labels and counts, the marker's percentage and the titles.
struct ProbabilityChartArrangement {
    double WP = 0;       // the probability part
    double WB = 0;       // the correct-tips part
    bool beside = false; // both parts side by side
    double offP = 0;     // the titles' offsets over their bars
    double offC = 0;
};
ProbabilityChartArrangement arrangeprobabilitychart(double M0, double M1, double K0, double K1,
                                                    double w6, double wP, double wC, double d,
                                                    double t, double usable);

// The columns of the chances-and-tips chart (number, name, three chances, three counts) from the
// widest text of each, and how the chart fits the width with its bars: too wide, the name column
// gives way; when that is not enough the chart goes in two passes (the chances, then the counts
// with the bars) and the names take what is left of the chances' pass.
struct ChancesColumns {
    double W[8] = {};
    bool twopasses = false;
    bool shortennames = false; // the names are shortened to namewidth
    double namewidth = 0;
};
ChancesColumns fitchancescolumns(const double widest[8], double d, double usable);
