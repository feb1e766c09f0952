#pragma once
// The older, device-neutral mapping asset: flat controls and a key table per
// command, and a user's own copy stored as a large-string player value.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/KeyCodes.h"
#include "input/InputCommands.h"

namespace vurn {

class IKey;

struct SerializableControl {
    SerializableControl() = default;
    // A keyboard control of that key.
    explicit SerializableControl(engine::KeyCode code) : keyCode(code), isKeyboard(true) {}

    // The key code's name for a keyboard control, else the button id.
    std::string GetKeyString() const;
    // A name that is not a key code keeps the key code as it is.
    void SetFromString(const std::string& text);
    bool isAnything() const { return isKeyboard || isMidi || isWheel || isAxis || isMouseWheel; }
    // A keyboard key (not negated) for a keyboard control; null for any other.
    std::shared_ptr<IKey> Deserialize() const;

    static void DescribeFields(engine::FieldList<SerializableControl>& f) {
        f.Add("command", &SerializableControl::command);
        f.Add("keyCode", &SerializableControl::keyCode);
        f.Add("buttonID", &SerializableControl::buttonID);
        f.Add("triggerThreshold", &SerializableControl::triggerThreshold);
        f.Add("sensitivity", &SerializableControl::sensitivity);
        f.Add("isKeyboard", &SerializableControl::isKeyboard);
        f.Add("isMidi", &SerializableControl::isMidi);
        f.Add("isWheel", &SerializableControl::isWheel);
        f.Add("isSigned", &SerializableControl::isSigned);
        f.Add("isAxis", &SerializableControl::isAxis);
        f.Add("isMouseWheel", &SerializableControl::isMouseWheel);
    }

    input_commands::VurnCommands command = static_cast<input_commands::VurnCommands>(0);
    engine::KeyCode keyCode = engine::KeyCode::None;
    std::string buttonID;
    float triggerThreshold = 0.0f;
    float sensitivity = 0.0f;
    bool isKeyboard = false;
    bool isMidi = false;
    bool isWheel = false;
    bool isSigned = false;
    bool isAxis = false;
    bool isMouseWheel = false;
};

class InputMappingAsset final : public engine::Asset {
public:
    using KeyTable = std::vector<std::vector<std::shared_ptr<IKey>>>;
    static constexpr const char* userInputKeyPrefix = "UserInputConfig-";

    // One entry per name of the commands (83), index = command value; built when missing.
    const KeyTable& keySet();
    void MakeSetsIfNeeded() { (void)keySet(); }
    bool IsUserSaved() const { return isUserSaved; }
    const std::string& UsersProfileName() const { return userName; }
    void SetUsersProfileName(std::string name);
    void SetUserConfig(std::string name, std::string id);
    // Drops the key table; a user's copy is stored again.
    void FileChanged();
    std::string GetUserAssetKey() const { return GetUserAssetKey(uid); }
    static std::string GetUserAssetKey(const std::string& id) { return userInputKeyPrefix + id; }
    void InsertControlAtIndex(SerializableControl control, int index);
    void RemoveInputAtIndex(int index);
    bool AllowFileChange() const { return true; }
    // Larger command values first.
    void SortInputs();
    void ClearState() { m_keySet.reset(); }
    void OnAfterDeserialize() { m_keySet.reset(); }
    // Whether the release filter applies (a build for players, not developers).
    static bool IsDebugBuild();

    static void DescribeFields(engine::FieldList<InputMappingAsset>& f) {
        f.Base<engine::Asset>();
        f.Add("inputs", &InputMappingAsset::inputs);
        f.Add("isUserSaved", &InputMappingAsset::isUserSaved);
        f.Add("userName", &InputMappingAsset::userName);
        f.Add("uid", &InputMappingAsset::uid);
    }

    std::vector<SerializableControl> inputs;
    bool isUserSaved = false;
    std::string userName;
    std::string uid;
    // Tests and tools: the build kind the key table is made for.
    static bool* debugBuildOverride;

private:
    void MakeSets();

    std::unique_ptr<KeyTable> m_keySet;
};

namespace detail {
inline const engine::RegisterType<InputMappingAsset, engine::Asset> inputMappingAssetType{"vurn::InputMappingAsset"};
} // namespace detail

} // namespace vurn
