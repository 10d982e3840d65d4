// The arithmetic of the charts of the PDF report, apart from their writing.
#include "pdfchartslayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Arithmetic

namespace {

// Shrinks the bars of the charts by up to a quarter, then the pads and gaps, so that the blocks
// (m of them) lose excess; total is what pads and gaps add up to in those blocks.
void shrink(CountChartLayout* charts[], int count, double excess, double total, int m, int q) {
    // Each bar gives up s points, at most q, a quarter of the bar maximum. Only the excess the
    // bars cannot absorb, rest = excess - m*s, is taken from pads and gaps.
    const int s = std::min(truncatepoints(excess / m), q);
    for (int i = 0; i < count; ++i)
        charts[i]->barmax -= s;
    const double rest = excess - m * s;
    if (rest <= 0)
        return;
    // rho scales pads and gaps so that their total T loses exactly rest. Callers pass shrink only
    // cases with excess <= T/4 + m*q, so when s reaches q, rest <= T/4 and rho stays at or above
    // 3/4.
    const double rho = 1 - rest / total;
    for (int i = 0; i < count; ++i) {
        CountChartLayout& chart = *charts[i];
        // Each count column shrinks by what its pad lost, so the column and its pad still line up.
        const double lost = chart.pad * (1 - rho);
        chart.pad *= rho;
        chart.gap *= rho;
        chart.columngap *= rho;
        for (double& column : chart.count)
            column -= lost;
    }
}

} // namespace

// Charts are picked by bits 0 to 2 of mask. An empty mask leaves every chart untouched.
void fitcountcharts(CountChartLayout charts[3], unsigned mask, bool twocolumns, double usable) {
    std::vector<CountChartLayout*> inmask;
    for (int k = 0; k < 3; ++k)
        if (mask & (1u << k))
            inmask.push_back(&charts[k]);
    if (inmask.empty())
        return;
    const CountChartLayout& first = *inmask.front();
    // The first chart in the mask supplies the widths for all of them, so the masked charts are
    // expected to share label, pad and gap sizes.
    const double L = first.label, G = first.count[0], pad = first.pad, gap = first.gap;
    const double columngap = first.columngap;
    const int B = first.barmax;
    // E is how far three blocks of label, count, gap and bar, plus two column gaps and 0.7 of a
    // gap, run over usable. A value of zero or less means everything fits as it is.
    const double E = 3 * (L + G + gap + B) + 2 * columngap + 0.7 * gap - usable;
    if (E <= 0)
        return;
    // T is the pad and gap total over three columns and T2 the same over two. shrink scales these
    // totals.
    const double T = 2 * columngap + 3 * (pad + gap) + 0.7 * gap;
    const double T2 = 2 * (pad + gap) + columngap + 0.7 * gap;
    const int q = truncatepoints(B / 4.0);
    // Shared widths are kept only while the overflow can be absorbed within a quarter of the bars
    // and a quarter of T. Otherwise each chart falls back to its own count width.
    if (E <= T / 4 + 3 * q) {
        shrink(inmask.data(), static_cast<int>(inmask.size()), E, T, 3, q);
        return;
    }
    // Fitted apart: chart 0 on its own columns, charts 1 and 2 on the wider of theirs.
    double H = 0;
    // Charts 1 and 2 share H, the wider of their own count widths. If neither is in the mask, H
    // stays 0.
    for (int k = 1; k < 3; ++k)
        if (mask & (1u << k))
            H = std::max(H, charts[k].own);
    if (mask & 1u)
        std::fill(std::begin(charts[0].count), std::end(charts[0].count), charts[0].own);
    for (int k = 1; k < 3; ++k)
        if (mask & (1u << k))
            std::fill(std::begin(charts[k].count), std::end(charts[k].count), H);
    // Chart 0 is laid out on two columns only when twocolumns is set, and it is shrunk only when
    // its two-column overflow E0 lies within the same quarter limits.
    if ((mask & 1u) && twocolumns) {
        CountChartLayout* zero = &charts[0];
        const double E0 = 2 * (L + charts[0].own + gap + B) + columngap + 0.7 * gap - usable;
        if (E0 > 0 && E0 <= T2 / 4 + 2 * q)
            shrink(&zero, 1, E0, T2, 2, q);
    }
    std::vector<CountChartLayout*> tips;
    for (int k = 1; k < 3; ++k)
        if (mask & (1u << k))
            tips.push_back(&charts[k]);
    if (tips.empty())
        return;
    const double E1 = 3 * (L + H + gap + B) + 2 * columngap + 0.7 * gap - usable;
    if (E1 <= 0)
        return;
    // Charts 1 and 2 first try three columns at width H. If that overflow is too large, they try
    // two columns, and E2 is shrunk only when it is within bounds. Otherwise they are left
    // unshrunk.
    if (E1 <= T / 4 + 3 * q) {
        shrink(tips.data(), static_cast<int>(tips.size()), E1, T, 3, q);
        return;
    }
    const double E2 = 2 * (L + H + gap + B) + columngap + 0.7 * gap - usable;
    if (E2 > 0 && E2 <= T2 / 4 + 2 * q)
        shrink(tips.data(), static_cast<int>(tips.size()), E2, T2, 2, q);
}

