// Tests of tweens: delays, time scales, killing and callbacks.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/testing/SceneTest.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class Tweens : public engine::testing::SceneTest {};

TEST_F(Tweens, DelayThenLinearRunOnRealTimeWhileTheClockIsStopped) {
    Time::SetTimeScale(0);
    double value = 10;
    bool completed = false;
    Tween::To([&] { return value; }, [&](double v) { value = v; }, 20, 1.0f)
        ->SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([&] { completed = true; });
    Engine::StepFrame(0.25);
    // The start value is read once the delay has passed.
    value = 12;
    Engine::StepFrame(0.5);  // 0.25 s into the tween
    EXPECT_NEAR(value, 14, 1e-6);
    Engine::StepFrame(0.5);
    EXPECT_NEAR(value, 18, 1e-6);
    EXPECT_FALSE(completed);
    Engine::StepFrame(0.5);
    EXPECT_EQ(value, 20);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(Tweens, ScaledTweensHoldWhileTheClockIsStoppedAndKillEndsWithoutCallback) {
    Time::SetTimeScale(0);
    double value = 0;
    bool completed = false;
    auto tween = Tween::To([&] { return value; }, [&](double v) { value = v; }, 1, 1.0f);
    tween->OnComplete([&] { completed = true; });
    Engine::StepFrames(3, 0.5);
    EXPECT_EQ(value, 0);
    tween->Kill();
    EXPECT_FALSE(tween->IsActive());
    Time::SetTimeScale(1);
    Engine::StepFrames(3, 0.5);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(completed);

    // Killing with completion sets the end and calls back; a second kill does nothing.
    auto other = Tween::To([&] { return value; }, [&](double v) { value = v; }, 5, 1.0f);
    int calls = 0;
    other->OnComplete([&] { ++calls; });
    other->Kill(true);
    other->Kill(true);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, ACallbackMayStartAnotherTweenThatRunsFromTheNextFrame) {
    double a = 0, b = 0;
    Tween::To([&] { return a; }, [&](double v) { a = v; }, 1, 0.1f)->SetUpdate(true).OnComplete([&] {
        Tween::To([&] { return b; }, [&](double v) { b = v; }, 1, 0.1f)->SetUpdate(true);
    });
    Engine::StepFrame(0.2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(Tween::RunningCount(), 1);
    Engine::StepFrame(0.2);
    EXPECT_EQ(b, 1);
}

} // namespace
