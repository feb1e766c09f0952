// KeyboardKey: an engine key, silenced while the keyboard is blocked.
#include "core/text/StringUtils.h"
#include "engine/input/Input.h"
#include "input/Keys.h"

namespace vurn {

// Answers from the engine's state of one key code, testing the block first: a held key reads as up
// while blocked, and a release during the block is not reported.
bool KeyboardKey::IsPressed() { return !preventKeyboardInput && engine::Input::GetKey(keyCode); }
bool KeyboardKey::IsPressedThisFrame() { return !preventKeyboardInput && engine::Input::GetKeyDown(keyCode); }
bool KeyboardKey::IsReleasedThisFrame() { return !preventKeyboardInput && engine::Input::GetKeyUp(keyCode); }

float KeyboardKey::Value() {
    if (preventKeyboardInput || !engine::Input::GetKey(keyCode)) return 0.0f;
    return negateValue ? -1.0f : 1.0f;
}

std::string KeyboardKey::GetName() { return StringUtils::GetPrettyStringForKeyCode(keyCode); }

bool KeyboardKey::Equals(const IKey* other) const {
    // Null or another device's key is unequal; negateValue is not compared.
    const auto* key = dynamic_cast<const KeyboardKey*>(other);
    return key && key->keyCode == keyCode;
}

} // namespace vurn