int countbarlength(uint32_t v, uint32_t largest, int barmax) {
    // A zero value or zero largest gives no bar. Any other value is drawn at least 8 long, however
    // small its sine share.
    if (v == 0 || largest == 0)
        return 0;
    const double ratio = static_cast<double>(v) / static_cast<double>(largest);
    return std::max(truncatepoints(std::sin(ratio * kChartHalfPi) * barmax), 8);
}

int countremaininglength(uint32_t w, uint32_t v, uint32_t largest, int barmax, int all) {
    // When everything remains, the remaining part fills the whole bar.
    if (w == v)
        return all;
    if (w == 0 || largest == 0)
        return 0;
    const double ratio = static_cast<double>(w) / static_cast<double>(largest);
    const int t = truncatepoints(std::sin(ratio * kChartHalfPi) * barmax);
    // A partial remainder is kept at least 4 from each end of the bar. For example, with all = 50,
    // t = 2 gives 4 and t = 48 gives 46.
    if (t <= 3)
        return 4;
    if (t >= all - 3)
        return all - 4;
    return t;
}

void chancesbarlengths(const int32_t counts[4], const int32_t remaining[3], int32_t lines,
                       int lengths[4], int remaininglengths[4]) {
    std::fill_n(lengths, 4, 0);
    std::fill_n(remaininglengths, 4, 0);
    // Without lines there is nothing to divide.
    if (lines <= 0)
        return;
    for (int k : {0, 1, 3}) {
        // Parts 0, 1 and 3 are percentages of lines, computed in 64 bits so that counts * 100
        // cannot overflow. Part 2 takes what is left so that the bar totals 100.
        lengths[k] = static_cast<int>(static_cast<int64_t>(counts[k]) * 100 / lines);
        if (counts[k] != 0 && lengths[k] < 8)
            lengths[k] = 8;
    }
    lengths[2] = 100 - (lengths[0] + lengths[1] + lengths[3]);
    // Example: counts {50, 30, 1, 19} over 100 lines give 50, 30, 1 and 19. Part 2 is raised to 8,
    // e = 7 and h = 3, which leaves 47, 26, 8 and 19, summing to 100.
    if (counts[2] != 0 && lengths[2] < 8) {
        lengths[2] = 8;
        const int e = lengths[0] + lengths[1] + lengths[3] - 92;
        const int h = e / 2;
        lengths[0] -= h;
        lengths[1] -= e - h;
    }
    // The minimum lengths may have pushed parts below 0: those parts get their own minimum and
    // the longest part pays, so that the bar stays 100 long.
    if (std::any_of(lengths, lengths + 4, [](int l) { return l < 0; })) {
        for (int k = 0; k < 4; ++k)
            if (lengths[k] < 0)
                lengths[k] = counts[k] != 0 ? 8 : 0;
        const int sum = lengths[0] + lengths[1] + lengths[2] + lengths[3];
        // The longest part absorbs the difference, so the four lengths sum to 100 again.
        int* longest = std::max_element(lengths, lengths + 4);
        *longest -= sum - 100;
    }
    for (int k = 0; k < 3; ++k) {
        const int all = lengths[k];
        // Parts with no count, no remainder or no length keep a remaining length of 0.
        if (counts[k] == 0 || remaining[k] == 0 || all <= 0)
            continue;
        if (counts[k] == remaining[k]) {
            remaininglengths[k] = all;
            continue;
        }
        const int t = static_cast<int>(static_cast<int64_t>(remaining[k]) * 100 / lines);
        // Like countremaininglength, a partial remainder stays at least 4 from either end of its
        // part.
        remaininglengths[k] = t <= 3 ? 4 : (t >= all - 3 ? all - 4 : t);
    }
    // Part 3 always shows whole.
    remaininglengths[3] = lengths[3];
}

void filterbarlengths(double barlength, int32_t complying, int32_t lines, double* complyingpart,
                      double* breakingpart) {
    if (lines <= 0) {
        *complyingpart = *breakingpart = 0;
        return;
    }
    double L1 = truncatepoints(barlength * complying / lines);
    double L2 = truncatepoints(barlength - L1);
    // Each part that is nonzero but shorter than 8 is raised to 8, and the other part takes what
    // is left of barlength. If both are short, the second adjustment wins.
    if (L1 >= 1 && L1 <= 7) {
        L1 = 8;
        L2 = truncatepoints(barlength - 8);
    }
    if (L2 >= 1 && L2 <= 7) {
        L2 = 8;
        L1 = truncatepoints(barlength - 8);
    }
    *complyingpart = L1;
    *breakingpart = L2;
}

