#pragma once
// Ratios to the forced scalar single-thread path in the same run: an entry that runs that path
// records its time per iteration under a key, and the entries after it with the same key print
// "x_scalar", how many times faster they are. Entries run in the order they are registered.

#include "paircounting.h"
#include "workerpool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <utility>

// The pass variants the benchmarks compare, as benchmark arguments.
inline PairCounting benchvariant(int64_t argument) {
    switch (argument) {
    case 1:
        return PairCounting::planes;
    case 2:
        return PairCounting::avx2;
    case 3:
        return PairCounting::avx512;
    case 4:
        return PairCounting::automatic;
    default:
        return PairCounting::scalar;
    }
}

class ScalarRatio {
public:
    // The reference entry records, the others report, under the counter given.
    ScalarRatio(std::string key, bool reference, std::string counter = "x_scalar")
        : m_key(std::move(key)), m_counter(std::move(counter)), m_reference(reference),
          m_start(clock::now()) {}
    // After the timed loop (with pauses excluded by the caller's own timing where it has any).
    void finish(benchmark::State& state) {
        const double seconds =
            std::chrono::duration<double>(clock::now() - m_start).count() - m_paused;
        const double perrun =
            seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        auto& times = references();
        if (m_reference) {
            times[m_key] = perrun;
            state.counters[m_counter] = 1.0;
        } else if (auto it = times.find(m_key); it != times.end() && perrun > 0) {
            state.counters[m_counter] = it->second / perrun;
        }
    }
    // Time spent with the benchmark's timing paused does not count.
    void pause() { m_pausedat = clock::now(); }
    void resume() { m_paused += std::chrono::duration<double>(clock::now() - m_pausedat).count(); }

private:
    using clock = std::chrono::steady_clock;
    static std::map<std::string, double>& references() {
        static std::map<std::string, double> times;
        return times;
    }
    std::string m_key;
    std::string m_counter;
    bool m_reference;
    clock::time_point m_start;
    clock::time_point m_pausedat;
    double m_paused = 0;
};

// Forces a pass variant for the lifetime of a benchmark.
class ScopedPairCounting {
public:
    explicit ScopedPairCounting(PairCounting variant) : m_previous(paircounting()) {
        setpaircounting(variant);
    }
    ~ScopedPairCounting() { setpaircounting(m_previous); }
    ScopedPairCounting(const ScopedPairCounting&) = delete;
    ScopedPairCounting& operator=(const ScopedPairCounting&) = delete;

private:
    PairCounting m_previous;
};

// The paths the benchmarks set side by side: 0 the plain scalar pass on one thread (the
// reference), 1 the fastest pass the processor has on one thread, 2 that pass on every core.
class BenchPath {
public:
    explicit BenchPath(int64_t path)
        : m_pass(path == 0 ? PairCounting::scalar : PairCounting::automatic) {
        setenginethreads(path == 2 ? 0 : 1);
    }
    ~BenchPath() { setenginethreads(0); }
    BenchPath(const BenchPath&) = delete;
    BenchPath& operator=(const BenchPath&) = delete;

private:
    ScopedPairCounting m_pass;
};
