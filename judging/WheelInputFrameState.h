#pragma once
// One frame of the wheel's merged input, recorded for playback.
#include "engine/content/Fields.h"
#include "judging/input/WheelInputState.h"

namespace vurn {

// One frame of the wheel's merged input, recorded into the play state for
// recorded playback.
struct WheelInputFrameState {
    // The track's audio time.
    float time = 0.0f;
    float wheelAngle = 0.0f;
    float cursorAngle = 0.0f;
    WheelInputState state;

    static void DescribeFields(engine::FieldList<WheelInputFrameState>& f) {
        f.Add("time", &WheelInputFrameState::time);
        f.Add("wheelAngle", &WheelInputFrameState::wheelAngle);
        f.Add("cursorAngle", &WheelInputFrameState::cursorAngle);
        f.Add("state", &WheelInputFrameState::state);
    }
};

} // namespace vurn
