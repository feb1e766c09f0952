// Tests of profiler blocks and threaded actions.
#include "core/threading/ProfilerBlock.h"
#include "core/threading/ThreadedAction.h"
#include "engine/platform/Thread.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {
using vurn::ThreadedAction;

bool WaitUntilDone(const ThreadedAction& action) {
    for (int i = 0; i < 5000 && !action.IsDone(); ++i) engine::Thread::Sleep(1);
    return action.IsDone();
}

// Resumes a routine once, as the frame loop would; answers whether it ended.
struct Resumer {
    explicit Resumer(engine::Routine routine) : handle(routine.Take()) {}
    ~Resumer() {
        if (handle) handle.destroy();
    }
    bool ResumeEnds() {
        handle.resume();
        return handle.done();
    }
    engine::Routine::Handle handle;
};

TEST(ThreadedAction, RoutineEndsOnTheFirstResumeAfterCompletion) {
    ThreadedAction none(nullptr);
    ASSERT_TRUE(WaitUntilDone(none));
    EXPECT_FALSE(none.HasFailed());
    EXPECT_TRUE(Resumer(none.WaitForComplete()).ResumeEnds());

    std::atomic<bool> release{false};
    std::vector<int> results;
    ThreadedAction work([&] {
        while (!release.load()) engine::Thread::Sleep(1);
        results.assign({1, 2, 3});
    });
    Resumer first(work.WaitForComplete());
    Resumer second(work.WaitForComplete());
    EXPECT_FALSE(first.ResumeEnds());
    EXPECT_FALSE(first.ResumeEnds());
    release = true;
    ASSERT_TRUE(WaitUntilDone(work));
    EXPECT_TRUE(first.ResumeEnds());
    EXPECT_TRUE(second.ResumeEnds());
    EXPECT_EQ(results, (std::vector<int>{1, 2, 3}));
}

TEST(ThreadedAction, AThrowingActionCompletesAndReportsTheError) {
    engine::testing::LogCapture log;
    ThreadedAction failing([] { throw std::runtime_error("mesh too large"); });
    ASSERT_TRUE(WaitUntilDone(failing));
    EXPECT_TRUE(failing.HasFailed());
    EXPECT_TRUE(Resumer(failing.WaitForComplete()).ResumeEnds());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "ThreadedAction failed: mesh too large"), 1);
}

TEST(ThreadedAction, TheRoutineOutlivesTheAction) {
    engine::Routine routine;
    {
        ThreadedAction action([] {});
        routine = action.WaitForComplete();
    }
    Resumer resumer(std::move(routine));
    while (!resumer.ResumeEnds()) engine::Thread::Sleep(1);
}

engine::Routine BendAndWriteBack(std::shared_ptr<ThreadedAction> action, std::vector<int>* lists, int* writtenBack) {
    co_await action->WaitForComplete();
    *writtenBack = static_cast<int>(lists->size());
}

TEST(ThreadedAction, AFrameLoopRoutineWaitsForTheWorker) {
    ASSERT_TRUE(engine::Engine::Boot());
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::MonoBehaviour>();
    std::vector<int> lists;
    int writtenBack = -1;
    auto action = std::make_shared<ThreadedAction>([&lists] { lists.assign(5, 1); });
    ASSERT_TRUE(runner->StartCoroutine(BendAndWriteBack(action, &lists, &writtenBack)));
    for (int frame = 0; frame < 5000 && writtenBack < 0; ++frame) {
        engine::Engine::StepFrame();
        engine::Thread::Sleep(frame == 0 ? 0 : 1);
    }
    EXPECT_EQ(writtenBack, 5);
    engine::Engine::Shutdown();
}

TEST(ProfilerBlock, ScopesNestAndCloseOnce) {
    const int before = vurn::ProfilerBlock::OpenScopes();
    {
        auto outer = vurn::ProfilerBlock::Start("Track_UpdateEditor");
        auto inner = vurn::ProfilerBlock::Start("Wheel_UpdateWheel", nullptr);
        inner.Dispose();
        inner.Dispose();
        auto moved = std::move(outer);
    }
    EXPECT_EQ(vurn::ProfilerBlock::OpenScopes(), before);
}

} // namespace
