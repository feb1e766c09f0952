#pragma once
// The binding store and query rules every device controller shares.
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "input/GameController.h"

namespace vurn {

class BaseGameController : public IGameController, public IMappableGameController {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;
    using KeyList = std::vector<std::shared_ptr<IKey>>;

    BaseGameController();
    // Leaves no last-controller bookkeeping pointing at it.
    ~BaseGameController() override;

    const std::vector<VurnCommands>& BindableCommands() override { return bindableCommands; }
    std::string GetTranslationKeyOrName() override = 0;
    int GetPlayerId() override { return playerId; }
    void SetPlayerId(int id) { playerId = id; }
    GameControllerType GetControllerType() override = 0;
    virtual void SaveMapping() = 0;
    void ResetMappingsToDefaults() override = 0;
    void AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) override;
    void RemoveAllMappings() override;
    void RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) override;
    void ModifyMapping(ActionSets actionSet, VurnCommands command, IKey* key) override = 0;
    bool IsPluggedIn() override = 0;
    void SetActionSet(ActionSets set) override { currentActionSet = set; }
    void UpdateController() override = 0;

    ActionSets GetActionSet() override { return currentActionSet; }
    bool ProvidesGlyphInfo() override { return false; }
    MotionData GetMotion() override { return {}; }
    void TriggerVibration(float, float, float) override {}
    void BeginModifyingMapping() override;
    void MarkAsModified();
    void EndModifyingMapping() override;
    bool MappingExists(const AbstractSerializableControl& control) override;
    std::vector<IKey*> GetKeyHandles(ActionSets actionSet, VurnCommands command) override;

    bool GetKey(VurnCommands command) override;
    bool GetKeyDown(VurnCommands command) override;
    bool GetKeyUp(VurnCommands command) override;
    float GetKeyValue(VurnCommands command) override;
    engine::Vector2 GetJoystick(VurnCommands command) override;
    engine::Vector2 GetMouseDelta(VurnCommands command) override;
    engine::Vector2 GetMouseAbsolute(VurnCommands command) override;

    // The command's lists under None and, unless the current set is None, under it (else null).
    bool TryGetKeysForVurnCommand(VurnCommands command, const KeyList*& noActionSetKeys,
                                  const KeyList*& currentActionSetKeys) const;
    bool TryGetKeysForActionSetAndCommand(ActionSets actionSet, VurnCommands command, const KeyList*& keys) const;

    bool IsModifyingMapping = false;
    bool WasModified = false;

protected:
    std::vector<VurnCommands> bindableCommands;
    std::map<ActionSets, std::map<VurnCommands, KeyList>> actionSetToKeyMappings;
    int playerId = 0;
    ActionSets currentActionSet = ActionSets::None;

private:
    template <class F>
    void ForEachKey(VurnCommands command, F&& visit) const;
    void RebuildCommandKeyLists() const;

    // Each command's key lists in the None set and the current set, as the maps
    // give them, so the several queries a frame skip two map searches each.
    // Remade after any mapping change or a change of set.
    struct CommandKeyLists {
        const KeyList* none = nullptr;
        const KeyList* current = nullptr;
    };
    static constexpr std::size_t CachedCommandCount = static_cast<std::size_t>(VurnCommands::Context) + 1;
    mutable std::array<CommandKeyLists, CachedCommandCount> commandKeyLists{};
    mutable bool commandKeyListsValid = false;
    mutable ActionSets commandKeyListsSet = ActionSets::None;
};

// A controller that also keeps a flat list of its keys of class TKey (one
// entry per binding), for its per-frame update.
template <class TKey>
class BaseGameControllerWithKey : public BaseGameController {
public:
    void AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) override {
        BaseGameController::AddMapping(actionSet, command, key);
        if (auto typed = std::dynamic_pointer_cast<TKey>(key)) keys.push_back(std::move(typed));
    }
    void RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) override {
        BaseGameController::RemoveMapping(actionSet, command, key);
        for (auto it = keys.begin(); it != keys.end(); ++it)
            if (it->get() == key) {
                keys.erase(it);
                break;
            }
    }
    void RemoveAllMappings() override {
        BaseGameController::RemoveAllMappings();
        keys.clear();
    }
    const std::vector<std::shared_ptr<TKey>>& Keys() const { return keys; }

protected:
    // The owning pointer of one of this controller's keys: held while a removal still reads the key.
    std::shared_ptr<TKey> SharedKey(const IKey* key) const {
        for (const auto& each : keys)
            if (each.get() == key) return each;
        return nullptr;
    }
    std::vector<std::shared_ptr<TKey>> keys;
};

} // namespace vurn
