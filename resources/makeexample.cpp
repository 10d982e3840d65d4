// Builds the built-in example document at build time: a round of twelve matches with its
// chances from one bookmaker's odds and a distribution of ten lines, written by the program's
// own writer. The example keeps the file version 2171 it has always had: that version is the
// current layout without the imported-text-file flag.

#include "matchrecord.h"
#include "poolsround.h"

#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct ExampleMatch {
    const wchar_t* name;
    int odds[3]; // hundredths, as a bookmaker quotes them
};

// One matchday as a pools ticket lists it: favourites, open games and a few outsiders.
const ExampleMatch g_aMatches[12] = {
    {L"Hamburger SV - Werder Bremen", {185, 360, 410}},
    {L"1. FC Köln - FSV Mainz 05", {215, 340, 330}},
    {L"RB Leipzig - FC Augsburg", {145, 470, 650}},
    {L"SC Freiburg - VfL Wolfsburg", {230, 330, 310}},
    {L"Bochum - Borussia Dortmund", {520, 420, 160}},
    {L"VfB Stuttgart - Hoffenheim", {195, 370, 360}},
    {L"Holstein Kiel - SC Paderborn", {260, 320, 270}},
    {L"1. FC Nürnberg - Düsseldorf", {290, 330, 240}},
    {L"Hansa Rostock - Karlsruher SC", {240, 330, 290}},
    {L"1. FC Magdeburg - Hannover 96", {310, 340, 220}},
    {L"Greuther Fürth - Braunschweig", {205, 350, 360}},
    {L"SV Elversberg - Darmstadt 98", {300, 350, 225}},
};

constexpr int LINES = 10;
constexpr int IMPORTED_FLAG_OFFSET = 213;
constexpr int EXAMPLE_VERSION = 2171;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeexample <output file>\n");
        return 2;
    }
    wxInitializer initializer;

    PoolsRound round;
    round.m_iMatches = round.m_iMatchesInTips = 12;
    round.m_iLinesRequested = LINES;
    round.m_iLinesPerTicket = 12;
    round.m_iRounds = 100;
    round.m_iUnsuccessfulTries = 10;
    round.m_iUpToDifference = 5;
    round.m_iExtraTries = 10;
    round.m_iNotation = 0;
    if (!round.resizelines())
        return 1;
    round.m_iLinesPresent = LINES;

    for (int m = 0; m < 12; ++m) {
        MatchRecord& match = *round.m_apMatches[m];
        match.setname(g_aMatches[m].name);
        ArrayOfQuotes quotes{new Quote(&round)};
        std::copy_n(g_aMatches[m].odds, 3, quotes[0]->m_aiOdds);
        match.setquotes(quotes);
        match.calcchancesfromodds();
        match.updateoverbettingchances();
        match.commitascalculated();
        match.updateascalculatedoverbettingchances();
        match.commitnoduplicates();

        // Each match deals its target counts, shifted against the others so that the lines
        // differ as a calculated distribution's do.
        match.m_bHasTips = true;
        match.updatetargetcounts();
        std::vector<int> tips;
        for (int tip = 0; tip < 3; ++tip)
            tips.insert(tips.end(), static_cast<size_t>(match.m_aiTargetCounts[tip]), tip);
        if (static_cast<int>(tips.size()) != LINES)
            return 1;
        std::rotate(tips.begin(), tips.begin() + (m * 3) % LINES, tips.end());
        for (int line = 0; line < LINES; ++line)
            match.settip(line, tips[static_cast<size_t>(line)]);
        match.counttips();
    }
    round.m_bDistributionValid = round.m_bAnalysisAvailable = true;
    std::copy_n(round.m_aiLimitsOfEquals, 6, round.m_aiLimitsOfEqualsAsCalculated);
    round.buildnoduplicatesmask();
    round.m_ullNoDuplicatesMaskAsCalculated = round.m_ullNoDuplicatesMask;

    wxMemoryOutputStream memory;
    if (round.writefile(memory) != 0)
        return 1;
    std::vector<unsigned char> bytes(memory.GetSize());
    memory.CopyTo(bytes.data(), bytes.size());
    bytes.erase(bytes.begin() + IMPORTED_FLAG_OFFSET, bytes.begin() + IMPORTED_FLAG_OFFSET + 2);
    bytes[7] = EXAMPLE_VERSION & 0xFF;
    bytes[8] = EXAMPLE_VERSION >> 8;

    wxFileOutputStream file(wxString::FromUTF8(argv[1]));
    file.Write(bytes.data(), bytes.size());
    return file.IsOk() && file.Close() ? 0 : 1;
}
