#pragma once
#include <span>

#include "engine/content/Fields.h"
#include "judging/input/WheelInputState.h"

namespace vurn {

class PlayState;

// One recorded frame of a wheel's merged input, kept in the play state's
// `wheelInputFrames` in recording order (rising time) and replayed by the
// recorded-input method.
struct WheelInputFrameState {
    // The play's track time of the frame.
    float time = 0.0f;
    // Degrees.
    float wheelAngle = 0.0f;
    float cursorAngle = 0.0f;
    WheelInputState state;

    // The play state's frames; empty when none were recorded.
    static std::span<const WheelInputFrameState> FramesOf(const PlayState& playState);
    // Appends one frame, making the play state's list on first use.
    static void Record(PlayState& playState, const WheelInputFrameState& frame);

    static void DescribeFields(engine::FieldList<WheelInputFrameState>& f) {
        f.Add("time", &WheelInputFrameState::time);
        f.Add("wheelAngle", &WheelInputFrameState::wheelAngle);
        f.Add("cursorAngle", &WheelInputFrameState::cursorAngle);
        f.Add("state", &WheelInputFrameState::state);
    }
};

} // namespace vurn
