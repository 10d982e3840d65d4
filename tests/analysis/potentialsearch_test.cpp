// The potential window's arithmetic: results allowed by the ticks, the way a search runs, the
// interval of the speed estimate and the log rows.
#include "potentialsearch.h"

#include <gtest/gtest.h>

TEST(PotentialSearch, ResultsOfTheTicks) {
    PotentialSearchOptions options;
    EXPECT_EQ(potentialresultcount(options, 13), 0U) << "no tick anywhere";
    for (int m = 0; m < 6; ++m)
        options.m_abOutcomes[m][0] = options.m_abOutcomes[m][1] = options.m_abOutcomes[m][2] = true;
    EXPECT_EQ(potentialresultcount(options, 13), 729U) << "matches without a tick count 1";
    options.m_abOutcomes[7][1] = options.m_abOutcomes[7][2] = true;
    EXPECT_EQ(potentialresultcount(options, 13), 1458U);
    EXPECT_EQ(potentialresultcount(options, 7), 729U) << "only the matches of the tips";
    for (int m = 0; m < 20; ++m)
        options.m_abOutcomes[m][0] = options.m_abOutcomes[m][1] = options.m_abOutcomes[m][2] = true;
    EXPECT_EQ(potentialresultcount(options, 20), 3486784401U) << "3^20 in 32 unsigned bits";
}

TEST(PotentialSearch, ModeFollowsResultsAndSpeed) {
    struct Case {
        unsigned results, speed;
        int mode;
    };
    const Case cases[] = {
        {729, 0, 1}, // few results run at once, whatever the speed
        {1000, 0, 1},
        {1001, 0, 3},
        {2000, 668, 1}, // q = 334
        {2000, 666, 2}, // q = 333
        {2000, 68, 2},  // q = 34
        {2000, 66, 3},  // q = 33
        {3486784401U, 400000000U, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choosepotentialmode(c.results, c.speed), c.mode)
            << c.results << " results at " << c.speed;
}

TEST(PotentialSearch, EstimateIntervalNeverZero) {
    EXPECT_EQ(potentialestimateinterval(0), 100000U);
    EXPECT_EQ(potentialestimateinterval(1000), 100000U);
    EXPECT_EQ(potentialestimateinterval(2000), 50000U);
    EXPECT_GE(potentialestimateinterval(150994943), 1U);
}

TEST(PotentialSearch, LogRowsPadToTheirWidths) {
    const wxString header[5] = {wxT(""), wxT(""), wxT(""), wxT("+"), wxT("-")};
    EXPECT_EQ(formatpotentiallogrow(header), wxString(30, wxT(' ')) + wxT("+     -"));
    // A percentage and a match name with "%" stay as they are: nothing doubles them.
    const wxString row[5] = {wxT("12:"), wxT("1,234"), wxT("50.00%"), wxT("7"), wxT("%s")};
    EXPECT_EQ(formatpotentiallogrow(row), wxT("12:         1,234  50.00%     7    %s"));
    const wxString wide[5] = {wxT("1234"), wxT("3,486,784,401"), wxT("100.00%"), wxT("123456"),
                              wxT("1234567")};
    EXPECT_EQ(formatpotentiallogrow(wide), wxT("1234 3,486,784,401 100.00%1234561234567"));
}
