#include "numbers.h"

#include <gtest/gtest.h>

TEST(DecimalParsing, PointsAndCommasChangePlaces) {
    wxString text = wxT("1.234,5");
    EXPECT_EQ(swappointswithcommas(text), 1);
    EXPECT_EQ(text, wxT("1,234.5"));
    text = wxT("1,2,3");
    EXPECT_EQ(swappointswithcommas(text), 0);
    EXPECT_EQ(text, wxT("1.2.3"));
}

TEST(DecimalParsing, EitherSeparatorReadsTheNumber) {
    // The tests run in the C locale: a decimal point.
    double value = 0;
    EXPECT_TRUE(stringtodouble(wxT("12.5"), &value));
    EXPECT_DOUBLE_EQ(value, 12.5);
    value = 0;
    EXPECT_TRUE(stringtodouble(wxT("12,5"), &value));
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_TRUE(stringtodouble(wxT("-0,25"), &value));
    EXPECT_DOUBLE_EQ(value, -0.25);
    for (const wxChar* text : {wxT("1,234.5"), wxT(""), wxT("12x"), wxT("1.2.3")})
        EXPECT_FALSE(stringtodouble(text, &value)) << text;
}

// The library also reads the words of the special values; a typed number never means them.
TEST(DecimalParsing, RefusesInfiniteValuesAndNotANumber) {
    double value = 7;
    for (const wxChar* text : {wxT("nan"), wxT("NaN"), wxT("inf"), wxT("-inf"), wxT("infinity"),
                               wxT("-Infinity"), wxT("1e999"), wxT("nan(1)")})
        EXPECT_FALSE(stringtodouble(text, &value)) << text;
    EXPECT_EQ(value, 7) << "a refused text leaves the value alone";
    EXPECT_TRUE(stringtodouble(wxT("1e3"), &value));
    EXPECT_DOUBLE_EQ(value, 1000);
}
