// Tests of the game's clock and its test clock.
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

namespace {
using vurn::Time;

TEST(Time, ReadsTheEngineClockUntilAFakeIsSwappedIn) {
    ASSERT_NE(Time::CurrentImplementation(), nullptr);
    ASSERT_TRUE(engine::Engine::Boot());
    engine::Engine::StepFrame(0.25);
    EXPECT_FLOAT_EQ(Time::time(), 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);

    // A paused game clock: scaled values stand still, unscaled ones run on.
    Time::SetTimeScale(0.0f);
    const float realBefore = Time::realtimeSinceStartup();
    engine::Engine::StepFrame(0.25);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_GT(Time::realtimeSinceStartup(), realBefore);
    EXPECT_EQ(Time::renderedFrameCount(), Time::frameCount());

    vurn::FakeTime fake;
    fake.timeValue = 7.0f;
    Time::SetCurrentImplementationForTests(&fake);
    EXPECT_EQ(Time::CurrentImplementation(), &fake);
    EXPECT_FLOAT_EQ(Time::time(), 7.0f);
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(fake.timeScaleValue, 0.5f);
    fake.Advance(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // Members outside the clock object still read the engine.
    EXPECT_EQ(Time::frameCount(), 2);

    Time::SetCurrentImplementationForTests(nullptr);
    EXPECT_EQ(Time::CurrentImplementation(), &vurn::EngineTimeImplementation::Instance);
    Time::SetTimeScale(1.0f);
    engine::Engine::Shutdown();
}

TEST(Time, ScaledTimeViewsAnotherClock) {
    vurn::FakeTime base;
    base.Advance(2.0f);
    vurn::ScaledTime scaled;
    scaled.baseImplementation = &base;
    scaled.scale = 1.5f;
    EXPECT_FLOAT_EQ(scaled.time(), 3.0f);
    EXPECT_FLOAT_EQ(scaled.unscaledDeltaTime(), 3.0f);
    base.SetTimeScale(0.25f);
    // Its time scale is the engine's, not the base clock's.
    EXPECT_FLOAT_EQ(scaled.timeScale(), vurn::EngineTimeImplementation::Instance.timeScale());
}

TEST(Time, CaptureFramerateOfATinyCaptureStepSaturates) {
    // 1 / 1e-12 is far beyond the int range; the rate must not wrap to a negative value.
    Time::SetCaptureDeltaTime(1e-12f);
    EXPECT_EQ(Time::captureFramerate(), 2147483647);
    Time::SetCaptureFramerate(30);
    EXPECT_EQ(Time::captureFramerate(), 30);
    Time::SetCaptureDeltaTime(0.0f);
    EXPECT_EQ(Time::captureFramerate(), 0);
}

} // namespace
