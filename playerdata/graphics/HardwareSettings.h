#pragma once
// The device's hardware identity and its default graphics level, looked up once
// through the accessor that the hardware-settings loader installs. Until one is
// installed the record stays empty (not valid, default level 0).

#include <memory>
#include <string>

namespace vurn {

struct HardwareSettings;

class IHardwareSettingsAccessor {
public:
    virtual ~IHardwareSettingsAccessor() = default;
    virtual HardwareSettings TryGetSettings() = 0;
};

struct HardwareSettings {
    // Filled from a non-empty hardware identifier.
    bool isValid = false;
    std::string hardwareIdentifier;
    // A row of the device table matched the identifier.
    bool settingsVerified = false;
    int defaultQuality = 0;

    // Keeps the accessor; the next Settings() asks it.
    static void Init(std::shared_ptr<IHardwareSettingsAccessor> accessor);
    // The cached record; asks the accessor again while the record is not valid.
    static const HardwareSettings& Settings();

private:
    static std::shared_ptr<IHardwareSettingsAccessor>& accessor();
    static HardwareSettings& settings();
};

} // namespace vurn
