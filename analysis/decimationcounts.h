#pragma once
// The working counts of the decimation window follow each line it removes or returns, without
// counting the distribution again. Each chart page keeps the counts it shows up to date through
// one of these; they need no window, so that tests can compare them with a recount.

#include "filterset.h"
#include "tipmask.h"

#include <cstdint>

class PoolsRound;

// The matches the equals page counts duplicates over (marked 'no duplicate tips' now or as
// calculated, by the setting to show compliance immediately, and with tips); count gets their
// number.
TipMask chartsmarkedmatches(const PoolsRound& round, int* count);

// One line left (returned false) or came back (returned true): the working number of lines.
void countlineremaining(PoolsRound& round, bool returned);
// The working tip counts of every match the line has a tip in.
void countlinetips(PoolsRound& round, int line, bool returned);
// The working counts of the line's probability class and of its number of correct tips.
void countlineprobability(PoolsRound& round, int line, bool returned);
// The working pairs by equal tips (overall, and on the marked matches) and every other line's
// working partner counts; pairs also go into active[2][21] when given. Nothing without equals or
// duplicates data.
void countlineequals(PoolsRound& round, int line, bool returned, TipMask marked, int markedcount,
                     int32_t (*active)[21]);
// The working counts of the sequences: complying or not, as the line does.
void countlinefilters(const ArrayOfFilterSequences& sequences, int line, bool returned);
