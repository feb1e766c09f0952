/*
 * Holds device bindings as plain values that can be stored, compared and turned into live keys.
 * Each control pairs an action set and a command with the fields that identify one device input.
 * DescribeFields lists those fields for the engine's field system, with the shared ones added
 * through the base. Deserialise makes a key from the values, while IsTheSameAsKey goes the other
 * way and finds the binding that a live key belongs to. The mapping stores use that comparison to
 * detect duplicates and to pick the binding to remove or replace.
 */
#pragma once
// A binding as data: an action set, a command and the device input that triggers it.
#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "engine/input/KeyCodes.h"
#include "input/GameController.h"
#include "input/Keys.h"

namespace vurn {

class AbstractSerializableControl {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    // Controls are held through pointers to this base, so deleting one must reach the derived
    // destructor.
    virtual ~AbstractSerializableControl() = default;
    virtual std::string Name() const = 0;
    // A device whose full name is already short keeps this default; MIDI overrides it.
    virtual std::string ShortName() const { return Name(); }
    // A new key for this binding.
    virtual std::shared_ptr<IKey> Deserialise() const = 0;
    // Implementations compare the device input alone, not the action set or command. A caller that
    // means one exact binding must check those two as well, as UserInputMapping::AddMapping does.
    virtual bool IsTheSameMapping(const AbstractSerializableControl* other) const = 0;
    virtual bool IsTheSameAsKey(const IKey* key) const = 0;

    ActionSets actionSet = ActionSets::None;
    // The enum's zero value is a placeholder until a load or CreateControlFromKey sets the
    // command.
    VurnCommands command = static_cast<VurnCommands>(0);

    // The strings are separate from the C++ member names, so renaming a member does not require
    // changing its string.
    static void DescribeFields(engine::FieldList<AbstractSerializableControl>& f) {
        f.Add("actionSet", &AbstractSerializableControl::actionSet);
        f.Add("command", &AbstractSerializableControl::command);
    }
};

class KeyboardSerializableControl final : public AbstractSerializableControl {
public:
    std::string Name() const override;
    std::shared_ptr<IKey> Deserialise() const override;
    bool IsTheSameMapping(const AbstractSerializableControl* other) const override;
    // Negation is not compared.
    bool IsTheSameAsKey(const IKey* key) const override;

    engine::KeyCode keyCode = engine::KeyCode::None;
    bool negateValue = false;

    static void DescribeFields(engine::FieldList<KeyboardSerializableControl>& f) {
        // Brings in actionSet and command; without this call the description would hold the key
        // but not what it triggers.
        f.Base<AbstractSerializableControl>();
        f.Add("keyCode", &KeyboardSerializableControl::keyCode);
        f.Add("negateValue", &KeyboardSerializableControl::negateValue);
    }
};

class MouseSerializableControl final : public AbstractSerializableControl {
public:
    std::string Name() const override;
    std::shared_ptr<IKey> Deserialise() const override;
    bool IsTheSameMapping(const AbstractSerializableControl* other) const override;
    bool IsTheSameAsKey(const IKey* key) const override;

    // Matters for the Button type alone; the other types carry it along without comparing it.
    int buttonId = 0;
    MouseKeyType mouseKeyType = MouseKeyType::Button;
    // Matters for the MouseWheel type alone.
    MouseWheelAxis mouseWheelAxis = MouseWheelAxis::X;
    // A factor of 1 leaves the input unscaled.
    float sensitivity = 1.0f;

    static void DescribeFields(engine::FieldList<MouseSerializableControl>& f) {
        f.Base<AbstractSerializableControl>();
        f.Add("buttonId", &MouseSerializableControl::buttonId);
        f.Add("mouseKeyType", &MouseSerializableControl::mouseKeyType);
        f.Add("mouseWheelAxis", &MouseSerializableControl::mouseWheelAxis);
        f.Add("sensitivity", &MouseSerializableControl::sensitivity);
    }

private:
    // Shared by both comparisons, so control against control and control against key follow one
    // rule.
    bool Same(MouseKeyType type, int button, MouseWheelAxis axis) const;
};

class MidiSerializableControl final : public AbstractSerializableControl {
public:
    std::string Name() const override;
    std::string ShortName() const override;
    std::shared_ptr<IKey> Deserialise() const override;
    // The button flag, the sign and the sensitivity are not compared.
    bool IsTheSameMapping(const AbstractSerializableControl* other) const override;
    bool IsTheSameAsKey(const IKey* key) const override;

    bool isKnob = false;
    bool isKnobButton = false;
    bool isSigned = false;
    // Starts at 0, not at 1 as for the mouse, and Deserialise hands it to the key as it is.
    float sensitivity = 0.0f;
    // 0-based; 16 is every channel.
    std::uint8_t midiChannel = 0;
    // Read together with isKnob and midiChannel: these three fields identify the input.
    std::uint8_t noteNumber = 0;

    static void DescribeFields(engine::FieldList<MidiSerializableControl>& f) {
        f.Base<AbstractSerializableControl>();
        f.Add("isKnob", &MidiSerializableControl::isKnob);
        f.Add("isKnobButton", &MidiSerializableControl::isKnobButton);
        f.Add("isSigned", &MidiSerializableControl::isSigned);
        f.Add("sensitivity", &MidiSerializableControl::sensitivity);
        f.Add("midiChannel", &MidiSerializableControl::midiChannel);
        f.Add("noteNumber", &MidiSerializableControl::noteNumber);
    }
};

class DJHeroSerializableControl final : public AbstractSerializableControl {
public:
    std::string Name() const override { return axis; }
    std::shared_ptr<IKey> Deserialise() const override;
    bool IsTheSameMapping(const AbstractSerializableControl* other) const override;
    bool IsTheSameAsKey(const IKey* key) const override;

    engine::KeyCode buttonCode = engine::KeyCode::None;
    std::string axis;
    float sensitivity = 0.0f;
    bool useAxisDelta = false;

    static void DescribeFields(engine::FieldList<DJHeroSerializableControl>& f) {
        f.Base<AbstractSerializableControl>();
        f.Add("buttonCode", &DJHeroSerializableControl::buttonCode);
        f.Add("axis", &DJHeroSerializableControl::axis);
        f.Add("sensitivity", &DJHeroSerializableControl::sensitivity);
        f.Add("useAxisDelta", &DJHeroSerializableControl::useAxisDelta);
    }

private:
    // Takes plain values because a control and a DJHeroKey are unrelated types with the same four
    // fields.
    bool Same(engine::KeyCode button, const std::string& otherAxis, float otherSensitivity, bool delta) const;
};

} // namespace vurn
