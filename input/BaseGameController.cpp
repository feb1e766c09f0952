// BaseGameController: bindings per action set and command, and the command queries over them.
#include "input/BaseGameController.h"

#include "input/InputMapping.h"
#include "input/SerializableControls.h"

namespace vurn {

using C = input_commands::VurnCommands;

BaseGameController::BaseGameController()
    : bindableCommands{C::ControllerWheelDelta, C::TapWheelButton, C::TapDrumButton, C::Context, C::Submit,
                       C::Cancel,               C::RestartSong,    C::ChangeDifficulty, C::Pause, C::Exit} {}

BaseGameController::~BaseGameController() { InputMapping::ForgetController(this); }

void BaseGameController::AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) {
    actionSetToKeyMappings[actionSet][command].push_back(std::move(key));
    // If this is the command's first key in the set, the cached pointer for it is still null, and
    // queries would miss the new list until a rebuild.
    commandKeyListsValid = false;
}

void BaseGameController::RemoveAllMappings() {
    actionSetToKeyMappings.clear();
    // The cached pointers refer to lists the clear has just destroyed, so they must not be read
    // again before a rebuild.
    commandKeyListsValid = false;
}

void BaseGameController::RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) {
    commandKeyListsValid = false;
    auto set = actionSetToKeyMappings.find(actionSet);
    if (set == actionSetToKeyMappings.end()) return;
    auto list = set->second.find(command);
    if (list == set->second.end()) return;
    // Removes the first entry holding this key and stops, so a key bound twice keeps its second
    // binding. The list itself stays in the map even when it becomes empty.
    for (auto it = list->second.begin(); it != list->second.end(); ++it)
        if (it->get() == key) {
            list->second.erase(it);
            return;
        }
}

void BaseGameController::BeginModifyingMapping() {
    if (!IsModifyingMapping) IsModifyingMapping = true;
}

void BaseGameController::MarkAsModified() {
    // Outside a Begin/End pair this does nothing, so such a change does not trigger a save by
    // itself.
    if (IsModifyingMapping) WasModified = true;
}

void BaseGameController::EndModifyingMapping() {
    if (!IsModifyingMapping) return;
    // Many edits in one session cost one save, and a session without a marked change costs none.
    // IsModifyingMapping is still true while SaveMapping runs.
    if (WasModified) {
        SaveMapping();
        WasModified = false;
    }
    IsModifyingMapping = false;
}

bool BaseGameController::MappingExists(const AbstractSerializableControl& control) {
    const KeyList* keys = nullptr;
    // Looks only under the control's own action set; unlike GetKeyHandles, it does not fall back
    // to None.
    if (!TryGetKeysForActionSetAndCommand(control.actionSet, control.command, keys)) return false;
    for (const auto& key : *keys)
        if (control.IsTheSameAsKey(key.get())) return true;
    return false;
}

std::vector<IKey*> BaseGameController::GetKeyHandles(ActionSets actionSet, VurnCommands command) {
    // A set's own list, falling back to None's where the set has none.
    std::vector<IKey*> handles;
    const KeyList* keys = nullptr;
    // An empty list counts as no list, so a set whose last key was removed falls back too. The
    // handles are raw pointers that the controller's shared pointers keep alive, so they should
    // not be held across a mapping removal.
    if (!TryGetKeysForActionSetAndCommand(actionSet, command, keys) || keys->empty())
        TryGetKeysForActionSetAndCommand(ActionSets::None, command, keys);
    if (keys)
        for (const auto& key : *keys) handles.push_back(key.get());
    return handles;
}

bool BaseGameController::TryGetKeysForActionSetAndCommand(ActionSets actionSet, VurnCommands command,
                                                          const KeyList*& keys) const {
    // Cleared first so that every failing path hands back null, which callers test instead of the
    // result. The lookups use find, so asking about an unbound command adds no entry to the maps.
    keys = nullptr;
    auto set = actionSetToKeyMappings.find(actionSet);
    if (set == actionSetToKeyMappings.end()) return false;
    auto list = set->second.find(command);
    if (list == set->second.end()) return false;
    keys = &list->second;
    return true;
}

