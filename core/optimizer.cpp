#include "optimizer.h"
#include "commandids.h"

#include "enginehost.h"
#include "paircounting.h"
#include "poolsround.h"
#include "random.h"
#include "workerpool.h"

#include <chrono>

#include <wx/string.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One draw of the generator among the entries 0..count-1 of a list, which loses that entry
// while the rest keep their order.
int drawandremove(int32_t* list, int& count) {
    const int i = c_random(count - 1);
    const int32_t value = list[i];
    std::memmove(list + i, list + i + 1, sizeof(int32_t) * static_cast<size_t>(count - 1 - i));
    --count;
    return value;
}

// Seconds elapsed since the start, from whole seconds of the clock; -1 when out of range.
int elapsedseconds(int64_t start, int64_t now) {
    const int64_t seconds = now / 1000 - start / 1000;
    return seconds < 0 || seconds > INT_MAX ? -1 : static_cast<int>(seconds);
}

// A short pause in a busy wait that leaves the core's other thread its share.
inline void relaxspin() {
#if defined(__x86_64__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

// Judging side by side. The draws of a partner depend only on the lines in slot 0 and of the
// partner as its exchanges begin, and exchanges are seldom kept: so the partners of a stretch
// (up to the next one after which the window may be served) are cut into units, a few whole
// partners each where one partner is little work (a run of a few exchanges of one partner with
// many lines), which the threads take in order as they become free and judge from the state in
// force when they took them. A unit of several partners ends after the first of them that keeps
// an exchange. The outcomes are taken over in order by whichever thread finds the next one done,
// in the same hold of the lock that takes its next unit. A unit that kept an exchange makes a
// new state: the units after it started from lines that have changed, so they are dropped and
// handed out again from the new state, the rest of its partner first. Nobody waits for a thread
// that lost its core: once no new unit is free, an idle thread judges the oldest open unit a
// second time, and the first outcome counts (both are the same).
//
// The lines do not change while the threads judge: each state has its own copy of the line
// planes with the partners' kept lines in them (without planes, the counts apply a list of
// corrections), and the kept lines go into the lines and planes when the stretch ends.

// The scores one thread works with; their counters not in use stay 0 throughout.
struct DistributionOptimizer::JudgeScores {
    Comp before0, before1, pair, after0, after1, afterpair;
};

// What the units of one state start from; it does not change while a thread reads it.
struct DistributionOptimizer::Snapshot {
    TipMask line0 = 0; // the line in slot 0
    bool firstequal = false;
    Comp slot0;
    int corrected = 0; // the corrections in force
    // The lines of places 2 and up with those corrections made, when the planes count; else
    // the counts apply the corrections.
    const LinePlanes* planes = nullptr;
    // The partner taken up after an exchange was kept in the middle of its exchanges, or -1.
    int resumed = -1;
    int resumedat = 0; // its next exchange
    int resumedcount = 0;
    int resumedcorrected = 0; // the corrections before its own
    TipMask resumedline = 0;
    uint32_t resumedendseed = 0; // the generator after its draws
    Comp resumedslot1, resumedpair;
    Exchange exchanges[MAXEXCHANGES];
    int readers = 0; // threads judging from it
};

// A run of one partner's exchanges, judged in order as the one-thread loop judges them.
struct DistributionOptimizer::Unit {
    enum State { FREE, CLAIMED, DONE };
    int64_t seq = -1;     // its place in the order of the stretch
    uint64_t version = 0; // of the state it started from
    int snapshot = 0;     // that state
    State state = FREE;
    int judges = 0; // threads judging it
    int partner = 0;
    bool resumed = false; // the exchanges come from the state
    int first = 0;        // the run: exchanges first..last-1 of the partner
    int last = 0;
    int count = 0;          // the partner's exchanges
    int draws = 0;          // and the generator steps they take
    uint32_t seed = 0;      // the generator at the partner's first draw
    int partners = 1;       // whole partners from partner on, or 1 for a run of exchanges
    int judged = 1;         // of them up to the one that kept an exchange, or all
    uint32_t doneseed = 0;  // of several partners: the generator after the last one judged
    bool abandoned = false; // the state changed while it was judged
    bool kept = false;      // an exchange was kept; then the lines and scores after the run:
    bool firstequal = false;
    TipMask line0 = 0;
    TipMask line1 = 0;
    Comp slot0, slot1, pair;
    // A partner kept in its first runs: all its exchanges and the generator after them.
    Exchange exchanges[MAXEXCHANGES];
    uint32_t endseed = 0;
};

// Waits while value holds what it held: a short busy wait, for the threads' hand-overs take
// microseconds, then asleep until a notify. A thread that yields its core instead can wait a
// whole time slice on a busy machine; a sleeper that is woken gets its core back at once.
template <typename T> void waitwhile(const std::atomic<T>& value, T held) {
    for (int spin = 0; spin < 2000; ++spin) {
        if (value.load(std::memory_order_acquire) != held)
            return;
        relaxspin();
    }
    while (value.load(std::memory_order_acquire) == held)
        value.wait(held, std::memory_order_acquire);
}

// A lock held for a few hundred nanoseconds: the waiters spin a moment, then sleep, so that a
// holder that lost its core does not keep them spinning for its time slice.
class DistributionOptimizer::SpinLock {
public:
    void lock() {
        for (int spin = 0; spin < 1000; ++spin) {
            int free = 0;
            if (m_state.load(std::memory_order_relaxed) == 0 &&
                m_state.compare_exchange_weak(free, 1, std::memory_order_acquire))
                return;
            relaxspin();
        }
        // 2: held, and somebody may be asleep waiting for it.
        while (m_state.exchange(2, std::memory_order_acquire) != 0)
            m_state.wait(2, std::memory_order_relaxed);
    }
    void unlock() {
        if (m_state.exchange(0, std::memory_order_release) == 2)
            m_state.notify_one();
    }

private:
    std::atomic<int> m_state{0}; // 0 free, 1 held, 2 held with sleepers
};

// The state of a stretch, shared by the threads; all but version and progress under the lock.
struct DistributionOptimizer::Pipeline {
    // Each on a cache line of its own: the judges read version at every exchange, and a line
    // shared with the lock would be taken from them at every lock and unlock.
    alignas(64) SpinLock lock;
    // The state in force: judges of another one give up.
    alignas(64) std::atomic<uint64_t> version{0};
    alignas(64) std::atomic<uint32_t> progress{0}; // a waiting thread looks again when it moves
    alignas(64) bool finished = false;
    int perrun = MAXEXCHANGES;
    int perunit = 1;     // whole partners per unit
    TipMask resting = 0; // the line in slot 1 between partners
    int end = 0;         // the stretch ends before this partner, or when corrections pile up
    int maxcorrected = 0;
    std::vector<Snapshot> snapshots;
    int current = 0;
    std::vector<Correction> corrections; // never reallocated while a stretch runs
    int corrected = 0;
    std::vector<LinePlanes> planes; // one per state, or none: the counts apply the corrections
    // The lines and planes as the stretch began: a worker still judging when the stretch is over
    // reads these, not the optimiser's, which have moved on.
    std::vector<TipMask> lines;
    LinePlanes base;
    // The stretch this pipeline holds (0 while it is made ready) and the threads judging in it.
    std::atomic<uint64_t> stretch{0};
    std::atomic<int> users{0};
    std::vector<Unit> ring; // the units handed out and not yet taken over, by seq
    int64_t committed = 0;  // the next unit to take over
    int64_t next = 0;       // the next unit to hand out
    // Where the next unit begins: its partner, exchange and generator.
    int partner = 0;
    int first = 0;
    bool counted = false; // count and draws are the partner's
    int count = 0;
    int draws = 0;
    uint32_t seed = 0;
    // Taken over so far: the generator after the last partner done and the partners done.
    uint32_t doneseed = 0;
    int done = 0;
    bool improved = false;
    std::vector<Unit> mine; // one unit per thread, judged outside the lock
    std::vector<JudgeScores> scores;
};

// The stretches handed to the workers, which judge them beside the calling thread until it
// lands them. A stretch is over once its last partner is taken over: the calling thread goes on
// at once, and a worker that lost its core finishes its unit in its own pipeline, which the
// calling thread makes ready again only after every thread has left it.
struct DistributionOptimizer::Relay {
    // Enough that a worker which lost its core for a time slice on a busy machine (a few
    // milliseconds, many short stretches) rarely holds up the making of the next stretch.
    static constexpr int kPipelines = 8;
    std::unique_ptr<Pipeline> pipes[kPipelines];
    uint64_t made = 0;                  // the stretches made ready so far
    std::atomic<uint64_t> published{0}; // the newest stretch for the workers
    std::atomic<bool> landing{false};
    std::atomic<uint32_t> wake{0}; // sleeping workers wait on it
    std::atomic<int> sleeping{0};
    bool launched = false;
    // The workers' part, as long as they are launched.
    struct Job {
        const DistributionOptimizer* optimizer = nullptr;
        void operator()(int, int thread) const { optimizer->relaystretches(thread); }
    } job;
};

DistributionOptimizer::DistributionOptimizer(PoolsRound* document)
    : m_pDocument(document), m_iLines(document->m_iLinesRequested),
      m_iMatches(document->m_iMatches), m_pTemplate(nullptr),
      m_iRoundIndex(document->m_iRoundIndex),
      m_iUnsuccessfulTriesLimit(document->m_iUnsuccessfulTries),
      m_iUpToDifference(document->m_iUpToDifference), m_iExtraTries(document->m_iExtraTries),
      m_bAnyRestricts(false), m_bSameThreshold(true), m_iThresholdInForce(0),
      m_iNoDuplicatesCount(0), m_bCountDuplicates(true), m_ullNoDuplicatesMask(0),
      m_bTipsOrFavourites(false), m_aullTipMasks{}, m_aullRankMasks{},
      m_iProbabilityMinimum(document->m_aProbabilityRanges[1].m_iMinimum),
      m_iProbabilityMaximum(document->m_aProbabilityRanges[1].m_iMaximum),
      m_pFilterSet(document->m_pMergedFilterSet), m_bFilterKind(document->m_bFilterKind),
      m_bPooledSubCalculation(document->m_bPooledSubDocument) {
    const size_t lines = static_cast<size_t>(std::max(m_iLines, 0));
    m_pLines.reset(new (std::nothrow) TipMask[lines]());
    if (!m_pLines)
        nomemoryexit();
    std::fill_n(&m_aiCounts[0][0], 20 * 3, 0);
    std::fill_n(&m_aiSwapped[0][0], 20 * 3, 0);
    std::fill_n(&m_aiChances[0][0], 20 * 3, 0);
    std::fill_n(&m_aiOrder[0][0], 20 * 3, 0);
    std::fill_n(&m_aiLetters[0][0], 20 * 3, 0);
    std::fill_n(m_abNoDuplicates, 20, false);
    std::fill_n(m_aiFreeLineCount, 20, 0);
    std::fill_n(m_apiLineMap, 20, nullptr);

    for (int kind = 0; kind < 5; ++kind) {
        m_aiThresholds[kind] = std::max(0, m_iMatches - document->m_aiLimitsOfEquals[kind]);
        m_aiPriority[kind] = std::max(0, document->m_aiPriorityOrder[kind]);
    }
    m_aiRestricts[0] = document->m_aiRestricts[0] & 1;
    for (int kind = 1; kind <= 3; ++kind)
        m_aiRestricts[kind] = document->m_aiRestricts[kind];
    m_aiRestricts[4] = m_bFilterKind ? 1 : 0;

    bool first = true;
    int firstthreshold = 0;
    for (int kind = 0; kind < 5; ++kind) {
        if (!m_aiRestricts[kind])
            continue;
        if (first) {
            firstthreshold = m_aiThresholds[kind];
            first = false;
        } else if (m_aiThresholds[kind] != firstthreshold) {
            m_bSameThreshold = false;
        }
        m_bAnyRestricts = true;
        m_iThresholdInForce = std::max(m_iThresholdInForce, m_aiThresholds[kind]);
    }
    m_bTipsOrFavourites = m_aiRestricts[1] || m_aiRestricts[2];
    std::copy_n(&document->m_aiLimits[0][0][0], 12, &m_aiLimits[0][0][0]);
}

DistributionOptimizer::~DistributionOptimizer() {
    endthreads();
}

bool DistributionOptimizer::isfrozen() const {
    return enginehost().calcflags().m_iFrozen != 0;
}

void DistributionOptimizer::initround() {
    std::fill_n(&m_aiCounts[0][0], 20 * 3, 0);
    std::fill_n(&m_aiSwapped[0][0], 20 * 3, 0);
    std::fill_n(&m_aiChances[0][0], 20 * 3, 0);
    std::fill_n(m_aiFreeLineCount, 20, 0);
    std::fill_n(m_apiLineMap, 20, nullptr);

    const int matches = std::clamp(m_iMatches, 0, 20);
    for (int k = 0; k < matches; ++k) {
        MatchRecord* match = m_pDocument->m_apMatches[k];
        if (!match->haschances(true))
            continue;
        std::copy_n(match->m_aiTargetCounts, 3, m_aiCounts[k]);
        m_aiChances[k][0] = match->m_aiChances[0];
        m_aiChances[k][1] = 1000 - match->m_aiChances[0] - match->m_aiChances[1];
        m_aiChances[k][2] = match->m_aiChances[1];
        m_aiFreeLineCount[k] = m_pDocument->m_iLinesRequested - match->m_iEmptyTips;
        m_apiLineMap[k] = match->m_piLineMap.get();
    }

    std::fill_n(m_abNoDuplicates, 20, false);
    m_iNoDuplicatesCount = 0;
    m_ullNoDuplicatesMask = 0;
    for (int k = 0; k < matches; ++k) {
        const MatchRecord* match = m_pDocument->m_apMatches[k];
        if (match->haschances(true) && match->m_bNoDuplicates) {
            m_abNoDuplicates[k] = true;
            m_ullNoDuplicatesMask |= g_bittip[k];
            ++m_iNoDuplicatesCount;
        }
    }

    for (int k = 0; k < 20; ++k)
        for (int r = 0; r < 3; ++r)
            m_aiOrder[k][r] = m_aiLetters[k][r] = r;

    // Rank space: highest chance first; only a strictly greater chance moves up, so equal
    // chances keep the order 1, X, 2.
    static const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int k = 0; k < matches; ++k) {
        for (int p = 0; p < 3; ++p) {
            const int a = pairs[p][0];
            const int b = pairs[p][1];
            if (m_aiChances[k][b] > m_aiChances[k][a]) {
                std::swap(m_aiChances[k][a], m_aiChances[k][b]);
                std::swap(m_aiCounts[k][a], m_aiCounts[k][b]);
                std::swap(m_aiOrder[k][a], m_aiOrder[k][b]);
                m_aiSwapped[k][p] = 1;
            }
        }
    }

    for (int t = 0; t < 3; ++t) {
        int ranks[20];
        int values[20];
        for (int k = 0; k < 20; ++k) {
            ranks[k] = 0;
            if (k < matches)
                for (int r = 0; r < 3; ++r)
                    if (m_aiOrder[k][r] == t)
                        ranks[k] = r;
            values[k] = k < matches ? t : -1;
        }
        m_aullTipMasks[t] = createcoltip(ranks);
        m_aullRankMasks[t] = createcoltip(values);
    }
}

