/*
 * Rounds and clamps integers, turns numbers into display texts with thousands separators, units or
 * percent signs, and reads typed numbers back. The integer formatters print with a plain format
 * and pass the digits to addthousandsSeperators only past a size threshold. The unit and percent
 * formatters print a fixed number of decimals, then changedecimalpoint turns every separator into
 * the wanted one. stringtodouble tries the text as given, then with points and commas exchanged.
 */
#include "numbers.h"

#include <wx/intl.h>

#include <climits>
#include <cmath>
#include <cstdlib>

// Adding 0.5 and flooring rounds 2.5 to 3; for negatives ceil(x - 0.5) mirrors it, so -2.5 gives
// -3 where floor(x + 0.5) would give -2.
int arrondir(double x) {
    return static_cast<int>(x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5));
}

int div_arr(int64_t a, int b) {
    if (b == 0)
        return INT_MAX;
    int64_t q = a / b;
    const int64_t r = a - q * b;
    // Division truncates toward zero, so the remainder has a's sign; twice its size against |b|
    // tells whether the exact quotient is at least halfway to the next integer away from zero.
    // Example: a = 7, b = 2 gives q = 3, r = 1, 2 >= 2, so q becomes 4; a = -7, b = 2 gives q =
    // -3, r = -1, signs differ, so q becomes -4.
    if (2 * (r < 0 ? -r : r) >= std::abs(static_cast<int64_t>(b)))
        q += ((a < 0) == (b < 0)) ? 1 : -1;
    return static_cast<int>(q);
}

int div_arr(int a, int b) {
    // Widening to 64 bits lets the shared path form q * b and 2 * r without int overflow.
    return div_arr(static_cast<int64_t>(a), b);
}

int eingrenzen(int v, int lo, int hi) {
    if (v < lo)
        return lo;
    return v < hi ? v : hi;
}

wxString addthousandsSeperators(const wxString& digits, bool negative, bool point) {
    const size_t n = digits.length();
    if (n == 0)
        return digits;
    const wxChar sep = point ? wxT('.') : wxT(',');
    // The first group takes the n % 3 leftover digits, or a full three when n divides evenly;
    // every later group has three. Example: "-123456" has n = 7 and negative set, so first becomes
    // 4 and the result is "-123,456", not "-,123,456".
    size_t first = n % 3;
    if (first == 0)
        first = 3;
    else if (first == 1 && negative)
        first = 4; // the sign does not form a group of its own
    wxString out = digits.Left(first);
    for (size_t i = first; i < n; i += 3) {
        out += sep;
        out += digits.Mid(i, 3);
    }
    return out;
}

wxString inttostring(int value, bool point, bool fromfivedigits) {
    wxString text = wxString::Format(wxT("%d"), value);
    // The magnitude is taken in long long so INT_MIN does not overflow in llabs; with
    // fromfivedigits the threshold is 10000, so four-digit numbers stay without separators.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    if (magnitude >= (fromfivedigits ? 10000 : 1000))
        text = addthousandsSeperators(text, value < 0, point);
    return text;
}

wxString int32tostring(int32_t value, bool point, bool fromfivedigits) {
    return inttostring(value, point, fromfivedigits);
}

wxString uint32tostring(uint32_t value, bool point, bool fromfivedigits) {
    wxString text = wxString::Format(wxT("%u"), value);
    if (value >= (fromfivedigits ? 10000u : 1000u))
        text = addthousandsSeperators(text, false, point);
    return text;
}

int changedecimalpoint(wxString& text, bool topoint) {
    // Replace answers how many occurrences it changed, returned here as an int.
    return static_cast<int>(topoint ? text.Replace(wxT(","), wxT("."))
                                    : text.Replace(wxT("."), wxT(",")));
}

void int2stringwithunit(wxString& out, unsigned value, const wxString& unit, int decimals,
                        int divisor, bool topoint) {
    // The "*" takes decimals as the precision; value 1234, divisor 100 and decimals 2 give 12.34
    // followed by the unit, before the decimal mark is set.
    out = wxString::Format(wxT("%.*f%s"), decimals,
                           static_cast<double>(value) / static_cast<double>(divisor), unit);
    changedecimalpoint(out, topoint);
}

void makeperzentstring(wxString& out, int value, int divisor, bool special, bool topoint,
                       int decimals) {
    // The special marks are checked before any division, so -1 and 0 give their marks whatever the
    // divisor.
    if (special && value == -1) {
        out = _("n.a.%");
        return;
    }
    if (special && value == 0) {
        out = wxString(wxUniChar(0x00B7));
        return;
    }
    // A share of nothing is not available where the marks are wanted, else 0, never "nan".
    if (divisor == 0 && special) {
        out = _("n.a.%");
        return;
    }
    const double share =
        divisor == 0 ? 0.0 : static_cast<double>(value) / static_cast<double>(divisor);
    // The quotient is printed as it is, without scaling by 100; "%%" gives the literal percent
    // sign, so value 125, divisor 10 and decimals 1 give "12.5%".
    out = wxString::Format(wxT("%.*f%%"), decimals, share);
    changedecimalpoint(out, topoint);
}

wxString createplaceholderstring(unsigned n) {
    wxString text = wxString::Format(wxT("%u"), n);
    // Every digit becomes 8, so 12345 turns into 88888 and then "88,888".
    for (auto it = text.begin(); it != text.end(); ++it)
        *it = wxT('8');
    return addthousandsSeperators(text, false, false);
}

int swappointswithcommas(wxString& text) {
    const wxString marker(wxUniChar(0x0001));
    // Points go to a control-character marker first; without it the second Replace would also
    // catch the points that had just been commas.
    text.Replace(wxT("."), marker);
    text.Replace(wxT(","), wxT("."));
    return static_cast<int>(text.Replace(marker, wxT(",")));
}

bool stringtodouble(const wxString& text, double* out) {
    // The library reads "nan", "inf" and "infinity" too; no typed value means them, and NaN
    // passes every range check unseen.
    double value = 0;
    // When the first reading fails the exchanged text is tried, so "1,5" and "1.5" both read
    // whichever separator the locale expects; *out is left untouched on any failure.
    if (!text.ToDouble(&value)) {
        wxString swapped = text;
        swappointswithcommas(swapped);
        if (!swapped.ToDouble(&value))
            return false;
    }
    if (!std::isfinite(value))
        return false;
    *out = value;
    return true;
}
