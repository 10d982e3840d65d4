#include "workerpool.h"

#include <algorithm>
#include <chrono>

#include <sched.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

int g_threads = 0;

// A short pause in a busy wait that leaves the core's other thread its share.
inline void relax() {
#if defined(__x86_64__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// A worker waits this long for the next batch before it sleeps: the batches of one pass follow
// each other within microseconds, a yield to the window takes far longer.
constexpr auto kWaitBeforeSleep = std::chrono::microseconds(100);

// The waiting thread gives its core away after this many pauses: on a busy machine the worker
// it waits for may be waiting for a core.
constexpr int kSpinsBeforeYield = 2000;

// The job number of a batch whose jobs are all done.
constexpr uint64_t kClosed = 0x7FFFFFFF;

} // namespace

void setenginethreads(int threads) {
    g_threads = std::max(threads, 0);
}

int enginethreads() {
    if (g_threads > 0)
        return g_threads;
    // The cores this process may run on, not all the machine's: under taskset or a container's
    // CPU set more threads than cores only wait for each other.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
            return count;
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool enginethreadsautomatic() {
    return g_threads == 0;
}

WorkerPool::WorkerPool(int threads) {
    const int workers = std::max(threads, 1) - 1;
    m_workers.reserve(static_cast<size_t>(workers));
    for (int w = 1; w <= workers; ++w)
        m_workers.emplace_back([this, w] { workerloop(w); });
}

WorkerPool::~WorkerPool() {
    m_stopping.store(true);
    m_claim.fetch_add(uint64_t{1} << 32);
    m_wake.fetch_add(1);
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

uint32_t WorkerPool::openbatch(int jobs, void (*function)(void*, int, int), void* job) {
    m_function = function;
    m_job = job;
    m_jobs.store(jobs);
    m_done.store(0);
    // A new batch with its first job next; whoever saw the old one cannot take from this one.
    const uint32_t batch = static_cast<uint32_t>(m_claim.load() >> 32) + 1;
    m_claim.store(uint64_t{batch} << 32);
    if (m_sleeping.load() > 0) {
        m_wake.fetch_add(1);
        m_wake.notify_all();
    }
    return batch;
}

void WorkerPool::closebatch(uint32_t batch, int jobs) {
    for (int spin = 1; m_done.load() != jobs; ++spin) {
        if (spin == kSpinsBeforeYield) {
            std::this_thread::yield();
            spin = 0;
        } else {
            relax();
        }
    }
    // Closed: a worker that read the batch's last free job before the count of the next batch
    // can no longer take it.
    m_claim.store(uint64_t{batch} << 32 | kClosed);
}

void WorkerPool::runjobs(int jobs, void (*function)(void*, int, int), void* job) {
    if (jobs <= 0)
        return;
    const uint32_t batch = openbatch(jobs, function, job);
    takejobs(batch, 0);
    closebatch(batch, jobs);
}

void WorkerPool::launchjobs(void (*function)(void*, int, int), void* job) {
    const auto workers = static_cast<int>(m_workers.size());
    if (workers > 0)
        m_launched = openbatch(workers, function, job);
}

void WorkerPool::land() {
    if (m_launched == 0)
        return;
    closebatch(m_launched, static_cast<int>(m_workers.size()));
    m_launched = 0;
}

void WorkerPool::takejobs(uint32_t batch, int thread) {
    uint64_t claim = m_claim.load();
    for (;;) {
        if (static_cast<uint32_t>(claim >> 32) != batch)
            return;
        const auto index = static_cast<int>(claim & 0xFFFFFFFFu);
        if (index >= m_jobs.load())
            return;
        // Taken only while the batch is still this one: its function and jobs stand until the
        // last of its jobs is done.
        if (m_claim.compare_exchange_weak(claim, claim + 1)) {
            m_function(m_job, index, thread);
            m_done.fetch_add(1);
            claim = m_claim.load();
        }
    }
}

void WorkerPool::workerloop(int thread) {
    uint32_t seen = 0;
    while (!m_stopping.load()) {
        auto batch = static_cast<uint32_t>(m_claim.load() >> 32);
        if (batch != seen) {
            seen = batch;
            takejobs(batch, thread);
            continue;
        }
        const auto until = std::chrono::steady_clock::now() + kWaitBeforeSleep;
        for (int spin = 1; batch == seen && !m_stopping.load(); ++spin) {
            relax();
            batch = static_cast<uint32_t>(m_claim.load() >> 32);
            if (batch != seen || spin % 64 != 0 || std::chrono::steady_clock::now() < until)
                continue;
            // Counted as sleeping before looking once more, so that a new batch either finds
            // this worker counted and wakes it, or is seen here.
            const uint32_t wake = m_wake.load();
            m_sleeping.fetch_add(1);
            if (static_cast<uint32_t>(m_claim.load() >> 32) == seen && !m_stopping.load())
                m_wake.wait(wake);
            m_sleeping.fetch_sub(1);
            batch = static_cast<uint32_t>(m_claim.load() >> 32);
        }
    }
}
