// HardwareSettings: looking up the device's settings once through the installed accessor.
#include "playerdata/graphics/HardwareSettings.h"

#include <utility>

namespace vurn {

std::shared_ptr<IHardwareSettingsAccessor>& HardwareSettings::accessor() {
    static std::shared_ptr<IHardwareSettingsAccessor> installed;
    return installed;
}

HardwareSettings& HardwareSettings::settings() {
    static HardwareSettings cached;
    return cached;
}

void HardwareSettings::Init(std::shared_ptr<IHardwareSettingsAccessor> newAccessor) {
    accessor() = std::move(newAccessor);
    // A record of the previous accessor says nothing about the new one.
    settings() = HardwareSettings{};
}

const HardwareSettings& HardwareSettings::Settings() {
    HardwareSettings& cached = settings();
    if (!cached.isValid && accessor()) cached = accessor()->TryGetSettings();
    return cached;
}

} // namespace vurn
