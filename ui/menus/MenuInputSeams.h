#pragma once
// What the menus ask of controller input mapping and of the interface input
// module. Both install themselves through `engine::ProcessInstance`; each
// method's base body is what applies while none is installed.

#include <cstdint>

#include "engine/SeamRegistry.h"

namespace vurn {

// The kind of controller that gave input.
enum class GameControllerType : std::int32_t {
    Null = 0,
    Keyboard = 1,
    Mouse = 2,
    Midi = 3,
    Controller = 4,
    DJHero = 5,
};

// The commands the menus read.
enum class MenuCommand : std::int32_t {
    MidiWheelDelta = 29,
    Submit = 33,
    Cancel = 34,
    Up = 52,
    Down = 53,
    Right = 54,
    Left = 55,
    JoystickMenu = 74,
};

// Input mapping as the menus see it. Base: no controller has ever given input.
class IMenuInputMapping {
public:
    virtual ~IMenuInputMapping() = default;
    // The command went down this frame on a controller of that type (any for
    // Null); the controller that answers becomes the last controller.
    virtual bool GetKeyDown(MenuCommand /*command*/, GameControllerType /*controllerType*/) { return false; }
    // The type of the controller that gave input last, this frame and as of the previous frame.
    virtual GameControllerType LastControllerType() const { return GameControllerType::Null; }
    virtual GameControllerType PreviousLastControllerType() const { return GameControllerType::Null; }
    // A last controller exists and can show button glyphs.
    virtual bool LastControllerProvidesGlyphInfo() const { return false; }
};

// The interface input module's part in closing menus. Base: no drag to cancel.
class IMenuInputModule {
public:
    virtual ~IMenuInputModule() = default;
    // Ends the drags of the left, right and middle mouse buttons.
    virtual void CancelAllMouseDrags() {}
};

inline const bool kMenuInputMappingSeam = engine::RegisterSeam<IMenuInputMapping>(
    "IMenuInputMapping", "ui/menus/MenuInputSeams.h", "input mapping's commands and last controller",
    "no command is ever down and no controller has given input, so menus navigate as for a controller");
inline const bool kMenuInputModuleSeam = engine::RegisterSeam<IMenuInputModule>(
    "IMenuInputModule", "ui/menus/MenuInputSeams.h", "the interface input module's mouse drags",
    "no mouse drag is cancelled when a menu closes");

} // namespace vurn
