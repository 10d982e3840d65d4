// How long the program cannot answer the user while a distribution is calculated: the longest
// stretch between two yields to the event loop in whole calculations of 10,000 lines on 13
// matches, from their start to their end (the counter longest_ms, and longest_from_s where it
// began; the time itself is that of the calculations). The window's commands act only when the
// event loop runs.
#include "poolsround.h"
#include "quiethost.h"
#include "random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int kChances[13][2] = {{450, 250}, {500, 200}, {400, 300}, {350, 350}, {600, 150},
                             {310, 400}, {450, 300}, {550, 200}, {380, 320}, {420, 280},
                             {330, 330}, {480, 260}, {520, 230}};

// A quiet host with the default options and the real clock that times its yields.
class StretchHost : public QuietHost {
public:
    using Clock = std::chrono::steady_clock;

    // The user's commands, as the window would set them: the first round is stopped after a
    // while, the calculation during the second.
    void yield() override {
        mark();
        const double running = std::chrono::duration<double>(m_last - m_begin).count();
        if (running > m_stopround && !m_bRoundStopped) {
            m_flags.m_iStopRound = 1;
            m_bRoundStopped = true;
        }
        if (running > m_stopcalculation)
            m_flags.m_iStopCalculation = 1;
    }
    void start(double stopround, double stopcalculation) {
        m_stopround = stopround;
        m_stopcalculation = stopcalculation;
        m_bRoundStopped = false;
        m_begin = m_last = Clock::now();
        m_longest = 0;
        m_yields = 0;
    }
    // A stretch ends at every yield and at the end of the calculation.
    void mark() {
        const Clock::time_point now = Clock::now();
        const double stretch = std::chrono::duration<double, std::milli>(now - m_last).count();
        if (stretch > 250 && std::getenv("QPL_STRETCH_TRACE"))
            std::fprintf(stderr, "stretch %.0f ms at %.2f s\n", stretch,
                         std::chrono::duration<double>(now - m_begin).count());
        if (stretch > m_longest) {
            m_longest = stretch;
            m_longestat = std::chrono::duration<double>(m_last - m_begin).count();
        }
        m_last = now;
        ++m_yields;
    }

    Clock::time_point m_last;
    Clock::time_point m_begin;
    double m_stopround = 0;
    double m_stopcalculation = 0;
    bool m_bRoundStopped = false;
    double m_longest = 0;
    double m_longestat = 0; // seconds into the calculation where it began
    int64_t m_yields = 0;
};

void yieldstretch(benchmark::State& state) {
    StretchHost host;
    installenginehost(&host);
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto round = std::make_unique<PoolsRound>();
        round->setlinecount(lines);
        round->createlines();
        for (int m = 0; m < 13; ++m) {
            round->m_apMatches[m]->m_aiChances[0] = kChances[m][0];
            round->m_apMatches[m]->m_aiChances[1] = kChances[m][1];
        }
        round->m_iRounds = static_cast<int>(state.range(1));
        round->refreshderiveddata();
        c_srand(1);
        state.ResumeTiming();
        // The second calculation starts from the distribution of the first, which it scores.
        double longest = 0;
        double from = 0;
        int64_t yields = 0;
        for (int calculation = 0; calculation < 2; ++calculation) {
            host.m_flags = CalculationFlags();
            host.start(3.0, 6.0);
            round->calculatedistribution();
            host.mark();
            if (host.m_longest > longest) {
                longest = host.m_longest;
                from = host.m_longestat + 6.0 * calculation;
            }
            yields += host.m_yields;
        }
        state.counters["longest_ms"] = longest;
        state.counters["longest_from_s"] = from;
        state.counters["yields"] = static_cast<double>(yields);
    }
    installenginehost(nullptr);
}

} // namespace

// Two calculations of three rounds, each stopped as a user would: the first round measures the
// speed of the machine and is stopped after 3 s, the second yields at the pace it gave and the
// calculation is stopped after 6 s; the best is written back. The second calculation begins
// by scoring the distribution the first left.
BENCHMARK(yieldstretch)
    ->Name("Calculation/LongestWithoutYield")
    ->Args({10000, 3})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
