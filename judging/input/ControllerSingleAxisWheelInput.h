#pragma once
// Turning the wheel with a game controller's single axis.
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// A game controller's single turning axis; its flick detection is part of its reading.
class ControllerSingleAxisWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Controller; }
    // Reads nothing yet: the record stays empty.
    WheelInputState CalculateWheelInputState(PlayState& /*playState*/, Wheel& /*wheel*/) override { return {}; }
};

} // namespace vurn
