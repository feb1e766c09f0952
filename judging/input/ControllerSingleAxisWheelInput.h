#pragma once
// Turning the wheel with a game controller's single axis.
#include <vector>

#include "judging/input/WheelInputMethod.h"

namespace vurn {

class IGameController;

// A game controller's single turning axis (or its triggers); a flick from
// rest to the end of the axis starts a spin, so it has no spin detector.
class ControllerSingleAxisWheelInput : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Controller; }
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;

    // Degrees per second.
    float cursorVelocity = 0.0f;
    // Track seconds when the axis was last near rest on the side a flick starts from.
    float lastAtAcceptableSpinLeftRestPostAtTime = -100.0f;
    float lastAtAcceptableSpinRightRestPostAtTime = -100.0f;
    bool canSpinToTheLeft = false;
    bool canSpinToTheRight = false;
    float spinThreshold = 0.9f;

private:
    // Re-arms and fires the flick spins for the axis value v at track time now.
    void DetectFlick(float v, float now, WheelInputState& state);
    // Aims the push at the next coloured note: raises b for a turn that must be made fast, and
    // answers false when coasting alone would carry the cursor past it.
    bool AutoAim(PlayState& playState, Wheel& wheel, float now, float friction, float push, float& b) const;
    std::vector<IGameController*> m_controllers;
};

} // namespace vurn