void BaseGameController::RebuildCommandKeyLists() const {
    for (std::size_t i = 0; i < CachedCommandCount; ++i) {
        const auto command = static_cast<VurnCommands>(i);
        CommandKeyLists& lists = commandKeyLists[i];
        TryGetKeysForActionSetAndCommand(ActionSets::None, command, lists.none);
        // Stays null while the current set is None; otherwise ForEachKey would visit the same list
        // twice and double every sum.
        lists.current = nullptr;
        if (currentActionSet != ActionSets::None)
            TryGetKeysForActionSetAndCommand(currentActionSet, command, lists.current);
    }
    commandKeyListsSet = currentActionSet;
    commandKeyListsValid = true;
}

bool BaseGameController::TryGetKeysForVurnCommand(VurnCommands command, const KeyList*& noActionSetKeys,
                                                  const KeyList*& currentActionSetKeys) const {
    const auto index = static_cast<std::size_t>(command);
    if (static_cast<std::int32_t>(command) >= 0 && index < CachedCommandCount) {
        // SetActionSet only stores the new set and leaves the valid flag alone, so comparing the
        // sets here is what notices the switch.
        if (!commandKeyListsValid || commandKeyListsSet != currentActionSet) RebuildCommandKeyLists();
        noActionSetKeys = commandKeyLists[index].none;
        currentActionSetKeys = commandKeyLists[index].current;
        return noActionSetKeys || currentActionSetKeys;
    }
    // Commands outside the cached range, those above Context or negative, are searched in the maps
    // on each call, with the same results as the cached path.
    const bool inNone = TryGetKeysForActionSetAndCommand(ActionSets::None, command, noActionSetKeys);
    bool inCurrent = false;
    currentActionSetKeys = nullptr;
    if (currentActionSet != ActionSets::None)
        inCurrent = TryGetKeysForActionSetAndCommand(currentActionSet, command, currentActionSetKeys);
    return inNone || inCurrent;
}

template <class F>
void BaseGameController::ForEachKey(VurnCommands command, F&& visit) const {
    const KeyList* none = nullptr;
    const KeyList* current = nullptr;
    if (!TryGetKeysForVurnCommand(command, none, current)) return;
    // None's keys come first, then the current set's. A key bound under both is visited twice, and
    // GetMouseAbsolute relies on this order.
    if (none)
        for (std::size_t i = 0; i < none->size(); ++i) visit(*(*none)[i]);
    if (current)
        for (std::size_t i = 0; i < current->size(); ++i) visit(*(*current)[i]);
}

bool BaseGameController::GetKey(VurnCommands command) {
    bool any = false;
    // The key is asked before any is tested, so the short circuit never skips a key, even after an
    // earlier one answered true.
    ForEachKey(command, [&](IKey& key) { any = key.IsPressed() || any; });
    return any;
}

bool BaseGameController::GetKeyDown(VurnCommands command) {
    bool any = false;
    // One key going down is enough, even if another key of the command was already held.
    ForEachKey(command, [&](IKey& key) { any = key.IsPressedThisFrame() || any; });
    return any;
}

bool BaseGameController::GetKeyUp(VurnCommands command) {
    bool any = false;
    // A release of one key counts while another is still down, so GetKey and GetKeyUp can both be
    // true in the same frame.
    ForEachKey(command, [&](IKey& key) { any = key.IsReleasedThisFrame() || any; });
    return any;
}

float BaseGameController::GetKeyValue(VurnCommands command) {
    float sum = 0.0f;
    // The sum is not clamped: two bound keys that each give 1.0 yield 2.0.
    ForEachKey(command, [&](IKey& key) { sum += key.Value(); });
    return sum;
}

engine::Vector2 BaseGameController::GetJoystick(VurnCommands command) {
    engine::Vector2 sum;
    ForEachKey(command, [&](IKey& key) { sum += key.GetJoystick(); });
    return sum;
}

engine::Vector2 BaseGameController::GetMouseDelta(VurnCommands command) {
    engine::Vector2 sum;
    ForEachKey(command, [&](IKey& key) { sum += key.GetMouseDelta(); });
    return sum;
}

engine::Vector2 BaseGameController::GetMouseAbsolute(VurnCommands command) {
    IKey* last = nullptr;
    // Absolute positions cannot be added like deltas, so the last key visited wins, which favours
    // the current set over None. With no key the result is a default vector.
    ForEachKey(command, [&](IKey& key) { last = &key; });
    return last ? last->GetMouseAbsolute() : engine::Vector2();
}

} // namespace vurn
