#pragma once
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// The computer player (autoplay).
class AIWheelInputMethod : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::AI; }
    // Reads nothing yet: the record stays empty.
    WheelInputState CalculateWheelInputState(PlayState& /*playState*/, Wheel& /*wheel*/) override { return {}; }
};

} // namespace vurn
