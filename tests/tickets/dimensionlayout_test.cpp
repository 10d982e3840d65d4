#include "dimensionlayout.h"

#include <gtest/gtest.h>

TEST(DimensionLayout, SideArrowsShareARowOnlyWhileTheirTextsLeaveRoom) {
    struct Case {
        int lefttextend, righttextstart;
        bool samerow;
    };
    const Case cases[] = {
        {150, 300, true},  // a wide ticket
        {150, 153, true},  // just room
        {150, 152, false}, // touching
        {150, 10, false},  // four lines: the texts lie over each other
    };
    for (const Case& c : cases) {
        const SideArrowRows rows = sidearrowrows(200, c.lefttextend, c.righttextstart, 17, 4);
        EXPECT_EQ(rows.lefty, 200);
        if (c.samerow) {
            EXPECT_EQ(rows.righty, 200) << c.righttextstart;
        } else {
            // The right text, above its arrow, starts below the left arrow's ticks.
            EXPECT_GT(rows.righty - 4 - 17, 200 + 4) << c.righttextstart;
        }
    }
}

TEST(DimensionLayout, TextsBesideVerticalArrowsKeepClearOfBusyRows) {
    struct Case {
        int top, bottom, busytop, busybottom;
        bool above;
        int expected;
    };
    const Case cases[] = {
        // Enough room: centred on the arrow.
        {100, 160, 170, 180, true, 121},
        {100, 160, 60, 80, false, 121},
        // The top side's text would cross the line spaces' dimensions: above the ticket.
        {100, 128, 112, 120, true, 100 - 17 - 3},
        // The bottom side's text would cross the side arrows: below them.
        {182, 308, 193, 240, false, 243},
    };
    for (const Case& c : cases) {
        const int y = besidetexty(c.top, c.bottom, 17, c.busytop, c.busybottom, c.above);
        EXPECT_EQ(y, c.expected) << c.top << "-" << c.bottom;
        EXPECT_TRUE(y + 17 <= c.busytop || y >= c.busybottom) << c.top << "-" << c.bottom;
    }
}

TEST(DimensionLayout, TopArrowStandsOnAMiddleMarkAndTotalLengthBelowEverything) {
    const int marks[] = {26, 58, 91, 123};
    EXPECT_EQ(middlemarknearest(marks, 4, 50), 58);
    EXPECT_EQ(middlemarknearest(marks, 4, 0), 26);
    EXPECT_EQ(middlemarknearest(marks, 4, 500), 123);
    EXPECT_EQ(middlemarknearest(marks, 0, 50), 50);
    // The text above the total length's arrow starts below the lowest point.
    const int y = totallengthy(308, 17, 4);
    EXPECT_GT(y - 4 - 17, 308);
}
