// ControllerSingleAxisWheelInput: the axis pushes a damped cursor; flicks start spins; scratches push by reversal.
#include "judging/input/ControllerSingleAxisWheelInput.h"

#include <cmath>

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "judging/Wheel.h"
#include "judging/input/WheelControllerInput.h"
#include "play/PlayState.h"
#include "play/Track.h"

namespace vurn {

namespace {
constexpr float kRestValue = 0.15f;
constexpr float kFlickTime = 0.15f;
} // namespace

void ControllerSingleAxisWheelInput::DetectFlick(float v, float now, WheelInputState& state) {
    if (v < kRestValue) {
        canSpinToTheRight = true;
        lastAtAcceptableSpinRightRestPostAtTime = now;
    }
    if (v > -kRestValue) {
        canSpinToTheLeft = true;
        lastAtAcceptableSpinLeftRestPostAtTime = now;
    }
    if (std::abs(v) <= spinThreshold) return;
    if (v > 0 && canSpinToTheRight && now - lastAtAcceptableSpinRightRestPostAtTime < kFlickTime) {
        state.spinStartedThisFrame = -1;
        state.shouldFailRightSpins = true;
        canSpinToTheRight = false;
    } else if (v < 0 && canSpinToTheLeft && now - lastAtAcceptableSpinLeftRestPostAtTime < kFlickTime) {
        state.spinStartedThisFrame = 1;
        state.shouldFailLeftSpins = true;
        canSpinToTheLeft = false;
    }
}

WheelInputState ControllerSingleAxisWheelInput::CalculateWheelInputState(PlayState& playState, Wheel& wheel) {
    const Track* track = Track::Instance();
    const float now = track ? track->currentAudioTrackTime : playState.currentTrackTime;
    const bool rotating = wheel_controllers::UseRotatingJoystickControls();

    WheelInputState state;
    float v = 0.0f;
    wheel_controllers::ControllersOf(playState, m_controllers);
    for (IGameController* controller : m_controllers) {
        // With rotating sticks on, a controller's stick belongs to the dial.
        if (rotating && controller->GetControllerType() == GameControllerType::Controller) continue;
        state.tappedDrum |= controller->GetKeyDown(InputMapping::VurnCommands::TapDrumButton);
        state.holdingDrum |= controller->GetKey(InputMapping::VurnCommands::TapDrumButton);
        state.tappedWheel |= controller->GetKeyDown(InputMapping::VurnCommands::ControllerTapWheel);
        state.holdingWheel |= controller->GetKey(InputMapping::VurnCommands::ControllerTapWheel);
        const float axis = controller->GetKeyValue(InputMapping::VurnCommands::ControllerWheelDelta) -
                           controller->GetKeyValue(InputMapping::VurnCommands::ControllerWheelDelta_Left) +
                           controller->GetKeyValue(InputMapping::VurnCommands::ControllerWheelDelta_Right);
        const float menu = controller->GetKeyValue(InputMapping::VurnCommands::JoystickMenu);
        v += std::abs(menu) >= std::abs(axis) ? menu : axis;
    }
    DetectFlick(v, now, state);

    const float m = static_cast<float>(wheel_controllers::SensitivityMultiplier()) / 100.0f;
    float b = wheel.controllerSensitivity * m;
    const float friction = wheel.wheelFriction * wheel.controllerFrictionScale;
    if (wheel_controllers::InScratchSection(playState, now, true)) {
        const Wheel::WheelState& ws = wheel.wheelState;
        const int sign = v > 0 ? 1 : (v < 0 ? -1 : 0);
        // A reversal after a long run pushes weakly, after a short one strongly.
        b = wheel.controllerSensitivity * (sign == ws.currentMovingDirection
                                               ? 30.0f
                                               : MathUtils::LinearMap(ws.totalAngleMovedInThisDirection, 200, 50, 2, 30));
    }
    const float delta = MathUtils::GetPositionOffsetForTime(Time::deltaTime(), friction, b * v, cursorVelocity,
                                                            cursorVelocity);
    state.cursorAngleDelta = delta;
    state.cursorIsEngaged = std::abs(delta) > 0.00001f;
    return state;
}

} // namespace vurn
