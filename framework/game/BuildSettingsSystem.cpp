#include "framework/game/BuildSettingsSystem.h"

#include "engine/Log.h"

namespace vurn {

void BuildSettingsAsset::SetInstance(BuildSettingsAsset* instance) {
    if (!instance || instance == Instance()) return;
    engine::ProcessInstance<BuildSettingsAsset>::Install(instance);
    BuildSettingsAssetForSku<BuildSettingsTour>::SetInstance(instance);
    if (BuildSettingsQZ* qz = instance->GetComponent<BuildSettingsQZ>()) engine::ProcessInstance<BuildSettingsQZ>::Install(qz);
}

void BuildSettingsSystem::Init(IGameSettings* gameSettings) {
    buildSettings = dynamic_cast<BuildSettingsAsset*>(gameSettings);
    if (!buildSettings) {
        loadStatus = engine::Status::Failure(engine::ErrorCode::NotFound,
                                             "The build settings could not be loaded; the game cannot start");
        engine::Log::Error(loadStatus.message);
        return;
    }
    loadStatus = {};
    BuildSettingsAsset::SetInstance(buildSettings.Get());
}

} // namespace vurn
