#pragma once
// What the mouse, controller, motion and MIDI wheel methods ask of controller
// input mapping and of the platform's cursor, and the helpers they share.
#include <cstdint>
#include <vector>

#include "engine/SeamRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "input/InputMapping.h"
#include "playerdata/Services.h"

namespace vurn {

class PlayState;

// A controller that answers the wheel's commands itself (the MIDI wheels of the ALSA sequencer).
class IWheelGameController : public IPlayerGameController {
public:
    virtual GameControllerType ControllerType() const = 0;
    virtual bool GetKey(InputMapping::VurnCommands command) const = 0;
    virtual bool GetKeyDown(InputMapping::VurnCommands command) const = 0;
    virtual float GetKeyValue(InputMapping::VurnCommands command) const = 0;
};

// Input mapping's per-controller queries, the cursor's state and the debug
// switches. Base: a controller that answers for itself does; otherwise no
// command is held, pressed or turned; a desktop cursor that is visible and
// free, never over the interface; debug switches off.
class IWheelControllerInput {
public:
    virtual ~IWheelControllerInput() = default;
    virtual bool GetKey(IPlayerGameController* controller, InputMapping::VurnCommands command);
    virtual bool GetKeyDown(IPlayerGameController* controller, InputMapping::VurnCommands command);
    virtual float GetKeyValue(IPlayerGameController* controller, InputMapping::VurnCommands command);
    virtual engine::Vector2 GetJoystick(IPlayerGameController* /*controller*/, InputMapping::VurnCommands /*command*/) { return {}; }
    virtual engine::Vector2 GetMouseDelta(IPlayerGameController* /*controller*/, InputMapping::VurnCommands /*command*/) { return {}; }
    // The motion sensor's angular velocity (radians per second).
    virtual engine::Vector3 GetMotionAngularVelocity(IPlayerGameController* /*controller*/) { return {}; }
    virtual GameControllerType GetControllerType(IPlayerGameController* controller);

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
void ControllersOf(const PlayState& playState, std::vector<IPlayerGameController*>& into);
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
