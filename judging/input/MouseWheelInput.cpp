// MouseWheelInput: the mouse's taps, grab and horizontal movement.
#include "judging/input/MouseWheelInput.h"

#include <cmath>

#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "judging/input/TouchWheelInput.h"
#include "judging/input/WheelControllerInput.h"

namespace vurn {

// Turns horizontal mouse movement into wheel movement and mouse buttons into taps and holds. The
// cursor's state decides first how much counts: everything, taps only, or nothing at all. The
// cursor engages while grabbed, or, if the mouse always moves the wheel, for 0.25 s after the last
// movement, which lastMovedAtTime remembers between frames.
bool MouseWheelInput::MouseAlwaysMoves() { return wheel_controllers::MouseAlwaysMoves(); }

WheelInputState MouseWheelInput::CalculateWheelInputState(PlayState& playState, Wheel& /*wheel*/) {
    IWheelControllerInput& input = engine::ProcessInstance<IWheelControllerInput>::GetOrBase();
    const bool freeCursor = input.IsCursorVisible() || !input.IsCursorLocked();
    // An empty state drops taps as well, so a click on the interface does not also hit the wheel.
    if (input.IsMobilePlatform() || (freeCursor && input.IsPointerOverInterface())) return {};
    // A free cursor points; a locked one turns the wheel unless fingers do.
    const bool ignoreMovement =
        freeCursor || TouchWheelInput::HasTouches() || input.SimulateTouchesWithMouse();

    WheelInputState state;
    const float sensitivity = static_cast<float>(wheel_controllers::SensitivityMultiplier());
    wheel_controllers::ControllersOf(playState, m_controllers);
    for (IGameController* controller : m_controllers) {
        if (controller->GetKeyDown(InputMapping::VurnCommands::CursorGrabWheel) ||
            controller->GetKeyDown(InputMapping::VurnCommands::TapWheelButton))
            state.tappedWheel = true;
        if (controller->GetKeyDown(InputMapping::VurnCommands::TapDrumButton)) state.tappedDrum = true;
        // Past this point come grab, hold and turn, so a free cursor can tap but not hold.
        if (ignoreMovement) continue;
        const bool grab = controller->GetKey(InputMapping::VurnCommands::CursorGrabWheel);
        state.cursorIsHeld |= grab;
        state.holdingWheel |= grab || controller->GetKey(InputMapping::VurnCommands::TapWheelButton);
        // The division scales the setting and flips the direction: at 100, a mouse delta of 5
        // gives -5.
        state.cursorAngleDelta += controller->GetMouseDelta(InputMapping::VurnCommands::CursorWheelDelta).x * sensitivity / -100.0f;
    }
    if (std::abs(state.cursorAngleDelta) > 0.001f) lastMovedAtTime = Time::time();
    state.cursorIsEngaged = state.cursorIsHeld || (MouseAlwaysMoves() && Time::time() - lastMovedAtTime < 0.25f);
    return state;
}

} // namespace vurn
