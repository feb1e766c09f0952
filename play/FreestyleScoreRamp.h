#pragma once
// The points of holding a hold (freestyle) section. The rate starts at
// curveStartTime x acceleration points per second and rises linearly to
// scorePerSecond after `reach` seconds, reach being the section's length less
// 0.1 s, at most reachMaxScoreRateAtTime. Judging pays the points out while the
// hold lasts and the best possible play counts them whole, so both use this one
// form and always agree.

#include <algorithm>
#include <cmath>

#include "core/math/ScoreUtils.h"

namespace vurn {

struct FreestyleScoreRamp {
    float curveStartTime = 0.0f;
    float scorePerSecond = 0.0f;
    float reach = 0.0f;
    float acceleration = 0.0f;
    // No ramp to climb (a reach of 0 with no curve start, or a hold shorter
    // than 0.1 s): the full rate from the start instead of an infinite acceleration.
    bool fullRateAtOnce = false;

    static FreestyleScoreRamp For(float sectionLength, int scorePerSecond, float reachMaxScoreRateAtTime,
                                  float curveStartTime) {
        FreestyleScoreRamp ramp;
        ramp.curveStartTime = curveStartTime;
        ramp.scorePerSecond = static_cast<float>(std::max(scorePerSecond, 0));
        ramp.reach = std::min(sectionLength - 0.1f, reachMaxScoreRateAtTime);
        const float span = curveStartTime + ramp.reach;
        ramp.fullRateAtOnce = !(span > 0.0f);
        if (!ramp.fullRateAtOnce) ramp.acceleration = ramp.scorePerSecond / span;
        return ramp;
    }

    // The points earned after holding for `held` seconds, not yet rounded
    // down; none for a hold entered early that has not reached its start.
    float Earned(float held) const {
        if (!(scorePerSecond > 0.0f) || !(held > 0.0f)) return 0.0f;
        if (fullRateAtOnce) return scorePerSecond * held;
        return Score(curveStartTime + held) - Score(curveStartTime);
    }

    // 0..1: how far the rate has risen after `held` seconds.
    float Fill(float held) const {
        if (!(reach > 0.0f)) return held > 0.0f ? 1.0f : 0.0f;
        return std::clamp(held / reach, 0.0f, 1.0f);
    }

private:
    float Score(float x) const {
        return ScoreUtils::GetExponentialScoreForTimeClamped(std::max(x, 0.0f), acceleration, scorePerSecond);
    }
};

} // namespace vurn
