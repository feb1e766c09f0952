#pragma once
// The device's hardware identity and its default graphics level, looked up
// once through the accessor that the hardware-settings loader installs through
// `engine::ProcessInstance`. Until one is installed the record stays empty
// (not valid, default level 0).

#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

class IHardwareSettingsAccessor;

struct HardwareSettings {
    // Filled from a non-empty hardware identifier.
    bool isValid = false;
    std::string hardwareIdentifier;
    // A row of the device table matched the identifier.
    bool settingsVerified = false;
    int defaultQuality = 0;

    // The installed accessor's record, asked again while it is not valid; the
    // empty record while none is installed.
    static HardwareSettings Settings();
};

class IHardwareSettingsAccessor {
public:
    virtual ~IHardwareSettingsAccessor() = default;
    virtual HardwareSettings TryGetSettings() = 0;

private:
    friend struct HardwareSettings;
    // Kept with the accessor, so a record never outlives the accessor that gave it.
    HardwareSettings m_record;
};

inline const bool kHardwareSettingsAccessorSeam = engine::RegisterSeam<IHardwareSettingsAccessor>(
    "IHardwareSettingsAccessor", "playerdata/graphics/HardwareSettings.h", "the platform's hardware-settings accessor",
    "the device is unknown, so its default graphics level is 0 (the settings store then uses level 1)");

} // namespace vurn
