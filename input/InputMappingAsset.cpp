// InputMappingAsset: the key table per command, the release filter and the user's stored copy.
#include "input/InputMappingAsset.h"

#include <algorithm>

#include "engine/EnumNames.h"
#include "engine/content/Json.h"
#include "input/InputMapping.h"
#include "input/Keys.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

// Turns a flat list of controls into a table of keys indexed by command value, built on first
// request and kept until something drops it. Inserting, removing and renaming end in FileChanged,
// which drops the table and, for a user's copy, writes the asset as JSON to a player value. Code
// that changes inputs directly keeps getting the old table until FileChanged, SortInputs or
// ClearState runs.
bool* InputMappingAsset::debugBuildOverride = nullptr;

std::string SerializableControl::GetKeyString() const {
    return isKeyboard ? std::string(engine::EnumToName(keyCode)) : buttonID;
}

void SerializableControl::SetFromString(const std::string& text) {
    if (!isKeyboard) {
        buttonID = text;
        return;
    }
    engine::KeyCode parsed = keyCode;
    if (engine::EnumFromName(text, parsed)) keyCode = parsed;
}

std::shared_ptr<IKey> SerializableControl::Deserialize() const {
    return isKeyboard ? std::make_shared<KeyboardKey>(keyCode, false) : nullptr;
}

bool InputMappingAsset::IsDebugBuild() {
    // Read at each call, but a table already built keeps the filtering it was made with until it
    // is dropped.
    if (debugBuildOverride) return *debugBuildOverride;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// The returned reference holds only until the table is next dropped, so callers should fetch it
// again after an edit.
const InputMappingAsset::KeyTable& InputMappingAsset::keySet() {
    if (!m_keySet) MakeSets();
    return *m_keySet;
}

void InputMappingAsset::MakeSets() {
    const std::size_t n = engine::EnumTable<input_commands::VurnCommands>().size();
    auto table = std::make_unique<KeyTable>(n);
    const auto& filter = InputMapping::debugAndNotForReleaseCommands;
    const bool debug = IsDebugBuild();
    for (std::size_t j = 0; j < n; ++j) {
        // Past the named commands (entry 82) nothing is ever bound.
        if (engine::EnumToName(static_cast<input_commands::VurnCommands>(j)).empty()) continue;
        // Scanning all inputs per command keeps list order within a row: commands 5, 2, 5 put the
        // first and third control in row 5 and the second in row 2.
        for (const SerializableControl& control : inputs) {
            if (static_cast<std::size_t>(control.command) != j) continue;
            if (!debug && std::find(filter.begin(), filter.end(), control.command) != filter.end()) continue;
            // Controls other than keyboard ones deserialize to null and are left out, so no row
            // holds a null key.
            if (auto key = control.Deserialize()) (*table)[j].push_back(std::move(key));
        }
    }
    m_keySet = std::move(table);
}

void InputMappingAsset::SetUsersProfileName(std::string name) {
    userName = std::move(name);
    FileChanged();
}

void InputMappingAsset::SetUserConfig(std::string name, std::string id) {
    // The flag and uid must be set before FileChanged, which stores nothing without the flag and
    // builds the storage key from uid.
    isUserSaved = true;
    userName = name;
    SetName(std::move(name));
    uid = std::move(id);
    FileChanged();
}

void InputMappingAsset::FileChanged() {
    // Dropped before the early return, so assets that are not a user's copy rebuild their table
    // too.
    m_keySet.reset();
    if (!isUserSaved) return;
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    LargeStringOrJsonPtr value = manager ? manager->GetLargeStringOrJson(GetUserAssetKey()) : nullptr;
    if (value) value->Value(engine::ToJson(*this));
}

void InputMappingAsset::InsertControlAtIndex(SerializableControl control, int index) {
    // With 3 inputs, index -1 inserts at the front and 10 appends.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(inputs.size())));
    inputs.insert(inputs.begin() + static_cast<std::ptrdiff_t>(at), std::move(control));
    FileChanged();
}

void InputMappingAsset::RemoveInputAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(inputs.size())) return;
    inputs.erase(inputs.begin() + index);
    FileChanged();
}

void InputMappingAsset::SortInputs() {
    m_keySet.reset();
    // Not a stable sort: controls of the same command may change places, and with them the order
    // of keys in that row.
    std::sort(inputs.begin(), inputs.end(), [](const SerializableControl& a, const SerializableControl& b) {
        return static_cast<int>(a.command) > static_cast<int>(b.command);
    });
}

} // namespace vurn
