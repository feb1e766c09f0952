#pragma once
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// Replays a play's recorded input frames (a debugging aid): re-creates the
// taps and holds and steers towards the recorded angles. Recorded spins are
// not replayed; the wheel's judging sees the replay as player input.
class RecordedInputPlaybackWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::RecordedInput; }
    void OnEnable() override { hasPlayedBackUpToFrame = -1; }
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;

    // Index of the last recorded frame played back.
    int hasPlayedBackUpToFrame = -1;
    // Track seconds of the last playback.
    float hasPlayBackToTime = 0.0f;
};

} // namespace vurn
