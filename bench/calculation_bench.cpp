// A whole calculation with the default options on generated rounds of 13 matches: every round
// of dealing and improvement, the choice of the best and its write-back with the statistics.
#include "enginehost.h"
#include "poolsround.h"
#include "random.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Chances (home, away) of a round of 13 matches, from clear favourites to open matches.
const int kChances[13][2] = {{450, 250}, {500, 200}, {400, 300}, {350, 350}, {600, 150},
                             {310, 400}, {450, 300}, {550, 200}, {380, 320}, {420, 280},
                             {330, 330}, {480, 260}, {520, 230}};

// A new round with the default options.
std::unique_ptr<PoolsRound> generatedround(int lines) {
    auto round = std::make_unique<PoolsRound>();
    round->setlinecount(lines);
    round->createlines();
    for (int m = 0; m < 13; ++m) {
        round->m_apMatches[m]->m_aiChances[0] = kChances[m][0];
        round->m_apMatches[m]->m_aiChances[1] = kChances[m][1];
    }
    round->refreshderiveddata();
    return round;
}

// The engine's own quiet host: default options, the real clock (the run measures its speed as
// it does for the user), a window that shows nothing and is never stopped.
void wholecalculation(benchmark::State& state) {
    installenginehost(nullptr);
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto round = generatedround(lines);
        enginehost().calcflags() = CalculationFlags(); // a new window for every calculation
        c_srand(1);
        state.ResumeTiming();
        round->calculatedistribution();
        benchmark::DoNotOptimize(round->m_iLinesPresent);
    }
}

} // namespace

BENCHMARK(wholecalculation)
    ->Name("Calculation/Whole")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
