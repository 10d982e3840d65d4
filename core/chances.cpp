#include "chances.h"

#include "matchrecord.h"
#include "numbers.h"
#include "poolsround.h"
#include "random.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// An imported text file keeps the tip counts it came with while its chances are still the ones
// derived from them.
bool isimportedshortcut(int lines, const int chances[2], const MatchRecord* match) {
    if (!match || !match->m_pDocument->m_bCurrentStatus_IsAnImportedTextfile)
        return false;
    const int* counts = match->m_aiImportedTipCounts;
    return int64_t{lines} == int64_t{counts[0]} + counts[1] + counts[2] &&
           chances[0] == match->m_aiImportedChances[0] &&
           chances[1] == match->m_aiImportedChances[2];
}

int64_t floordivide(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Rounds `lines` down over the chances and gives the missing lines to the tips of the highest
// tie keys (remainder first, then the better rank). `order` holds the tips by tie key; answers
// how many tips got one line more.
int roundtipcounts(int lines, const int chances[2], const int ranks[3], int counts[3], int keys[3],
                   int order[3]) {
    const int c[3] = {chances[0], 1000 - chances[0] - chances[1], chances[1]};
    int64_t sum = 0;
    for (int k = 0; k < 3; ++k) {
        const int64_t scaled = int64_t{lines} * c[k];
        const int64_t q = floordivide(scaled, 1000);
        counts[k] = static_cast<int>(q);
        keys[k] = 10 * static_cast<int>(scaled - q * 1000) + 2 - ranks[k];
        sum += q;
        order[k] = k;
    }
    // Stable: equal keys keep the order 1, X, 2.
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && keys[order[j - 1]] < keys[order[j]]; --j)
            std::swap(order[j - 1], order[j]);
    const int extra = static_cast<int>(std::clamp<int64_t>(lines - sum, 0, 3));
    for (int i = 0; i < extra; ++i)
        ++counts[order[i]];
    return extra;
}

// Rank of each chance among the three, highest 0; equal chances rank the earlier tip first.
void rankchances(const int chances[2], int ranks[3]) {
    const int c[3] = {chances[0], 1000 - chances[0] - chances[1], chances[1]};
    for (int k = 0; k < 3; ++k) {
        ranks[k] = 0;
        for (int j = 0; j < 3; ++j)
            if (c[j] > c[k] || (c[j] == c[k] && j < k))
                ++ranks[k];
    }
}

// How open a match is, for spreading empty tips: each chance scores highest at a third, so the
// sum over the three grows as the match gets more balanced.
int openness(const int chances[3]) {
    int value = 0;
    for (int k = 0; k < 3; ++k) {
        const int distance = 667 - std::abs(chances[k] - 333);
        value += distance * distance / 1000;
    }
    return value;
}

// div_arr for a non-negative dividend whose divisor may outgrow 32 bits (sums over very many
// lines); a zero divisor gives INT_MAX as div_arr does.
int64_t widedivarr(int64_t a, int64_t b) {
    if (b == 0)
        return std::numeric_limits<int>::max();
    const int64_t q = a / b;
    return 2 * (a % b) >= b ? q + 1 : q;
}

// Moves `amount` units one at a time over the matches with room, visiting them from `start` in
// direction `step` and wrapping. Whole rounds give every match with room the same amount whatever
// the start, so they are done at once; only the last partial round walks.
template <typename Room>
void spreadbyturns(int out[], int matches, int64_t amount, int start, int step, int delta,
                   Room room) {
    while (amount > 0) {
        bool hasroom[20];
        int eligible = 0;
        int64_t least = std::numeric_limits<int64_t>::max();
        for (int m = 0; m < matches; ++m) {
            const int64_t r = room(m);
            hasroom[m] = r > 0;
            if (hasroom[m]) {
                ++eligible;
                least = std::min(least, r);
            }
        }
        if (eligible == 0)
            return;
        if (amount >= eligible) {
            const int64_t rounds = std::min(amount / eligible, least);
            for (int m = 0; m < matches; ++m)
                if (hasroom[m])
                    out[m] += static_cast<int>(delta * rounds);
            amount -= rounds * eligible;
            continue;
        }
        for (int i = 0, m = start; i < matches && amount > 0;
             ++i, m = (m + step + matches) % matches)
            if (hasroom[m]) {
                out[m] += delta;
                --amount;
            }
    }
}

} // namespace

