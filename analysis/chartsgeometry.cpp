#include "chartsgeometry.h"

#include <algorithm>
#include <cmath>

namespace {

int sinelength(int64_t count, int64_t largest) {
    return static_cast<int>(std::trunc(
        std::sin(static_cast<double>(count) * 1.5707963269 / static_cast<double>(largest)) * 100));
}

} // namespace

int chartsfulllength(int64_t count, int64_t largest, int minimum) {
    if (count <= 0)
        return 0;
    if (largest <= 0)
        return minimum;
    return std::max(minimum, sinelength(count, largest));
}

int chartsremaininglength(int64_t active, int64_t total, int64_t largest, int full, int threshold,
                          int floor) {
    if (active <= 0 || total <= 0)
        return 0;
    if (active >= total)
        return full;
    if (largest <= 0)
        return floor;
    const int x = sinelength(active, largest);
    if (x > threshold)
        return std::min(x, full - 4);
    return floor;
}

int chartsscaledigits(int64_t lines) {
    int digits = 1;
    for (int64_t rest = (lines - 1) / 10; rest > 0; rest /= 10)
        ++digits;
    return digits;
}

int64_t chartsscalestep(int index, int digits, int64_t lines) {
    if (index >= digits - 1 || index < 0)
        return lines;
    int64_t step = 10;
    for (int i = 0; i < index; ++i)
        step *= 10;
    return step;
}

void matchtipssegments(const int64_t counts[4], int64_t lines, int lengths[4]) {
    std::fill_n(lengths, 4, 0);
    if (lines <= 0)
        return;
    int minimum[4];
    for (int k = 0; k < 4; ++k)
        minimum[k] = counts[k] > 0 ? 8 : 0;
    int sum = 0;
    for (int k : {0, 1, 3}) {
        lengths[k] = counts[k] > 0 ? std::max(8, static_cast<int>(counts[k] * 100 / lines)) : 0;
        sum += lengths[k];
    }
    lengths[2] = 100 - sum;
    if (lengths[2] >= minimum[2])
        return;
    // Tip 2 takes its minimum; the excess comes half from tip 1 and the rest from X, then from
    // whichever segment still has pixels above its own minimum.
    int excess = minimum[2] - lengths[2];
    lengths[2] = minimum[2];
    auto take = [&](int k, int wanted) {
        const int given = std::clamp(wanted, 0, std::max(0, lengths[k] - minimum[k]));
        lengths[k] -= given;
        excess -= given;
    };
    take(0, excess / 2);
    take(1, excess);
    take(0, excess);
    take(3, excess);
}

int matchtipsremaining(int64_t active, int64_t total, int64_t lines, int full) {
    if (lines <= 0 || total <= 0 || active <= 0)
        return 0;
    if (active >= total)
        return full;
    const int x = static_cast<int>(active * 100 / lines);
    return x > 3 ? std::min(x, full - 4) : 4;
}

FilterBarParts filterbarparts(int64_t lines, const int64_t totals[2], const int64_t remaining[2]) {
    FilterBarParts parts;
    if (lines <= 0 || totals[0] + totals[1] <= 0)
        return parts;
    int p = totals[0] > 0 ? static_cast<int>(std::min<int64_t>(totals[0] * 200 / lines, 200)) : 0;
    int q = totals[1] > 0 ? 200 - p : 0;
    if (p > 0 && p < 8 && q > 0) {
        p = 8;
        q = 192;
    } else if (q > 0 && q < 8 && p > 0) {
        q = 8;
        p = 192;
    }
    parts.full[0] = p;
    parts.full[1] = q;
    for (int k = 0; k < 2; ++k) {
        const int length = parts.full[k];
        if (length <= 0)
            continue;
        const int64_t left = std::clamp<int64_t>(remaining[k], 0, totals[k]);
        int kept = static_cast<int>(length * left / totals[k]);
        int removed = length - kept;
        if (kept > 0 && kept < 3) {
            kept = 3;
            removed = length - 3;
        } else if (removed > 0 && removed < 3) {
            removed = 3;
            kept = length - 3;
        }
        parts.remaining[k] = std::max(0, kept);
    }
    return parts;
}