void DistributionOptimizer::copysetup() {
    takesetup(*m_pTemplate);
}

void DistributionOptimizer::takesetup(const DistributionOptimizer& t) {
    std::copy_n(&t.m_aiCounts[0][0], 20 * 3, &m_aiCounts[0][0]);
    std::copy_n(&t.m_aiSwapped[0][0], 20 * 3, &m_aiSwapped[0][0]);
    std::copy_n(&t.m_aiChances[0][0], 20 * 3, &m_aiChances[0][0]);
    std::copy_n(&t.m_aiOrder[0][0], 20 * 3, &m_aiOrder[0][0]);
    std::copy_n(&t.m_aiLetters[0][0], 20 * 3, &m_aiLetters[0][0]);
    std::copy_n(t.m_abNoDuplicates, 20, m_abNoDuplicates);
    m_iNoDuplicatesCount = t.m_iNoDuplicatesCount;
    m_ullNoDuplicatesMask = t.m_ullNoDuplicatesMask;
    std::copy_n(&t.m_aiLimits[0][0][0], 12, &m_aiLimits[0][0][0]);
    std::copy_n(t.m_aullTipMasks, 3, m_aullTipMasks);
    std::copy_n(t.m_aullRankMasks, 3, m_aullRankMasks);
    std::copy_n(t.m_aiFreeLineCount, 20, m_aiFreeLineCount);
    std::copy_n(t.m_apiLineMap, 20, m_apiLineMap);
}