void do_calcchancenfromtips(const int counts[3], int chances[3]) {
    const int64_t total = int64_t{counts[0]} + counts[1] + counts[2];
    if (total <= 0) {
        chances[0] = chances[1] = chances[2] = -1;
        return;
    }
    int64_t remainder[3];
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
        const int64_t scaled = int64_t{1000} * counts[k];
        const int64_t q = floordivide(scaled, total);
        chances[k] = static_cast<int>(q);
        remainder[k] = scaled - q * total;
        sum += chances[k];
    }
    int order[3] = {0, 1, 2};
    static const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : pairs) {
        int& first = order[pair[0]];
        int& second = order[pair[1]];
        if (remainder[first] < remainder[second] ||
            (remainder[first] == remainder[second] && (c_rand() & 1)))
            std::swap(first, second);
    }
    for (int i = 0; i < 1000 - sum && i < 3; ++i)
        ++chances[order[i]];
}

void calctipcount(const int chances[2], int counts[3], int lines, const MatchRecord* match) {
    if (isimportedshortcut(lines, chances, match)) {
        for (int k = 0; k < 3; ++k)
            counts[k] = match->m_aiImportedTipCounts[k];
        return;
    }
    counts[0] = counts[1] = counts[2] = 0;
    if (chances[0] == -1 || lines <= 0)
        return;
    int ranks[3];
    if (match)
        std::copy(match->m_aiFavouriteRanks, match->m_aiFavouriteRanks + 3, ranks);
    else
        rankchances(chances, ranks);
    int keys[3], order[3];
    roundtipcounts(lines, chances, ranks, counts, keys, order);
}

bool checktipswithchances(int lines, const int counts[3], const int chances[2],
                          const MatchRecord* match) {
    if (int64_t{counts[0]} + counts[1] + counts[2] != lines)
        return false;
    if (isimportedshortcut(lines, chances, match) &&
        std::equal(counts, counts + 3, match->m_aiImportedTipCounts))
        return true;
    int rounded[3], keys[3], order[3];
    const int extra =
        roundtipcounts(lines, chances, match->m_aiFavouriteRanks, rounded, keys, order);
    // Either tip could have had the line: both roundings are right.
    if (extra > 0 && extra < 3 && keys[order[extra - 1]] == keys[order[extra]])
        return true;
    return std::equal(counts, counts + 3, rounded);
}

void calc_overbettingchances(const int in[2], int out[2], int value) {
    out[0] = in[0];
    out[1] = in[1];
    if (value == 0 || in[0] == -1)
        return;
    const int c[3] = {in[0], 1000 - in[0] - in[1], in[1]};
    if (value > 0) {
        int w[3];
        int total = 0;
        for (int k = 0; k < 3; ++k) {
            w[k] = c[k] > 333 ? 10 * c[k] + value * (c[k] - 333)
                              : std::max(0, 10 * c[k] + value * (c[k] - 334));
            total += w[k];
        }
        out[0] = div_arr(1000 * w[0], total);
        out[1] = div_arr(1000 * w[2], total);
        // With no weight left for the draw, home and away can both land on an exact half and
        // round up to 1001 together: the larger gives the per mille back, the draw stays 0.
        if (out[0] + out[1] > 1000)
            (out[0] > out[1] ? out[0] : out[1]) -= out[0] + out[1] - 1000;
    } else {
        int w[3], deficit[3];
        int total = 0, totaldeficit = 0;
        for (int k = 0; k < 3; ++k) {
            if (c[k] > 334) {
                w[k] = c[k] + div_arr(value * (c[k] - 334), 20);
                deficit[k] = 0;
            } else {
                w[k] = c[k];
                deficit[k] = 334 - c[k];
            }
            total += w[k];
            totaldeficit += deficit[k];
        }
        out[0] = w[0];
        out[1] = w[2];
        if (c[0] <= 334)
            out[0] += div_arr((1000 - total) * deficit[0], totaldeficit);
        if (c[2] <= 334)
            out[1] += div_arr((1000 - total) * deficit[2], totaldeficit);
    }
    if (c[0] == c[1])
        out[1] = 2 * (500 - out[0]);
    else if (c[2] == c[1])
        out[0] = 2 * (500 - out[1]);
}

