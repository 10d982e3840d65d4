// The arithmetic of the statistics page: its unit under zoom, the class bars and the markers,
// with the empty and huge values that must neither divide by zero nor overflow.
#include "statisticsgeometry.h"

#include <gtest/gtest.h>

TEST(StatisticsLayout, UnitFollowsTheZoom) {
    EXPECT_EQ(statisticsunit(100), 100);
    EXPECT_EQ(statisticsunit(150), 132);
}

TEST(StatisticsLayout, ClassBars) {
    struct Case {
        int64_t count, largest;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0},    // no line in any class: no bar, no division
        {5, 0, 0},    // a count without a largest class
        {0, 100, 0},  // an empty class
        {1, 1000, 4}, // a class with lines gets at least 4 pixels
        {100, 100, 215},
        {50, 100, 107},
        // Counts of the largest imports: 215 x count leaves 32 bits.
        {150994943, 150994943, 215},
        {75497471, 150994943, 107},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statisticsbarlength(c.count, c.largest, 215), c.expected)
            << c.count << " of " << c.largest;
}

TEST(StatisticsLayout, MarkersInsideTheirClass) {
    EXPECT_EQ(statisticsmarkeroffset(50, 0, 100, 12), 6);
    // A class without width counts as 1 wide.
    EXPECT_EQ(statisticsmarkeroffset(10, 10, 0, 12), 0);
    EXPECT_EQ(statisticsmarkeroffset(10, 10, -3, 12), 0);
    // A value past its class stays at the class's bottom.
    EXPECT_EQ(statisticsmarkeroffset(400, 0, 100, 12), 12);
}
