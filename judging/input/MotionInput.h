#pragma once
// Turning the wheel by tilting the device.
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// Turning the wheel by tilting the device; it counts as a controller.
class MotionInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Controller; }
    // Reads nothing yet: the record stays empty.
    WheelInputState CalculateWheelInputState(PlayState& /*playState*/, Wheel& /*wheel*/) override { return {}; }
    bool ShowCursorIfUsingInput() const override { return true; }
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        spinDetection.PerformDetection(*this, CurrentState, wheel, true);
    }

    SimpleSpinDetectionState spinDetection;
};

} // namespace vurn