bool docalcntips(int matches, int lines, const bool pooled[], const int weights[],
                 const int chances[][3], int floating, int heuristic, int emptytips[20]) {
    for (int m = 0; m < 20; ++m)
        emptytips[m] = 0;
    int pooledcount = 0;
    for (int m = 0; m < matches; ++m)
        pooledcount += pooled[m] ? 1 : 0;
    const int empty = pooledcount - floating; // empty tips per line
    if (pooledcount < 2)
        return false;
    if (floating == 0 || empty == 0)
        return true;

    const int n = lines;
    auto withchances = [&](int m) { return pooled[m] && chances[m][0] != -1; };
    int without = 0;
    for (int m = 0; m < matches; ++m)
        without += (pooled[m] && chances[m][0] == -1) ? 1 : 0;
    if (empty <= without)
        return false;
    // A match without chances cannot be tipped: it is empty in every line.
    for (int m = 0; m < matches; ++m)
        if (pooled[m] && !withchances(m))
            emptytips[m] = n;
    const int64_t rest = int64_t{empty - without} * n;

    int64_t w[20] = {};
    int64_t wsum = 0, wmax = 0;
    for (int m = 0; m < matches; ++m)
        if (withchances(m)) {
            w[m] = openness(chances[m]);
            wsum += w[m];
            wmax = std::max(wmax, w[m]);
        }

    // When the most open match would get more than every line, flatten the values towards it.
    if (rest > 0 && widedivarr(rest * wmax, wsum) > n) {
        const int64_t k = int64_t{n} * wsum / rest;
        int64_t surplus = 0, roomsum = 0;
        int64_t room[20] = {};
        for (int m = 0; m < matches; ++m)
            if (withchances(m)) {
                const int64_t flattened = k * w[m] / wmax;
                surplus += w[m] - flattened;
                room[m] = k - flattened;
                roomsum += room[m];
                w[m] = flattened;
            }
        if (roomsum > 0)
            for (int m = 0; m < matches; ++m)
                if (withchances(m))
                    w[m] += surplus * room[m] / roomsum;
    }

    int64_t share[20] = {};
    int64_t sharesum = 0;
    if (rest > 0)
        for (int m = 0; m < matches; ++m)
            if (withchances(m)) {
                share[m] = std::clamp<int64_t>(widedivarr(w[m] * rest, wsum), 0, n);
                share[m] = share[m] * heuristic / 4;
                sharesum += share[m];
            }
    const int tipped = pooledcount - without;
    const int64_t even = tipped >= 1 ? div_arr(rest - sharesum, tipped) : 0;
    for (int m = 0; m < matches; ++m)
        if (withchances(m))
            emptytips[m] = eingrenzen(static_cast<int>(even + share[m]), 0, n);

    bool weightsdiffer = false;
    const int* firstweight = nullptr;
    for (int m = 0; m < matches; ++m)
        if (withchances(m)) {
            if (!firstweight)
                firstweight = &weights[m];
            else if (weights[m] != *firstweight)
                weightsdiffer = true;
        }
    if (weightsdiffer) {
        int64_t tippedsum = 0, weightedsum = 0;
        for (int m = 0; m < matches; ++m)
            if (withchances(m)) {
                tippedsum += n - emptytips[m];
                weightedsum += int64_t{n - emptytips[m]} * weights[m];
            }
        for (int m = 0; m < matches; ++m)
            if (withchances(m)) {
                const int64_t weighted = int64_t{n - emptytips[m]} * weights[m];
                const int64_t tippedlines =
                    std::min<int64_t>(n, widedivarr(weighted * tippedsum, weightedsum));
                emptytips[m] = n - static_cast<int>(tippedlines);
            }
    }

    // Rounding leaves the total a little off: fix it one empty tip at a time.
    int64_t total = 0;
    for (int m = 0; m < matches; ++m)
        total += emptytips[m];
    const int64_t goal = int64_t{empty} * n;
    if (total < goal) {
        spreadbyturns(emptytips, matches, goal - total, matches - 1, -1, 1,
                      [&](int m) { return withchances(m) ? int64_t{n} - emptytips[m] : 0; });
    } else if (total > goal) {
        int64_t excess = total - goal;
        auto weighted = [&](int m) { return withchances(m) && weights[m] > 0; };
        int64_t weightedempty = 0;
        for (int m = 0; m < matches; ++m)
            if (weighted(m))
                weightedempty += emptytips[m];
        if (weightedempty < excess) {
            for (int m = 0; m < matches; ++m)
                if (weighted(m))
                    emptytips[m] = 0;
            excess -= weightedempty;
            spreadbyturns(emptytips, matches, excess, 0, 1, -1, [&](int m) {
                return withchances(m) && weights[m] <= 0 ? int64_t{emptytips[m]} : 0;
            });
        } else {
            spreadbyturns(emptytips, matches, excess, 0, 1, -1,
                          [&](int m) { return weighted(m) ? int64_t{emptytips[m]} : 0; });
        }
    }
    return true;
}

int normalizectpooledmatches(int floating, int pooledcount, int matches, const bool pooled[]) {
    int count = pooledcount;
    if (count < 0) {
        count = 0;
        for (int m = 0; m < matches; ++m)
            count += pooled[m] ? 1 : 0;
    }
    // Without pooled matches nothing floats: never below 0, which a saved round must read back.
    if (floating >= count)
        return std::max(count - 1, 0);
    if (floating < 0)
        return count > 1 ? 1 : 0;
    if (floating == 0 && count >= 2)
        return 1;
    return floating;
}
