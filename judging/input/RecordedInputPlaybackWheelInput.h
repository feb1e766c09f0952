#pragma once
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// The playback of recorded wheel input.
class RecordedInputPlaybackWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::RecordedInput; }
    // Reads nothing yet: the record stays empty.
    WheelInputState CalculateWheelInputState(PlayState& /*playState*/, Wheel& /*wheel*/) override { return {}; }
};

} // namespace vurn
