// RecordedInputPlaybackWheelInput: replaying the recorded frames up to the track's time.
#include "judging/input/RecordedInputPlaybackWheelInput.h"

#include <algorithm>
#include <span>

#include "core/math/MathUtils.h"
#include "judging/Wheel.h"
#include "judging/WheelInputFrameState.h"
#include "play/PlayState.h"

namespace vurn {

WheelInputState RecordedInputPlaybackWheelInput::CalculateWheelInputState(PlayState& playState, Wheel& wheel) {
    std::span<const WheelInputFrameState> frames;
    if (playState.wheelInputFrames) frames = *playState.wheelInputFrames;
    const int count = static_cast<int>(frames.size());
    const float t = playState.currentTrackTime;
    auto at = [&](int i) -> const WheelInputFrameState& { return frames[static_cast<std::size_t>(i)]; };

    WheelInputState result;
    if (count == 0) {
        hasPlayBackToTime = t;
        return result;
    }

    // The track went back, or playback is new: start again from the first
    // frame, replaying only the frame of now, not every tap before it.
    int from = hasPlayedBackUpToFrame + 1;
    if (t < hasPlayBackToTime || hasPlayedBackUpToFrame < 0) {
        hasPlayedBackUpToFrame = -1;
        for (int i = 0; i < count && !(at(i).time > t); ++i) hasPlayedBackUpToFrame = i;
        from = std::max(hasPlayedBackUpToFrame, 0);
    }
    hasPlayBackToTime = t;

    // Each frame recorded up to now is replayed once, in the frame of its own
    // time: a tap recorded once is one tap, judged beside the angle recorded with it.
    for (int j = from; j < count && !(at(j).time > t); ++j) {
        const WheelInputState& recorded = at(j).state;
        result.tappedWheel |= recorded.tappedWheel;
        result.tappedDrum |= recorded.tappedDrum;
        result.cursorIsHeld |= recorded.cursorIsHeld;
        result.cursorIsEngaged |= recorded.cursorIsEngaged;
        result.holdingWheel |= recorded.holdingWheel;
        result.holdingDrum |= recorded.holdingDrum;
        hasPlayedBackUpToFrame = j;
    }
    const int i = hasPlayedBackUpToFrame;
    if (i < 0) return result;

    // Holding and engaging last until the next recorded frame.
    const WheelInputFrameState& now = at(i);
    result.cursorIsHeld |= now.state.cursorIsHeld;
    result.cursorIsEngaged |= now.state.cursorIsEngaged;
    result.holdingWheel |= now.state.holdingWheel;
    result.holdingDrum |= now.state.holdingDrum;

    // The recorded turn, whole (a spin or a scratch moves more than a colour
    // cycle a frame), from where the wheel stood when the frame began: the
    // shortest correction onto the angle recorded by the frame before, modulo
    // one colour cycle. Snaps and free motion come from the wheel's own rules,
    // as they did when recorded. No turn from two frames before the end.
    if (i <= count - 2) {
        const WheelInputFrameState& before = at(std::max(i - 1, 0));
        const float target = result.cursorIsEngaged ? before.wheelAngle : before.cursorAngle;
        const float current = result.cursorIsEngaged ? wheel.currentAngle() : wheel.wheelState.cursorAngle;
        const float turn = i > 0 ? now.state.cursorAngleDelta : 0.0f;
        result.cursorAngleDelta = MathUtils::DeltaRepeat(target, current, 2.0f * wheel.colorAngle()) + turn;
    }
    return result;
}

} // namespace vurn
