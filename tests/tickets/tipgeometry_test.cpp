// The enlarged tips of the highlighted line stay within the bottom of their row.
#include "tipgeometry.h"

#include <gtest/gtest.h>

TEST(TipGeometry, EnlargedTextEndsWhereTheNormalTextEnds) {
    const struct {
        int rowy, normal, enlarged, top;
    } cases[] = {
        {79, 17, 23, 73}, // the screen's sizes: six pixels higher
        {87, 13, 18, 82}, // the small font
        {0, 17, 17, 0},   // equal heights: unchanged
        {50, 17, 15, 50}, // a smaller text never moves down
        {-20, 10, 14, -24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowy << " " << c.normal << " " << c.enlarged);
        const int top = enlargedtexty(c.rowy, c.normal, c.enlarged);
        EXPECT_EQ(top, c.top);
        EXPECT_LE(top + c.enlarged, c.rowy + std::max(c.normal, c.enlarged));
        EXPECT_LE(top, c.rowy);
    }
}
