#include "dimensionlayout.h"

#include <cstdlib>

namespace {

// Room between two texts, and between a text and a line.
constexpr int kGap = 3;

} // namespace

SideArrowRows sidearrowrows(int y, int lefttextend, int righttextstart, int textheight, int tick) {
    if (lefttextend + kGap <= righttextstart)
        return {y, y};
    // The right text then starts below the left arrow's end ticks.
    return {y, y + textheight + 2 * tick + kGap};
}

int besidetexty(int top, int bottom, int textheight, int busytop, int busybottom, bool above) {
    const int centred = top + (bottom - top - textheight) / 2;
    if (centred + textheight + kGap <= busytop || centred >= busybottom + kGap)
        return centred;
    return above ? top - textheight - kGap : busybottom + kGap;
}

int middlemarknearest(const int* middlemarks, int count, int wanted) {
    if (count <= 0)
        return wanted;
    int best = middlemarks[0];
    for (int i = 1; i < count; ++i)
        if (std::abs(middlemarks[i] - wanted) < std::abs(best - wanted))
            best = middlemarks[i];
    return best;
}

int totallengthy(int lowest, int textheight, int tick) {
    return lowest + kGap + textheight + tick;
}
