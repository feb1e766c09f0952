#pragma once
// Turning the wheel by tilting the device.
#include <vector>

#include "judging/input/WheelInputMethod.h"

namespace vurn {

class IGameController;

// Turning the wheel by turning the controller (its motion sensor) while its grab is held; it counts as a controller.
class MotionInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Controller; }
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;
    bool ShowCursorIfUsingInput() const override { return true; }
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        spinDetection.PerformDetection(*this, CurrentState, wheel, true);
    }

    SimpleSpinDetectionState spinDetection;

private:
    std::vector<IGameController*> m_controllers;
};

} // namespace vurn
