#include "workerpool.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <sched.h>

namespace {

int g_threads = 0;

// The thread start that fails on purpose (tests): counted down at every start, fails at 1.
std::atomic<int> g_failstart{0};

// The job number of a batch whose jobs are all done.
constexpr uint64_t kClosed = 0x7FFFFFFF;

// A thread start, or the test's failure in its place.
std::thread startthread(std::function<void()> body) {
    int fail = g_failstart.load();
    while (fail > 0 && !g_failstart.compare_exchange_weak(fail, fail - 1)) {
    }
    if (fail == 1)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
}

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

void WorkerPool::failthreadstart(int start) {
    if (start > 0)
        sharedworkers::endall();
    g_failstart.store(std::max(start, 0));
}

WorkerPool::WorkerPool(int threads) {
    const int workers = std::max(threads, 1) - 1;
    // Short of memory or of the system's threads, a worker that cannot start leaves the pool
    // with those that did: the jobs run on fewer threads, down to the calling thread alone.
    try {
        m_workers.reserve(static_cast<size_t>(workers));
        for (int w = 1; w <= workers; ++w)
            m_workers.push_back(startthread([this, w] { workerloop(w); }));
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}

WorkerPool::~WorkerPool() {
    m_stopping.store(true);
    m_claim.fetch_add(uint64_t{1} << 32);
    m_sleepers.wakeall();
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
    m_sleepers.wakeall();
    return batch;
}

void WorkerPool::closebatch(uint32_t batch, int jobs) {
    for (int done = m_done.load(); done != jobs; done = m_done.load())
        enginewait::waitwhile(m_done, done);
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
            m_done.notify_all();
            claim = m_claim.load();
        }
    }
}

void WorkerPool::workerloop(int thread) {
    uint32_t seen = 0;
    const auto batchorstop = [&] {
        return static_cast<uint32_t>(m_claim.load() >> 32) != seen || m_stopping.load();
    };
    for (;;) {
        // The batches of one pass follow each other within microseconds; a yield to the window
        // takes far longer, and then the worker sleeps.
        m_sleepers.waituntil(batchorstop);
        if (m_stopping.load())
            return;
        seen = static_cast<uint32_t>(m_claim.load() >> 32);
        takejobs(seen, thread);
    }
}

