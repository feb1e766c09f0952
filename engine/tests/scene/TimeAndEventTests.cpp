// Tests of the frame clocks and of events.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Time.h"
#include "engine/testing/SceneTest.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

using Clock = engine::testing::SceneTest;

// Checks the frame clocks under virtual and real time, then how events behave when their handlers
// change them during a raise. With the virtual clock, time moves by the amounts a test passes in,
// so sums can be checked by hand. The real-clock test lets the engine pace itself and so checks a
// lower bound on the time taken. The event tests need no engine: they raise events directly and
// count the handlers that ran.
TEST_F(Clock, VirtualFramesAdvanceScaledAndUnscaledTime) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    Engine::StepFrame(0.25);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 0.25);

    Time::SetTimeScale(2.0f);
    Engine::StepFrame(0.125);
    // Scaled time moves by 0.125 * 2 = 0.25, which brings time() to 0.25 + 0.25 = 0.5, while
    // unscaled time reaches 0.25 + 0.125 = 0.375.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.375f);

    // A long frame counts at most maximumDeltaTime of scaled time.
    Time::SetTimeScale(1.0f);
    Engine::StepFrame(5.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);

    // Real time moves within a frame only when the test says so.
    double before = Time::realtimeSinceStartupAsDouble();
    Engine::AdvanceRealtime(0.01);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), before + 0.01);
    Engine::StepFrame(0.0);
    // The step itself adds nothing; the 0.01 s advanced between the frames is counted in the next
    // frame's delta.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.01f);

    Time::SetTimeScale(-1.0f);
    // A negative scale is clamped to 0, so scaled time can stop but not run backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTargetFrameRate(0);
    // A rate of 0 is stored as -1.
    EXPECT_EQ(Time::targetFrameRate(), -1);
}

TEST_F(Clock, BootStartsTheClockAfresh) {
    Engine::StepFrames(3, 0.5);
    Time::SetTimeScale(0.5f);
    Engine::Shutdown();
    // Boots again within the test, so the fixture's teardown finds a running engine as usual.
    ASSERT_TRUE(Engine::Boot(Config()));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(RealClock, RunPacesFramesAndStopsOnQuit) {
    EngineConfig config;
    config.clock = ClockMode::Real;
    config.runLoadHooks = false;
    ASSERT_TRUE(Engine::Boot(config));
    Time::SetTargetFrameRate(200);
    EXPECT_EQ(Engine::Run(4), 4);
    EXPECT_EQ(Time::frameCount(), 4);
    // Four paced frames take at least three frame periods.
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), 3.0 / 200.0);
    Engine::Quit();
    // After Quit, Run does no frames at all, whatever count it is given.
    EXPECT_EQ(Engine::Run(10), 0);
    Engine::Shutdown();
}

TEST(Event, UnsubscribingDuringARaiseIsSafe) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference, and filled in below
    // before the raise.
    EventToken second;
    EventToken first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Unsubscribe(second);  // removes a later handler of this raise
        event.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Raise(1);
    // The second handler was removed before its turn, and the one added during this raise waits
    // for the next.
    EXPECT_THAT(calls, ElementsAre("first 1"));
    EXPECT_TRUE(event.Unsubscribe(first));
    // Unsubscribing also resets the caller's token, so using it again below returns false.
    EXPECT_FALSE(static_cast<bool>(first));
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first 1", "added 2"));
    EXPECT_FALSE(event.Unsubscribe(first));
}

TEST(Event, AHandlerMayRemoveItselfAndClearTheEvent) {
    Event<> event;
    int calls = 0;
    EventToken self;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
        event.Clear();
    });
    event.Subscribe([&] { ++calls; });
    event();
    event();
    // Clear also drops the later handler before its turn, so neither raise adds to the count.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, ScopedSubscriptionsEndWithTheirHolderAndOutliveTheEvent) {
    int calls = 0;
    EventSubscription kept;
    {
        Event<> event;
        EventSubscription sub = event.SubscribeScoped([&] { ++calls; });
        {
            // Ends with this block, before the first raise; had it stayed subscribed, calls would
            // be 101.
            EventSubscription temporary = event.SubscribeScoped([&] { calls += 100; });
        }
        event();
        EXPECT_EQ(calls, 1);
        // Moving hands the subscription over without ending it, so the next raise still counts,
        // and counts once.
        kept = std::move(sub);
        event();
        EXPECT_EQ(calls, 2);
        kept.Reset();
        event();
        EXPECT_EQ(calls, 2);
        // Leaves a live subscription in a holder that outlives the event, for the last check.
        kept = event.SubscribeScoped([&] { ++calls; });
    }
    // The event is gone; ending the subscription touches nothing.
    kept.Reset();
    EXPECT_FALSE(static_cast<bool>(kept));
}

} // namespace
