/*
 * Checks the number helpers from numbers.h. They cover integer division rounded half away from
 * zero, rounding and clamping, and the text forms of numbers: thousands separators, units,
 * percentages, decimal points and digit placeholders. Each test compares fixed inputs with exact
 * expected results, including the edges of the int range.
 */
#include "numbers.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Rounding, DivArrRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, expected;
    };
    // Each expected value is a / b rounded half away from zero: 7 / 2 = 3.5 gives 4, -7 / 2 gives
    // -4, 5 / 3 = 1.67 gives 2 and 4 / 3 = 1.33 gives 1. A zero divisor with a positive dividend
    // is expected to give INT_MAX.
    for (const Case& c : {Case{7, 2, 4}, Case{-7, 2, -4}, Case{5, 3, 2}, Case{-5, 2, -3},
                          Case{5, -2, -3}, Case{-5, -2, 3}, Case{0, 7, 0}, Case{1, 0, INT_MAX},
                          Case{4, 3, 1}, Case{-4, 3, -1}, Case{INT_MIN, 1, INT_MIN}})
        EXPECT_EQ(div_arr(c.a, c.b), c.expected) << c.a << " / " << c.b;
    // 5000000002 does not fit an int, so this checks a 64-bit dividend: 5000000002 / 3 =
    // 1666666667.33 rounds down to 1666666667.
    EXPECT_EQ(div_arr(int64_t{5000000002}, 3), 1666666667) << "wide dividend";
}

TEST(Rounding, ArrondirAndEingrenzen) {
    EXPECT_EQ(arrondir(-2.5), -3);
    EXPECT_EQ(arrondir(2.5), 3);
    EXPECT_EQ(arrondir(2.4999), 2);
    EXPECT_EQ(arrondir(-0.4), 0);
    EXPECT_EQ(eingrenzen(-1, 0, 10), 0);
    EXPECT_EQ(eingrenzen(5, 0, 10), 5);
    EXPECT_EQ(eingrenzen(11, 0, 10), 10);
    EXPECT_EQ(eingrenzen(5, 8, 2), 8) << "the lower bound is tested first";
}

TEST(NumberTexts, ThousandsSeparators) {
    struct Case {
        int value;
        bool point, five;
        const char* expected;
    };
    // point picks '.' over ',' as the separator. With five set, a four-digit 1234 stays ungrouped
    // while 12345 is grouped.
    for (const Case& c :
         {Case{-1234, false, false, "-1,234"}, Case{-123456, true, false, "-123.456"},
          Case{1234, false, true, "1234"}, Case{12345, false, true, "12,345"},
          Case{999, false, false, "999"}, Case{-999, false, false, "-999"},
          Case{1000000, true, false, "1.000.000"}, Case{-12345, false, false, "-12,345"},
          Case{INT_MIN, false, false, "-2,147,483,648"}})
        EXPECT_EQ(inttostring(c.value, c.point, c.five), wxString(c.expected)) << c.value;
    EXPECT_EQ(uint32tostring(4294967295u, true, false), wxT("4.294.967.295"));
    EXPECT_EQ(addthousandsSeperators(wxT(""), false, true), wxT(""));
}

TEST(NumberTexts, ValueWithUnit) {
    struct Case {
        unsigned value;
        const char* unit;
        int decimals, divisor;
        bool topoint;
        const char* expected;
    };
    // Each value is divided by divisor and printed with the given decimals, so 1250 / 100 with 2
    // decimals is 12.50.
    for (const Case& c :
         {Case{1250, "", 2, 100, true, "12.50"}, Case{1250, "", 2, 100, false, "12,50"},
          Case{5, " mm", 1, 10, true, "0.5 mm"}, Case{1000, "", 0, 1, false, "1000"},
          Case{4294967295u, "%", 0, 1, true, "4294967295%"}}) {
        // The text starts as "old" to show the call overwrites it rather than appending.
        wxString text = wxT("old");
        int2stringwithunit(text, c.value, wxString(c.unit), c.decimals, c.divisor, c.topoint);
        EXPECT_EQ(text, wxString(c.expected)) << c.value;
    }
}

TEST(NumberTexts, PercentAndDecimalPoint) {
    wxString text;
    makeperzentstring(text, 125, 10, false, false, 1);
    EXPECT_EQ(text, wxT("12,5%"));
    makeperzentstring(text, 125, 10, true, true, 2);
    EXPECT_EQ(text, wxT("12.50%"));
    // With the special flag, -1 prints as n.a.% and 0 as a lone middle dot.
    makeperzentstring(text, -1, 10, true, true, 1);
    EXPECT_EQ(text, wxT("n.a.%"));
    makeperzentstring(text, 0, 10, true, true, 1);
    EXPECT_EQ(text, wxString(wxUniChar(0x00B7)));
    makeperzentstring(text, 0, 10, false, true, 1);
    EXPECT_EQ(text, wxT("0.0%"));

    wxString mixed = wxT("1,5.2,");
    EXPECT_EQ(changedecimalpoint(mixed, true), 2);
    EXPECT_EQ(mixed, wxT("1.5.2."));
    // Every digit becomes an 8 and separators are kept.
    EXPECT_EQ(createplaceholderstring(12345), wxT("88,888"));
    EXPECT_EQ(createplaceholderstring(7), wxT("8"));
}

TEST(NumberTexts, APercentOfNothingIsNeverNan) {
    struct Case {
        int value;
        bool special;
        bool topoint;
        const char* expected;
    };
    for (const Case& c :
         {Case{5, true, true, "n.a.%"}, Case{0, true, true, "\u00B7"}, Case{0, false, true, "0.0%"},
          Case{7, false, false, "0,0%"}, Case{-3, false, true, "0.0%"}}) {
        wxString text;
        makeperzentstring(text, c.value, 0, c.special, c.topoint, 1);
        EXPECT_EQ(text, wxString::FromUTF8(c.expected)) << c.value << (c.special ? " marked" : "");
    }
}
