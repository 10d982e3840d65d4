#pragma once
// A round with lines dealt at random, for the benchmarks of the line analysis.

#include "poolsround.h"
#include "random.h"
#include "tipmask.h"

#include <memory>

// Lines of random tips 1, X, 2 over the matches, with chances as calculated so that the lines
// have probabilities, and every fifth match with a final result.
inline std::unique_ptr<PoolsRound> generatedlines(int lines, int matches) {
    auto round = std::make_unique<PoolsRound>();
    round->m_iMatches = round->m_iMatchesInTips = matches;
    round->m_iLinesPresent = lines;
    round->setlinecount(lines);
    c_srand(4711);
    for (int m = 0; m < matches; ++m) {
        MatchRecord* match = round->m_apMatches[m];
        match->m_bHasTips = true;
        match->m_aiChancesAsCalculated[0] = 300 + c_random(300);
        match->m_aiChancesAsCalculated[1] = 100 + c_random(200);
        for (int i = 0; i < lines; ++i)
            match->m_pTips[i] = static_cast<uint8_t>(c_random(2));
        match->counttips();
        if (m % 5 == 0)
            match->setresult(c_random(2));
    }
    for (int i = 0; i < lines; ++i) {
        int tips[20];
        for (int m = 0; m < 20; ++m)
            tips[m] = m < matches ? round->m_apMatches[m]->m_pTips[i] : 255;
        round->m_pLineMasks[i] = createcoltip(tips);
    }
    round->buildresultmasks();
    return round;
}
