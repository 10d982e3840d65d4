#pragma once
// Distributions for the tests of the line analysis: lines written as rows of tips, or dealt at
// random, with their masks built as the round builds them.

#include "poolsround.h"
#include "random.h"
#include "tipmask.h"

#include <string>
#include <vector>

// A row holds one character per match: '1', 'X', '2', or '-' for an empty tip.
inline int tipcodeofchar(char c) {
    switch (c) {
    case '1':
        return 0;
    case 'X':
        return 1;
    case '2':
        return 2;
    default:
        return 3;
    }
}

// The masks of the present lines from the tips of the matches in the tips.
inline void buildmasks(PoolsRound& round) {
    for (int i = 0; i < round.m_iLinesPresent; ++i) {
        int tips[20];
        for (int m = 0; m < 20; ++m)
            tips[m] = m < round.m_iMatchesInTips ? round.m_apMatches[m]->m_pTips[i] : 255;
        round.m_pLineMasks[i] = createcoltip(tips);
    }
}

// Makes the rows the round's lines; every match of the rows has tips.
inline void setlines(PoolsRound& round, const std::vector<std::string>& rows) {
    const int lines = static_cast<int>(rows.size());
    const int matches = static_cast<int>(rows.front().size());
    round.m_iMatches = round.m_iMatchesInTips = matches;
    round.m_iLinesPresent = lines;
    round.setlinecount(lines);
    for (int m = 0; m < matches; ++m) {
        MatchRecord* match = round.m_apMatches[m];
        match->m_bHasTips = true;
        for (int i = 0; i < lines; ++i)
            match->m_pTips[i] = static_cast<uint8_t>(tipcodeofchar(rows[i][m]));
    }
    buildmasks(round);
}

// Random tips; emptypercent of the tips of the first pooled matches are empty.
inline void setrandomlines(PoolsRound& round, int lines, int matches, uint32_t seed, int pooled = 0,
                           int emptypercent = 0) {
    std::vector<std::string> rows(static_cast<size_t>(lines), std::string(matches, '1'));
    c_srand(seed);
    for (std::string& row : rows)
        for (int m = 0; m < matches; ++m)
            row[m] = m < pooled && c_random(99) < emptypercent ? '-' : "1X2"[c_random(2)];
    setlines(round, rows);
}

// Marks the matches of the flags (current and as calculated) for 'no duplicate tips'.
inline void setmarked(PoolsRound& round, const std::vector<int>& marked) {
    for (int m = 0; m < 20; ++m)
        round.m_apMatches[m]->m_bNoDuplicates = round.m_apMatches[m]->m_bNoDuplicatesAsCalculated =
            false;
    for (int m : marked)
        round.m_apMatches[m]->m_bNoDuplicates = round.m_apMatches[m]->m_bNoDuplicatesAsCalculated =
            true;
    round.buildnoduplicatesmask();
    round.m_ullNoDuplicatesMaskAsCalculated = round.m_ullNoDuplicatesMask;
}
