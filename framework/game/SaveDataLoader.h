#pragma once
// The stored-settings loader system and its settings.
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// Settings of the stored-settings loader (no fields of its own).
class SaveDataLoaderSettings : public GameSettingsFromTemplate {
public:
    static void DescribeFields(engine::FieldList<SaveDataLoaderSettings>& f) { f.Base<GameSettingsFromTemplate>(); }
};

// One shared reference; a new game (made once per run) starts it afresh.
class SaveDataLoaderSettingsAssetReference : public GameSettingsFromTemplateAssetReference<SaveDataLoaderSettings> {
public:
    SaveDataLoaderSettingsAssetReference() : GameSettingsFromTemplateAssetReference<SaveDataLoaderSettings>("Save Data Loader Settings") {}

    static std::shared_ptr<SaveDataLoaderSettingsAssetReference>& settingsAssetReference() {
        static std::shared_ptr<SaveDataLoaderSettingsAssetReference> shared = std::make_shared<SaveDataLoaderSettingsAssetReference>();
        return shared;
    }
};

namespace detail {
inline const engine::RegisterType<SaveDataLoaderSettings, GameSettingsFromTemplate> saveDataLoaderSettingsRegistration{"vurn::SaveDataLoaderSettings"};
inline const engine::RegisterType<SaveDataLoaderSettingsAssetReference, AssetReference<>> saveDataLoaderSettingsAssetReferenceRegistration{"vurn::SaveDataLoaderSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class SaveDataLoader : public SettingsOnlyGameSystem<SaveDataLoaderSettings, SaveDataLoaderSettingsAssetReference> {
public:
    SaveDataLoader() { SaveDataLoaderSettingsAssetReference::settingsAssetReference() = std::make_shared<SaveDataLoaderSettingsAssetReference>(); }

    engine::Handle<SaveDataLoaderSettings>& settings = loadedSettings;

    // Whether the graphics level can be applied: the graphics quality
    // collection exists. This build has none, so nothing waits for it.
    static bool CanApplyGraphicsSettings() { return true; }
    // Applies the player's graphics level; nothing until graphics levels exist.
    static void ApplyGraphicsLevel() {}

protected:
    std::shared_ptr<IGameSettingsAssetReference> SettingsRef() override {
        return SaveDataLoaderSettingsAssetReference::settingsAssetReference();
    }
};

} // namespace vurn
