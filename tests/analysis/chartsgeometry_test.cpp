// The arithmetic of the chart pages: sine bars, the stacked bars of the tips and filter pages and
// the scale choice, with the empty and huge counts that must neither divide by zero nor overflow.
#include "chartsgeometry.h"

#include <gtest/gtest.h>

#include <numeric>

TEST(ChartsGeometry, SineBars) {
    EXPECT_EQ(chartsfulllength(0, 100, 8), 0);
    EXPECT_EQ(chartsfulllength(5, 0, 8), 8) << "no largest count: the minimum";
    EXPECT_EQ(chartsfulllength(1, 1000, 8), 8);
    EXPECT_EQ(chartsfulllength(1, 1000, 12), 12);
    EXPECT_EQ(chartsfulllength(100, 100, 8), 100);
    EXPECT_EQ(chartsfulllength(50, 100, 8), 70);
    EXPECT_EQ(chartsfulllength(150994943, 150994943, 8), 100);
    // Remaining: all, none, a little (the floor), nearly all (some grey stays).
    EXPECT_EQ(chartsremaininglength(100, 100, 100, 100, 3, 4), 100);
    EXPECT_EQ(chartsremaininglength(0, 100, 100, 100, 3, 4), 0);
    EXPECT_EQ(chartsremaininglength(1, 100, 100, 100, 3, 4), 4);
    EXPECT_EQ(chartsremaininglength(1, 100, 100, 100, 5, 6), 6);
    EXPECT_EQ(chartsremaininglength(99, 100, 100, 100, 3, 4), 96);
    EXPECT_EQ(chartsremaininglength(50, 100, 100, 100, 3, 4), 70);
}

TEST(ChartsGeometry, ScaleChoice) {
    struct Case {
        int64_t lines;
        int digits;
    };
    // digits - 1 steps and "All": only "All" up to 10 lines, "10", "100", "1,000", "All" at 1,001.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{100, 2},
                         Case{101, 3}, Case{1000, 3}, Case{1001, 4}, Case{10001, 5}})
        EXPECT_EQ(chartsscaledigits(c.lines), c.digits) << c.lines;
    EXPECT_EQ(chartsscalestep(0, 4, 1001), 10);
    EXPECT_EQ(chartsscalestep(2, 4, 1001), 1000);
    EXPECT_EQ(chartsscalestep(3, 4, 1001), 1001) << "All";
    EXPECT_EQ(chartsscalestep(0, 1, 10), 10);
}

TEST(ChartsGeometry, TipsSegmentsKeepEveryMinimumAndFillTheBar) {
    struct Case {
        int64_t counts[4]; // tips 1, X, 2, none
        int64_t lines;
        int expected[4];
    };
    const Case cases[] = {
        {{1000, 0, 0, 0}, 1000, {100, 0, 0, 0}},
        {{998, 1, 1, 0}, 1000, {84, 8, 8, 0}},
        // Tip 2's minimum once took its pixels from tips 1 and X without a floor: X fell to -4.
        {{990, 10, 0, 0}, 1000, {92, 8, 0, 0}},
        {{985, 10, 5, 0}, 1000, {84, 8, 8, 0}},
        {{10, 980, 10, 0}, 1000, {8, 84, 8, 0}},
        {{990, 0, 5, 5}, 1000, {84, 0, 8, 8}},
        {{1, 1, 1, 997}, 1000, {8, 8, 8, 76}},
        {{0, 0, 0, 0}, 0, {0, 0, 0, 0}}, // no lines: no bar
        {{150994943, 0, 0, 0}, 150994943, {100, 0, 0, 0}},
        {{75497471, 75497471, 1, 0}, 150994943, {46, 46, 8, 0}},
    };
    for (const Case& c : cases) {
        int lengths[4];
        matchtipssegments(c.counts, c.lines, lengths);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(lengths[k], c.expected[k]) << c.counts[0] << "/" << c.counts[1] << "/"
                                                 << c.counts[2] << "/" << c.counts[3] << " " << k;
            if (c.counts[k] > 0) {
                EXPECT_GE(lengths[k], 8);
            }
        }
        if (c.lines > 0) {
            EXPECT_EQ(std::accumulate(lengths, lengths + 4, 0), 100);
        }
    }
    EXPECT_EQ(matchtipsremaining(5, 10, 0, 50), 0) << "no lines";
    EXPECT_EQ(matchtipsremaining(10, 10, 20, 50), 50);
    EXPECT_EQ(matchtipsremaining(1, 10, 1000, 50), 4);
    EXPECT_EQ(matchtipsremaining(9, 10, 20, 50), 45);
    EXPECT_EQ(matchtipsremaining(150994942, 150994943, 150994943, 100), 96);
}

TEST(ChartsGeometry, FilterBars) {
    struct Case {
        int64_t lines, totals[2], remaining[2];
        int full[2], kept[2];
    };
    const Case cases[] = {
        {10000, {10000, 0}, {10000, 0}, {200, 0}, {200, 0}}, // every line complies
        {10000, {9999, 1}, {9999, 1}, {192, 8}, {192, 8}},   // one violation still shows
        {10000, {1, 9999}, {1, 9999}, {0, 200}, {0, 200}},   // under one pixel: no part
        {100, {50, 50}, {0, 50}, {100, 100}, {0, 100}},      // all complying lines removed
        {100, {50, 50}, {49, 1}, {100, 100}, {97, 3}},       // a sliver stays visible
        {0, {0, 0}, {0, 0}, {0, 0}, {0, 0}},                 // no lines
        {100, {0, 0}, {0, 0}, {0, 0}, {0, 0}},               // lines not yet checked
        {100, {60, 0}, {60, 0}, {120, 0}, {120, 0}},         // a column without lines
        {150994943, {150994943, 0}, {150994942, 0}, {200, 0}, {197, 0}},
    };
    for (const Case& c : cases) {
        const FilterBarParts parts = filterbarparts(c.lines, c.totals, c.remaining);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(parts.full[k], c.full[k]) << c.lines << " " << c.totals[0] << " " << k;
            EXPECT_EQ(parts.remaining[k], c.kept[k]) << c.lines << " " << c.totals[0] << " " << k;
        }
    }
}