void filterpartsplit(double part, int32_t remaining, int32_t all, double* remainingsegment,
                     double* removedsegment) {
    if (part <= 0) {
        *remainingsegment = *removedsegment = 0;
        return;
    }
    // Counts that say nothing about a part that has a length: the part is drawn whole.
    if (all <= 0) {
        *remainingsegment = part;
        *removedsegment = 0;
        return;
    }
    // Segments of 1 or 2 are raised to 3 at the cost of the other segment. For example, part 40
    // with A = 2 gives A = 3 and R = 37.
    double A = truncatepoints(part * remaining / all);
    double R = part - A;
    if (A == 1 || A == 2) {
        A = 3;
        R = part - 3;
    }
    if (R == 1 || R == 2) {
        R = 3;
        A = part - 3;
    }
    *remainingsegment = A;
    *removedsegment = R;
}

namespace {

int sinebar(int32_t a, int32_t largest, int minimum) {
    // The length comes from the sine of a / largest scaled to 100, with minimum as the floor for
    // any positive a.
    if (largest == 0 || a <= 0)
        return 0;
    const double ratio = static_cast<double>(a) / static_cast<double>(largest);
    return std::max(truncatepoints(std::sin(ratio * kChartHalfPi) * 100), minimum);
}

} // namespace

int probabilitybarlength(int32_t a, int32_t largest) {
    return sinebar(a, largest, 8);
}

int correcttipsbarlength(int32_t a, int32_t largest) {
    return sinebar(a, largest, 12);
}

int chartremaininglength(int32_t r, int32_t a, int32_t largest, int all, int minimum) {
    // Zero or negative counts give no segment, and a full remainder gives the whole length all.
    if (a <= 0 || r <= 0 || largest == 0)
        return 0;
    if (r == a)
        return all;
    const double ratio = static_cast<double>(r) / static_cast<double>(largest);
    const int t = truncatepoints(std::sin(ratio * kChartHalfPi) * 100);
    // The remaining segment is at least minimum long and ends at least 4 before the end of all.
    if (t <= minimum - 1)
        return minimum;
    if (t >= all - 3)
        return all - 4;
    return t;
}

void correcttipscolour(int v, int known, int* red, int* green, int* blue) {
    *blue = 0;
    if (known <= 0) {
        *red = 255;
        *green = 0;
        return;
    }
    // Green grows in steps of 255 / known. For example, known = 5 and v = 3 give step 51, g = 153,
    // red 102 and green 153. If known is 0 or less, the colour is pure red.
    const int step = 255 / known;
    const int g = (v * step) % 256;
    *red = 255 - g;
    *green = g;
}

namespace {

// The probabilities a class spans.
int classspan(const ProbabilityScale& scale, int c) {
    const int* bounds = scale.bounds;
    // Class 0 starts at lowest rather than at bounds[0], and class 15 runs up to highest
    // inclusive, hence the + 1.
    if (c == 0)
        return bounds[1] - scale.lowest;
    if (c == 15)
        return scale.highest - bounds[15] + 1;
    return bounds[c + 1] - bounds[c];
}

} // namespace

bool probabilitymarker(const ProbabilityScale& scale, int resultclass, int p, double* y) {
    const double Y0 = scale.top, hI = scale.row;
    // Classes -1 and 16 stand for results off the scale, placed half a row above row 0 or below
    // row 15.
    if (resultclass == -1 || resultclass == 16) {
        *y = Y0 + resultclass * hI + hI / 2;
        return true;
    }
    if (resultclass < 0 || resultclass > 15)
        return false;
    int sp = classspan(scale, resultclass);
    // An empty or inverted class span falls back to 10 so that the division stays defined.
    if (sp <= 0)
        sp = 10;
    double markery = Y0 + resultclass * hI + hI * (p - scale.bounds[resultclass]) / sp;
    // The marker is kept inside its row, at least 1 below the row's top and 2 above its bottom.
    markery = std::max(markery, Y0 + resultclass * hI + 1);
    markery = std::min(markery, Y0 + (resultclass + 1) * hI - 2);
    *y = markery;
    return true;
}

