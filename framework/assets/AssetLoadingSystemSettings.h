#pragma once
// The loading system's settings: the collection where every later system's settings are found by name.
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/GameSettingsAssetReference.h"

namespace vurn {

// The loading system's settings: the collection in which the settings of every
// later game system are found by name.
class AssetLoadingSystemSettings : public GameSettings {
public:
    AssetReferenceCollection settingsCollection;

    static void DescribeFields(engine::FieldList<AssetLoadingSystemSettings>& f) {
        f.Base<GameSettings>();
        f.Add("settingsCollection", &AssetLoadingSystemSettings::settingsCollection);
    }
};

class AssetLoadingSystemSettingsAssetReference : public GameSettingsAssetReference<AssetLoadingSystemSettings> {
public:
    static constexpr const char* SettingsBundle = "tour/settings_b";
    static constexpr const char* SettingsAssetName = "Asset Loading System Settings";

    AssetLoadingSystemSettingsAssetReference() : GameSettingsAssetReference(SettingsAssetName) {}

    // The collection does not exist yet when this is asked: the settings have a fixed place.
    void FindAndApplyAssetReference(AssetReferenceCollection*) override {
        Bundle(SettingsBundle);
        AssetName(SettingsAssetName);
    }
};

namespace detail {
inline const engine::RegisterType<AssetLoadingSystemSettings, GameSettings> assetLoadingSystemSettingsRegistration{
    "vurn::AssetLoadingSystemSettings"};
} // namespace detail

} // namespace vurn