void DistributionOptimizer::copyfrom(const DistributionOptimizer& other) {
    if (this == &other)
        return;
    std::unique_ptr<TipMask[]> own = std::move(m_pLines);
    if (m_iLines < other.m_iLines) {
        own.reset(new (std::nothrow) TipMask[static_cast<size_t>(other.m_iLines)]());
        if (!own)
            nomemoryexit();
    }
    takesetup(other);
    m_pDocument = other.m_pDocument;
    m_iLines = other.m_iLines;
    m_iMatches = other.m_iMatches;
    m_pTemplate = other.m_pTemplate;
    m_iRoundIndex = other.m_iRoundIndex;
    m_iUnsuccessfulTriesLimit = other.m_iUnsuccessfulTriesLimit;
    m_iUpToDifference = other.m_iUpToDifference;
    m_iExtraTries = other.m_iExtraTries;
    m_cmpRecorded = other.m_cmpRecorded;
    m_cmpCurrent = other.m_cmpCurrent;
    m_cmpPairBefore = other.m_cmpPairBefore;
    m_cmpPairAfter = other.m_cmpPairAfter;
    m_cmpSlot0Before = other.m_cmpSlot0Before;
    m_cmpSlot1Before = other.m_cmpSlot1Before;
    m_cmpSlot0After = other.m_cmpSlot0After;
    m_cmpSlot1After = other.m_cmpSlot1After;
    std::copy_n(other.m_aiThresholds, 5, m_aiThresholds);
    std::copy_n(other.m_aiPriority, 5, m_aiPriority);
    std::copy_n(other.m_aiRestricts, 5, m_aiRestricts);
    m_bAnyRestricts = other.m_bAnyRestricts;
    m_bSameThreshold = other.m_bSameThreshold;
    m_iThresholdInForce = other.m_iThresholdInForce;
    m_bCountDuplicates = other.m_bCountDuplicates;
    m_bTipsOrFavourites = other.m_bTipsOrFavourites;
    m_iProbabilityMinimum = other.m_iProbabilityMinimum;
    m_iProbabilityMaximum = other.m_iProbabilityMaximum;
    m_pFilterSet = other.m_pFilterSet;
    m_bFilterKind = other.m_bFilterKind;
    m_bPooledSubCalculation = other.m_bPooledSubCalculation;
    m_pLines = std::move(own);
    std::copy_n(other.m_pLines.get(), std::max(m_iLines, 0), m_pLines.get());
}

int DistributionOptimizer::startround() {
    if (enginehost().options().bFixedRandomSeedActive)
        ulSeed = static_cast<uint32_t>(m_iRoundIndex + 7);
    const int dealt = distributeemptytips();
    if (dealt == 1)
        return (improve() & 4) ? 3 : 1;

    CalculationFlags& flags = enginehost().calcflags();
    if (m_pDocument->m_bPoolingEffective) {
        enginehost().calcrefresh();
        return flags.m_iNoMoreRounds || flags.m_iStopCalculation ? 3 : 2;
    }
    // Every line would be the same but for one match: further rounds cannot differ.
    m_pDocument->m_iRoundIndex = m_pDocument->m_iRounds - 1;
    enginehost().calcrefresh();
    return 3;
}

int DistributionOptimizer::distributeemptytips() {
    if (m_bPooledSubCalculation)
        return dealpooled();

    const int n = std::max(m_iLines, 0);
    std::fill_n(m_pLines.get(), n, TipMask{0});
    std::vector<int32_t> list(static_cast<size_t>(n));
    const int matches = std::clamp(m_iMatches, 0, 20);
    for (int k = 0; k < matches; ++k) {
        int count = std::clamp(m_aiFreeLineCount[k], 0, n);
        const int32_t* map = m_apiLineMap[k];
        for (int i = 0; i < count; ++i)
            list[static_cast<size_t>(i)] = map ? map[i] : i;
        for (int r = 2; r >= 1; --r)
            for (int c = 0; c < m_aiCounts[k][r] && count > 0; ++c)
                m_pLines[drawandremove(list.data(), count)] |= g_bcMaske[k][r];
        const int favourites = std::min(std::max(m_aiCounts[k][0], 0), count);
        for (int i = 0; i < favourites; ++i)
            m_pLines[list[static_cast<size_t>(i)]] |= g_bcMaske[k][0];
    }

    evaluateall(true);
    if (!isfrozen())
        displaycurrentdoppelte();
    int single = 0;
    for (int k = 0; k < matches; ++k)
        single += m_aiCounts[k][1] == 0 ? 1 : 0;
    return m_iMatches - 1 > single ? 1 : 2;
}

int DistributionOptimizer::dealpooled() {
    // The two outcomes of a match here: tipped (tip 1) and empty (tip X). Every line must end
    // with its number of empty outcomes, held as the maxima of tips 1 and X.
    const int n = std::max(m_iLines, 0);
    std::fill_n(m_pLines.get(), n, TipMask{0});
    const int tippedmax = m_aiLimits[0][0][1];
    const int emptymax = m_aiLimits[0][1][1];
    std::vector<int32_t> tipped(static_cast<size_t>(n), 0);
    std::vector<int32_t> empty(static_cast<size_t>(n), 0);
    std::vector<int32_t> list(static_cast<size_t>(n));
    const int matches = std::clamp(m_iMatches, 0, 20);

    for (int k = 0; k < matches; ++k) {
        if (m_aiCounts[k][1] != 0)
            continue;
        std::vector<int32_t>& counter = m_aiSwapped[k][0] ? empty : tipped;
        for (int line = 0; line < n; ++line)
            ++counter[static_cast<size_t>(line)];
    }

    bool failed = false;
    for (int k = 0; k < matches; ++k) {
        if (m_aiCounts[k][1] == 0) {
            // One outcome only, counted in advance.
            const int favourites = std::min(std::max(m_aiCounts[k][0], 0), n);
            for (int line = 0; line < favourites; ++line)
                m_pLines[line] |= g_bcMaske[k][0];
            continue;
        }
        const int emptyrank = m_aiSwapped[k][0] ? 0 : 1;
        const int tippedrank = 1 - emptyrank;
        int left[3] = {m_aiCounts[k][0], m_aiCounts[k][1], m_aiCounts[k][2]};
        auto take = [&](int line, int rank) {
            m_pLines[line] |= g_bcMaske[k][rank];
            if (rank == emptyrank)
                ++empty[static_cast<size_t>(line)];
            else if (rank == tippedrank)
                ++tipped[static_cast<size_t>(line)];
        };
        // A line that has all its tipped (or empty) outcomes must take the other one.
        int count = 0;
        for (int line = 0; line < n; ++line) {
            int forced = -1;
            if (tipped[static_cast<size_t>(line)] >= tippedmax)
                forced = emptyrank;
            else if (empty[static_cast<size_t>(line)] >= emptymax)
                forced = tippedrank;
            if (forced >= 0 && left[forced] > 0) {
                --left[forced];
                take(line, forced);
                continue;
            }
            if (forced >= 0)
                failed = true;
            list[static_cast<size_t>(count++)] = line;
        }
        for (int r = 2; r >= 1; --r)
            for (; left[r] > 0 && count > 0; --left[r])
                take(drawandremove(list.data(), count), r);
        const int favourites = std::min(std::max(left[0], 0), count);
        for (int i = 0; i < favourites; ++i)
            take(list[static_cast<size_t>(i)], 0);
    }

    if (failed) {
        // Repair: with rank 1 meaning empty everywhere, move empty outcomes from lines with too
        // many to lines with too few, match by match.
        auto exchangeswapped = [&]() {
            for (int k = 0; k < matches; ++k) {
                if (!m_aiSwapped[k][0])
                    continue;
                const TipMask bit0 = g_bcMaske[k][0];
                const TipMask bit1 = g_bcMaske[k][1];
                for (int line = 0; line < n; ++line) {
                    const TipMask mask = m_pLines[line];
                    const TipMask both = mask & (bit0 | bit1);
                    if (both == bit0 || both == bit1)
                        m_pLines[line] = mask ^ (bit0 | bit1);
                }
            }
        };
        exchangeswapped();
        for (int line = 0; line < n; ++line) {
            int count = 0;
            for (int k = 0; k < matches; ++k)
                count += (m_pLines[line] & g_bcMaske[k][1]) ? 1 : 0;
            empty[static_cast<size_t>(line)] = count;
        }
        // Neither first line can move backwards: the short line only gains, the long one only
        // loses and stays at or above the maximum.
        int shortline = 0;
        int longline = 0;
        for (;;) {
            while (shortline < n && empty[static_cast<size_t>(shortline)] >= emptymax)
                ++shortline;
            while (longline < n && empty[static_cast<size_t>(longline)] <= emptymax)
                ++longline;
            if (shortline >= n || longline >= n)
                break;
            int match = -1;
            for (int k = 0; k < matches && match < 0; ++k)
                if ((m_pLines[longline] & g_bcMaske[k][1]) &&
                    (m_pLines[shortline] & g_bcMaske[k][0]))
                    match = k;
            if (match < 0)
                break;
            const TipMask both = g_bcMaske[match][0] | g_bcMaske[match][1];
            m_pLines[shortline] ^= both;
            m_pLines[longline] ^= both;
            ++empty[static_cast<size_t>(shortline)];
            --empty[static_cast<size_t>(longline)];
        }
        exchangeswapped();
    }

    evaluateall(true);
    int single = 0;
    for (int k = 0; k < matches; ++k)
        single += m_aiCounts[k][1] == 0 ? 1 : 0;
    return m_iMatches - 1 > single ? 1 : 2;
}

