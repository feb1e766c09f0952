#pragma once
// The device's hardware identity and its default graphics level, looked up
// once through the accessor that the hardware-settings loader installs through
// `engine::ProcessInstance`. Until one is installed the record stays empty
// (not valid, default level 0).

#include <memory>
#include <string>
#include <string_view>

#include "engine/SeamRegistry.h"

namespace vurn {

class HardwareSettingsAsset;
class IHardwareSettingsAccessor;

struct HardwareSettings {
    // Filled from a non-empty hardware identifier.
    bool isValid = false;
    std::string hardwareIdentifier;
    // A row of the device table matched the identifier.
    bool settingsVerified = false;
    int defaultQuality = 0;

    // Installs the accessor (its owner keeps it alive) and hands it the device table.
    static void Init(const std::shared_ptr<IHardwareSettingsAccessor>& accessor, HardwareSettingsAsset* settingsAsset);
    // The installed accessor's record, asked again while it is not valid; the
    // empty record while none is installed.
    static HardwareSettings Settings();
};

class IHardwareSettingsAccessor {
public:
    virtual ~IHardwareSettingsAccessor() = default;
    // Keeps the asset that holds the device table.
    virtual void Init(HardwareSettingsAsset* settingsAsset) { static_cast<void>(settingsAsset); }
    virtual HardwareSettings TryGetSettings() = 0;

private:
    friend struct HardwareSettings;
    // Kept with the accessor, so a record never outlives the accessor that gave it.
    HardwareSettings m_record;
};

// An accessor that finds the device in a tab-separated device table: column 0
// holds identifiers separated by "/", column 1 the default level as a digit.
class HardwareSettingsAccessorFromTSVSheet : public IHardwareSettingsAccessor {
public:
    void Init(HardwareSettingsAsset* asset) override { settingsAsset = asset; }
    // Not valid for an empty identifier; otherwise the table's answer.
    HardwareSettings TryGetSettings() override;
    // Column k (from 1) of the matched row; column 1 is the default level.
    virtual void ParseHardwareSettings(std::string_view cell, int parameterIndex, HardwareSettings& outSettings);
    // The first line with an identifier equal to the trimmed one, ignoring
    // case, fills the record; the lines are walked in place, nothing copied.
    virtual HardwareSettings FindSettingsMappings(std::string_view tsvSheetText, std::string_view hardwareIdentifier);
    // The table's text; empty without an asset.
    virtual std::string GetTSVSheet(const HardwareSettingsAsset* asset) = 0;
    virtual std::string GetHardwareIdentifier() = 0;

protected:
    // Owned by the settings loader that owns this accessor.
    HardwareSettingsAsset* settingsAsset = nullptr;
};

inline const bool kHardwareSettingsAccessorSeam = engine::RegisterSeam<IHardwareSettingsAccessor>(
    "IHardwareSettingsAccessor", "playerdata/graphics/HardwareSettings.h", "the platform's hardware-settings accessor",
    "the device is unknown, so its default graphics level is 0 (the settings store then uses level 1)");

} // namespace vurn
