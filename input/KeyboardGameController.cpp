// KeyboardGameController: allowed codes, the per-frame block and write-through edits.
#include "input/KeyboardGameController.h"

#include <algorithm>

#include "engine/EnumNames.h"
#include "engine/input/Input.h"
#include "input/KeyboardInputService.h"
#include "input/SerializableControls.h"
#include "input/UserMappingStore.h"

namespace vurn {

using C = input_commands::VurnCommands;

// Presents the keyboard as one controller and keeps, beside the base class's mappings, its own
// lists of the same keys per action set. Adding and removing update both. While IsModifyingMapping
// is set, edits also go to the user store, and WasModified records that the store reported a
// change. Each frame UpdateController copies the service's block into the keys, which then read as
// not pressed.
int KeyboardInputService::SourcesPreventingKeyboardInput = 0;

KeyboardGameController::KeyboardGameController() {
    bindableCommands = {C::ControllerWheelDelta_Left, C::ControllerWheelDelta_Right, C::ControllerTapWheel,
                        C::TapDrumButton, C::Submit, C::Cancel, C::Context, C::ChangeDifficulty, C::RestartSong,
                        C::Exit};
}

const std::vector<engine::KeyCode>& KeyboardGameController::AllowedKeyCodes() {
    static const std::vector<engine::KeyCode> allowed = [] {
        std::vector<engine::KeyCode> codes;
        for (const auto& entry : engine::EnumTable<engine::KeyCode>())
            if (!entry.name.starts_with("Mouse") && !entry.name.starts_with("Joystick")) codes.push_back(entry.value);
        return codes;
    }();
    return allowed;
}

bool KeyboardGameController::IsAllowed(engine::KeyCode code) {
    const auto& allowed = AllowedKeyCodes();
    // Binary search needs ascending codes; the list takes its order from the KeyCode name table,
    // so that table must stay sorted by value.
    return std::binary_search(allowed.begin(), allowed.end(), code);
}

IUserMappingStore& KeyboardGameController::Store() { return UserMappingStores::Keyboard(); }

void KeyboardGameController::MarkIf(bool changed) {
    if (IsModifyingMapping && changed) WasModified = true;
}

void KeyboardGameController::AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) {
    // A null key or one of another device fails the cast, and the call does nothing.
    auto* keyboard = dynamic_cast<KeyboardKey*>(key.get());
    if (!keyboard) return;
    if (IsAllowed(keyboard->keyCode)) {
        BaseGameControllerWithKey::AddMapping(actionSet, command, key);
        // A bare pointer that owns nothing: it must leave this list no later than the key is
        // destroyed.
        keysForActionSets[actionSet].push_back(keyboard);
    }
    // The store records it even when the code is not one a keyboard has.
    if (IsModifyingMapping) MarkIf(Store().AddMapping(*this, actionSet, command, keyboard));
}

void KeyboardGameController::RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) {
    // The store is told after the lists let go of the key.
    const auto keep = SharedKey(key);
    // The share held in keep lets the key be read after this call, by the cast, the search and the
    // store.
    BaseGameControllerWithKey::RemoveMapping(actionSet, command, key);
    const auto* keyboard = dynamic_cast<const KeyboardKey*>(key);
    if (!keyboard) return;
    if (auto list = keysForActionSets.find(actionSet); list != keysForActionSets.end()) {
        // Matches the object, not the key code, so another key with the same code stays listed.
        auto found = std::find(list->second.begin(), list->second.end(), keyboard);
        if (found != list->second.end()) list->second.erase(found);
    }
    if (IsModifyingMapping)
        MarkIf(Store().RemoveMapping(*this, actionSet, command, const_cast<KeyboardKey*>(keyboard)));
}

void KeyboardGameController::ModifyMapping(ActionSets actionSet, VurnCommands command, IKey* key) {
    auto* keyboard = dynamic_cast<KeyboardKey*>(key);
    if (!keyboard || !IsModifyingMapping) return;
    MarkIf(Store().ModifyMapping(*this, actionSet, command, keyboard));
}

void KeyboardGameController::ResetMappingsToDefaults() {
    if (!Store().ResetMappingsToDefaults(*this)) return;
    // Both flags end false whatever they were before, so edits after a reset are not written
    // through until modifying begins again.
    IsModifyingMapping = WasModified = true;
    SaveMapping();
    IsModifyingMapping = WasModified = false;
}

void KeyboardGameController::SaveMapping() { Store().SaveUserMappings(); }

void KeyboardGameController::RemoveAllMappings() {
    BaseGameControllerWithKey::RemoveAllMappings();
    // Must go together with the base's mappings, or UpdateController could write through pointers
    // to destroyed keys.
    keysForActionSets.clear();
}

void KeyboardGameController::UpdateController() {
    const bool prevent = KeyboardInputService::PreventKeyboardInput();
    auto apply = [&](ActionSets set) {
        if (auto list = keysForActionSets.find(set); list != keysForActionSets.end())
            for (KeyboardKey* key : list->second) key->preventKeyboardInput = prevent;
    };
    apply(ActionSets::None);
    // Keys under None are refreshed whatever set is current; the test avoids a second pass over
    // them. Keys of other sets keep the value from when their set was last current.
    if (currentActionSet != ActionSets::None) apply(currentActionSet);
}

void KeyboardGameController::GetAllInputThatWasUsed(
    std::vector<std::unique_ptr<AbstractSerializableControl>>& unmappedInput) {
    for (engine::KeyCode code : AllowedKeyCodes()) {
        // Tests whether the key is held, so one held over several calls is reported each time. The
        // block is not consulted here.
        if (!engine::Input::GetKey(code)) continue;
        auto control = std::make_unique<KeyboardSerializableControl>();
        control->keyCode = code;
        unmappedInput.push_back(std::move(control));
    }
}

} // namespace vurn