void DistributionOptimizer::converttotips() {
    const int matches = std::clamp(m_iMatches, 0, 20);
    for (int line = 0; line < m_iLines; ++line) {
        const TipMask mask = m_pLines[line];
        TipMask tips = 0;
        for (int k = 0; k < matches; ++k)
            for (int r = 0; r < 3; ++r)
                if (mask & g_bcMaske[k][r])
                    tips |= g_bcMaske[k][m_aiOrder[k][r]];
        m_pLines[line] = tips;
    }
}

// What one call of improve keeps between its passes.
struct DistributionOptimizer::ImproveRun {
    enum State { RUNNING, STOPREQUESTED, END };
    State state = RUNNING;
    int result = 0;     // the result bits
    int k = 1;          // the line in slot 0
    int p = 0;          // position of slot 0 within the try
    bool first = false; // this pass is the first of a try
    bool tick = false;  // a new tenth of a second began with this try
    int tries = 0;
    int unsuccessful = 0;
    bool extragranted = false;
    int lastnomorerounds = 0;
    int lastdifference = 0;
    bool improved = false;
    bool everytryimproved = true;
    bool pendingdraw = false;
    int64_t lasttenth = -1;
    int64_t pairs = 0;
    int deadline = -1; // the pooled round's time budget, fixed at its first check
    int limit0 = 0;    // the unsuccessful tries limit at the start, for the gauges
    int64_t start = 0;
    int64_t lastyield = 0; // milliseconds after the start, while the speed is measured
};

int DistributionOptimizer::improve() {
    EngineHost& host = enginehost();
    if (!m_bPooledSubCalculation && m_pDocument->m_iRoundIndex == m_pDocument->m_iRounds - 1)
        host.calcflags().m_iNoMoreRounds = 1;
    ImproveRun run;
    run.limit0 = m_iUnsuccessfulTriesLimit;
    m_cmpCurrent = m_cmpRecorded;
    run.start = host.now();
    beginplanes();
    beginthreads();

    for (;;) {
        timecheck(run);
        host.yield();
        pollwindow(run);
        if (run.first && endoftry(run)) {
            endthreads();
            endplanes();
            return run.result;
        }
        // With a stop requested the passes only run on to the next time check.
        if (run.state == ImproveRun::RUNNING && m_iLines >= 2)
            exchangeposition(run);
        if (++run.k >= m_iLines)
            run.k = 1;
        run.p = (run.p + 1) % 20;
    }
}

void DistributionOptimizer::beginplanes() {
    m_pOthers.reset();
    const int n = m_iLines;
    if (n < 3 || !paircountingplanes(n - 2))
        return;
    if (!std::all_of(m_pLines.get(), m_pLines.get() + n, LinePlanes::fits))
        return;
    // Short of memory the plain passes count, as fast as ever.
    m_pOthers.reset(new (std::nothrow) LinePlanes);
    if (m_pOthers && !m_pOthers->build(m_pLines.get(), 2, n))
        m_pOthers.reset();
}

void DistributionOptimizer::endplanes() {
    m_pOthers.reset();
}

void DistributionOptimizer::swapslot(int slot, int place) {
    if (m_pOthers && place >= 2)
        m_pOthers->change(place, m_pLines[place], m_pLines[slot]);
    std::swap(m_pLines[slot], m_pLines[place]);
}

void DistributionOptimizer::timecheck(ImproveRun& run) {
    run.first = false;
    run.tick = false;
    if (run.p == 0 || m_iLines > 1000) {
        const int64_t tenth = enginehost().now() / 100;
        run.tick = tenth != run.lasttenth;
        run.lasttenth = tenth;
        run.first = true;
    }
}

void DistributionOptimizer::pollwindow(ImproveRun& run) {
    EngineHost& host = enginehost();
    CalculationFlags& flags = host.calcflags();
    const bool pooled = m_bPooledSubCalculation;
    if (!pooled && run.state == ImproveRun::RUNNING &&
        (flags.m_iStopRound || flags.m_iStopCalculation)) {
        host.calcenablecommand(ID_STOPCALCULATION, false);
        run.result |= 1;
        if (flags.m_iStopCalculation)
            flags.m_iNoMoreRounds = 1;
        run.state = ImproveRun::STOPREQUESTED;
    }
    if (flags.m_iNoMoreRounds != run.lastnomorerounds &&
        (!pooled || !flags.m_bNoMoreRoundsByUser)) {
        run.result |= 4;
        run.lastnomorerounds = flags.m_iNoMoreRounds;
    }
}

bool DistributionOptimizer::endoftry(ImproveRun& run) {
    EngineHost& host = enginehost();
    PoolsRound* doc = m_pDocument;
    const bool pooled = m_bPooledSubCalculation;
    ++run.tries;
    ++run.unsuccessful;
    if (run.unsuccessful > m_iUnsuccessfulTriesLimit) {
        if (run.extragranted || (m_pTemplate && getdifference(*m_pTemplate) > m_iUpToDifference)) {
            run.result |= 2;
            if (doc->m_iRoundIndex + 1 >= doc->m_iRounds)
                doc->m_bShowCountdown = false;
            run.state = ImproveRun::END;
        } else {
            m_iUnsuccessfulTriesLimit += m_iExtraTries;
            run.extragranted = true;
        }
    }
    if (run.state == ImproveRun::STOPREQUESTED)
        run.state = ImproveRun::END;
    const int r = m_cmpCurrent.isbetterthan(m_cmpRecorded, *this);
    // A new tenth of a second asks for a redraw of the progress and the tries.
    const bool redraw = run.tick && !pooled && !isfrozen();
    if (r > 0) {
        m_cmpRecorded = m_cmpCurrent;
        run.unsuccessful = 0;
        if (!pooled)
            run.lastdifference = r;
        if (redraw)
            drawprogress(1, 1, r);
        else
            run.pendingdraw = true;
    } else {
        if (run.tries > 1)
            run.everytryimproved = false;
        if (redraw && run.pendingdraw) {
            drawprogress(1, 1, run.lastdifference);
            run.pendingdraw = false;
        }
    }
    if (!pooled && !isfrozen()) {
        host.calcsetgauge(CalcGauge::unsuccessful, 0,
                          std::clamp(run.unsuccessful - 1, 0, std::max(run.limit0, 0)),
                          CalcColour::normal);
        if (m_iExtraTries > 0 && run.tries > 1)
            host.calcsetgauge(CalcGauge::extra, 0, std::max(0, run.unsuccessful - 1 - run.limit0),
                              CalcColour::normal);
        host.calcrefresh();
    }
    if (run.state == ImproveRun::END) {
        evaluateall(true);
        return true;
    }
    if (redraw) {
        host.calcsetgauge(CalcGauge::tries, 0, run.tries % 1000, CalcColour::normal);
        host.calcsetlabel(CalcLabel::tries, 0, wxString::Format(wxT("%d"), run.tries));
    }
    return false;
}