namespace sharedworkers {
namespace {

// A piece of work and the index it is called with, on its way to a worker.
struct Job {
    std::function<void(int)> work;
    int index = 0;
    Job* next = nullptr;
};

// Work reaches a worker without a lock: the sender pushes it onto the worker's mail and the
// worker takes the whole mail at once. So a worker is never passed over nor waited for, whatever
// moment it lost its core at; one between two pieces of work counts as late and takes the work
// once it looks again.
struct Worker {
    std::thread thread;
    std::atomic<Job*> mail{nullptr}; // sent and not yet taken, the newest first
    Job* queue = nullptr;            // the worker's own: taken from the mail, the oldest first
    std::atomic<int> owed{0};        // sent and not yet done: 0 while idle
    // Moves whenever there is something for the worker to look at: mail, or leave.
    std::atomic<uint32_t> calls{0};
    std::atomic<bool> leave{false};

    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        for (Job* list : {mail.load(), queue})
            while (list)
                delete std::exchange(list, list->next);
    }
};

// The workers; its lock is taken by the threads that send work or let workers go, never by a
// worker. Never destroyed: a worker still working at exit goes on until the process ends.
struct Crew {
    std::mutex mutex;
    std::vector<std::unique_ptr<Worker>> workers;
    int most = 0; // the most workers one sending asked for: never more are kept
};

// The test's hold of a worker whose work has returned: off, armed, holding one.
enum Hold { holdoff, holdarmed, holding };
std::atomic<int> g_hold{holdoff};

void wake(Worker& w) {
    w.calls.fetch_add(1);
    w.calls.notify_one();
}

// Counted in owed before the worker can see it, so that the count never falls below 0.
void hand(Worker& w, const std::function<void(int)>& work, int index) {
    auto job = std::make_unique<Job>(Job{work, index, nullptr});
    w.owed.fetch_add(1);
    job->next = w.mail.load();
    while (!w.mail.compare_exchange_weak(job->next, job.get())) {
    }
    job.release();
    wake(w);
}

Crew& crew();

// At exit: the idle workers end and are joined; one still working is left to the process's end.
void endcrew() {
    Crew& c = crew();
    std::vector<std::thread> idle;
    std::lock_guard<std::mutex> lock(c.mutex);
    for (auto& w : c.workers) {
        if (w->owed.load() > 0)
            w->thread.detach();
        else
            idle.push_back(std::move(w->thread));
        w->leave.store(true);
        wake(*w);
    }
    for (std::thread& thread : idle)
        thread.join();
}

Crew& crew() {
    static Crew* const s_crew = [] {
        std::atexit(endcrew);
        return new Crew;
    }();
    return *s_crew;
}

void serve(Worker& w) {
    for (;;) {
        const uint32_t calls = w.calls.load();
        if (w.leave.load()) // the process is ending, or the worker is let go
            return;
        if (!w.queue) {
            // The mail, newest first, turned into the order it was sent in.
            for (Job* mail = w.mail.exchange(nullptr); mail;) {
                Job* const job = mail;
                mail = mail->next;
                job->next = w.queue;
                w.queue = job;
            }
            if (!w.queue) {
                w.calls.wait(calls);
                continue;
            }
        }
        std::unique_ptr<Job> job(std::exchange(w.queue, w.queue->next));
        job->work(job->index);
        // What the work shares is let go before the worker counts itself done.
        job.reset();
        // The test's hold: the moment between two pieces of work.
        int armed = holdarmed;
        if (g_hold.load(std::memory_order_relaxed) == holdarmed &&
            g_hold.compare_exchange_strong(armed, holding)) {
            g_hold.notify_all();
            while (g_hold.load() == holding)
                g_hold.wait(holding);
        }
        w.owed.fetch_sub(1);
        w.owed.notify_all();
    }
}

} // namespace

int send(int count, const std::function<void(int)>& work) {
    Crew& c = crew();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.most = std::max(c.most, count);
    int sent = 0;
    // Short of memory or of the system's threads, those that could be had do the work.
    try {
        // Those still at the work of an earlier computation, which nobody waits for.
        std::vector<std::pair<int, Worker*>> late;
        for (auto& w : c.workers) {
            if (sent == count)
                break;
            if (w->leave.load())
                continue;
            const int owed = w->owed.load();
            if (owed > 0)
                late.emplace_back(owed, w.get());
            else
                hand(*w, work, ++sent);
        }
        // New threads up to the most one sending asked for.
        while (sent < count && std::ssize(c.workers) < c.most) {
            auto made = std::make_unique<Worker>();
            Worker& w = *made;
            hand(w, work, sent + 1);
            c.workers.reserve(c.workers.size() + 1);
            w.thread = startthread([&w] { serve(w); });
            c.workers.push_back(std::move(made));
            ++sent;
        }
        // The rest waits for late workers, those with the least before it first: each takes it
        // up once it has landed. Every thread more would stay in the process for good.
        std::stable_sort(late.begin(), late.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t next = 0; sent < count && next < late.size(); ++next)
            hand(*late[next].second, work, ++sent);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    return sent;
}

int kept() {
    Crew& c = crew();
    std::lock_guard<std::mutex> lock(c.mutex);
    return static_cast<int>(c.workers.size());
}

void endall() {
    Crew& c = crew();
    std::lock_guard<std::mutex> lock(c.mutex);
    for (auto& w : c.workers) {
        for (int owed = w->owed.load(); owed != 0; owed = w->owed.load())
            w->owed.wait(owed);
        w->leave.store(true);
        wake(*w);
        w->thread.join();
    }
    c.workers.clear();
    c.most = 0;
}

void holdafterwork(bool on) {
    g_hold.store(on ? holdarmed : holdoff);
    g_hold.notify_all();
}

bool heldafterwork() {
    return g_hold.load() == holding;
}

} // namespace sharedworkers
