#pragma once
// Turning the wheel by rotating a game controller's stick.
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// A game controller's stick turned round like the wheel.
class ControllerRotationWheelInputMethod : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Controller; }
    // Reads nothing yet: the record stays empty.
    WheelInputState CalculateWheelInputState(PlayState& /*playState*/, Wheel& /*wheel*/) override { return {}; }
    bool ShowCursorIfUsingInput() const override { return true; }
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        spinDetection.PerformDetection(*this, CurrentState, wheel, false);
    }

    // A rotating stick turns less per flick than a finger.
    SimpleSpinDetectionState spinDetection = [] {
        SimpleSpinDetectionState s;
        s.angleRequired = 8.0f;
        s.maxTime = 0.2f;
        return s;
    }();
};

} // namespace vurn