void DistributionOptimizer::exchangeposition(ImproveRun& run) {
    swapslot(0, run.k);
    evaluateline(false, 1);
    bool firstequal = true;
    if (m_pPool) {
        exchangepartners(run, firstequal);
    } else {
        for (int partner = 2; partner < m_iLines && run.state == ImproveRun::RUNNING; ++partner) {
            exchangepartner(run, partner, firstequal);
            checkspeedandwindow(run);
        }
    }
    swapslot(0, run.k);
    if (run.first && run.improved) {
        evaluateall(false);
        run.improved = false;
    }
}

void DistributionOptimizer::exchangepartner(ImproveRun& run, int partner, bool& firstequal) {
    swapslot(1, partner);
    evaluateline(false, 2);
    Exchange exchanges[MAXEXCHANGES];
    const int count = drawexchanges(m_pLines[0], m_pLines[1], ulSeed, exchanges);
    for (int e = 0; e < count; ++e)
        if (tryexchange(exchanges[e], firstequal))
            run.improved = true;
    m_bCountDuplicates = true;
    swapslot(1, partner);
    ++run.pairs;
}

namespace {

// The matches where both lines have a tip and differ.
int differingmatches(TipMask a, TipMask b, int matches, int* differing) {
    int found = 0;
    for (int m = 0; m < std::min(matches, 20); ++m) {
        const TipMask bits = g_bittip[m];
        const TipMask x = a & bits;
        const TipMask y = b & bits;
        if (x && y && x != y)
            differing[found++] = m;
    }
    return found;
}

// The draws of the exchanges of lines that differ in `found` matches: every group of 1 to 10
// matches below found, found / group times.
int drawsfor(int found) {
    int draws = 0;
    for (int group = 1; group <= 10; ++group)
        if (found > group)
            draws += found / group * group;
    return draws;
}

} // namespace

int DistributionOptimizer::drawexchanges(TipMask a, TipMask b, uint32_t& seed, Exchange* exchanges,
                                         int first, int last) const {
    int differing[20] = {};
    const int found = differingmatches(a, b, m_iMatches, differing);
    // The list the draws of a group share, in its order: five bits per match, so that taking
    // out the i-th entry is a few shifts instead of a loop or a move.
    __extension__ typedef unsigned __int128 PackedList;
    PackedList full = 0;
    uint32_t noduplicates = 0;
    for (int j = 0; j < found; ++j) {
        full |= static_cast<PackedList>(differing[j]) << (5 * j);
        if (m_aiRestricts[0] && m_abNoDuplicates[differing[j]])
            noduplicates |= uint32_t{1} << differing[j];
    }
    uint32_t generator = seed;
    int count = 0;
    for (int group = 1; group <= 10 && count < last; ++group) {
        if (found <= group)
            continue;
        const int repetitions = found / group;
        if (count + repetitions <= first) {
            // A group wholly before the run: its draws only move the generator on.
            generator = c_jump(generator, repetitions * group);
            count += repetitions;
            continue;
        }
        PackedList list = full;
        int remaining = found;
        for (int rep = 0; rep < repetitions && count < last; ++rep) {
            Exchange& exchange = exchanges[count++];
            exchange = Exchange();
            for (int g = 0; g < group; ++g) {
                --remaining;
                const int shift = 5 * c_randomsmall(std::max(remaining, 0), generator);
                const auto m = static_cast<int>(list >> shift) & 31;
                list = (list & ((static_cast<PackedList>(1) << shift) - 1)) |
                       ((list >> (shift + 5)) << shift);
                exchange.matches |= g_bittip[m];
                exchange.countduplicates = exchange.countduplicates || (noduplicates >> m & 1);
            }
        }
    }
    seed = generator;
    return count;
}

bool DistributionOptimizer::tryexchange(const Exchange& exchange, bool& firstequal) {
    const TipMask swap = (m_pLines[0] ^ m_pLines[1]) & exchange.matches;
    const TipMask a = m_pLines[0] ^ swap;
    const TipMask b = m_pLines[1] ^ swap;
    m_bCountDuplicates = exchange.countduplicates;
    scoreslots(a, b, exchange.countduplicates, OtherLines(), m_cmpSlot0Before, m_cmpSlot1Before,
               m_cmpSlot0After, m_cmpSlot1After, m_cmpPairAfter);
    const int r = m_cmpPairAfter.isbetterthan(m_cmpPairBefore, *this, exchange.countduplicates);
    if (r > 0 || (r == 0 && firstequal)) {
        if (r == 0)
            firstequal = false;
        m_pLines[0] = a;
        m_pLines[1] = b;
        copyscore(m_cmpSlot0After, m_cmpSlot0Before);
        copyscore(m_cmpSlot1After, m_cmpSlot1Before);
        copyscore(m_cmpPairAfter, m_cmpPairBefore);
        return true;
    }
    return false;
}

int DistributionOptimizer::s_iExchangesPerRun = 0;
int DistributionOptimizer::s_iPartnersPerUnit = 0;

void DistributionOptimizer::setexchangesperrun(int exchanges) {
    s_iExchangesPerRun = std::max(exchanges, 0);
}

void DistributionOptimizer::setpartnersperunit(int partners) {
    s_iPartnersPerUnit = std::max(partners, 0);
}

void DistributionOptimizer::beginthreads() {
    endthreads();
    const int threads = enginethreads();
    // A few lines are not worth the threads' wake-ups, unless they are forced.
    if (threads < 2 || m_iLines < 3 || (enginethreadsautomatic() && m_iLines < 24))
        return;
    m_pPool = std::make_unique<WorkerPool>(threads);
    m_pRelay = std::make_unique<Relay>();
    for (auto& made : m_pRelay->pipes) {
        made = std::make_unique<Pipeline>();
        Pipeline& pipe = *made;
        // Every thread holds one state at most, and one more is in force and one made.
        pipe.snapshots.resize(static_cast<size_t>(threads) + 2);
        // A state of its own planes for every state: a kept exchange costs one copy of them
        // (8 KB at 1,000 lines) instead of a correction in every count that follows.
        if (m_pOthers) {
            pipe.planes.resize(pipe.snapshots.size());
            bool copied = pipe.base.copyfrom(*m_pOthers);
            for (LinePlanes& planes : pipe.planes)
                copied = copied && planes.copyfrom(*m_pOthers);
            if (!copied)
                pipe.planes.clear();
        }
        pipe.lines.resize(static_cast<size_t>(m_iLines));
        pipe.ring.resize(static_cast<size_t>(threads) * 4);
        pipe.mine.resize(static_cast<size_t>(threads));
        pipe.scores.resize(static_cast<size_t>(threads));
        // Without planes of their own every correction costs each count a few steps: after so
        // many the stretch ends at the next partner and they go into the lines. One partner adds
        // one per kept run at most.
        pipe.maxcorrected = pipe.planes.empty() ? 16 : 1024;
        pipe.corrections.resize(static_cast<size_t>(pipe.maxcorrected) + MAXEXCHANGES);
    }
}

