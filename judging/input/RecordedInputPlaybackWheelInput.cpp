#include "judging/input/RecordedInputPlaybackWheelInput.h"

#include <algorithm>

#include "core/math/MathUtils.h"
#include <span>

#include "judging/Wheel.h"
#include "judging/WheelInputFrameState.h"
#include "play/PlayState.h"

namespace vurn {

WheelInputState RecordedInputPlaybackWheelInput::CalculateWheelInputState(PlayState& playState, Wheel& wheel) {
    std::span<const WheelInputFrameState> frames;
    if (playState.wheelInputFrames) frames = *playState.wheelInputFrames;
    const int count = static_cast<int>(frames.size());
    const float t = playState.currentTrackTime;
    auto at = [&](int i) -> const WheelInputFrameState& {
        return frames[static_cast<std::size_t>(std::clamp(i, 0, count - 1))];
    };

    WheelInputState result;
    if (count == 0) {
        hasPlayBackToTime = t;
        return result;
    }

    // The track went back, or playback is new: start again from the first frame.
    if (t < hasPlayBackToTime || hasPlayedBackUpToFrame < 0) {
        for (int i = 0; i < count && !(frames[static_cast<std::size_t>(i)].time > t); ++i) hasPlayedBackUpToFrame = i;
    }

    // From the last frame already played (its flags apply again) up to now.
    for (int j = std::max(hasPlayedBackUpToFrame, 0); j < count && frames[static_cast<std::size_t>(j)].time < t; ++j) {
        const WheelInputState& recorded = frames[static_cast<std::size_t>(j)].state;
        result.cursorIsHeld |= recorded.cursorIsHeld;
        result.cursorIsEngaged |= recorded.cursorIsEngaged;
        result.tappedWheel |= recorded.tappedWheel;
        result.holdingWheel |= recorded.holdingWheel;
        result.tappedDrum |= recorded.tappedDrum;
        result.holdingDrum |= recorded.holdingDrum;
        hasPlayedBackUpToFrame = j;
    }
    hasPlayBackToTime = t;

    const int i = hasPlayedBackUpToFrame;
    if (count >= 2 && i < count - 2) {
        const WheelInputFrameState& a = at(i);
        const WheelInputFrameState& b = at(i + 1);
        float target = 0.0f;
        float current = 0.0f;
        if (result.cursorIsEngaged) {
            target = a.wheelAngle + MathUtils::DeltaRepeat(b.wheelAngle, a.wheelAngle, 360.0f);
            current = wheel.currentAngle();
        } else {
            target = a.cursorAngle + MathUtils::DeltaRepeat(b.cursorAngle, a.cursorAngle, 360.0f);
            current = wheel.wheelState.cursorAngle;
        }
        // The shortest turn to the next recorded angle, modulo one colour cycle.
        result.cursorAngleDelta = MathUtils::DeltaRepeat(target, current, 2.0f * wheel.colorAngle());
    }
    return result;
}

} // namespace vurn
