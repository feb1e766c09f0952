// ControllerRotationWheelInputMethod: a stick's direction read as a dial, eased over jumps.
#include "judging/input/ControllerRotationWheelInputMethod.h"

#include <cmath>

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "judging/WheelAngles.h"
#include "judging/input/WheelControllerInput.h"
#include "play/PlayState.h"

namespace vurn {

namespace {
// Turns the wheel by the change in a stick's direction. Each frame the sticks of the player's
// controllers are summed into two dials, TurnDial works out how far each dial turned since the
// last frame, and the scaled turns add up to the cursor's movement. The dials keep their angle and
// times between frames, so a short slip into the dead zone continues the turn, while a longer
// pause starts it anew.
constexpr float kPushedRecently = 0.1f;
constexpr float kJumpAngle = 15.0f;
constexpr float kEaseTime = 0.2f;
constexpr float kRadToDeg = 57.29578f;
} // namespace

float ControllerRotationWheelInputMethod::TurnDial(ControllerState& dial, float deadZone, WheelInputState& state,
                                                   bool& turning) {
    IWheelControllerInput& input = engine::ProcessInstance<IWheelControllerInput>::GetOrBase();
    const float now = Time::time();
    const engine::Vector2 axes = dial.currFrameAxes;
    const bool past = std::sqrt(axes.x * axes.x + axes.y * axes.y) > deadZone;
    const bool engageDebug = input.EngageWheelWithJoysticks();
    if (engageDebug && past && !dial.wasPastDeadzoneLastFrame) state.tappedWheel = true;
    float target = dial.lastKnownControllerAngle;
    if (past) {
        // Measured from straight up: a stick at (0, 1) has an atan2 of 90 degrees and gives 0, one
        // at (-1, 0) has 180 and gives 90.
        const float angle = wheelangles::DeltaAngle(90.0f, std::atan2(axes.y, axes.x) * kRadToDeg);
        if (!dial.wasPastDeadzoneLastFrame) {
            // A fresh push starts where the stick is; a quick re-push that jumps is eased in.
            if (now - dial.lastPushingAtTime > kPushedRecently)
                dial.lastKnownControllerAngle = angle;
            else if (std::abs(wheelangles::DeltaAngle(dial.lastKnownControllerAngle, angle)) > kJumpAngle)
                dial.lerpFromTime = now;
        }
        if (engageDebug) state.holdingWheel = true;
        dial.lastPushingAtTime = now;
        target = angle;
    }
    float turned = 0.0f;
    // For 0.1 s after the stick falls back the dial still counts as turning, so the cursor stays
    // held. The target is then the dial's own angle, which makes the step 0.
    if (now - dial.lastPushingAtTime < kPushedRecently) {
        float step = MathUtils::DeltaRepeat(target, dial.lastKnownControllerAngle, 360.0f);
        const float sinceJump = now - dial.lerpFromTime;
        if (sinceJump < kEaseTime) {
            // k is the share of the gap left after 1/60 s: 0.05 s after the jump 40% of the gap is
            // taken, at 0.15 s nearly all of it. The power keeps the easing equally fast at other
            // frame rates.
            const float k = MathUtils::LinearMap(sinceJump, 0.05f, 0.15f, 0.6f, 0.001f);
            step *= 1.0f - std::pow(k, Time::deltaTime() * 60.0f);
        }
        dial.lastKnownControllerAngle += step;
        turned = step;
        turning = true;
    }
    // Stored last, because the tap and the fresh-push test above need the previous frame's value.
    dial.wasPastDeadzoneLastFrame = past;
    return turned;
}

WheelInputState ControllerRotationWheelInputMethod::CalculateWheelInputState(PlayState& playState, Wheel& /*wheel*/) {
    const float m = static_cast<float>(wheel_controllers::SensitivityMultiplier()) / 100.0f;
    float deadZone = 0.9f;
    float sensitivity = m;
    // In a scratch the stick turns from any deflection, and faster.
    if (wheel_controllers::ScratchSectionNotEnded(playState, playState.currentTrackTime)) {
        deadZone = 0.001f;
        sensitivity = m * 3.5f;
    }

    WheelInputState state;
    // Cleared even with rotating sticks off, so a dial that was being pushed drops into the dead
    // zone and lets go.
    for (ControllerState& dial : controllerStates) dial.currFrameAxes = {};
    if (wheel_controllers::UseRotatingJoystickControls()) {
        wheel_controllers::ControllersOf(playState, m_controllers);
        for (IGameController* controller : m_controllers) {
            if (controller->GetControllerType() != GameControllerType::Controller) continue;
            state.tappedDrum |= controller->GetKeyDown(InputMapping::VurnCommands::TapDrumButton);
            state.holdingDrum |= controller->GetKey(InputMapping::VurnCommands::TapDrumButton);
            state.tappedWheel |= controller->GetKeyDown(InputMapping::VurnCommands::ControllerTapWheel);
            state.holdingWheel |= controller->GetKey(InputMapping::VurnCommands::ControllerTapWheel);
            controllerStates[0].currFrameAxes += controller->GetJoystick(InputMapping::VurnCommands::ControllerWheelDelta);
            controllerStates[1].currFrameAxes += controller->GetJoystick(InputMapping::VurnCommands::ControllerWheelDelta_Alt);
        }
    }
    bool turning = false;
    // With a setting of 100, a 90 degree turn of the stick moves the cursor by 15, or by 52.5 in a
    // scratch.
    for (ControllerState& dial : controllerStates)
        state.cursorAngleDelta += sensitivity * TurnDial(dial, deadZone, state, turning) / 6.0f;
    if (turning) state.cursorIsHeld = state.cursorIsEngaged = true;
    return state;
}

} // namespace vurn
