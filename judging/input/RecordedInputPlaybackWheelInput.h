#pragma once
// Replays a play's recorded input frames through the wheel.
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// Replays a play's recorded input frames (a debugging aid): re-creates the
// taps and holds and turns the wheel as recorded, kept on the recorded angles.
// The wheel's judging sees the replay as player input, so its spins are found
// by the same detection as a player's.
class RecordedInputPlaybackWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::RecordedInput; }
    void OnEnable() override { hasPlayedBackUpToFrame = -1; }
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        simpleSpinDetector.PerformDetection(*this, CurrentState, wheel, true);
    }

    // Index of the last recorded frame played back.
    int hasPlayedBackUpToFrame = -1;
    // Track seconds of the last playback.
    float hasPlayBackToTime = 0.0f;
    SimpleSpinDetectionState simpleSpinDetector;
};

} // namespace vurn
