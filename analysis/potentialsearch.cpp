/*
 * Free functions with no shared state: the ticks give a count of results, that count and the
 * measured speed give a run mode, the line count gives a timer interval, and five cells give a
 * padded log row.
 */
#include "potentialsearch.h"

#include <algorithm>

unsigned potentialresultcount(const ResultSelection& options, int matches) {
    unsigned results = 0;
    bool any = false;
    for (int m = 0; m < std::clamp(matches, 0, 20); ++m) {
        unsigned ticked = 0;
        for (int t = 0; t < 3; ++t)
            ticked += options.m_abOutcomes[m][t] ? 1 : 0;
        if (ticked == 0)
            continue;
        // The first ticked match starts the product, so a match without ticks never zeroes it;
        // ticks 2, 0, 3 give 6.
        results = any ? results * ticked : ticked;
        any = true;
    }
    return results;
}

int choosepotentialmode(unsigned results, unsigned speed) {
    if (results <= 1000)
        return 1;
    // More than 1000 results make the divisor at least 1; speed 10000 with 60000 results gives q
    // 166 and mode 2.
    const unsigned q = speed / (results / 1000);
    if (q > 333)
        return 1;
    return q >= 34 ? 2 : 3;
}

unsigned potentialestimateinterval(int lines) {
    if (lines <= 1000)
        return 100000;
    const auto interval = static_cast<unsigned>(100000.0 / lines * 1000);
    return std::max(interval, 1U);
}

wxString formatpotentiallogrow(const wxString cells[5]) {
    static constexpr size_t widths[5] = {3, 14, 8, 6, 6};
    wxString row;
    for (int c = 0; c < 5; ++c) {
        if (cells[c].length() < widths[c])
            row.append(widths[c] - cells[c].length(), wxT(' '));
        row += cells[c];
    }
    return row;
}
