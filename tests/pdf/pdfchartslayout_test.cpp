// The arithmetic of the charts of the PDF report by tables: fitting the count charts to the page,
// the lengths of their bars, the probability scale and the columns of the chances chart.
#include "pdfchartslayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

TEST(PdfChartsLayout, FittingTheCountCharts) {
    struct Case {
        double usable;
        int barmax;
        double pad, gap, columngap, count;
    };
    const Case cases[] = {
        {450, 90, 7.462, 9.950, 19.899, 22.462},
        {505.28, 100, 7.5, 10, 20, 22.5},
    };
    for (const Case& c : cases) {
        CountChartLayout charts[3];
        for (CountChartLayout& chart : charts) {
            chart.label = 12;
            std::fill(std::begin(chart.count), std::end(chart.count), 22.5);
            chart.own = 22.5;
            chart.pad = 7.5;
            chart.gap = 10;
            chart.columngap = 20;
            chart.barmax = 100;
        }
        fitcountcharts(charts, 7, true, c.usable);
        for (const CountChartLayout& chart : charts) {
            EXPECT_EQ(chart.barmax, c.barmax) << c.usable;
            EXPECT_NEAR(chart.pad, c.pad, 5e-4) << c.usable;
            EXPECT_NEAR(chart.gap, c.gap, 5e-4) << c.usable;
            EXPECT_NEAR(chart.columngap, c.columngap, 5e-4) << c.usable;
            EXPECT_NEAR(chart.count[1], c.count, 5e-4) << c.usable;
        }
        const CountChartLayout& f = charts[1];
        const double taken =
            3 * (f.label + f.count[0] + f.gap + f.barmax) + 2 * f.columngap + 0.7 * f.gap;
        if (c.usable == 450) {
            EXPECT_NEAR(taken, 450, 1e-9) << "three blocks exactly fill the width";
        }
    }
}

