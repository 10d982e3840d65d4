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

TEST(DecimalParsing, NonFiniteTextsAreNoNumbers) {
    // A pasted "nan" would otherwise reach an entry's value; the value read before stays.
    double value = 7;
    for (const wxChar* text :
         {wxT("nan"), wxT("NaN"), wxT("-nan"), wxT("inf"), wxT("-Infinity"), wxT("1e999")}) {
        EXPECT_FALSE(stringtodouble(text, &value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
}
