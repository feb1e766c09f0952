#pragma once
// What the mouse, controller, motion and MIDI wheel methods ask of the
// platform's cursor and the debug switches, and the helpers they share (the
// player's controllers, which the methods ask by command themselves).
#include <cstdint>
#include <vector>

#include "engine/SeamRegistry.h"
#include "engine/math/Vector2.h"
#include "input/GameController.h"
#include "input/InputMapping.h"

namespace vurn {

class PlayState;

// The cursor's state and the debug switches. Base: a desktop cursor that is
// visible and free, never over the interface; debug switches off.
class IWheelControllerInput {
public:
    virtual ~IWheelControllerInput() = default;
    virtual bool IsMobilePlatform() { return false; }
    virtual bool IsCursorVisible() { return true; }
    virtual bool IsCursorLocked() { return false; }
    virtual bool IsPointerOverInterface() { return false; }

    virtual bool SimulateTouchesWithMouse() { return false; }
    virtual bool EngageWheelWithJoysticks() { return false; }
};

inline const bool kWheelControllerInputSeam = engine::RegisterSeam<IWheelControllerInput>(
    "IWheelControllerInput", "judging/input/WheelControllerInput.h",
    "the platform's cursor lock and the debug input switches",
    "a visible, free cursor never over the interface; the debug input switches are off");

namespace wheel_controllers {

// The player's controllers (PlayerServiceManager), into a list kept by the caller;
// none while command input is disabled (a track's load, the debug panel).
void ControllersOf(const PlayState& playState, std::vector<IGameController*>& into);
// A player setting, with the default while there are no settings.
int SensitivityMultiplier();
int SensitivityMultiplierMidi();
bool MouseAlwaysMoves();
bool UseMotionControls();
bool UseRotatingJoystickControls();
bool ControllerAutoAim();
// The scratch section of the last note at or before the time holds it: from
// its start to its end, the end included when asked.
bool InScratchSection(const PlayState& playState, float time, bool endInclusive);
// The scratch section of the last note at or before the time has not ended.
bool ScratchSectionNotEnded(const PlayState& playState, float time);

} // namespace wheel_controllers

} // namespace vurn
