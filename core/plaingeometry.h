#pragma once
// Points, sizes and rectangles in whole units for the window-free code (layouts, geometry, paper
// sizes). wx's own types live in its GUI library, which the window-free libraries and their test
// programs never link; the windows convert with the helpers of shell/plainwx.h where they draw.

struct PlainPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlainPoint&) const = default;
};

struct PlainSize {
    int width = 0;
    int height = 0;
    bool operator==(const PlainSize&) const = default;
};

// A rectangle of width by height from (x, y); right and bottom are its last column and row.
struct PlainRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width - 1; }
    int bottom() const { return y + height - 1; }
    bool operator==(const PlainRect&) const = default;
};
