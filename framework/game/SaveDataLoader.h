#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"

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
class SaveDataLoader : public GameSystem {
public:
    SaveDataLoader() { SaveDataLoaderSettingsAssetReference::settingsAssetReference() = std::make_shared<SaveDataLoaderSettingsAssetReference>(); }

    engine::Handle<SaveDataLoaderSettings> settings;

    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override {
        return SaveDataLoaderSettingsAssetReference::settingsAssetReference();
    }
    void Init(IGameSettings* gameSettings) override { settings = dynamic_cast<SaveDataLoaderSettings*>(gameSettings); }
    void UpdateInitialised() override {}
    void Shutdown() override {}
};

} // namespace vurn
