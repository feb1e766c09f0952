// MotionInput: the grab button and the motion sensor's turn.
#include "judging/input/MotionInput.h"

#include <cmath>

#include "core/time/Time.h"
#include "judging/input/WheelControllerInput.h"

namespace vurn {

// Reads the grab button and the motion sensor of each of the player's controllers. Grabs and taps
// count even with motion controls off; the setting stops only the turning. A turn without a grab
// is still reported, but leaves the cursor neither held nor engaged.
WheelInputState MotionInput::CalculateWheelInputState(PlayState& playState, Wheel& /*wheel*/) {
    const bool useMotion = wheel_controllers::UseMotionControls();
    const float m = static_cast<float>(wheel_controllers::SensitivityMultiplier()) / 100.0f;
    WheelInputState state;
    wheel_controllers::ControllersOf(playState, m_controllers);
    for (IGameController* controller : m_controllers) {
        if (controller->GetKey(InputMapping::VurnCommands::MotionGrabWheel))
            state.cursorIsHeld = state.cursorIsEngaged = state.holdingWheel = true;
        if (controller->GetKeyDown(InputMapping::VurnCommands::MotionGrabWheel)) state.tappedWheel = true;
        if (!useMotion) continue;
        // The frame time makes an angle of the rate, so the total turn does not depend on the
        // frame rate.
        const float v = controller->GetMotion().angularVelocity.y * Time::deltaTime() * 57.29578f / 2500.0f * m;
        // The last controller that moved wins.
        if (std::abs(v) > 0.001f) state.cursorAngleDelta = v;
    }
    return state;
}

} // namespace vurn