void DistributionOptimizer::endthreads() {
    landworkers();
    m_pPool.reset();
    m_pRelay.reset();
}

void DistributionOptimizer::landworkers() const {
    if (!m_pRelay || !m_pRelay->launched)
        return;
    Relay& relay = *m_pRelay;
    relay.landing.store(true);
    relay.wake.fetch_add(1);
    relay.wake.notify_all();
    m_pPool->land();
    relay.landing.store(false);
    relay.launched = false;
}

void DistributionOptimizer::relaystretches(int thread) const {
    Relay& relay = *m_pRelay;
    uint64_t seen = 0;
    for (;;) {
        // The next stretch: a moment's busy wait, for they follow each other closely within a
        // pass, then asleep until the calling thread hands one out or lands.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
        for (int spin = 1; relay.published.load() == seen && !relay.landing.load(); ++spin) {
            relaxspin();
            if (spin % 64 != 0 || std::chrono::steady_clock::now() < until)
                continue;
            // Counted as sleeping before looking once more, so that a new stretch either finds
            // this worker counted and wakes it, or is seen here.
            const uint32_t wake = relay.wake.load();
            relay.sleeping.fetch_add(1);
            if (relay.published.load() == seen && !relay.landing.load())
                relay.wake.wait(wake);
            relay.sleeping.fetch_sub(1);
        }
        if (relay.landing.load())
            return;
        seen = relay.published.load();
        Pipeline& pipe = *relay.pipes[seen % Relay::kPipelines];
        // Counted in before looking at the pipeline's stretch, so that the calling thread either
        // sees this thread in it or this thread sees the pipeline being made ready again.
        pipe.users.fetch_add(1);
        if (pipe.stretch.load() == seen)
            judgestretch(pipe, thread);
        pipe.users.fetch_sub(1);
        pipe.users.notify_all();
    }
}

DistributionOptimizer::OtherLines DistributionOptimizer::othersof(const Pipeline& pipe,
                                                                  const Snapshot& state,
                                                                  int partner, bool resumed) const {
    // While the partner is in slot 1, the line resting there takes its place among the others:
    // the state's planes hold its line as last kept, the corrections leave out its own.
    const TipMask placed = pipe.lines[static_cast<size_t>(partner)];
    OtherLines others;
    others.added = pipe.resting;
    others.replaced = true;
    others.lines = pipe.lines.data();
    if (state.planes) {
        others.removed = resumed ? state.resumedline : placed;
        others.planes = state.planes;
    } else {
        others.removed = placed;
        others.corrections = pipe.corrections.data();
        others.corrected = resumed ? state.resumedcorrected : state.corrected;
    }
    return others;
}

void DistributionOptimizer::keepoutcome(Unit& u, TipMask a, TipMask b, bool firstequal,
                                        const JudgeScores& s) const {
    u.firstequal = firstequal;
    u.line0 = a;
    u.line1 = b;
    copyscore(s.before0, u.slot0);
    copyscore(s.before1, u.slot1);
    copyscore(s.pair, u.pair);
}

void DistributionOptimizer::judgeunit(const Pipeline& pipe, Unit& u, JudgeScores& s) const {
    const Snapshot& state = pipe.snapshots[static_cast<size_t>(u.snapshot)];
    const TipMask placed = pipe.lines[static_cast<size_t>(u.partner)];
    const OtherLines others = othersof(pipe, state, u.partner, u.resumed);
    TipMask a = state.line0;
    TipMask b = u.resumed ? state.resumedline : placed;
    copyscore(state.slot0, s.before0);
    Exchange drawn[MAXEXCHANGES];
    const Exchange* exchanges = drawn;
    if (u.resumed) {
        exchanges = state.exchanges;
        copyscore(state.resumedslot1, s.before1);
        copyscore(state.resumedpair, s.pair);
    } else {
        uint32_t seed = u.seed;
        drawexchanges(a, b, seed, drawn, u.first, u.last);
        scoreslot1(b, others, s.before1);
        sumscores(s.before0, s.before1, s.pair);
    }
    bool firstequal = state.firstequal;
    const int judged =
        judgeexchanges(pipe, u.version, a, b, exchanges, u.first, u.last, others, firstequal, s);
    u.abandoned = judged < 0;
    u.kept = judged > 0;
    if (u.kept) {
        keepoutcome(u, a, b, firstequal, s);
        if (!u.resumed && u.last < u.count) {
            // Its draws, for the runs of it that follow.
            u.endseed = u.seed;
            drawexchanges(state.line0, placed, u.endseed, u.exchanges);
        }
    }
}

int DistributionOptimizer::judgeexchanges(const Pipeline& pipe, uint64_t version, TipMask& a,
                                          TipMask& b, const Exchange* exchanges, int first,
                                          int last, const OtherLines& others, bool& firstequal,
                                          JudgeScores& s) const {
    int kept = 0;
    for (int e = first; e < last; ++e) {
        if (pipe.version.load(std::memory_order_relaxed) != version)
            return -1;
        const Exchange& exchange = exchanges[e];
        const TipMask swap = (a ^ b) & exchange.matches;
        scoreslots(a ^ swap, b ^ swap, exchange.countduplicates, others, s.before0, s.before1,
                   s.after0, s.after1, s.afterpair);
        const int r = s.afterpair.isbetterthan(s.pair, *this, exchange.countduplicates);
        if (r > 0 || (r == 0 && firstequal)) {
            if (r == 0)
                firstequal = false;
            a ^= swap;
            b ^= swap;
            copyscore(s.after0, s.before0);
            copyscore(s.after1, s.before1);
            copyscore(s.afterpair, s.pair);
            kept = 1;
        }
    }
    return kept;
}

void DistributionOptimizer::judgepartners(const Pipeline& pipe, Unit& u, JudgeScores& s) const {
    const Snapshot& state = pipe.snapshots[static_cast<size_t>(u.snapshot)];
    const TipMask line0 = state.line0;
    uint32_t seed = u.seed;
    // Until a partner keeps an exchange, slot 0 keeps its line and score.
    copyscore(state.slot0, s.before0);
    u.kept = false;
    u.abandoned = false;
    Exchange exchanges[MAXEXCHANGES];
    for (int j = 0; j < u.partners; ++j) {
        const TipMask placed = pipe.lines[static_cast<size_t>(u.partner + j)];
        const OtherLines others = othersof(pipe, state, u.partner + j, false);
        TipMask a = line0;
        TipMask b = placed;
        const int count = drawexchanges(a, b, seed, exchanges);
        scoreslot1(b, others, s.before1);
        sumscores(s.before0, s.before1, s.pair);
        bool firstequal = state.firstequal;
        const int judged =
            judgeexchanges(pipe, u.version, a, b, exchanges, 0, count, others, firstequal, s);
        if (judged < 0) {
            u.abandoned = true;
            return;
        }
        if (judged > 0) {
            u.kept = true;
            u.judged = j + 1;
            u.doneseed = seed;
            keepoutcome(u, a, b, firstequal, s);
            return;
        }
    }
    u.judged = u.partners;
    u.doneseed = seed;
}

bool DistributionOptimizer::hostmaybecalled(int64_t pairs) const {
    // As checkspeedandwindow decides: the speed measurement reads the clock every 100 partners,
    // afterwards the window is served every eighth of the pace.
    if (m_iRoundIndex == 0 && !m_pDocument->m_bSpeedMeasured)
        return pairs % 100 == 0;
    const int64_t pace = m_pDocument->m_iPairsPerSecond;
    return pace > 0 && (pairs % pace == 0 || pairs % std::max<int64_t>(pace / 8, 1) == 0);
}

namespace {

// The exchanges of lines that differ in `found` matches: every group of 1 to 10 matches below
// found, found / group times.
int exchangesfor(int found) {
    int exchanges = 0;
    for (int group = 1; group <= 10; ++group)
        if (found > group)
            exchanges += found / group;
    return exchanges;
}

} // namespace

