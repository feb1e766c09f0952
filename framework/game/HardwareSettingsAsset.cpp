// HardwareSettingsAsset: the device table's text, the platform accessors and the loader that installs one.
#include "framework/game/HardwareSettingsAsset.h"

#include <algorithm>

#include "engine/ProcessInstance.h"
#include "engine/application/Screen.h"
#include "engine/content/Resources.h"
#include "engine/render/Graphics.h"

namespace vurn {

std::string HardwareSettingsAsset::DeviceTableText() const {
    // An empty name means no table was set, so nothing is looked up; the caller gets the same
    // empty text as for a missing resource.
    if (androidHardwareSettingsMap.empty()) return {};
    const engine::TextAsset* table = engine::Resources::Load<engine::TextAsset>(androidHardwareSettingsMap);
    return table ? table->GetText() : std::string();
}

HardwareSettings HardwareSettingsAccessor_Android::FindSettingsMappings(std::string_view tsvSheetText,
                                                                       std::string_view hardwareIdentifier) {
    HardwareSettings record = HardwareSettingsAccessorFromTSVSheet::FindSettingsMappings(tsvSheetText, hardwareIdentifier);
    // A verified row is held to 1..3, so 0 becomes 1 and 5 becomes 3; an unverified one gets 2
    // whatever its row says.
    record.defaultQuality = record.settingsVerified ? std::clamp(record.defaultQuality, 1, 3) : 2;
    return record;
}

std::string HardwareSettingsAccessor_Android::GetTSVSheet(const HardwareSettingsAsset* asset) {
    return asset ? asset->DeviceTableText() : std::string();
}

std::string HardwareSettingsAccessor_Android::GetHardwareIdentifier() {
    if (attempts <= 0) return {};
    // The attempt is spent before the call, so a throw or an empty answer uses it up too. With the
    // default of 1, a second call returns empty, and a caller must keep the first answer.
    --attempts;
    try {
        return CallGetCPUInfo();
    } catch (...) {
        return {};
    }
}

std::string HardwareSettingsAccessor_Desktop::CallGetCPUInfo() {
    const std::string renderer = engine::SystemInfo::graphicsDeviceName();
    // Without a renderer name the screen size alone would form an identifier such as " 1920x1080".
    if (renderer.empty()) return {};
    return renderer + " " + std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
}

HardwareSettingsAsset::LoadSystem::~LoadSystem() {
    // This body runs before the member is released, so the accessor is still alive while it is
    // removed. It is null if InitSettings never ran.
    if (accessor) engine::ProcessInstance<IHardwareSettingsAccessor>::Remove(accessor.get());
}

void HardwareSettingsAsset::LoadSystem::InitSettings(HardwareSettingsAsset* settings) {
#ifdef __ANDROID__
    accessor = std::make_shared<HardwareSettingsAccessor_Android>();
#else
    accessor = std::make_shared<HardwareSettingsAccessor_Desktop>();
#endif
    // The member keeps the same accessor that is handed over here, so the destructor can remove
    // exactly that one.
    HardwareSettings::Init(accessor, settings);
}

} // namespace vurn
