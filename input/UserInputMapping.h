#pragma once
// The player's own copies of the built-in mapping assets of one device kind,
// stored as one JSON text in a large-string player value:
//   {"userMappingAssetsJson": ["<asset JSON>", ...]}
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/MappingAssets.h"
#include "input/UserMappingStore.h"
#include "playerdata/PlayerValues.h"

namespace vurn {

class KeyboardKey;
class MouseKey;
class MidiKey;
class KeyboardGameController;
class MouseGameController;
class MidiGameController;

// M the device's asset class, U its control class, I the store class, C its controller class, K its key class.
template <class M, class U, class I, class C, class K>
class UserInputMapping : public IUserMappingStore {
public:
    // The player value a store reads and writes; null without a large-string provider.
    using ValueSource = std::function<LargeStringOrJsonPtr(const std::string& key)>;

    // Made, with its built-in and stored assets loaded, on first use.
    static I& Instance();
    // The next Instance() makes and loads the store again (a new run; tests).
    static void ResetInstance();
    // Where stores find their player values: the player services' by default.
    static void SetValueSource(ValueSource source);

    virtual std::string UserInputSaveMappingName() const = 0;
    virtual M* GetUserMappingForController(IMappableGameController& controller) = 0;
    virtual std::shared_ptr<M> GetDefaultMappingForController(IMappableGameController& controller) = 0;
    virtual std::shared_ptr<U> CreateControlFromKey(ActionSets actionSet, VurnCommands command, const K& key) = 0;
    // A new user asset for the controller, a copy of its default when it has one.
    virtual M* CreateCustomMapping(IMappableGameController& controller);

    void LoadInbuiltMappings();
    void LoadUserMappings();
    void SaveUserMappings() override;
    bool AddMapping(IMappableGameController& controller, ActionSets actionSet, VurnCommands command,
                    IKey* key) override;
    bool RemoveMapping(IMappableGameController& controller, ActionSets actionSet, VurnCommands command,
                       IKey* key) override;
    bool ModifyMapping(IMappableGameController& controller, ActionSets actionSet, VurnCommands command,
                       IKey* key) override;
    bool ResetMappingsToDefaults(IMappableGameController& controller) override;
    // Removes the first entry that is that asset.
    void RemoveMapping(const M* asset);

    std::vector<std::string> userMappingAssetsJson;
    std::vector<std::unique_ptr<M>> userMappingAssets;
    // Owned by the engine's resources.
    std::vector<M*> inbuiltMappingAssets;
    LargeStringOrJsonPtr saveDataHandle;

protected:
    // The asset to edit: the controller's user asset, else a new one.
    M* FindAssetToEdit(IMappableGameController& controller);
    static ValueSource& Source();

private:
    static std::unique_ptr<I>& Slot();
};

class KeyboardUserInputMapping final
    : public UserInputMapping<KeyboardMappingAsset, KeyboardSerializableControl, KeyboardUserInputMapping,
                              KeyboardGameController, KeyboardKey> {
public:
    std::string UserInputSaveMappingName() const override { return "KeyboardUserInputMapping"; }
    KeyboardMappingAsset* GetUserMappingForController(IMappableGameController& controller) override;
    std::shared_ptr<KeyboardMappingAsset> GetDefaultMappingForController(IMappableGameController& controller) override;
    std::shared_ptr<KeyboardSerializableControl> CreateControlFromKey(ActionSets actionSet, VurnCommands command,
                                                                      const KeyboardKey& key) override;
};

class MouseUserInputMapping final
    : public UserInputMapping<MouseMappingAsset, MouseSerializableControl, MouseUserInputMapping, MouseGameController,
                              MouseKey> {
public:
    std::string UserInputSaveMappingName() const override { return "MouseUserInputMapping"; }
    MouseMappingAsset* GetUserMappingForController(IMappableGameController& controller) override;
    std::shared_ptr<MouseMappingAsset> GetDefaultMappingForController(IMappableGameController& controller) override;
    std::shared_ptr<MouseSerializableControl> CreateControlFromKey(ActionSets actionSet, VurnCommands command,
                                                                   const MouseKey& key) override;
};

class MidiUserInputMapping final
    : public UserInputMapping<MidiMappingAsset, MidiSerializableControl, MidiUserInputMapping, MidiGameController,
                              MidiKey> {
public:
    std::string UserInputSaveMappingName() const override { return "MidiUserInputMapping"; }
    // The user asset carrying the controller's device name.
    MidiMappingAsset* GetUserMappingForController(IMappableGameController& controller) override;
    // An empty asset carrying the device's name and identifiers; none without a device.
    std::shared_ptr<MidiMappingAsset> GetDefaultMappingForController(IMappableGameController& controller) override;
    std::shared_ptr<MidiSerializableControl> CreateControlFromKey(ActionSets actionSet, VurnCommands command,
                                                                  const MidiKey& key) override;
};

} // namespace vurn
