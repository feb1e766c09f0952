#pragma once
// The device table behind the hardware settings, its loader, and the platform
// accessors that find this device in it.
#include <memory>
#include <string>

#include "framework/game/BasicGameSettingsLoaderSystem.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "playerdata/graphics/HardwareSettings.h"

namespace vurn {

// The device table behind the hardware settings; read by the platform accessor.
class HardwareSettingsAsset : public GameSettingsFromTemplate {
public:
    class LoadSystem;

    // The built-in text resource that holds the device table (asset files
    // cannot refer to each other, so it is named).
    std::string androidHardwareSettingsMap;

    // The table's text; empty when the resource is missing.
    std::string DeviceTableText() const;

    static void DescribeFields(engine::FieldList<HardwareSettingsAsset>& f) {
        f.Base<GameSettingsFromTemplate>();
        f.Add("androidHardwareSettingsMap", &HardwareSettingsAsset::androidHardwareSettingsMap);
    }
};

class HardwareSettingsAssetAssetReference : public GameSettingsFromTemplateAssetReference<HardwareSettingsAsset> {
public:
    HardwareSettingsAssetAssetReference()
        : GameSettingsFromTemplateAssetReference<HardwareSettingsAsset>("Hardware Settings") {}
};

// Android: the identifier comes from the application's Java class
// "HardwareSettingsNative", asked once; levels are kept to 1..3 and an
// unknown device gets 2.
class HardwareSettingsAccessor_Android : public HardwareSettingsAccessorFromTSVSheet {
public:
    int attempts = 1;

    HardwareSettings FindSettingsMappings(std::string_view tsvSheetText, std::string_view hardwareIdentifier) override;
    std::string GetTSVSheet(const HardwareSettingsAsset* asset) override;
    std::string GetHardwareIdentifier() override;

protected:
    // The Java call; the engine has no Java bridge yet, so it answers nothing.
    virtual std::string CallGetCPUInfo() { return {}; }
};

// The desktop: the same table and rules, the identifier being the GL
// renderer and the screen ("<renderer> <width>x<height>"); empty without a
// graphics device.
class HardwareSettingsAccessor_Desktop : public HardwareSettingsAccessor_Android {
protected:
    std::string CallGetCPUInfo() override;
};

class HardwareSettingsAsset::LoadSystem : public BasicGameSettingsLoaderSystem<HardwareSettingsAsset> {
public:
    ~LoadSystem() override;
    void InitSettings(HardwareSettingsAsset* settings) override;
    std::shared_ptr<IGameSettingsAssetReference> GetSettingsRef(const std::string&, const std::string&) override {
        return std::make_shared<HardwareSettingsAssetAssetReference>();
    }

private:
    std::shared_ptr<IHardwareSettingsAccessor> accessor;
};

namespace detail {
inline const engine::RegisterType<HardwareSettingsAsset, GameSettingsFromTemplate> hardwareSettingsAssetRegistration{"vurn::HardwareSettingsAsset"};
inline const engine::RegisterType<HardwareSettingsAssetAssetReference, AssetReference<>> hardwareSettingsAssetAssetReferenceRegistration{"vurn::HardwareSettingsAssetAssetReference"};
} // namespace detail

} // namespace vurn
