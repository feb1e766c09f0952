// Tests of the parallel loop: every index once, the wait, and a throwing body.
#include "engine/jobs/ParallelFor.h"
#include "engine/platform/Thread.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using engine::ParallelFor;
using engine::ParallelForHandle;

// Schedules loops on worker threads and checks what their handle promises: each index runs once,
// and Complete, destroying the handle or assigning over it waits for the body to finish. The
// bodies write through references to the test's locals, so results are read only after one of
// those waits. A counter shared by several indices is atomic, while a plain slot is enough where
// each index has its own. A body that throws ends its own share and reaches the log, and the wait
// still returns.
TEST(ParallelForTest, RunsEveryIndexExactlyOnceOnWorkerThreads) {
    for (int count : {1, 3, 2000}) {
        SCOPED_TRACE(count);
        // Sized at construction, because atomics can be neither copied nor moved when a vector
        // grows.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::vector<std::thread::id> threads(static_cast<std::size_t>(count));
        ParallelForHandle handle = ParallelFor::Schedule(count, [&](int i) {
            runs[static_cast<std::size_t>(i)].fetch_add(1);
            threads[static_cast<std::size_t>(i)] = std::this_thread::get_id();
        });
        EXPECT_TRUE(handle.IsRunning());
        handle.Complete();
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(handle.IsCompleted());
        std::set<std::thread::id> used;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
            used.insert(threads[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(used.count(std::this_thread::get_id()), 0u);
    }
}

TEST(ParallelForTest, WorkerCountStaysWithinTheIndicesAndTheCap) {
    // Zero indices still give one worker, so dividing by the result is defined.
    EXPECT_EQ(ParallelFor::WorkerCount(0), 1);
    EXPECT_EQ(ParallelFor::WorkerCount(1), 1);
    EXPECT_EQ(ParallelFor::WorkerCount(100, 1), 1);
    EXPECT_LE(ParallelFor::WorkerCount(100), ParallelFor::kMaxWorkers);
    // The second argument can lower the number of workers but not lift it past kMaxWorkers.
    EXPECT_LE(ParallelFor::WorkerCount(100, 99), ParallelFor::kMaxWorkers);
}

TEST(ParallelForTest, NothingToRunGivesACompletedHandle) {
    int runs = 0;
    ParallelForHandle none = ParallelFor::Schedule(0, [&](int) { ++runs; });
    EXPECT_FALSE(none.IsRunning());
    EXPECT_TRUE(none.IsCompleted());
    // An empty function counts as nothing to run, even with five indices.
    ParallelForHandle noBody = ParallelFor::Schedule(5, {});
    EXPECT_FALSE(noBody.IsRunning());
    none.Complete();
    EXPECT_EQ(runs, 0);
}

// The owner of what the body reads may go first: the handle's end waits.
TEST(ParallelForTest, DestroyingOrReplacingTheHandleWaitsForTheLoop) {
    auto data = std::make_unique<std::vector<int>>(64, 0);
    {
        ParallelForHandle handle = ParallelFor::Schedule(64, [&](int i) {
            // The pause keeps the loop busy when the scope closes, so the values below are
            // complete only if the handle's destructor waited.
            engine::Thread::Sleep(1);
            (*data)[static_cast<std::size_t>(i)] = i + 1;
        });
    }
    for (int i = 0; i < 64; ++i) ASSERT_EQ((*data)[static_cast<std::size_t>(i)], i + 1);

    std::atomic<int> first{0};
    ParallelForHandle handle = ParallelFor::Schedule(8, [&](int) {
        engine::Thread::Sleep(2);
        first.fetch_add(1);
    });
    // Assigning over a handle must first finish its old loop, or fewer than 8 additions would
    // show.
    handle = ParallelFor::Schedule(1, [](int) {});
    EXPECT_EQ(first.load(), 8);
    handle.Complete();
}

TEST(ParallelForTest, AThrowingBodyIsLoggedAndTheWaitStillEnds) {
    engine::testing::LogCapture log;
    std::atomic<int> runs{0};
    ParallelForHandle handle = ParallelFor::Schedule(
        40,
        [&](int i) {
            // Counted before the throw, so index 0 is included. With four workers, for example,
            // its share is 40 / 4 = 10 indices, of which one runs, giving 40 - 10 + 1 = 31.
            runs.fetch_add(1);
            if (i == 0) throw std::runtime_error("bad column");
        },
        4, "test loop");
    handle.Complete();
    EXPECT_TRUE(handle.IsCompleted());
    // The throwing share stops there; the others run to their end.
    EXPECT_EQ(runs.load(), 40 - 40 / ParallelFor::WorkerCount(40) + 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "bad column"), 1);
}

}  // namespace
