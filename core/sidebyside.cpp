// Judging side by side.
//
// The draws of a partner depend only on the lines in slot 0 and of the partner as its exchanges
// begin, and exchanges are seldom kept: so the partners of a stretch (up to the next one after
// which the window may be served) are cut into units, a few whole partners each where one
// partner is little work, else a run of a few exchanges of one partner. The threads take the
// units in order as they become free and judge them from the state in force when they took
// them. A unit of several partners ends after the first of them that keeps an exchange. The
// outcomes are taken over (committed) in order by whichever thread finds the next one done, in
// the same hold of the pipeline's lock that takes its next unit. A unit that kept an exchange
// makes a new state: the units after it started from lines that have changed, so they are
// dropped and handed out again from the new state, the rest of its partner first.
//
// The lines do not change while the threads judge: each state has its own copy of the line
// planes with the partners' kept lines in them (without planes, the counts apply a list of
// corrections to the pipeline's copy of the lines), and the kept lines go into the optimiser's
// lines and planes when the stretch ends.
//
// Invariants.
// - A live judge: a unit has one while it is CLAIMED and its seq and version are those in the
//   ring; `judges` counts them (1 or 2). The pipeline's version moves on whenever a unit is
//   committed that kept an exchange and when the stretch finishes: every judge of an older
//   version gives up at its next exchange, and its unit is handed out again (or not at all).
// - A second judge: once no new unit is free, an idle thread judges the oldest open unit once
//   more, so that nobody waits for a thread that lost its core. Both judges work from the same
//   state and get the same outcome, and the first to hand in counts. The second's outcome is
//   refused when the unit is no longer CLAIMED under its seq and version: the first one's is in
//   (DONE, maybe already committed and the slot reused for a later seq), or the state changed
//   under both.
// - A late worker: a stretch is over once its last partner is committed, and the calling thread
//   goes on at once while a worker that lost its core may still be judging. The optimiser's lines
//   and planes change as soon as the caller goes on, so a judge reads only the pipeline's own
//   copies (lines, base planes, the states' planes, corrections), which stay as they are until
//   the pipeline is made ready again — and that happens only when no thread is in it (users 0).
// - A worker late after the landing: the calling thread lands the workers at the end of its
//   improve without waiting, and the optimiser may be gone before a worker that lost its core
//   hands in. The judging is shared: each worker holds it until it leaves, so the pipelines
//   stay, and the judges score with the judging's own copy of the optimiser's set-up (the
//   filter included), never with the optimiser itself; the set-up does not change within an
//   improve, so the copy scores as the optimiser would.
// - A lock held too long: a worker that loses its core in the middle of a hold of a pipeline's
//   lock would hold up everybody. The calling thread waits for the lock a while only, then
//   leaves the pipeline to its workers (abandoned, its version moved on) and judges the stretch
//   again from its start in another pipeline: the stretch's start is unchanged, so is its
//   outcome.
// - A count of all pairs goes through a pipeline as a stretch does, from the pipeline's copies of
//   the lines and planes: the threads take its shares in order, a worker hands in the sums of
//   each share it counted, and the calling thread, once no share is left, counts every share not
//   handed in itself instead of waiting. A worker still counting writes only its share's sums,
//   which nobody reads once the calling thread has gone on.
// - Sequentially consistent hand-overs, both "count in, then look":
//   1. A worker adds itself to the pipeline's users, then reads the pipeline's stretch; the
//      caller clears the stretch, then reads users. Under seq_cst either the caller sees the
//      worker (and waits, or takes another pipeline), or the worker sees the cleared stretch
//      and stays out. With acquire/release both could read the old value (store-load
//      reordering) and the worker would judge in a pipeline being rewritten.
//   2. A worker about to sleep counts itself sleeping, then looks at the newest stretch once
//      more; the caller publishes a stretch, then reads the sleepers to wake them. The same
//      reasoning: otherwise a worker could sleep through a stretch nobody wakes it for.
//   The other atomics (version, progress, the lock) are acquire/release or relaxed under the
//   lock, as noted where they are used.

#include "sidebyside.h"

#include "paircounting.h"
#include "random.h"
#include "workerpool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

using Exchange = SideBySideJudging::Exchange;
using OtherLines = SideBySideJudging::OtherLines;
constexpr int MAXEXCHANGES = SideBySideJudging::MAXEXCHANGES;
using enginewait::waitwhile;

// The draws of the exchanges of lines that differ in `found` matches: every group of 1 to 10
// matches below found, found / group times.
int drawsfor(int found) {
    int draws = 0;
    for (int group = 1; group <= 10; ++group)
        if (found > group)
            draws += found / group * group;
    return draws;
}

// The exchanges of lines that differ in `found` matches.
int exchangesfor(int found) {
    int exchanges = 0;
    for (int group = 1; group <= 10; ++group)
        if (found > group)
            exchanges += found / group;
    return exchanges;
}

