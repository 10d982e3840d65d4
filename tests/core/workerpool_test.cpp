#include "workerpool.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Batches of every size follow each other as fast as they can: every job of a batch runs once,
// on the batch's own work, and the batch is over when the call returns.
TEST(WorkerPoolTest, EveryJobOfEveryBatchRunsOnceBeforeTheCallReturns) {
    WorkerPool pool(4);
    ASSERT_EQ(pool.threads(), 4);
    std::vector<std::atomic<int>> runs(64);
    for (int batch = 0; batch < 20000; ++batch) {
        const int jobs = 1 + batch % 61;
        for (auto& count : runs)
            count.store(0);
        auto job = [&runs, jobs, batch](int index, int thread) {
            EXPECT_LT(index, jobs) << "batch " << batch;
            EXPECT_GE(thread, 0);
            EXPECT_LT(thread, 4);
            runs[static_cast<size_t>(index)].fetch_add(1);
        };
        pool.run(jobs, job);
        for (int index = 0; index < 64; ++index)
            ASSERT_EQ(runs[static_cast<size_t>(index)].load(), index < jobs ? 1 : 0)
                << "batch " << batch << ", job " << index;
    }
}

// Launched work runs on the workers beside the caller, which goes on at once; after the landing
// the pool runs batches as before, and launching again starts the workers' part again.
TEST(WorkerPoolTest, LaunchedWorkRunsBesideTheCallerUntilItLands) {
    WorkerPool pool(4);
    for (int round = 0; round < 3; ++round) {
        std::atomic<int> started{0};
        std::atomic<bool> stop{false};
        std::atomic<int> threads{0};
        auto job = [&](int, int thread) {
            threads.fetch_or(1 << thread);
            started.fetch_add(1);
            // Until the caller, which launch has given back, says so.
            while (!stop.load())
                std::this_thread::yield();
        };
        pool.launch(job);
        while (started.load() < 3)
            std::this_thread::yield();
        stop.store(true);
        pool.land();
        EXPECT_EQ(started.load(), 3) << "round " << round;
        EXPECT_EQ(threads.load(), 0b1110) << "the workers, not the caller: round " << round;
        std::atomic<int> sum{0};
        auto add = [&sum](int index, int) { sum.fetch_add(index); };
        pool.run(10, add);
        EXPECT_EQ(sum.load(), 45) << "round " << round;
    }
}

TEST(WorkerPoolTest, OneThreadRunsTheJobsItself) {
    WorkerPool pool(1);
    EXPECT_EQ(pool.threads(), 1);
    int sum = 0;
    auto job = [&sum](int index, int thread) {
        EXPECT_EQ(thread, 0);
        sum += index;
    };
    pool.run(10, job);
    EXPECT_EQ(sum, 45);
}

// Under taskset the default is the cores the process may use, not the machine's; a forced
// count stands whatever the cores.
TEST(WorkerPoolTest, TheDefaultThreadCountIsTheCoresThisProcessMayUse) {
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    int kept = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &fewer);
            ++kept;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
    setenginethreads(0);
    EXPECT_EQ(enginethreads(), kept);
    EXPECT_TRUE(enginethreadsautomatic());
    setenginethreads(7);
    EXPECT_EQ(enginethreads(), 7);
    setenginethreads(0);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(enginethreads(), CPU_COUNT(&before));
}

// A kept worker at the moment between two pieces of work is neither passed over nor waited
// for: work sent while the process keeps no more workers counts it, and it takes the work once
// its own is done. Passed over, the calculation would say it is short of threads.
TEST(SharedWorkersTest, AWorkerBetweenTwoPiecesOfWorkTakesWorkSentAtTheCap) {
    sharedworkers::endall();
    sharedworkers::holdafterwork(true);
    EXPECT_EQ(sharedworkers::send(2, [](int) {}), 2);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!sharedworkers::heldafterwork() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    const bool held = sharedworkers::heldafterwork();
    std::vector<std::atomic<int>> runs(3);
    const int sent = sharedworkers::send(
        2, [&runs](int index) { runs[static_cast<size_t>(index)].fetch_add(1); });
    const int kept = sharedworkers::kept();
    sharedworkers::holdafterwork(false);
    // Waits until every worker has done its work.
    sharedworkers::endall();
    ASSERT_TRUE(held) << "no worker stopped after its work";
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(runs[1].load(), 1);
    EXPECT_EQ(runs[2].load(), 1);
}

} // namespace
