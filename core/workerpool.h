#pragma once
// The engine's worker threads. The thread that makes a pool (the GUI thread) hands out a number
// of jobs, takes jobs itself and waits until all are done, so that no worker runs while it goes
// on, calls the host or yields. Between batches of jobs the workers wait a moment for the next
// one and then sleep; the pool joins them when it ends.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// The threads the engine's computations use, the calling thread included: 1 forces the plain
// one-thread path (tests and benchmarks), 0 (the default) every core this process may run on.
void setenginethreads(int threads);
int enginethreads();
// No count was forced: a computation may keep to one thread where more would not pay.
bool enginethreadsautomatic();

class WorkerPool {
public:
    // threads in all, the calling thread included; below 2 no worker starts.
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
    std::atomic<uint32_t> m_wake{0}; // the sleeping workers wait on it
    std::atomic<int> m_sleeping{0};
    std::atomic<bool> m_stopping{false};
    void (*m_function)(void*, int, int) = nullptr;
    void* m_job = nullptr;
    uint32_t m_launched = 0; // the batch launched and not yet landed, or 0
};