// A lock held for a few hundred nanoseconds: the waiters spin a moment, then sleep, so that a
// holder that lost its core does not keep them spinning for its time slice.
class SpinLock {
public:
    void lock() {
        if (enginewait::spinuntil([this] {
                int free = 0;
                return m_state.load(std::memory_order_relaxed) == 0 &&
                       m_state.compare_exchange_weak(free, 1, std::memory_order_acquire);
            }))
            return;
        // 2: held, and somebody may be asleep waiting for it.
        while (m_state.exchange(2, std::memory_order_acquire) != 0)
            m_state.wait(2, std::memory_order_relaxed);
    }
    // The calling thread's: false when the holder keeps the lock longer than patience, for it
    // has lost its core in the middle of a hold.
    bool lockwithin(std::chrono::steady_clock::duration patience) {
        const auto trylock = [this] {
            int free = 0;
            return m_state.load(std::memory_order_relaxed) == 0 &&
                   m_state.compare_exchange_weak(free, 1, std::memory_order_acquire);
        };
        if (enginewait::spinuntil(trylock))
            return true;
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!trylock()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }
    void unlock() {
        if (m_state.exchange(0, std::memory_order_release) == 2)
            m_state.notify_one();
    }

private:
    std::atomic<int> m_state{0}; // 0 free, 1 held, 2 held with sleepers
};

// The parked worker (tests): its thread, or -1, and where.
std::atomic<int> g_parkthread{-1};
std::atomic<SideBySideJudging::Park> g_parkwhere{SideBySideJudging::Park::none};
// Moves when the calling thread waits for a pipeline: the worker parked in it goes.
std::atomic<uint32_t> g_pipelinewanted{0};
// The roads taken: rare, so counted without care for speed.
std::atomic<int> g_secondjudges{0};
std::atomic<int> g_refused{0};
std::atomic<int> g_latejudges{0};
std::atomic<int> g_pipelinewaits{0};
std::atomic<int> g_pipelineskips{0};
std::atomic<int> g_countedover{0};
std::atomic<int> g_parkedtoolong{0};
std::atomic<int> g_landedjudges{0};
std::atomic<int> g_abandoned{0};
std::atomic<int> g_endedparks{0};
std::atomic<int> g_endedjudges{0};
// Moves at every park: a worker parked until its calculation has ended goes.
std::atomic<uint32_t> g_parks{0};
// The stretch the parked thread last left without having taken its place.
std::atomic<uint64_t> g_parkleft{0};

// True once for the parked thread at the place named.
bool parkshere(int thread, SideBySideJudging::Park where) {
    if (g_parkthread.load(std::memory_order_relaxed) != thread ||
        g_parkwhere.load(std::memory_order_relaxed) != where)
        return false;
    int expected = thread;
    return g_parkthread.compare_exchange_strong(expected, -1);
}

// A wait of the parking until released() holds: false when it gave up. The while is long: a
// thread at the lowest priority under ThreadSanitizer, beside busy programs, may get its core
// back only after many seconds, and that is no wait for the other one.
template <typename F> bool parkedwait(F released) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!released()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A parked worker waits until the test's state is reached, released() (the calling thread
// passes over its pipeline, lands the workers, ...); were the calling thread to wait for it
// instead, both would wait for ever, so it gives up after a while and says so.
template <typename F> void parkuntil(F released) {
    if (!parkedwait(released))
        g_parkedtoolong.fetch_add(1);
}

void waitpassedover(uint32_t wanted) {
    parkuntil([wanted] { return g_pipelinewanted.load() != wanted; });
}

} // namespace

void SideBySideJudging::park(int thread, Park where) {
    if (where != Park::none)
        g_secondjudges = g_refused = g_latejudges = g_pipelinewaits = g_pipelineskips =
            g_countedover = g_parkedtoolong = g_landedjudges = g_abandoned = g_endedparks =
                g_endedjudges = 0;
    g_parkwhere.store(where);
    g_parkthread.store(where == Park::none ? -1 : thread);
    g_parks.fetch_add(1);
    g_parks.notify_all();
}

SideBySideJudging::Roads SideBySideJudging::roads() {
    return Roads{g_secondjudges.load(),  g_refused.load(),       g_latejudges.load(),
                 g_pipelinewaits.load(), g_pipelineskips.load(), g_countedover.load(),
                 g_parkedtoolong.load(), g_landedjudges.load(),  g_abandoned.load(),
                 g_endedparks.load(),    g_endedjudges.load()};
}

// The scores one thread works with; their counters not in use stay 0 throughout.
struct SideBySideJudging::JudgeScores {
    Comp before0, before1, pair, after0, after1, afterpair;
};

// What the units of one state start from; it does not change while a thread reads it.
struct SideBySideJudging::Snapshot {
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

// A unit of a stretch: either a run of one partner's exchanges, judged in order as the
// one-thread loop judges them, or several whole partners judged one after the other from the
// same state up to the first that keeps an exchange. Each kind has its own fields.
struct SideBySideJudging::Unit {
    enum State { FREE, CLAIMED, DONE };
    int64_t seq = -1;     // its place in the order of the stretch
    uint64_t version = 0; // of the state it started from
    int snapshot = 0;     // that state
    State state = FREE;
    int judges = 0;       // threads judging it
    int partner = 0;      // its (first) partner
    uint32_t seed = 0;    // the generator at its first draw
    int draws = 0;        // the generator steps of its partners' draws
    bool several = false; // the kind: several whole partners, else a run of one partner

    // A run of one partner's exchanges, first..last-1 of count.
    struct Run {
        bool resumed = false; // the exchanges come from the state
        int first = 0;
        int last = 0;
        int count = 0;
        // Kept with more runs of the partner to come: all its exchanges, the generator after.
        Exchange exchanges[MAXEXCHANGES];
        uint32_t endseed = 0;
    } run;
    // Several whole partners.
    struct Partners {
        int count = 0;
        int judged = 0;        // up to the one that kept an exchange, or all
        uint32_t doneseed = 0; // the generator after the last one judged
    } partners;

