#pragma once
// The integer arithmetic of a match's chances (per mille): chances from tip counts, tip counts
// from chances, over- and underbetting, and the empty tips of pooled matches.

class MatchRecord;

// Chances 1, X, 2 from tip counts: rounded down, the missing per mille to the largest remainders
// (the random generator decides between equal ones). No counts: -1, -1, -1.
void do_calcchancenfromtips(const int counts[3], int chances[3]);

// The tip counts that spread `lines` lines best over the chances (home, away). With a match, its
// favourite ranks break ties and an imported text file keeps its imported counts.
void calctipcount(const int chances[2], int counts[3], int lines, const MatchRecord* match);

// Whether the counts are a rounding of the chances over `lines` lines (match required).
bool checktipswithchances(int lines, const int counts[3], const int chances[2],
                          const MatchRecord* match);

// The chances (home, away) after over- (value > 0) or underbetting (value < 0) of -10..10.
void calc_overbettingchances(const int in[2], int out[2], int value);

// Spreads the empty tips of the pooled matches: per match the number of lines in which it gets
// no tip. False when pooling cannot work (fewer than two pooled matches, or more matches without
// chances than empty tips per line).
bool docalcntips(int matches, int lines, const bool pooled[], const int weights[],
                 const int chances[][3], int floating, int heuristic, int emptytips[20]);

// The floating count (pooled matches tipped in every line) made to fit the pooled matches; a
// negative pooledcount means: count the pooled flags among the first `matches`.
int normalizectpooledmatches(int floating, int pooledcount, int matches, const bool pooled[]);
