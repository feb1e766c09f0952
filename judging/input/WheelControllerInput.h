#pragma once
// What the mouse, controller, motion and MIDI wheel methods ask of controller
// input mapping and of the platform's cursor, and the helpers they share.
#include <cstdint>
#include <vector>

#include "engine/SeamRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "playerdata/Services.h"

namespace vurn {

class PlayState;

// The commands of input mapping that turn or tap the wheel.
enum class WheelCommand : std::int32_t {
    CursorGrabWheel,
    CursorWheelDelta,
    TapWheelButton,
    TapDrumButton,
    ControllerTapWheel,
    ControllerWheelDelta,
    ControllerWheelDelta_Left,
    ControllerWheelDelta_Right,
    ControllerWheelDelta_Alt,
    JoystickMenu,
    MotionGrabWheel,
    MidiGrabWheel,
    MidiWheelDelta,
};

// The kind of a game controller, numbered as input mapping numbers it.
enum class WheelControllerType : std::int32_t {
    Null = 0,
    Keyboard = 1,
    Mouse = 2,
    Midi = 3,
    Controller = 4,
    DJHero = 5,
};

// A controller that answers the wheel's commands itself (the MIDI wheels of the ALSA sequencer).
class IWheelGameController : public IGameController {
public:
    virtual WheelControllerType ControllerType() const = 0;
    virtual bool GetKey(WheelCommand command) const = 0;
    virtual bool GetKeyDown(WheelCommand command) const = 0;
    virtual float GetKeyValue(WheelCommand command) const = 0;
};

// Input mapping's per-controller queries, the cursor's state and the debug
// switches. Base: a controller that answers for itself does; otherwise no
// command is held, pressed or turned; a desktop cursor that is visible and
// free, never over the interface; debug switches off.
class IWheelControllerInput {
public:
    virtual ~IWheelControllerInput() = default;
    virtual bool GetKey(IGameController* controller, WheelCommand command);
    virtual bool GetKeyDown(IGameController* controller, WheelCommand command);
    virtual float GetKeyValue(IGameController* controller, WheelCommand command);
    virtual engine::Vector2 GetJoystick(IGameController* /*controller*/, WheelCommand /*command*/) { return {}; }
    virtual engine::Vector2 GetMouseDelta(IGameController* /*controller*/, WheelCommand /*command*/) { return {}; }
    // The motion sensor's angular velocity (radians per second).
    virtual engine::Vector3 GetMotionAngularVelocity(IGameController* /*controller*/) { return {}; }
    virtual WheelControllerType GetControllerType(IGameController* controller);

    virtual bool IsMobilePlatform() { return false; }
    virtual bool IsCursorVisible() { return true; }
    virtual bool IsCursorLocked() { return false; }
    virtual bool IsPointerOverInterface() { return false; }

    virtual bool SimulateTouchesWithMouse() { return false; }
    virtual bool EngageWheelWithJoysticks() { return false; }
};

inline const bool kWheelControllerInputSeam = engine::RegisterSeam<IWheelControllerInput>(
    "IWheelControllerInput", "judging/input/WheelControllerInput.h",
    "input mapping's per-controller commands, the cursor's lock and the debug input switches",
    "no controller turns or taps the wheel; the mouse, controller, motion and MIDI methods report empty records");

namespace wheel_controllers {

// The player's controllers (PlayerServiceManager), into a list kept by the caller.
void ControllersOf(const PlayState& playState, std::vector<IGameController*>& into);
// A player setting, with the default while there are no settings.
int SensitivityMultiplier();
int SensitivityMultiplierMidi();
bool MouseAlwaysMoves();
bool UseMotionControls();
bool UseRotatingJoystickControls();
// The scratch section of the last note at or before the time holds it: from
// its start to its end, the end included when asked.
bool InScratchSection(const PlayState& playState, float time, bool endInclusive);
// The scratch section of the last note at or before the time has not ended.
bool ScratchSectionNotEnded(const PlayState& playState, float time);

} // namespace wheel_controllers

} // namespace vurn
