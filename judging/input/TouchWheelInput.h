#pragma once
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// Turning the wheel by touch.
class TouchWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Touch; }
    // Reads nothing yet: the record stays empty.
    WheelInputState CalculateWheelInputState(PlayState& /*playState*/, Wheel& /*wheel*/) override { return {}; }
    void Create() override {}
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        spinDetection.PerformDetection(*this, CurrentState, wheel, true);
    }

    SimpleSpinDetectionState spinDetection;
};

} // namespace vurn
