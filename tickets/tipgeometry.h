#pragma once
// Where an enlarged tip of the highlighted line goes in its row, free of windows.

#include <algorithm>

// The top of an enlarged text in a row whose normal text starts at rowy: its bottom stays on the
// bottom of the normal text, so it grows upwards into the tips of its own column and never
// reaches the row below (after the last match row, the line numbers).
constexpr int enlargedtexty(int rowy, int normalheight, int enlargedheight) {
    return rowy - std::max(enlargedheight - normalheight, 0);
}
