#pragma once
// Rounds for the distribution view, built in memory and written by the program's own writer:
// every match deals its target counts over the lines, shifted against the others, so that the
// tips agree with the chances as a calculated distribution's do.

#include "matchrecord.h"
#include "poolsround.h"

#include <wx/wfstream.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace viewfixtures {

struct RoundShape {
    int matches = 12;
    int lines = 25;
    int perticket = 12;
    // Changes made after the lines were dealt (results, removals, names, flags).
    std::function<void(PoolsRound&)> adjust;
};

// Odds of one bookmaker per match, in hundredths; the matches repeat them.
inline const int g_aiOdds[6][3] = {{185, 360, 410}, {215, 340, 330}, {145, 470, 650},
                                   {520, 420, 160}, {260, 320, 270}, {310, 340, 220}};

// Writes the round; false when the file could not be written.
inline bool writeround(const wxString& path, const RoundShape& shape) {
    PoolsRound round;
    round.m_iMatches = round.m_iMatchesInTips = shape.matches;
    round.m_iLinesRequested = shape.lines;
    round.m_iLinesPerTicket = shape.perticket;
    if (!round.resizelines())
        return false;
    round.m_iLinesPresent = shape.lines;
    for (int m = 0; m < shape.matches; ++m) {
        MatchRecord& match = *round.m_apMatches[m];
        match.setname(wxString::Format(wxT("Home %d - Away %d"), m + 1, m + 1));
        ArrayOfQuotes quotes{new Quote(&round)};
        std::copy_n(g_aiOdds[m % 6], 3, quotes[0]->m_aiOdds);
        match.setquotes(quotes);
        match.calcchancesfromodds();
        match.updateoverbettingchances();
        match.commitascalculated();
        match.updateascalculatedoverbettingchances();
        match.commitnoduplicates();
        match.m_bHasTips = true;
        match.updatetargetcounts();
        std::vector<int> tips;
        for (int tip = 0; tip < 3; ++tip)
            tips.insert(tips.end(), static_cast<size_t>(match.m_aiTargetCounts[tip]), tip);
        if (static_cast<int>(tips.size()) != shape.lines)
            return false;
        std::rotate(tips.begin(), tips.begin() + (m * 7) % shape.lines, tips.end());
        for (int line = 0; line < shape.lines; ++line)
            match.settip(line, tips[static_cast<size_t>(line)]);
        match.counttips();
    }
    round.m_bDistributionValid = round.m_bAnalysisAvailable = true;
    std::copy_n(round.m_aiLimitsOfEquals, 6, round.m_aiLimitsOfEqualsAsCalculated);
    round.buildnoduplicatesmask();
    round.m_ullNoDuplicatesMaskAsCalculated = round.m_ullNoDuplicatesMask;
    if (shape.adjust)
        shape.adjust(round);

    wxFileOutputStream file(path);
    return file.IsOk() && round.writefile(file) == 0 && file.Close();
}

} // namespace viewfixtures
