#pragma once
// Tips of a line or of the results as one 64-bit mask, and the tip symbols of the notations.

#include <wx/string.h>

#include <cstdint>

// Three bits per match: match m in bits 3m..3m+2 (tip 1, X, 2); 20 matches use bits 0..59.
// Equal or correct tips of two masks are the population count of their AND.
typedef uint64_t TipMask;

// All three bits of match m.
extern TipMask g_bittip[20];
// The bit of tip t of match m.
extern TipMask g_bcMaske[20][3];
// A match's three bits (1, 2, 4) back to its tip code; 0 (no bit) is the empty tip 3.
extern int g_bcErgConv[5];

// Fills the three tables as start-up does; they are also filled at load, so the engine and its
// tests work without the application object.
void fillbitmasktables();

// One bit per entry whose value is 0, 1 or 2; any other value (3, 255, -1) sets none.
TipMask createcoltip(const int tips[20]);
// All three bits of every match whose flag is not 0.
TipMask bc_createtipmask(const int flags[20]);

// The symbols of tip 1, X and 2 per notation: "1X2", "102", "1N2", "310", "123".
extern const wxChar* const astr102[5];
// The tokens that user texts carry where a tip symbol belongs: "?1?", "?X?", "?2?".
extern const wxChar* const astrRawTip[3];

// Replaces the tip tokens by the symbols of the notation (every occurrence or the first only).
void replace102(wxString& text, int notation, bool all);
// Turns the symbols of one notation into those of another.
void swap102(wxString& text, int from, int to);
