#pragma once
// The device table behind the hardware settings, and its loader.
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "framework/game/BasicGameSettingsLoaderSystem.h"

namespace vurn {

// The device table behind the hardware settings; read by the platform accessor.
class HardwareSettingsAsset : public GameSettingsFromTemplate {
public:
    class LoadSystem;

    static void DescribeFields(engine::FieldList<HardwareSettingsAsset>& f) { f.Base<GameSettingsFromTemplate>(); }
};

class HardwareSettingsAssetAssetReference : public GameSettingsFromTemplateAssetReference<HardwareSettingsAsset> {
public:
    HardwareSettingsAssetAssetReference()
        : GameSettingsFromTemplateAssetReference<HardwareSettingsAsset>("Hardware Settings") {}
};

class HardwareSettingsAsset::LoadSystem : public BasicGameSettingsLoaderSystem<HardwareSettingsAsset> {
public:
    // The hardware-settings accessor takes them once the player-data layer exists.
    void InitSettings(HardwareSettingsAsset* settings) override { static_cast<void>(settings); }
    std::shared_ptr<IGameSettingsAssetReference> GetSettingsRef(const std::string&, const std::string&) override {
        return std::make_shared<HardwareSettingsAssetAssetReference>();
    }
};

namespace detail {
inline const engine::RegisterType<HardwareSettingsAsset, GameSettingsFromTemplate> hardwareSettingsAssetRegistration{"vurn::HardwareSettingsAsset"};
inline const engine::RegisterType<HardwareSettingsAssetAssetReference, AssetReference<>> hardwareSettingsAssetAssetReferenceRegistration{"vurn::HardwareSettingsAssetAssetReference"};
} // namespace detail

} // namespace vurn
