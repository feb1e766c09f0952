// The device controls: their keys, names and what counts as the same binding.
#include "input/SerializableControls.h"

#include <cmath>

#include "engine/EnumNames.h"
#include "engine/content/Json.h"

namespace vurn {

std::string KeyboardSerializableControl::Name() const { return std::string(engine::EnumToName(keyCode)); }

std::shared_ptr<IKey> KeyboardSerializableControl::Deserialise() const {
    return std::make_shared<KeyboardKey>(keyCode, negateValue);
}

// The cast fails for null and for another device's control, and both then compare as different.
bool KeyboardSerializableControl::IsTheSameMapping(const AbstractSerializableControl* other) const {
    const auto* control = dynamic_cast<const KeyboardSerializableControl*>(other);
    return control && control->keyCode == keyCode;
}

bool KeyboardSerializableControl::IsTheSameAsKey(const IKey* key) const {
    const auto* keyboard = dynamic_cast<const KeyboardKey*>(key);
    return keyboard && keyboard->keyCode == keyCode;
}

std::string MouseSerializableControl::Name() const { return MouseKey::NameFor(mouseKeyType, buttonId, mouseWheelAxis); }

// The values are copied into the key, so later edits to this control do not reach keys already
// made from it.
std::shared_ptr<IKey> MouseSerializableControl::Deserialise() const {
    return std::make_shared<MouseKey>(buttonId, mouseKeyType, mouseWheelAxis, sensitivity);
}

// Only the field that the key type uses is compared: two X wheel bindings match even if their
// buttonId values are 0 and 3. Sensitivity is left out, which lets UserInputMapping::ModifyMapping
// find the old binding from a key that carries a new sensitivity.
bool MouseSerializableControl::Same(MouseKeyType type, int button, MouseWheelAxis axis) const {
    if (type != mouseKeyType) return false;
    switch (mouseKeyType) {
    case MouseKeyType::Button: return button == buttonId;
    // The cursor has no button or axis to tell one binding from another, so equal types are
    // enough.
    case MouseKeyType::CursorPosition: return true;
    case MouseKeyType::MouseWheel: return axis == mouseWheelAxis;
    }
    return false;
}

bool MouseSerializableControl::IsTheSameMapping(const AbstractSerializableControl* other) const {
    const auto* control = dynamic_cast<const MouseSerializableControl*>(other);
    return control && Same(control->mouseKeyType, control->buttonId, control->mouseWheelAxis);
}

bool MouseSerializableControl::IsTheSameAsKey(const IKey* key) const {
    const auto* mouse = dynamic_cast<const MouseKey*>(key);
    return mouse && Same(mouse->mouseKeyType, mouse->buttonId, mouse->mouseWheelAxis);
}

// The note is a std::uint8_t, and std::to_string prints it as a number, so note 65 reads "65" and
// not as a character.
std::string MidiSerializableControl::Name() const {
    return std::string(isKnob ? "Midi Knob Channel:" : "Midi Button Channel:") + MidiKey::ChannelName(midiChannel) +
           " Note:" + std::to_string(noteNumber);
}

// Without the knob or button prefix, a knob and a button on the same channel and note get the same
// short name.
std::string MidiSerializableControl::ShortName() const {
    return MidiKey::ChannelName(midiChannel) + " Note:" + std::to_string(noteNumber);
}

// The key is filled field by field, so a setting added to the control must also be copied here,
// and in MidiUserInputMapping::CreateControlFromKey for the way back.
std::shared_ptr<IKey> MidiSerializableControl::Deserialise() const {
    auto key = std::make_shared<MidiKey>();
    key->isKnob = isKnob;
    key->isKnobButton = isKnobButton;
    key->isSigned = isSigned;
    key->sensitivity = sensitivity;
    key->midiChannel = midiChannel;
    key->noteNumber = noteNumber;
    return key;
}

// Channels are compared as plain numbers: a binding on channel 16 equals another on 16, but not
// one on channel 3.
bool MidiSerializableControl::IsTheSameMapping(const AbstractSerializableControl* other) const {
    const auto* control = dynamic_cast<const MidiSerializableControl*>(other);
    return control && control->isKnob == isKnob && control->midiChannel == midiChannel &&
           control->noteNumber == noteNumber;
}

bool MidiSerializableControl::IsTheSameAsKey(const IKey* key) const {
    const auto* midi = dynamic_cast<const MidiKey*>(key);
    return midi && midi->isKnob == isKnob && midi->midiChannel == midiChannel && midi->noteNumber == noteNumber;
}

std::shared_ptr<IKey> DJHeroSerializableControl::Deserialise() const {
    return std::make_shared<DJHeroKey>(buttonCode, axis, sensitivity, useAxisDelta);
}

// Sensitivity and delta mode are part of the identity here, unlike in the other controls. The
// tolerance absorbs small float differences: 0.5 and 0.5005 match, 0.5 and 0.502 do not.
bool DJHeroSerializableControl::Same(engine::KeyCode button, const std::string& otherAxis, float otherSensitivity,
                                     bool delta) const {
    return otherAxis == axis && button == buttonCode && std::abs(otherSensitivity - sensitivity) <= 0.001f &&
           delta == useAxisDelta;
}

bool DJHeroSerializableControl::IsTheSameMapping(const AbstractSerializableControl* other) const {
    const auto* control = dynamic_cast<const DJHeroSerializableControl*>(other);
    return control && Same(control->buttonCode, control->axis, control->sensitivity, control->useAxisDelta);
}

bool DJHeroSerializableControl::IsTheSameAsKey(const IKey* key) const {
    const auto* turntable = dynamic_cast<const DJHeroKey*>(key);
    return turntable && Same(turntable->buttonCode, turntable->axis, turntable->sensitivity, turntable->useAxisDelta);
}

} // namespace vurn