    // The outcome, of either kind.
    bool abandoned = false; // the state changed while it was judged
    bool kept = false;      // an exchange was kept; then the lines and scores after it:
    bool firstequal = false;
    TipMask line0 = 0;
    TipMask line1 = 0;
    Comp slot0, slot1, pair;

    // The partner the unit ended with: the one that kept an exchange, or its last.
    int lastpartner() const { return several ? partner + partners.judged - 1 : partner; }
    bool partnerdone() const { return several || run.last >= run.count; }
};

// The state of a stretch, shared by the threads; all but version, progress, stretch and users
// under the lock.
struct SideBySideJudging::Pipeline {
    // Each on a cache line of its own: the judges read version at every exchange, and a line
    // shared with the lock would be taken from them at every lock and unlock.
    alignas(64) SpinLock lock;
    // The state in force: judges of another one give up. Moved on under the lock; read
    // relaxed, for a judge that sees it late only judges an exchange more for nothing.
    alignas(64) std::atomic<uint64_t> version{0};
    // A waiting thread looks again when it moves (release after the lock's writes).
    alignas(64) std::atomic<uint32_t> progress{0};
    alignas(64) bool finished = false;
    // The calling thread judges the stretch again elsewhere: the workers leave at their next
    // hold of the lock, their judges at their next exchange (the version moves on too).
    std::atomic<bool> abandoned{false};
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
    // The stretch this pipeline holds (0 while it is made ready) and the threads judging in it:
    // the first hand-over, sequentially consistent.
    std::atomic<uint64_t> stretch{0};
    std::atomic<int> users{0};
    // A count of all pairs in place of a stretch, from lines and base: its shares are taken in
    // order (next share), and a worker's sums are read only once it has handed them in.
    bool counting = false;
    DistributionOptimizer::PairCounting pairs;
    std::atomic<int> nextshare{0};
    int shares = 0;
    std::vector<DistributionOptimizer::PairSums> sharesums;
    std::unique_ptr<std::atomic<bool>[]> handedin;
    std::vector<char> mycount; // the calling thread's own shares
    std::vector<Unit> ring;    // the units handed out and not yet taken over, by seq
    int64_t committed = 0;     // the next unit to take over
    int64_t next = 0;          // the next unit to hand out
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

