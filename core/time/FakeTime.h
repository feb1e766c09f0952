#pragma once
// A clock whose values a test sets by hand.
#include "core/time/ITime.h"

namespace vurn {

// A clock whose values a test sets by hand; install it with
// Time::SetCurrentImplementationForTests.
class FakeTime final : public ITime {
public:
    float timeValue = 0.0f;
    float timeSinceLevelLoadValue = 0.0f;
    float unscaledTimeValue = 0.0f;
    float fixedTimeValue = 0.0f;
    float fixedUnscaledTimeValue = 0.0f;
    float fixedUnscaledDeltaTimeValue = 0.0f;
    float unscaledDeltaTimeValue = 0.0f;
    float deltaTimeValue = 0.0f;
    float timeScaleValue = 1.0f;

    // Moves every clock on by one frame of `seconds` real time.
    void Advance(float seconds) {
        unscaledDeltaTimeValue = fixedUnscaledDeltaTimeValue = seconds;
        deltaTimeValue = seconds * timeScaleValue;
        unscaledTimeValue += seconds;
        fixedUnscaledTimeValue += seconds;
        timeValue += deltaTimeValue;
        fixedTimeValue += deltaTimeValue;
        timeSinceLevelLoadValue += deltaTimeValue;
    }

    float time() const override { return timeValue; }
    float timeSinceLevelLoad() const override { return timeSinceLevelLoadValue; }
    float unscaledTime() const override { return unscaledTimeValue; }
    float fixedTime() const override { return fixedTimeValue; }
    float fixedUnscaledTime() const override { return fixedUnscaledTimeValue; }
    float fixedUnscaledDeltaTime() const override { return fixedUnscaledDeltaTimeValue; }
    float unscaledDeltaTime() const override { return unscaledDeltaTimeValue; }
    float deltaTime() const override { return deltaTimeValue; }
    float timeScale() const override { return timeScaleValue; }
    void SetTimeScale(float value) override { timeScaleValue = value < 0.0f ? 0.0f : value; }
};

} // namespace vurn
