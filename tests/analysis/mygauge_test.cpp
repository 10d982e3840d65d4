#include "mygauge.h"

#include <gtest/gtest.h>

// Lit blocks of a block bar, with and without the first block lit at 1.
TEST(MyGauge, LitBlocks) {
    struct Case {
        int value, range, length;
        long style;
        int blocks;
    };
    const long first = wxGA_HORIZONTAL | MYGAUGE_FIRSTBLOCK;
    const long plain = wxGA_HORIZONTAL;
    for (const Case& c : {
             Case{0, 0, 203, plain, -1}, // no range: nothing to light
             Case{5, 0, 203, first, -1},
             Case{1, 1000, 203, first, 1}, // the first block at 1
             Case{1000, 1000, 203, first, 21},
             Case{0, 1000, 203, first, 0},
             Case{999, 1000, 203, first, 20},
             Case{1000, 1000, 203, plain, 21},
             Case{47, 1000, 203, plain, 0}, // 21 x 47 / 1000
             Case{500, 1000, 203, plain, 10},
             Case{1, 5, 203, first, 4}, // a short range lights as the plain bar
             Case{3, 10, 203, plain, 6},
         })
        EXPECT_EQ(MyGauge::getlitblocks(c.value, 1, c.range, c.length, c.style), c.blocks)
            << c.value << " of " << c.range;
}

// The filled part of a smooth bar: at least one pixel, at the far end when reversed.
TEST(MyGauge, FilledRectangle) {
    struct Case {
        int value, range;
        wxSize size;
        long style;
        wxRect filled;
    };
    const long smooth = wxGA_HORIZONTAL | wxGA_SMOOTH;
    const long reverse = smooth | MYGAUGE_REVERSE;
    const long vertical = wxGA_VERTICAL | wxGA_SMOOTH;
    for (const Case& c : {
             Case{0, 0, wxSize(183, 20), smooth, wxRect(-1, -1, 0, 0)},
             Case{0, 1000, wxSize(183, 20), smooth, wxRect(0, 0, 1, 20)},
             Case{0, 1000, wxSize(183, 20), reverse, wxRect(182, 0, 1, 20)},
             Case{1000, 1000, wxSize(183, 20), smooth, wxRect(0, 0, 183, 20)},
             Case{1000, 1000, wxSize(183, 20), reverse, wxRect(0, 0, 183, 20)},
             Case{500, 1000, wxSize(183, 20), smooth, wxRect(0, 0, 92, 20)},
             Case{500, 1000, wxSize(183, 20), reverse, wxRect(91, 0, 92, 20)},
             Case{250, 1000, wxSize(20, 101), vertical, wxRect(0, 75, 20, 26)},
             Case{250, 1000, wxSize(20, 101), vertical | MYGAUGE_REVERSE, wxRect(0, 0, 20, 26)},
         })
        EXPECT_EQ(MyGauge::getfilledrect(c.value, 1, c.range, c.size, c.style), c.filled)
            << c.value << " of " << c.range;
}

// Large ranges are kept divided; a small range after a large one is kept whole again, or a
// range of 10 after 100000 would be kept as 0 and the bar would never draw.
TEST(MyGauge, DivisorFollowsEveryRange) {
    struct Case {
        int range, divisor;
    };
    for (const Case& c :
         {Case{10, 1}, Case{65535, 1}, Case{65536, 15}, Case{100000, 15}, Case{1048576, 255},
          Case{16777216, 4095}, Case{268435456, 65535}, Case{10, 1}})
        EXPECT_EQ(MyGauge::divisorofrange(c.range), c.divisor) << c.range;
    // 100000 keeps 6666; 50000 then shows half.
    const int divisor = MyGauge::divisorofrange(100000);
    EXPECT_EQ(100000 / divisor, 6666);
    EXPECT_EQ(MyGauge::getlitblocks(50000, divisor, 6666, 203, wxGA_HORIZONTAL), 10);
    EXPECT_EQ(MyGauge::getfilledrect(50000, divisor, 6666, wxSize(183, 20), wxGA_SMOOTH).width, 92);
}
