#pragma once
// What the interface input module and the widgets ask of controller input
// mapping beyond the menus' commands: held commands, their values, sticks,
// the mouse's movement and the keyboard block. Input mapping installs it
// through `engine::ProcessInstance`; each base body applies while none is.

#include "engine/SeamRegistry.h"
#include "engine/math/Vector2.h"
#include "ui/menus/MenuInputSeams.h"

namespace vurn {

class IInterfaceInputMapping {
public:
    virtual ~IInterfaceInputMapping() = default;
    // The command is held on any controller.
    virtual bool GetKey(MenuCommand /*command*/) { return false; }
    // The command's value (an axis or a wheel's turn this frame).
    virtual float GetKeyValue(MenuCommand /*command*/) { return 0.0f; }
    // The command's stick.
    virtual engine::Vector2 GetJoystick(MenuCommand /*command*/) { return {}; }
    // The mouse moved enough this frame to count as the player's controller.
    virtual bool MouseMovementExceedsThreshold() { return false; }
    // Sources preventing keyboard commands: one more (+1) or one fewer (-1).
    virtual void ChangeSourcesPreventingKeyboardInput(int /*delta*/) {}
};

inline const bool kInterfaceInputMappingSeam = engine::RegisterSeam<IInterfaceInputMapping>(
    "IInterfaceInputMapping", "ui/input/InterfaceInputSeams.h",
    "input mapping's held commands, values, sticks, mouse movement and keyboard block",
    "no command is held or turned, the mouse never counts as moved and nothing blocks the keyboard");

} // namespace vurn