void DistributionOptimizer::judgestretch(Pipeline& pipe, int thread) const {
    Unit& mine = pipe.mine[static_cast<size_t>(thread)];
    JudgeScores& scores = pipe.scores[static_cast<size_t>(thread)];
    const auto window = static_cast<int64_t>(pipe.ring.size());
    const auto slotof = [&](int64_t seq) -> Unit& {
        return pipe.ring[static_cast<size_t>(seq % window)];
    };
    // One hold of the lock hands in the unit judged and takes the next.
    bool judged = false;
    for (;;) {
        uint32_t seen = 0;
        {
            std::lock_guard<SpinLock> hold(pipe.lock);
            if (judged) {
                handin(pipe, mine);
                judged = false;
            }
            if (pipe.finished)
                return;
            const uint64_t version = pipe.version.load(std::memory_order_relaxed);
            Unit* taken = nullptr;
            if (pipe.next < pipe.committed + window && pipe.partner < pipe.end) {
                // The next unit from where the last one ended.
                const Snapshot& state = pipe.snapshots[static_cast<size_t>(pipe.current)];
                Unit& u = slotof(pipe.next);
                u.seq = pipe.next++;
                u.version = version;
                u.snapshot = pipe.current;
                u.state = Unit::CLAIMED;
                u.judges = 1;
                u.partner = pipe.partner;
                u.first = pipe.first;
                u.resumed = pipe.partner == state.resumed;
                u.partners = 1;
                u.judged = 1;
                const int several = std::min(pipe.perunit, pipe.end - pipe.partner);
                if (!u.resumed && pipe.first == 0 && several > 1) {
                    // Several whole partners: the generator moves on over all their draws.
                    u.partners = several;
                    u.seed = pipe.seed;
                    u.count = 0;
                    int draws = 0;
                    for (int j = 0; j < u.partners; ++j) {
                        int differing[20];
                        draws += drawsfor(differingmatches(
                            state.line0, pipe.lines[static_cast<size_t>(pipe.partner + j)],
                            m_iMatches, differing));
                    }
                    u.draws = draws;
                    u.last = 0;
                    pipe.seed = c_jump(pipe.seed, draws);
                    pipe.partner += u.partners;
                    pipe.counted = false;
                } else if (u.resumed) {
                    u.count = state.resumedcount;
                    u.draws = 0;
                    u.seed = 0;
                } else {
                    if (!pipe.counted) {
                        int differing[20];
                        const int found = differingmatches(
                            state.line0, pipe.lines[static_cast<size_t>(pipe.partner)], m_iMatches,
                            differing);
                        pipe.count = exchangesfor(found);
                        pipe.draws = drawsfor(found);
                        pipe.counted = true;
                    }
                    u.count = pipe.count;
                    u.draws = pipe.draws;
                    u.seed = pipe.seed;
                }
                if (u.partners == 1) {
                    u.last = std::min(u.count, u.first + pipe.perrun);
                    pipe.first = u.last;
                    if (pipe.first >= u.count) {
                        pipe.seed = u.resumed ? state.resumedendseed : c_jump(pipe.seed, u.draws);
                        ++pipe.partner;
                        pipe.first = 0;
                        pipe.counted = false;
                    }
                }
                taken = &u;
            } else {
                // Nothing new: the oldest open unit once more, if only one thread has it.
                for (int64_t seq = pipe.committed; seq < pipe.next && !taken; ++seq) {
                    Unit& u = slotof(seq);
                    if (u.seq == seq && u.version == version && u.state == Unit::CLAIMED &&
                        u.judges == 1)
                        taken = &u;
                }
                if (taken)
                    ++taken->judges;
            }
            if (taken) {
                ++pipe.snapshots[static_cast<size_t>(taken->snapshot)].readers;
                mine.seq = taken->seq;
                mine.version = taken->version;
                mine.snapshot = taken->snapshot;
                mine.partner = taken->partner;
                mine.resumed = taken->resumed;
                mine.first = taken->first;
                mine.last = taken->last;
                mine.count = taken->count;
                mine.draws = taken->draws;
                mine.seed = taken->seed;
                mine.partners = taken->partners;
            } else {
                mine.seq = -1;
                seen = pipe.progress.load(std::memory_order_relaxed);
            }
        }
        if (mine.seq < 0) {
            // Until a unit is taken over or handed back.
            waitwhile(pipe.progress, seen);
            continue;
        }
        if (mine.partners > 1)
            judgepartners(pipe, mine, scores);
        else
            judgeunit(pipe, mine, scores);

        judged = true;
    }
}

void DistributionOptimizer::handin(Pipeline& pipe, Unit& mine) const {
    const auto window = static_cast<int64_t>(pipe.ring.size());
    const auto slotof = [&](int64_t seq) -> Unit& {
        return pipe.ring[static_cast<size_t>(seq % window)];
    };
    --pipe.snapshots[static_cast<size_t>(mine.snapshot)].readers;
    Unit& slot = slotof(mine.seq);
    if (!mine.abandoned && slot.seq == mine.seq && slot.version == mine.version &&
        slot.state == Unit::CLAIMED &&
        mine.version == pipe.version.load(std::memory_order_relaxed)) {
        slot.kept = mine.kept;
        slot.judged = mine.judged;
        slot.doneseed = mine.doneseed;
        if (mine.kept) {
            slot.firstequal = mine.firstequal;
            slot.line0 = mine.line0;
            slot.line1 = mine.line1;
            copyscore(mine.slot0, slot.slot0);
            copyscore(mine.slot1, slot.slot1);
            copyscore(mine.pair, slot.pair);
            if (!mine.resumed && mine.last < mine.count) {
                std::copy_n(mine.exchanges, mine.count, slot.exchanges);
                slot.endseed = mine.endseed;
            }
        }
        slot.state = Unit::DONE;
        // Taken over in order while the next is done.
        for (;;) {
            Unit& u = slotof(pipe.committed);
            if (u.seq != pipe.committed || u.state != Unit::DONE ||
                u.version != pipe.version.load(std::memory_order_relaxed))
                break;
            const Snapshot& state = pipe.snapshots[static_cast<size_t>(pipe.current)];
            const bool several = u.partners > 1;
            const bool partnerdone = several || u.last >= u.count;
            // The partner the unit ended with: the one that kept an exchange, or its last.
            const int partner = several ? u.partner + u.judged - 1 : u.partner;
            ++pipe.committed;
            if (several) {
                pipe.doneseed = u.doneseed;
                pipe.done += u.judged;
            } else if (partnerdone) {
                pipe.doneseed = u.resumed ? state.resumedendseed : c_jump(u.seed, u.draws);
                ++pipe.done;
            }
            if (u.kept) {
                // A new state: the unused one after the one in force.
                int made = pipe.current;
                do
                    made = (made + 1) % static_cast<int>(pipe.snapshots.size());
                while (pipe.snapshots[static_cast<size_t>(made)].readers > 0);
                Snapshot& next = pipe.snapshots[static_cast<size_t>(made)];
                next.line0 = u.line0;
                next.firstequal = u.firstequal;
                copyscore(u.slot0, next.slot0);
                const int before = u.resumed ? state.resumedcorrected : state.corrected;
                const TipMask old =
                    u.resumed ? state.resumedline : pipe.lines[static_cast<size_t>(partner)];
                pipe.corrections[static_cast<size_t>(pipe.corrected)] =
                    Correction{partner, old, u.line1};
                next.corrected = ++pipe.corrected;
                next.planes = nullptr;
                if (state.planes) {
                    LinePlanes& planes = pipe.planes[static_cast<size_t>(made)];
                    planes.copyfrom(*state.planes); // as large as ever: no allocation
                    planes.change(partner, old, u.line1);
                    next.planes = &planes;
                }
                next.resumed = -1;
                if (!partnerdone) {
                    next.resumed = u.partner;
                    next.resumedat = u.last;
                    next.resumedcount = u.count;
                    next.resumedcorrected = before;
                    next.resumedline = u.line1;
                    copyscore(u.slot1, next.resumedslot1);
                    copyscore(u.pair, next.resumedpair);
                    if (u.resumed) {
                        if (&next != &state)
                            std::copy_n(state.exchanges, u.count, next.exchanges);
                        next.resumedendseed = state.resumedendseed;
                    } else {
                        std::copy_n(u.exchanges, u.count, next.exchanges);
                        next.resumedendseed = u.endseed;
                    }
                }
                pipe.current = made;
                pipe.improved = true;
                // The units after it are handed out again from the new state.
                pipe.next = pipe.committed;
                pipe.partner = partnerdone ? partner + 1 : partner;
                pipe.first = partnerdone ? 0 : u.last;
                pipe.seed = pipe.doneseed;
                pipe.counted = false;
                pipe.version.fetch_add(1, std::memory_order_relaxed);
            }
            if (partnerdone && (partner + 1 >= pipe.end || pipe.corrected >= pipe.maxcorrected)) {
                pipe.finished = true;
                pipe.version.fetch_add(1, std::memory_order_relaxed);
                break;
            }
        }
    }
    pipe.progress.fetch_add(1, std::memory_order_release);
    pipe.progress.notify_all();
}

