#pragma once
// Score accumulated under a rate that grows each second, optionally up to a cap.

namespace vurn {

// Score accumulated under a rate that starts at 0, grows by `acceleration` per second
// and, in the clamped form, stops growing at maxVel. The points of a window are the
// difference of two calls.
class ScoreUtils {
public:
    ScoreUtils() = default;

    static float GetExponentialScoreForTimeUnclamped(float t, float acceleration) {
        return 0.5f * acceleration * t * t;
    }
    static float GetExponentialScoreForTimeClamped(float t, float acceleration, float maxVel) {
        const float capTime = maxVel / acceleration;
        const float tc = t < capTime ? t : capTime;
        const float after = t - capTime;
        return 0.5f * acceleration * tc * tc + (after > 0.0f ? after : 0.0f) * maxVel;
    }
};

}  // namespace vurn
