#pragma once
// The keyboard as one controller: its keys grouped by action set, the block,
// raw input for the binding wizard, edits written through to the user store.
#include <map>
#include <vector>

#include "input/BaseGameController.h"
#include "input/Keys.h"

namespace vurn {

class IUserMappingStore;

class KeyboardGameController : public BaseGameControllerWithKey<KeyboardKey> {
public:
    KeyboardGameController();

    std::string GetTranslationKeyOrName() override { return "KeyboardVideoGameController"; }
    GameControllerType GetControllerType() override { return GameControllerType::Keyboard; }
    bool IsPluggedIn() override { return true; }
    void SaveMapping() override;
    void ResetMappingsToDefaults() override;
    void AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) override;
    void RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) override;
    void ModifyMapping(ActionSets actionSet, VurnCommands command, IKey* key) override;
    void RemoveAllMappings() override;
    void UpdateController() override;
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>& unmappedInput) override;

    // Every key code that is neither a mouse nor a joystick code, in code order.
    static const std::vector<engine::KeyCode>& AllowedKeyCodes();
    static bool IsAllowed(engine::KeyCode code);

private:
    IUserMappingStore& Store();
    void MarkIf(bool changed);

    std::map<ActionSets, std::vector<KeyboardKey*>> keysForActionSets;
};

} // namespace vurn