void DistributionOptimizer::exchangepartners(ImproveRun& run, bool& firstequal) {
    const int n = m_iLines;
    Relay& relay = *m_pRelay;
    if (!relay.launched) {
        relay.job.optimizer = this;
        m_pPool->launch(relay.job);
        relay.launched = true;
    }
    // Exchanges per unit: with many lines one exchange is worth a thread's wake-up.
    const int perrun = s_iExchangesPerRun > 0 ? s_iExchangesPerRun : n >= 4000 ? 8 : MAXEXCHANGES;
    // Several whole partners per unit where one is only a few microseconds of work, so that
    // taking a unit and handing in its outcome stay small beside it.
    const int perunit = perrun < MAXEXCHANGES    ? 1
                        : s_iPartnersPerUnit > 0 ? s_iPartnersPerUnit
                                                 : std::clamp(8000 / std::max(n, 1), 1, 16);
    int partner = 2;
    while (partner < n && run.state == ImproveRun::RUNNING) {
        // The stretch: up to the next partner after which the window may be served.
        int end = partner + 1;
        for (int64_t pairs = run.pairs + 1; end < n && !hostmaybecalled(pairs); ++pairs)
            ++end;
        // Its pipeline, once the last thread of the stretch it held before has left it.
        const uint64_t stretch = ++relay.made;
        Pipeline& pipe = *relay.pipes[stretch % Relay::kPipelines];
        pipe.stretch.store(0);
        for (int users = pipe.users.load(); users != 0; users = pipe.users.load())
            waitwhile(pipe.users, users);
        pipe.perrun = perrun;
        pipe.perunit = perunit;
        pipe.resting = m_pLines[1];
        std::copy_n(m_pLines.get(), n, pipe.lines.data());
        if (!pipe.planes.empty())
            pipe.base.copyfrom(*m_pOthers); // as large as ever: no allocation
        Snapshot& start = pipe.snapshots[0];
        start.line0 = m_pLines[0];
        start.firstequal = firstequal;
        copyscore(m_cmpSlot0Before, start.slot0);
        start.corrected = 0;
        start.planes = pipe.planes.empty() ? nullptr : &pipe.base;
        start.resumed = -1;
        for (Snapshot& s : pipe.snapshots)
            s.readers = 0;
        for (Unit& u : pipe.ring) {
            u.seq = -1;
            u.state = Unit::FREE;
        }
        pipe.current = 0;
        pipe.corrected = 0;
        pipe.finished = false;
        pipe.end = end;
        pipe.committed = 0;
        pipe.next = 0;
        pipe.partner = partner;
        pipe.first = 0;
        pipe.counted = false;
        pipe.seed = ulSeed;
        pipe.doneseed = ulSeed;
        pipe.done = 0;
        pipe.improved = false;
        pipe.stretch.store(stretch);
        relay.published.store(stretch);
        if (relay.sleeping.load() > 0) {
            relay.wake.fetch_add(1);
            relay.wake.notify_all();
        }
        judgestretch(pipe, 0);

        // Its last partner is taken over: the stretch's lines go into place.
        const Snapshot& state = pipe.snapshots[static_cast<size_t>(pipe.current)];
        m_pLines[0] = state.line0;
        firstequal = state.firstequal;
        copyscore(state.slot0, m_cmpSlot0Before);
        for (int i = 0; i < pipe.corrected; ++i) {
            const Correction& c = pipe.corrections[static_cast<size_t>(i)];
            if (m_pOthers)
                m_pOthers->change(c.place, c.before, c.after);
            m_pLines[c.place] = c.after;
        }
        if (pipe.improved)
            run.improved = true;
        ulSeed = pipe.doneseed;
        run.pairs += pipe.done;
        partner += pipe.done;
        checkspeedandwindow(run);
    }
    m_bCountDuplicates = true;
}

void DistributionOptimizer::checkspeedandwindow(ImproveRun& run) {
    EngineHost& host = enginehost();
    PoolsRound* doc = m_pDocument;
    // Speed, measured in the first round; then the event loop runs eight times a second, so
    // that the window answers at once, and about once a second the time budget of a pooled
    // round is looked at.
    if (m_iRoundIndex == 0 && !doc->m_bSpeedMeasured) {
        if (run.pairs % 100 == 0) {
            const int64_t elapsed = host.now() - run.start;
            if (elapsed > 999) {
                doc->m_bSpeedMeasured = true;
                doc->m_iPairsPerSecond = static_cast<int32_t>(
                    static_cast<double>(run.pairs) * 1000.0 / static_cast<double>(elapsed));
            }
            if (elapsed - run.lastyield >= 125 || doc->m_bSpeedMeasured) {
                run.lastyield = elapsed;
                yieldandpoll(run);
            }
        }
        return;
    }
    const int64_t pace = doc->m_iPairsPerSecond;
    if (pace <= 0)
        return;
    const bool second = run.pairs % pace == 0;
    if (!second && run.pairs % std::max<int64_t>(pace / 8, 1) != 0)
        return;
    if (second && m_bPooledSubCalculation && !withinbudget(run)) {
        // Out of time: the next try ends the round.
        run.unsuccessful = doc->m_iUnsuccessfulTries + doc->m_iExtraTries + 1;
        run.extragranted = true;
    }
    yieldandpoll(run);
}

void DistributionOptimizer::yieldandpoll(ImproveRun& run) {
    EngineHost& host = enginehost();
    host.yield();
    CalculationFlags& flags = host.calcflags();
    if (flags.m_iStopRound || flags.m_iStopCalculation) {
        host.calcenablecommand(ID_STOPCALCULATION, false);
        if (flags.m_iStopCalculation)
            flags.m_iNoMoreRounds = 1;
        run.result |= 1;
        run.state = ImproveRun::STOPREQUESTED;
    }
}

bool DistributionOptimizer::withinbudget(ImproveRun& run) {
    EngineHost& host = enginehost();
    PoolsRound* doc = m_pDocument;
    const int n = m_iLines;
    const int elapsed = elapsedseconds(run.start, host.now());
    if (doc->m_iBudgetEnd == -1) {
        const int s = 1000000 / std::max(n, 1) / doc->m_iPairsPerSecond;
        const int divisor = s > 10 ? 5 : s <= 1 ? 50 : 12;
        const int budget = n / divisor;
        doc->m_iBudgetEnd = elapsed + budget;
        doc->m_iBudgetOffset = elapsed;
        doc->m_bShowCountdown = run.everytryimproved && elapsed + budget > 4;
        if (budget <= 9)
            doc->m_iBudgetEnd = elapsed + 10;
    }
    if (run.deadline == -1)
        run.deadline = doc->m_iBudgetEnd - doc->m_iBudgetOffset + elapsed;
    const int remaining = run.deadline - elapsed;
    const bool nolimit = host.options().bPooledWithoutTimeLimit;
    if (remaining < 0 && !nolimit)
        return false;
    if (doc->m_bShowCountdown)
        host.calcsetlabel(CalcLabel::pooled, 0,
                          wxString::Format(wxT("(%d)  %d/%d"), nolimit ? elapsed : remaining,
                                           doc->m_iRoundIndex + 1, doc->m_iRounds));
    return remaining > 0 || nolimit;
}
