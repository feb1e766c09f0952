#pragma once
// A game controller as command input sees it (one keyboard, mouse, MIDI
// device or turntable), the editing side of one, and the keys it binds.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "input/InputCommands.h"
#include "playerdata/Services.h"

namespace vurn {

class AbstractSerializableControl;

// A bound input: one key, button, axis, note or knob.
class IKey {
public:
    virtual ~IKey() = default;
    virtual bool IsPressed() = 0;
    virtual bool IsPressedThisFrame() = 0;
    virtual bool IsReleasedThisFrame() = 0;
    virtual engine::Vector2 GetJoystick() = 0;
    virtual engine::Vector2 GetMouseDelta() = 0;
    virtual engine::Vector2 GetMouseAbsolute() = 0;
    virtual float Value() = 0;
    virtual std::string GetName() = 0;
};

enum class ControllerKeyGlyph : std::int32_t { None = 0 };

// A key that can show a controller's button picture.
class IKeyWithGlyphs {
public:
    virtual ~IKeyWithGlyphs() = default;
    virtual ControllerKeyGlyph Glyph() = 0;
    virtual std::string PathToGlyphImage() = 0;
};

// A motion sensor's reading; controllers without one report zeros.
struct MotionData {
    engine::Vector3 acceleration;
    engine::Vector3 angularVelocity;
};

class IGameController : public IPlayerGameController {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    virtual std::string GetTranslationKeyOrName() = 0;
    virtual bool IsPluggedIn() = 0;
    virtual bool ProvidesGlyphInfo() = 0;
    int GetPlayerId() override = 0;
    virtual ActionSets GetActionSet() = 0;
    virtual void SetActionSet(ActionSets set) = 0;
    virtual std::vector<IKey*> GetKeyHandles(ActionSets actionSet, VurnCommands command) = 0;
    virtual MotionData GetMotion() = 0;
    virtual void TriggerVibration(float leftSpeed, float rightSpeed, float duration) = 0;
    virtual bool GetKey(VurnCommands command) = 0;
    virtual bool GetKeyDown(VurnCommands command) = 0;
    virtual bool GetKeyUp(VurnCommands command) = 0;
    virtual float GetKeyValue(VurnCommands command) = 0;
    virtual engine::Vector2 GetJoystick(VurnCommands command) = 0;
    virtual engine::Vector2 GetMouseDelta(VurnCommands command) = 0;
    virtual engine::Vector2 GetMouseAbsolute(VurnCommands command) = 0;
    virtual GameControllerType GetControllerType() = 0;
    virtual void UpdateController() = 0;
    // Appends one new control for each raw input seen this frame (the binding wizard's).
    virtual void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>& unmappedInput) = 0;
};

// A controller whose bindings can be edited; edits between Begin and End are saved once.
class IMappableGameController {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    virtual ~IMappableGameController() = default;
    virtual bool MappingExists(const AbstractSerializableControl& control) = 0;
    // The controller holds the key from then on.
    virtual void AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) = 0;
    virtual void RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) = 0;
    virtual void RemoveAllMappings() = 0;
    virtual void ModifyMapping(ActionSets actionSet, VurnCommands command, IKey* key) = 0;
    virtual void BeginModifyingMapping() = 0;
    virtual void EndModifyingMapping() = 0;
    virtual void ResetMappingsToDefaults() = 0;
    virtual const std::vector<VurnCommands>& BindableCommands() = 0;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::ControllerKeyGlyph> {
    static constexpr EnumEntry<vurn::ControllerKeyGlyph> table[] = {{vurn::ControllerKeyGlyph::None, "None"}};
};