ProbabilityBracket probabilitybracket(const ProbabilityScale& scale, int minimum, int maximum,
                                      int resultclass, int p) {
    const double Y0 = scale.top, hI = scale.row;
    const int* bounds = scale.bounds;
    const int lowest = scale.lowest, highest = scale.highest;
    ProbabilityBracket bracket;
    double* ends = bracket.ends;
    const int limits[2] = {minimum, maximum};
    int classes[2] = {0, 0};
    bracket.shown = true;
    for (int e = 0; e < 2; ++e) {
        const int v = limits[e];
        int c = 15;
        // The class of a limit is the first i with the limit below bounds[i + 1], and class 15
        // takes anything not below any of them.
        for (int i = 0; i < 15; ++i)
            if (v < bounds[i + 1]) {
                c = i;
                break;
            }
        classes[e] = c;
        const int sp = classspan(scale, c);
        // Limits on a class's first value sit at the row top, and those on its last value sit one
        // above the next row. Other values are interpolated. A zero span leaves the end unset and
        // hides the bracket.
        if (v == bounds[c])
            ends[e] = Y0 + c * hI;
        else if ((c < 15 && v == bounds[c + 1] - 1) || (c == 15 && v == highest))
            ends[e] = Y0 + (c + 1) * hI - 1;
        else if (sp == 0)
            bracket.shown = false;
        else
            ends[e] = Y0 + c * hI + hI * (v - bounds[c]) / sp;
    }
    // Limits beyond every line stand half a row outside the scale, clear of the marker.
    if (limits[0] < lowest)
        ends[0] = Y0 - hI / 2;
    if (limits[1] > highest)
        ends[1] = Y0 + 16 * hI + hI / 2;
    // A minimum above highest can land below the maximum's end. It is then placed 6 above that
    // end, and with a result in class 16 the maximum sits 2 below it.
    if (limits[0] > highest && ends[0] > ends[1]) {
        ends[0] = ends[1] - 6;
        if (resultclass == 16)
            ends[1] = ends[0] + 2;
    }
    // Off-scale ends move 4 toward the side of the marker they belong on, so they do not cover it.
    if (limits[0] < lowest && resultclass == -1)
        ends[0] += limits[0] > p ? 4 : -4;
    if (limits[1] > highest && resultclass == 16)
        ends[1] += limits[1] >= p ? 4 : -4;
    // Rows whose class lies outside the bracket's classes are flagged outside.
    for (int i = 0; i < 16; ++i)
        bracket.outside[i] = i < classes[0] || i > classes[1];
    return bracket;
}

ProbabilityChartArrangement arrangeprobabilitychart(double M0, double M1, double K0, double K1,
                                                    double w6, double wP, double wC, double d,
                                                    double t, double usable) {
    ProbabilityChartArrangement a;
    a.WP = M0 + M1 + 3 * d + 124 + w6;
    a.WB = K0 + K1 + 2 * d + 100;
    // The probability chart and the bar chart stand side by side only if both widths plus 4t of
    // spacing fit in usable.
    a.beside = a.WP + 4 * t + a.WB <= usable;
    // The offsets centre an item of width wP in a 110 wide field, and one of width wC in a 100
    // wide field, after the margin columns.
    a.offP = truncatepoints(M0 + M1 + 3 * d + (110 - wP) / 2);
    a.offC = truncatepoints(K0 + K1 + 2 * d + (100 - wC) / 2);
    return a;
}

ChancesColumns fitchancescolumns(const double widest[8], double d, double usable) {
    ChancesColumns columns;
    double* W = columns.W;
    std::copy(widest, widest + 8, W);
    W[1] += 2 * d;
    // Columns 2 to 4 and columns 5 to 7 each take their widest member. The first column of each
    // group gets 2d of padding and the others get d.
    const double chance = std::max({W[2], W[3], W[4]});
    W[2] = chance + 2 * d;
    W[3] = W[4] = chance + d;
    const double counts = std::max({W[5], W[6], W[7]});
    W[5] = counts + 2 * d;
    W[6] = W[7] = counts + d;
    double S = 0, S5 = 0;
    for (int c = 0; c < 8; ++c) {
        S += W[c];
        if (c < 5)
            S5 += W[c];
    }
    const double total = S + 3 * d + 100;
    if (total <= usable)
        return columns;
    // Names are shortened only if they keep at least 10 width. For example, total 620, usable 600
    // and W[1] = 80 give W[1] = 60.
    if (W[1] > 10 && total - W[1] + 10 <= usable) {
        W[1] -= total - usable;
        columns.shortennames = true;
        columns.namewidth = W[1] - d;
        return columns;
    }
    columns.twopasses = true;
    // In two passes only the first five columns must fit. Names are shortened only while the width
    // left for them is not negative.
    if (S5 + d > usable) {
        W[1] -= S5 + d - usable;
        if (W[1] >= 0) {
            columns.shortennames = true;
            columns.namewidth = std::max(W[1] - d, 0.0);
        }
    }
    return columns;
}
