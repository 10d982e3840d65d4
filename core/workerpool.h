#pragma once
// The engine's worker threads. The thread that makes a pool (the GUI thread) hands out a number
// of jobs, takes jobs itself and waits until all are done, so that no worker runs while it goes
// on, calls the host or yields. Between batches of jobs the workers wait a moment for the next
// one and then sleep; the pool joins them when it ends.

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// The engine's one way for a thread to wait for another: a short busy wait, for the threads'
// hand-overs take microseconds, then asleep until a notify. A thread that yields its core instead
// can wait a whole time slice on a busy machine; a sleeper that is woken gets its core back at
// once.
namespace enginewait {

// A short pause in a busy wait that leaves the core's other thread its share.
inline void relax() {
#if defined(__x86_64__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The busy part: true once done() holds, false when the pauses ran out first.
template <typename F> bool spinuntil(F done) {
    for (int spin = 0; spin < 2000; ++spin) {
        if (done())
            return true;
        relax();
    }
    return done();
}

// Until value no longer holds what it held; whoever changes it notifies.
template <typename T> void waitwhile(const std::atomic<T>& value, T held) {
    if (spinuntil([&] { return value.load(std::memory_order_acquire) != held; }))
        return;
    while (value.load(std::memory_order_acquire) == held)
        value.wait(held, std::memory_order_acquire);
}

// Threads that sleep until another hands them something, and are woken only when one sleeps.
// Both sides follow "count in, then look" with sequentially consistent atomics: a sleeper counts
// itself and then looks once more whether there is something for it; whoever hands something
// out makes it visible and then looks for sleepers. Either the sleeper sees the new work, or the
// other side sees the sleeper and wakes it; the wake-up moves `m_wake`, so that it cannot be
// lost between the sleeper's last look and its sleep.
class Sleepers {
public:
    // Waits until ready() holds: a short busy wait, then asleep until wakeall.
    template <typename F> void waituntil(F ready) {
        while (!spinuntil(ready)) {
            const uint32_t wake = m_wake.load();
            m_sleeping.fetch_add(1);
            if (!ready())
                m_wake.wait(wake);
            m_sleeping.fetch_sub(1);
        }
    }
    // After making something visible that ready() looks at.
    void wakeall() {
        if (m_sleeping.load() > 0) {
            m_wake.fetch_add(1);
            m_wake.notify_all();
        }
    }

private:
    std::atomic<uint32_t> m_wake{0};
    std::atomic<int> m_sleeping{0};
};

} // namespace enginewait

// The threads the engine's computations use, the calling thread included: 1 forces the plain
// one-thread path (tests and benchmarks), 0 (the default) every core this process may run on.
void setenginethreads(int threads);
int enginethreads();
// No count was forced: a computation may keep to one thread where more would not pay.
bool enginethreadsautomatic();

class WorkerPool {
public:
    // threads in all, the calling thread included; below 2 no worker starts.
    // A worker that cannot start (no memory, no more threads) leaves the pool with fewer:
    // threads() says how many it has.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(m_workers.size()) + 1; }
    // Calls job(index, thread) for every index below jobs, each once, on whichever threads come
    // first (the caller is thread 0), and returns once every call has returned. A worker that
    // wakes late finds the jobs taken and leaves them alone.
    template <typename F> void run(int jobs, F& job) { runjobs(jobs, &calljob<F>, &job); }
    // Starts job(index, thread) on the workers only, once per worker, and returns at once: for
    // work that goes on beside the caller until the caller tells it to end. land waits until
    // every such call has returned; nothing else runs on the pool in between.
    template <typename F> void launch(F& job) { launchjobs(&calljob<F>, &job); }
    void land();

    // Test-only: the start-th thread started from now on fails as if the system had no more
    // (1 the next one); 0 none. The shared workers are let go first, so that the next
    // computation starts its own.
    static void failthreadstart(int start);

private:
    template <typename F> static void calljob(void* job, int index, int thread) {
        (*static_cast<F*>(job))(index, thread);
    }
    void runjobs(int jobs, void (*function)(void*, int, int), void* job);
    void launchjobs(void (*function)(void*, int, int), void* job);
    // Opens a batch of jobs for the workers; answers its generation.
    uint32_t openbatch(int jobs, void (*function)(void*, int, int), void* job);
    // Waits until the jobs of the batch are done, then closes it.
    void closebatch(uint32_t batch, int jobs);
    // Takes and does jobs of the batch of generation `batch` while there are any.
    void takejobs(uint32_t batch, int thread);
    void workerloop(int thread);

    std::vector<std::thread> m_workers;
    // The batch (high 32 bits) and its next job (low 32 bits): a job is taken by moving it on
    // while the batch is still the same.
    std::atomic<uint64_t> m_claim{0};
    std::atomic<int> m_jobs{0};
    std::atomic<int> m_done{0};
    enginewait::Sleepers m_sleepers; // the workers between batches
    std::atomic<bool> m_stopping{false};
    void (*m_function)(void*, int, int) = nullptr;
    void* m_job = nullptr;
    uint32_t m_launched = 0; // the batch launched and not yet landed, or 0
};

// Workers that outlive the computation they serve: the process keeps them idle between
// computations and the next one takes them up again. Work sent to them runs until it returns by
// itself and nobody waits for it, so it owns or shares whatever it reads: a worker that lost its
// core may finish long after its sender has gone. The process keeps no more workers than the
// most one sending asked for: work for which none is idle then waits for a late one to land. At
// exit the idle workers are joined; one still working is left to end with the process.
namespace sharedworkers {

// Runs work(1) .. work(count) on as many workers and returns at once: on idle ones, on threads
// started while there are fewer than the most ever asked for, and then on late ones once they
// have landed. Answers how many took it: fewer when a thread cannot start (no memory, no more
// threads).
int send(int count, const std::function<void(int)>& work);
// The workers the process keeps (tests).
int kept();
// Waits until every worker has landed, then ends them all (tests: the next computation starts
// threads of its own, as many as it asks for).
void endall();
// Test-only: on, the next worker whose work has returned stops there, before it counts itself
// done and looks for more, until it is turned off (endall waits for it); heldafterwork() tells
// whether one stopped.
void holdafterwork(bool on);
bool heldafterwork();

} // namespace sharedworkers
