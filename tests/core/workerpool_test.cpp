#include "workerpool.h"

#include <gtest/gtest.h>

#include <atomic>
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

} // namespace
