#pragma once
// The arithmetic of the potential window: how many results the ticks allow, how the search is
// run for that many, how often the speed estimate lets the timer in, and the rows of the table
// as the log shows them.

#include "resultselection.h"

#include <wx/string.h>

// The product of the ticked outcomes over the first matches, a match without a tick skipped;
// 0 when no match has a tick. Unsigned 32 bits hold all 3^20 results.
unsigned potentialresultcount(const ResultSelection& options, int matches);
// 1 runs the search at once (at most 1000 results, or more than 333 per thousand results in the
// measured time), 2 under the busy cursor, 3 with the progress dialog (fewer than 34).
int choosepotentialmode(unsigned results, unsigned speed);
// Results between two passes of the event loop while the speed is measured: about 10^8 line
// evaluations, and never 0, which would stop the search from ever letting the timer in.
unsigned potentialestimateinterval(int lines);
// One row of the result table for the log: the five cells right-aligned to 3, 14, 8, 6 and 6
// characters; a longer cell stays whole. The text is logged as it stands, never used as a format.
wxString formatpotentiallogrow(const wxString cells[5]);