TEST(PdfChartsLayout, BarLengths) {
    // Count bars on a sine scale, at least 8; the remaining part and the removed part at least 4.
    EXPECT_EQ(countbarlength(1, 100, 100), 8);
    EXPECT_EQ(countbarlength(50, 100, 100), 70);
    EXPECT_EQ(countbarlength(100, 100, 100), 100);
    EXPECT_EQ(countbarlength(0, 100, 100), 0);
    EXPECT_EQ(countremaininglength(100, 100, 100, 100, 100), 100);
    EXPECT_EQ(countremaininglength(99, 100, 100, 100, 100), 96);
    EXPECT_EQ(countremaininglength(1, 100, 100, 100, 100), 4);

    struct Chances {
        int32_t counts[4];
        int32_t remaining[3];
        int32_t lines;
        int lengths[4];
    };
    const Chances chances[] = {
        {{500, 300, 200, 0}, {500, 300, 200}, 1000, {50, 30, 20, 0}},
        {{995, 2, 3, 0}, {995, 2, 3}, 1000, {92, 0, 8, 0}},
        // The minimum lengths push 1 and X below 0: they keep their minimum, the longest pays.
        {{10, 10, 5, 975}, {10, 10, 5}, 1000, {8, 8, 8, 76}},
        // No tip 2 at all, the others raised: the bar still spans 100.
        {{2, 2, 0, 996}, {2, 2, 0}, 1000, {8, 8, 0, 84}},
        // No lines: nothing to divide.
        {{0, 0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0, 0}},
    };
    for (const Chances& c : chances) {
        int lengths[4], remaining[4];
        chancesbarlengths(c.counts, c.remaining, c.lines, lengths, remaining);
        EXPECT_EQ(std::vector<int>(lengths, lengths + 4),
                  std::vector<int>(c.lengths, c.lengths + 4))
            << c.counts[0] << "/" << c.counts[1] << "/" << c.counts[2] << "/" << c.counts[3];
        if (c.lines > 0) {
            EXPECT_EQ(lengths[0] + lengths[1] + lengths[2] + lengths[3], 100);
        }
    }

    struct Filter {
        int32_t complying;
        double first, second;
    };
    for (const Filter& f : {Filter{3, 0, 200}, Filter{30, 8, 192}, Filter{995, 192, 8}}) {
        double first = -1, second = -1;
        filterbarlengths(200, f.complying, 1000, &first, &second);
        EXPECT_EQ(first, f.first) << f.complying;
        EXPECT_EQ(second, f.second) << f.complying;
    }
    double kept = 0, removed = 0;
    filterpartsplit(100, 99, 100, &kept, &removed);
    EXPECT_EQ(kept, 97);
    EXPECT_EQ(removed, 3);
    // A part with a length but no counts to split it by is drawn whole.
    filterpartsplit(50, 0, 0, &kept, &removed);
    EXPECT_EQ(kept, 50);
    EXPECT_EQ(removed, 0);

    EXPECT_EQ(probabilitybarlength(1, 1000), 8);
    EXPECT_EQ(correcttipsbarlength(1, 1000), 12);
    EXPECT_EQ(probabilitybarlength(0, 1000), 0);
    int red, green, blue;
    correcttipscolour(0, 12, &red, &green, &blue);
    EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({255, 0, 0}));
    correcttipscolour(12, 12, &red, &green, &blue);
    EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({3, 252, 0}));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(PdfChartsLayout, ProbabilityScale) {
    // Classes of ten probabilities each from 0, the lines from 5 to 200; rows of 10 from 100.
    int bounds[16];
    for (int i = 0; i < 16; ++i)
        bounds[i] = 10 * i;
    const ProbabilityScale scale{bounds, 5, 200, 100, 10};

    const struct {
        int resultclass, p;
        bool shown;
        double y;
    } markers[] = {
        {-1, 3, true, 95},    // below every class: half a row over the scale
        {16, 300, true, 265}, // above: half a row under it
        {3, 35, true, 135},   // inside its class, by its share of the class
        {3, 30, true, 131},   // never on the class's upper edge
        {3, 39, true, 138},   // nor on its lower one
        {15, 200, true, 258}, // the last class reaches up to the highest line
        {20, 0, false, 0},    // no class, no marker
    };
    for (const auto& c : markers) {
        SCOPED_TRACE(testing::Message() << "marker in class " << c.resultclass);
        double y = 0;
        EXPECT_EQ(probabilitymarker(scale, c.resultclass, c.p, &y), c.shown);
        if (c.shown) {
            EXPECT_DOUBLE_EQ(y, c.y);
        }
    }

    const struct {
        int minimum, maximum, resultclass, p;
        double top, bottom;
        int firstinside, lastinside;
    } brackets[] = {
        {30, 59, 5, 50, 130, 159, 3, 5},   // on the classes' edges
        {35, 45, 5, 50, 135, 145, 3, 4},   // inside classes, by their share
        {0, 300, 5, 50, 95, 265, 0, 15},   // beyond every line: half a row outside
        {0, 300, -1, 3, 91, 265, 0, 15},   // clear of the marker below the classes
        {0, 300, 16, 250, 95, 269, 0, 15}, // and above them
    };
    for (const auto& c : brackets) {
        SCOPED_TRACE(testing::Message() << "bracket " << c.minimum << " to " << c.maximum);
        const ProbabilityBracket bracket =
            probabilitybracket(scale, c.minimum, c.maximum, c.resultclass, c.p);
        EXPECT_TRUE(bracket.shown);
        EXPECT_DOUBLE_EQ(bracket.ends[0], c.top);
        EXPECT_DOUBLE_EQ(bracket.ends[1], c.bottom);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(bracket.outside[i], i < c.firstinside || i > c.lastinside) << i;
    }

    // Side by side while both parts and four ticket gaps fit the width, else one over the other.
    const ProbabilityChartArrangement wide =
        arrangeprobabilitychart(40, 20, 10, 15, 30, 50, 40, 2, 4, 365);
    EXPECT_TRUE(wide.beside);
    EXPECT_DOUBLE_EQ(wide.WP, 220);
    EXPECT_DOUBLE_EQ(wide.WB, 129);
    EXPECT_DOUBLE_EQ(wide.offP, 96);
    EXPECT_DOUBLE_EQ(wide.offC, 59);
    EXPECT_FALSE(arrangeprobabilitychart(40, 20, 10, 15, 30, 50, 40, 2, 4, 364).beside);
}

TEST(PdfChartsLayout, ChancesColumnsFitTheWidth) {
    // Number, name, three chances, three counts; with the gaps the chart needs 291 points.
    const double widest[8] = {10, 50, 20, 20, 20, 15, 15, 15};
    const struct {
        const char* what;
        double usable;
        bool twopasses, shortened;
        double name, namewidth;
    } cases[] = {
        {"fits as it is", 300, false, false, 54, 0},
        {"the names give way", 250, false, true, 13, 11},
        {"two passes, the names fit the first", 200, true, false, 54, 0},
        {"two passes, the names shortened too", 100, true, true, 20, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChancesColumns columns = fitchancescolumns(widest, 2, c.usable);
        EXPECT_EQ(columns.twopasses, c.twopasses);
        EXPECT_EQ(columns.shortennames, c.shortened);
        EXPECT_DOUBLE_EQ(columns.W[1], c.name);
        if (c.shortened) {
            EXPECT_DOUBLE_EQ(columns.namewidth, c.namewidth);
        }
        // The chances and the counts each share one width, the first a gap wider.
        EXPECT_DOUBLE_EQ(columns.W[2], 24);
        EXPECT_DOUBLE_EQ(columns.W[4], 22);
        EXPECT_DOUBLE_EQ(columns.W[5], 19);
        EXPECT_DOUBLE_EQ(columns.W[7], 17);
    }
}
