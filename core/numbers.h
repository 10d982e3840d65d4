#pragma once
// Rounding, clamping and the number texts shown in windows, logs, printouts and PDF files.

#include <wx/string.h>

#include <cstdint>

// Nearest integer, halves away from zero.
int arrondir(double x);
// a / b rounded to the nearest integer, halves away from zero; b = 0 gives INT_MAX.
int div_arr(int a, int b);
int div_arr(int64_t a, int b);
// lo when v < lo, else v when v < hi, else hi (the lower bound wins when lo > hi).
int eingrenzen(int v, int lo, int hi);

// Inserts thousands separators ("." when point, else ",") into a text of digits.
wxString addthousandsSeperators(const wxString& digits, bool negative, bool point);
wxString inttostring(int value, bool point, bool fromfivedigits);
wxString int32tostring(int32_t value, bool point, bool fromfivedigits);
wxString uint32tostring(uint32_t value, bool point, bool fromfivedigits);
// Replaces every "," by "." (topoint) or every "." by ","; answers the number of replacements.
int changedecimalpoint(wxString& text, bool topoint);
// value / divisor with the given decimals followed by the unit, "." as the decimal point when
// topoint, else ",".
void int2stringwithunit(wxString& out, unsigned value, const wxString& unit, int decimals,
                        int divisor, bool topoint);
// value / divisor as a percent text; with special, -1 and a divisor of 0 give "n.a.%" and 0 a
// middle dot; without, a divisor of 0 gives 0.
void makeperzentstring(wxString& out, int value, int divisor, bool special, bool topoint,
                       int decimals);
// The digits of n as 8s with "," separators: the widest text a column of such numbers needs.
wxString createplaceholderstring(unsigned n);

// Exchanges every "." with "," and every "," with "."; answers how many "," the text now holds.
int swappointswithcommas(wxString& text);
// Reads a number typed with either decimal separator: as the process's locale reads it, else
// with points and commas exchanged. False when neither reading takes the whole text, and for
// texts that read as infinite or not a number.
bool stringtodouble(const wxString& text, double* out);
