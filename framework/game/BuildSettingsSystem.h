#pragma once
#include <memory>

#include "engine/ProcessInstance.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"

namespace vurn {

// The build's settings, held by a component on the build settings template.
class BuildSettingsAsset : public GameSettingsFromTemplate {
public:
    // The template that carries the gameplay tuning values.
    SceneObjectAssetReference gameplayVariablesTemplate;

    static BuildSettingsAsset* Instance() { return engine::ProcessInstance<BuildSettingsAsset>::Get(); }
    // Ignores a missing object and a repeat of the installed one.
    static void SetInstance(BuildSettingsAsset* instance) {
        engine::ProcessInstance<BuildSettingsAsset>::Install(instance);
    }

    static void DescribeFields(engine::FieldList<BuildSettingsAsset>& f) {
        f.Base<GameSettingsFromTemplate>();
        f.Add("gameplayVariablesTemplate", &BuildSettingsAsset::gameplayVariablesTemplate);
    }
};

class BuildSettingsAssetReference : public GameSettingsFromTemplateAssetReference<BuildSettingsAsset> {
public:
    BuildSettingsAssetReference() : GameSettingsFromTemplateAssetReference<BuildSettingsAsset>("Build Settings") {}
};

namespace detail {
inline const engine::RegisterType<BuildSettingsAsset, GameSettingsFromTemplate> buildSettingsAssetRegistration{"vurn::BuildSettingsAsset"};
inline const engine::RegisterType<BuildSettingsAssetReference, AssetReference<>> buildSettingsAssetReferenceRegistration{"vurn::BuildSettingsAssetReference"};
} // namespace detail

// Installs the build settings; the track lists, tuning values and state tree
// it brings up arrive with their own layers.
class BuildSettingsSystem : public GameSystem {
public:
    engine::Handle<BuildSettingsAsset> buildSettings;
    bool trackListsMetaDataLoaded = false;

    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override {
        return std::make_shared<BuildSettingsAssetReference>();
    }
    void Init(IGameSettings* gameSettings) override {
        buildSettings = dynamic_cast<BuildSettingsAsset*>(gameSettings);
        BuildSettingsAsset::SetInstance(buildSettings.Get());
    }
    void UpdateInitialised() override {}
    void Shutdown() override {}
};

} // namespace vurn