    Unit& slotof(int64_t seq) {
        return ring[static_cast<size_t>(seq % static_cast<int64_t>(ring.size()))];
    }
};

// The stretches handed to the workers, which judge them beside the calling thread until it
// lands them. A stretch is over once its last partner is taken over: the calling thread goes on
// at once, and a worker that lost its core finishes its unit in its own pipeline.
struct SideBySideJudging::Relay {
    // Made at the start: enough for a worker that lost its core for a time slice on a busy
    // machine. While late workers hold them all, more are made, up to the most; only without
    // memory for another does the calling thread wait for one.
    static constexpr int kPipelines = 8;
    static constexpr int kMostPipelines = 32;
    std::unique_ptr<Pipeline> pipes[kMostPipelines];
    int pipelines = kPipelines; // made so far
    int last = 0;               // the pipeline of the newest stretch
    uint64_t made = 0;          // the stretches made ready so far
    // The newest stretch for the workers (its number times kMostPipelines plus its pipeline),
    // and the workers asleep waiting for the next: the second hand-over, sequentially
    // consistent.
    std::atomic<uint64_t> published{0};
    enginewait::Sleepers sleepers;
    // Set once: the workers leave, and judge no more stretches.
    std::atomic<bool> landing{false};
};

namespace {

// The pipelines' memory for a number of threads: false when it cannot be had.
bool makepipelines(std::unique_ptr<SideBySideJudging::Pipeline>* pipes, int count, int threads,
                   int lines, const LinePlanes* others) {
    using Pipeline = SideBySideJudging::Pipeline;
    try {
        for (int p = 0; p < count; ++p) {
            pipes[p] = std::make_unique<Pipeline>();
            Pipeline& pipe = *pipes[p];
            // Every thread holds one state at most, and one more is in force and one made.
            pipe.snapshots.resize(static_cast<size_t>(threads) + 2);
            // A state of its own planes for every state: a kept exchange costs one copy of them
            // (8 KB at 1,000 lines) instead of a correction in every count that follows.
            if (others) {
                pipe.planes.resize(pipe.snapshots.size());
                if (!pipe.base.copyfrom(*others))
                    return false;
                for (LinePlanes& planes : pipe.planes)
                    if (!planes.copyfrom(*others))
                        return false;
                pipe.shares =
                    (lines + SideBySideJudging::PAIRSHARE - 1) / SideBySideJudging::PAIRSHARE;
                pipe.sharesums.resize(static_cast<size_t>(pipe.shares));
                pipe.mycount.resize(static_cast<size_t>(pipe.shares));
                pipe.handedin =
                    std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(pipe.shares));
            }
            pipe.lines.resize(static_cast<size_t>(lines));
            pipe.ring.resize(static_cast<size_t>(threads) * 4);
            pipe.mine.resize(static_cast<size_t>(threads));
            pipe.scores.resize(static_cast<size_t>(threads));
            // Without planes every correction costs each count a few steps: after so many the
            // stretch ends at the next partner and they go into the lines. One partner adds
            // one per kept run at most.
            pipe.maxcorrected = others ? 1024 : 16;
            pipe.corrections.resize(static_cast<size_t>(pipe.maxcorrected) + MAXEXCHANGES);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

std::shared_ptr<SideBySideJudging> SideBySideJudging::make(const DistributionOptimizer& optimizer,
                                                           int threads) {
    try {
        auto judging = std::make_shared<SideBySideJudging>(optimizer, threads);
        judging->launch(std::max(threads, 1));
        return judging;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

SideBySideJudging::SideBySideJudging(const DistributionOptimizer& optimizer, int threads)
    : m_pOwner(&optimizer), m_pScorer(optimizer.scoringcopy()) {
    // Short of memory, fewer threads need fewer copies of the planes; the copies are never
    // shared, so that a late worker reads nothing the calling thread changes.
    int had = std::max(threads, 1);
    auto relay = std::unique_ptr<Relay>(m_pScorer ? new (std::nothrow) Relay : nullptr);
    while (had >= 2 && relay) {
        if (makepipelines(relay->pipes, Relay::kPipelines, had, optimizer.m_iLines,
                          optimizer.m_pOthers.get()))
            break;
        for (auto& pipe : relay->pipes)
            pipe.reset();
        had /= 2;
    }
    m_iPipelineThreads = had;
    if (had >= 2)
        m_pRelay = std::move(relay);
}

void SideBySideJudging::launch(int asked) {
    if (m_pRelay) {
        // Each worker holds the judging until it leaves it: one that lost its core may do so
        // after the optimiser is gone.
        std::shared_ptr<SideBySideJudging> shared = shared_from_this();
        m_iWorkers = sharedworkers::send(m_iPipelineThreads - 1,
                                         [shared](int thread) { shared->relaystretches(thread); });
        if (m_iWorkers == 0)
            m_pRelay.reset();
    }
    m_iShortfall = asked - threads();
}

SideBySideJudging::~SideBySideJudging() = default;

int SideBySideJudging::threads() const {
    return m_pRelay ? m_iWorkers + 1 : 1;
}

bool SideBySideJudging::countpairs(const DistributionOptimizer::PairCounting& counting,
                                   DistributionOptimizer::PairSums& sums) {
    const DistributionOptimizer& o = *m_pOwner;
    if (!m_pRelay || !o.m_pOthers || counting.planes != o.m_pOthers.get() || counting.first != 2)
        return false;
    Pipeline& pipe = freepipeline();
    // The count reads the pipeline's copies, which stay as they are while a worker is in it.
    std::copy_n(o.m_pLines.get(), o.m_iLines, pipe.lines.data());
    pipe.base.copyfrom(*o.m_pOthers); // as large as ever: no allocation
    pipe.counting = true;
    pipe.pairs = counting;
    pipe.pairs.lines = pipe.lines.data();
    pipe.pairs.planes = &pipe.base;
    for (int share = 0; share < pipe.shares; ++share) {
        pipe.handedin[share].store(false, std::memory_order_relaxed);
        pipe.mycount[static_cast<size_t>(share)] = 0;
    }
    pipe.nextshare.store(0, std::memory_order_relaxed);
    publish(pipe, true);
    for (int share = pipe.nextshare.fetch_add(1); share < pipe.shares;
         share = pipe.nextshare.fetch_add(1)) {
        DistributionOptimizer::countpairchunk(pipe.pairs, share, sums);
        pipe.mycount[static_cast<size_t>(share)] = 1;
    }
    // The shares the workers took: those handed in after a short look, the others counted here,
    // for a worker that lost its core may not hand in for a whole time slice.
    enginewait::spinuntil([&] {
        for (int share = 0; share < pipe.shares; ++share)
            if (!pipe.mycount[static_cast<size_t>(share)] &&
                !pipe.handedin[share].load(std::memory_order_acquire))
                return false;
        return true;
    });
    for (int share = 0; share < pipe.shares; ++share) {
        if (pipe.mycount[static_cast<size_t>(share)])
            continue;
        if (pipe.handedin[share].load(std::memory_order_acquire)) {
            sums.add(pipe.sharesums[static_cast<size_t>(share)]);
        } else {
            g_countedover.fetch_add(1, std::memory_order_relaxed);
            DistributionOptimizer::countpairchunk(pipe.pairs, share, sums);
        }
    }
    return true;
}

void SideBySideJudging::countshares(Pipeline& pipe, int thread) {
    for (int share = pipe.nextshare.fetch_add(1); share < pipe.shares;
         share = pipe.nextshare.fetch_add(1)) {
        if (parkshere(thread, Park::count))
            waitpassedover(g_pipelinewanted.load());
        DistributionOptimizer::PairSums& sums = pipe.sharesums[static_cast<size_t>(share)];
        sums = DistributionOptimizer::PairSums();
        DistributionOptimizer::countpairchunk(pipe.pairs, share, sums);
        pipe.handedin[share].store(true, std::memory_order_release);
    }
}

void SideBySideJudging::land() {
    if (!m_pRelay || m_pRelay->landing.load())
        return;
    Relay& relay = *m_pRelay;
    relay.landing.store(true);
    relay.sleepers.wakeall();
    // A worker parked in its pipeline (tests) goes too.
    g_pipelinewanted.fetch_add(1);
    g_pipelinewanted.notify_all();
}

void SideBySideJudging::relaystretches(int thread) {
    Relay& relay = *m_pRelay;
    uint64_t seen = 0;
    for (;;) {
        // The next stretch, or the landing: they follow each other closely within a pass.
        relay.sleepers.waituntil(
            [&] { return relay.landing.load() || relay.published.load() != seen; });
        if (relay.landing.load())
            return;
        seen = relay.published.load();
        Pipeline& pipe = *relay.pipes[seen % Relay::kMostPipelines];
        const uint32_t wanted = g_pipelinewanted.load();
        // Counted in before looking at the pipeline's stretch, so that the calling thread either
        // sees this thread in it or this thread sees the pipeline being made ready again.
        pipe.users.fetch_add(1);
        if (pipe.stretch.load() == seen && pipe.counting) {
            countshares(pipe, thread);
        } else if (pipe.stretch.load() == seen) {
            judgestretch(pipe, thread);
            if (parkshere(thread, Park::pipeline))
                waitwhile(g_pipelinewanted, wanted);
        }
        pipe.users.fetch_sub(1);
        pipe.users.notify_all();
        if (g_parkthread.load(std::memory_order_relaxed) == thread)
            g_parkleft.store(seen);
    }
}

SideBySideJudging::Pipeline& SideBySideJudging::freepipeline() {
    Relay& relay = *m_pRelay;
    const uint64_t stretch = ++relay.made * Relay::kMostPipelines;
    // The next pipeline no thread is in; one a late worker still holds is passed over, and the
    // worker finishes there undisturbed.
    Pipeline* found = nullptr;
    for (int k = 1; k <= relay.pipelines && !found; ++k) {
        const int index = (relay.last + k) % relay.pipelines;
        Pipeline& pipe = *relay.pipes[index];
        pipe.stretch.store(0);
        if (pipe.users.load() == 0) {
            found = &pipe;
            relay.last = index;
        } else {
            g_pipelineskips.fetch_add(1, std::memory_order_relaxed);
            g_pipelinewanted.fetch_add(1);
            g_pipelinewanted.notify_all();
        }
    }
    if (!found && relay.pipelines < Relay::kMostPipelines) {
        const DistributionOptimizer& o = *m_pOwner;
        auto* made = relay.pipes + relay.pipelines;
        if (makepipelines(made, 1, m_iPipelineThreads, o.m_iLines, o.m_pOthers.get())) {
            found = made->get();
            relay.last = relay.pipelines++;
        } else {
            made->reset();
        }
    }
    if (!found) {
        // Every one held and no memory for another: the next, once its last thread has left.
        relay.last = (relay.last + 1) % relay.pipelines;
        found = relay.pipes[relay.last].get();
        g_pipelinewaits.fetch_add(1, std::memory_order_relaxed);
        for (int users = found->users.load(); users != 0; users = found->users.load())
            waitwhile(found->users, users);
    }
    // Published with the stretch.
    found->stretch.store(stretch + static_cast<uint64_t>(relay.last), std::memory_order_relaxed);
    return *found;
}

void SideBySideJudging::publish(const Pipeline& pipe, bool counting) {
    Relay& relay = *m_pRelay;
    const uint64_t stretch = pipe.stretch.load(std::memory_order_relaxed);
    // A worker of this judging parked at a place this stretch offers (tests).
    const int parked = g_parkthread.load(std::memory_order_relaxed);
    const bool awaited = parked >= 1 && parked <= m_iWorkers &&
                         (g_parkwhere.load(std::memory_order_relaxed) == Park::count) == counting;
    if (awaited)
        g_parkleft.store(0);
    relay.published.store(stretch);
    relay.sleepers.wakeall();
    if (awaited)
        parkedwait([parked, stretch] {
            return g_parkthread.load() != parked || g_parkleft.load() == stretch;
        });
}

SideBySideJudging::Pipeline* SideBySideJudging::judgefrom(const Stretch& s) {
    const DistributionOptimizer& o = *m_pOwner;
    Pipeline& pipe = freepipeline();
    const int n = o.m_iLines;
    pipe.counting = false;
    pipe.perrun = s.perrun;
    pipe.perunit = s.perunit;
    pipe.resting = o.m_pLines[1];
    std::copy_n(o.m_pLines.get(), n, pipe.lines.data());
    if (!pipe.planes.empty())
        pipe.base.copyfrom(*o.m_pOthers); // as large as ever: no allocation
    Snapshot& start = pipe.snapshots[0];
    start.line0 = s.line0;
    start.firstequal = s.firstequal;
    o.copyscore(*s.slot0, start.slot0);
    start.corrected = 0;
    start.planes = pipe.planes.empty() ? nullptr : &pipe.base;
    start.resumed = -1;
    for (Snapshot& state : pipe.snapshots)
        state.readers = 0;
    for (Unit& u : pipe.ring) {
        u.seq = -1;
        u.state = Unit::FREE;
    }
    pipe.current = 0;
    pipe.corrected = 0;
    pipe.finished = false;
    pipe.end = s.end;
    pipe.committed = 0;
    pipe.next = 0;
    pipe.partner = s.partner;
    pipe.first = 0;
    pipe.counted = false;
    pipe.seed = s.seed;
    pipe.doneseed = s.seed;
    pipe.done = 0;
    pipe.improved = false;
    pipe.abandoned.store(false, std::memory_order_relaxed);
    publish(pipe, false);
    return judgestretch(pipe, 0) ? &pipe : nullptr;
}

void SideBySideJudging::judge(Stretch& s) {
    Pipeline* judged = judgefrom(s);
    while (!judged) {
        // A worker lost its core holding the pipeline's lock: the stretch is judged again from
        // its start in another pipeline, with the same outcome.
        g_abandoned.fetch_add(1, std::memory_order_relaxed);
        Pipeline& left = *m_pRelay->pipes[m_pRelay->last];
        left.abandoned.store(true);
        left.version.fetch_add(1, std::memory_order_relaxed);
        left.progress.fetch_add(1, std::memory_order_release);
        left.progress.notify_all();
        judged = judgefrom(s);
    }
    const DistributionOptimizer& o = *m_pOwner;
    Pipeline& pipe = *judged;

    // Its last partner is taken over.
    const Snapshot& state = pipe.snapshots[static_cast<size_t>(pipe.current)];
    s.line0 = state.line0;
    s.firstequal = state.firstequal;
    o.copyscore(state.slot0, *s.slot0);
    s.seed = pipe.doneseed;
    s.done = pipe.done;
    s.improved = pipe.improved;
    s.corrections = pipe.corrections.data();
    s.corrected = pipe.corrected;
}

bool SideBySideJudging::takeunit(Pipeline& pipe, Unit& mine) {
    const DistributionOptimizer& o = *m_pScorer;
    const uint64_t version = pipe.version.load(std::memory_order_relaxed);
    const auto window = static_cast<int64_t>(pipe.ring.size());
    Unit* taken = nullptr;
    if (pipe.next < pipe.committed + window && pipe.partner < pipe.end) {
        // The next unit from where the last one ended.
        const Snapshot& state = pipe.snapshots[static_cast<size_t>(pipe.current)];
        Unit& u = pipe.slotof(pipe.next);
        u.seq = pipe.next++;
        u.version = version;
        u.snapshot = pipe.current;
        u.state = Unit::CLAIMED;
        u.judges = 1;
        u.partner = pipe.partner;
        const bool resumed = pipe.partner == state.resumed;
        const int several = std::min(pipe.perunit, pipe.end - pipe.partner);
        u.several = !resumed && pipe.first == 0 && several > 1;
        if (u.several) {
            // Several whole partners: the generator moves on over all their draws.
            u.partners.count = several;
            u.seed = pipe.seed;
            int draws = 0;
            for (int j = 0; j < several; ++j) {
                int differing[20];
                draws += drawsfor(DistributionOptimizer::differingmatches(
                    state.line0, pipe.lines[static_cast<size_t>(pipe.partner + j)], o.m_iMatches,
                    differing));
            }
            u.draws = draws;
            pipe.seed = c_jump(pipe.seed, draws);
            pipe.partner += several;
            pipe.counted = false;
        } else {
            u.run.resumed = resumed;
            u.run.first = pipe.first;
            if (resumed) {
                u.run.count = state.resumedcount;
                u.draws = 0;
                u.seed = 0;
            } else {
                if (!pipe.counted) {
                    int differing[20];
                    const int found = DistributionOptimizer::differingmatches(
                        state.line0, pipe.lines[static_cast<size_t>(pipe.partner)], o.m_iMatches,
                        differing);
                    pipe.count = exchangesfor(found);
                    pipe.draws = drawsfor(found);
                    pipe.counted = true;
                }
                u.run.count = pipe.count;
                u.draws = pipe.draws;
                u.seed = pipe.seed;
            }
            u.run.last = std::min(u.run.count, u.run.first + pipe.perrun);
            pipe.first = u.run.last;
            if (pipe.first >= u.run.count) {
                pipe.seed = resumed ? state.resumedendseed : c_jump(pipe.seed, u.draws);
                ++pipe.partner;
                pipe.first = 0;
                pipe.counted = false;
            }
        }
        taken = &u;
    } else {
        // Nothing new: the oldest open unit once more, if only one thread has it.
        for (int64_t seq = pipe.committed; seq < pipe.next && !taken; ++seq) {
            Unit& u = pipe.slotof(seq);
            if (u.seq == seq && u.version == version && u.state == Unit::CLAIMED && u.judges == 1)
                taken = &u;
        }
        if (taken) {
            ++taken->judges;
            g_secondjudges.fetch_add(1, std::memory_order_relaxed);
        }
    }
    if (!taken)
        return false;
    ++pipe.snapshots[static_cast<size_t>(taken->snapshot)].readers;
    mine.seq = taken->seq;
    mine.version = taken->version;
    mine.snapshot = taken->snapshot;
    mine.partner = taken->partner;
    mine.seed = taken->seed;
    mine.draws = taken->draws;
    mine.several = taken->several;
    if (mine.several) {
        mine.partners.count = taken->partners.count;
    } else {
        mine.run.resumed = taken->run.resumed;
        mine.run.first = taken->run.first;
        mine.run.last = taken->run.last;
        mine.run.count = taken->run.count;
    }
    return true;
}

bool SideBySideJudging::judgestretch(Pipeline& pipe, int thread) {
    Unit& mine = pipe.mine[static_cast<size_t>(thread)];
    JudgeScores& scores = pipe.scores[static_cast<size_t>(thread)];
    // One hold of the lock hands in the unit judged and takes the next.
    bool judged = false;
    bool parkedtillended = false;
    for (;;) {
        uint32_t seen = 0;
        bool taken = false;
        {
            // Held for microseconds; far longer only by a worker that lost its core in the
            // middle of a hold, and the calling thread does not wait for it.
            if (thread != 0)
                pipe.lock.lock();
            else if (!pipe.lock.lockwithin(std::chrono::milliseconds(kLockPatienceMs)))
                return false;
            std::lock_guard<SpinLock> hold(pipe.lock, std::adopt_lock);
            if (parkshere(thread, Park::lock))
                parkuntil([&pipe] { return pipe.abandoned.load(); });
            if (judged) {
                handin(pipe, mine);
                judged = false;
                if (parkedtillended)
                    g_endedjudges.fetch_add(1);
            }
            if (pipe.finished || pipe.abandoned.load(std::memory_order_relaxed))
                return pipe.finished;
            taken = takeunit(pipe, mine);
            if (!taken)
                seen = pipe.progress.load(std::memory_order_relaxed);
        }
        if (!taken) {
            // Until a unit is taken over or handed back.
            waitwhile(pipe.progress, seen);
            continue;
        }
        if (parkshere(thread, Park::unit))
            for (;;) {
                const uint32_t progress = pipe.progress.load();
                {
                    std::lock_guard<SpinLock> hold(pipe.lock);
                    if (pipe.finished || pipe.abandoned.load(std::memory_order_relaxed))
                        break;
                }
                waitwhile(pipe.progress, progress);
            }
        if (parkshere(thread, Park::ended)) {
            parkedtillended = true;
            const uint32_t parks = g_parks.load();
            // Counted once the park it waits past is read: any park from now on lets it go.
            g_endedparks.fetch_add(1);
            parkuntil([parks] { return g_parks.load() != parks; });
        }
        if (mine.several)
            judgepartners(pipe, mine, scores);
        else
            judgeunit(pipe, mine, scores);
        judged = true;
    }
}

void SideBySideJudging::handin(Pipeline& pipe, Unit& mine) {
    const DistributionOptimizer& o = *m_pScorer;
    --pipe.snapshots[static_cast<size_t>(mine.snapshot)].readers;
    if (pipe.finished)
        g_latejudges.fetch_add(1, std::memory_order_relaxed);
    if (m_pRelay->landing.load(std::memory_order_relaxed))
        g_landedjudges.fetch_add(1, std::memory_order_relaxed);
    Unit& slot = pipe.slotof(mine.seq);
    if (!mine.abandoned && slot.seq == mine.seq && slot.version == mine.version &&
        slot.state == Unit::CLAIMED &&
        mine.version == pipe.version.load(std::memory_order_relaxed)) {
        slot.kept = mine.kept;
        if (mine.several) {
            slot.partners.judged = mine.partners.judged;
            slot.partners.doneseed = mine.partners.doneseed;
        }
        if (mine.kept) {
            slot.firstequal = mine.firstequal;
            slot.line0 = mine.line0;
            slot.line1 = mine.line1;
            o.copyscore(mine.slot0, slot.slot0);
            o.copyscore(mine.slot1, slot.slot1);
            o.copyscore(mine.pair, slot.pair);
            if (!mine.several && !mine.run.resumed && mine.run.last < mine.run.count) {
                std::copy_n(mine.run.exchanges, mine.run.count, slot.run.exchanges);
                slot.run.endseed = mine.run.endseed;
            }
        }
        slot.state = Unit::DONE;
        // Taken over in order while the next is done.
        while (!pipe.finished) {
            Unit& u = pipe.slotof(pipe.committed);
            if (u.seq != pipe.committed || u.state != Unit::DONE ||
                u.version != pipe.version.load(std::memory_order_relaxed))
                break;
            commit(pipe, u);
        }
    } else {
        g_refused.fetch_add(1, std::memory_order_relaxed);
    }
    pipe.progress.fetch_add(1, std::memory_order_release);
    pipe.progress.notify_all();
}

void SideBySideJudging::commit(Pipeline& pipe, Unit& u) {
    const DistributionOptimizer& o = *m_pScorer;
    const Snapshot& state = pipe.snapshots[static_cast<size_t>(pipe.current)];
    const bool partnerdone = u.partnerdone();
    const int partner = u.lastpartner();
    ++pipe.committed;
    if (u.several) {
        pipe.doneseed = u.partners.doneseed;
        pipe.done += u.partners.judged;
    } else if (partnerdone) {
        pipe.doneseed = u.run.resumed ? state.resumedendseed : c_jump(u.seed, u.draws);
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
        o.copyscore(u.slot0, next.slot0);
        const bool resumed = !u.several && u.run.resumed;
        const int before = resumed ? state.resumedcorrected : state.corrected;
        const TipMask old = resumed ? state.resumedline : pipe.lines[static_cast<size_t>(partner)];
        pipe.corrections[static_cast<size_t>(pipe.corrected)] = Correction{partner, old, u.line1};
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
            next.resumedat = u.run.last;
            next.resumedcount = u.run.count;
            next.resumedcorrected = before;
            next.resumedline = u.line1;
            o.copyscore(u.slot1, next.resumedslot1);
            o.copyscore(u.pair, next.resumedpair);
            if (resumed) {
                if (&next != &state)
                    std::copy_n(state.exchanges, u.run.count, next.exchanges);
                next.resumedendseed = state.resumedendseed;
            } else {
                std::copy_n(u.run.exchanges, u.run.count, next.exchanges);
                next.resumedendseed = u.run.endseed;
            }
        }
        pipe.current = made;
        pipe.improved = true;
        // The units after it are handed out again from the new state.
        pipe.next = pipe.committed;
        pipe.partner = partnerdone ? partner + 1 : partner;
        pipe.first = partnerdone ? 0 : u.run.last;
        pipe.seed = pipe.doneseed;
        pipe.counted = false;
        pipe.version.fetch_add(1, std::memory_order_relaxed);
    }
    if (partnerdone && (partner + 1 >= pipe.end || pipe.corrected >= pipe.maxcorrected)) {
        pipe.finished = true;
        pipe.version.fetch_add(1, std::memory_order_relaxed);
    }
}

OtherLines SideBySideJudging::othersof(const Pipeline& pipe, const Snapshot& state, int partner,
                                       bool resumed) const {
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

// The lines and scores of a unit that kept an exchange.
void SideBySideJudging::keepoutcome(Unit& u, TipMask a, TipMask b, bool firstequal,
                                    const JudgeScores& s) const {
    const DistributionOptimizer& o = *m_pScorer;
    u.firstequal = firstequal;
    u.line0 = a;
    u.line1 = b;
    o.copyscore(s.before0, u.slot0);
    o.copyscore(s.before1, u.slot1);
    o.copyscore(s.pair, u.pair);
}

void SideBySideJudging::judgeunit(const Pipeline& pipe, Unit& u, JudgeScores& s) const {
    const DistributionOptimizer& o = *m_pScorer;
    const Snapshot& state = pipe.snapshots[static_cast<size_t>(u.snapshot)];
    const TipMask placed = pipe.lines[static_cast<size_t>(u.partner)];
    const OtherLines others = othersof(pipe, state, u.partner, u.run.resumed);
    TipMask a = state.line0;
    TipMask b = u.run.resumed ? state.resumedline : placed;
    o.copyscore(state.slot0, s.before0);
    Exchange drawn[MAXEXCHANGES];
    const Exchange* exchanges = drawn;
    if (u.run.resumed) {
        exchanges = state.exchanges;
        o.copyscore(state.resumedslot1, s.before1);
        o.copyscore(state.resumedpair, s.pair);
    } else {
        uint32_t seed = u.seed;
        o.drawexchanges(a, b, seed, drawn, u.run.first, u.run.last);
        o.scoreslot1(b, others, s.before1);
        o.sumscores(s.before0, s.before1, s.pair);
    }
    bool firstequal = state.firstequal;
    const int judged = judgeexchanges(pipe, u.version, a, b, exchanges, u.run.first, u.run.last,
                                      others, firstequal, s);
    u.abandoned = judged < 0;
    u.kept = judged > 0;
    if (u.kept) {
        keepoutcome(u, a, b, firstequal, s);
        if (!u.run.resumed && u.run.last < u.run.count) {
            // Its draws, for the runs of it that follow.
            u.run.endseed = u.seed;
            o.drawexchanges(state.line0, placed, u.run.endseed, u.run.exchanges);
        }
    }
}

int SideBySideJudging::judgeexchanges(const Pipeline& pipe, uint64_t version, TipMask& a,
                                      TipMask& b, const Exchange* exchanges, int first, int last,
                                      const OtherLines& others, bool& firstequal,
                                      JudgeScores& s) const {
    const DistributionOptimizer& o = *m_pScorer;
    int kept = 0;
    for (int e = first; e < last; ++e) {
        if (pipe.version.load(std::memory_order_relaxed) != version)
            return -1;
        const Exchange& exchange = exchanges[e];
        const TipMask swap = (a ^ b) & exchange.matches;
        o.scoreslots(a ^ swap, b ^ swap, exchange.countduplicates, others, s.before0, s.before1,
                     s.after0, s.after1, s.afterpair);
        const int r = s.afterpair.isbetterthan(s.pair, o, exchange.countduplicates);
        if (r > 0 || (r == 0 && firstequal)) {
            if (r == 0)
                firstequal = false;
            a ^= swap;
            b ^= swap;
            o.copyscore(s.after0, s.before0);
            o.copyscore(s.after1, s.before1);
            o.copyscore(s.afterpair, s.pair);
            kept = 1;
        }
    }
    return kept;
}

void SideBySideJudging::judgepartners(const Pipeline& pipe, Unit& u, JudgeScores& s) const {
    const DistributionOptimizer& o = *m_pScorer;
    const Snapshot& state = pipe.snapshots[static_cast<size_t>(u.snapshot)];
    const TipMask line0 = state.line0;
    uint32_t seed = u.seed;
    // Until a partner keeps an exchange, slot 0 keeps its line and score.
    o.copyscore(state.slot0, s.before0);
    u.kept = false;
    u.abandoned = false;
    Exchange exchanges[MAXEXCHANGES];
    for (int j = 0; j < u.partners.count; ++j) {
        const TipMask placed = pipe.lines[static_cast<size_t>(u.partner + j)];
        const OtherLines others = othersof(pipe, state, u.partner + j, false);
        TipMask a = line0;
        TipMask b = placed;
        const int count = o.drawexchanges(a, b, seed, exchanges);
        o.scoreslot1(b, others, s.before1);
        o.sumscores(s.before0, s.before1, s.pair);
        bool firstequal = state.firstequal;
        const int judged =
            judgeexchanges(pipe, u.version, a, b, exchanges, 0, count, others, firstequal, s);
        if (judged < 0) {
            u.abandoned = true;
            return;
        }
        if (judged > 0) {
            u.kept = true;
            u.partners.judged = j + 1;
            u.partners.doneseed = seed;
            keepoutcome(u, a, b, firstequal, s);
            return;
        }
    }
    u.partners.judged = u.partners.count;
    u.partners.doneseed = seed;
}
