#pragma once
// Turning the wheel by rotating a game controller's stick.
#include <array>
#include <vector>

#include "engine/math/Vector2.h"
#include "judging/input/WheelInputMethod.h"

namespace vurn {

class IGameController;

// A game controller's stick turned round like a dial: the change of the
// stick's direction turns the wheel.
class ControllerRotationWheelInputMethod : public WheelInputMethod {
public:
    // One stick's dial.
    struct ControllerState {
        // Degrees, 0 pointing up, counter-clockwise positive.
        float lastKnownControllerAngle = 0.0f;
        // Game seconds.
        float lastPushingAtTime = -100.0f;
        bool wasPastDeadzoneLastFrame = false;
        // The stick values of this frame, summed over the player's controllers.
        engine::Vector2 currFrameAxes;
        // Game seconds; a jump pushed within this is eased in.
        float lerpFromTime = -100.0f;
    };

    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Controller; }
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;
    bool ShowCursorIfUsingInput() const override { return true; }
    void OnEnable() override { controllerStates = {}; }
    void SnappedWheel() override { controllerStates = {}; }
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
    // Slot 0: the main stick; slot 1: the alternative stick.
    std::array<ControllerState, 2> controllerStates{};

private:
    // One stick's part of the frame: its turn (before sensitivity) and whether it still turns.
    float TurnDial(ControllerState& dial, float deadZone, WheelInputState& state, bool& turning);
    std::vector<IGameController*> m_controllers;
};

} // namespace vurn
