// Tests of the platform accessors over the device table.
#include <gtest/gtest.h>

#include <string>

#include "framework/game/HardwareSettingsAsset.h"

namespace vurn {
namespace {

// The Android rules with a scripted Java answer.
class ScriptedAndroid final : public HardwareSettingsAccessor_Android {
public:
    std::string answer;
    bool fail = false;
    int calls = 0;

protected:
    std::string CallGetCPUInfo() override {
        ++calls;
        if (fail) throw std::runtime_error("no HardwareSettingsNative");
        return answer;
    }
};

TEST(AndroidHardwareAccessorTest, LevelsAreKeptToOneToThreeAndAnUnknownDeviceGetsTwo) {
    ScriptedAndroid accessor;
    const std::string table = "high\t7\nzero\t0\nempty\t\nmid\t3\n";
    struct Case {
        const char* id;
        int quality;
    };
    for (const Case& c : {Case{"high", 3}, Case{"zero", 1}, Case{"empty", 1}, Case{"MID", 3}, Case{"none", 2}})
        EXPECT_EQ(accessor.FindSettingsMappings(table, c.id).defaultQuality, c.quality) << c.id;
}

TEST(AndroidHardwareAccessorTest, TheIdentifierIsAskedOnceAndAFailedCallGivesNone) {
    ScriptedAndroid accessor;
    accessor.answer = "Mali-G72";
    EXPECT_EQ(accessor.GetHardwareIdentifier(), "Mali-G72");
    EXPECT_EQ(accessor.GetHardwareIdentifier(), "");
    EXPECT_EQ(accessor.calls, 1);

    ScriptedAndroid failing;
    failing.fail = true;
    const HardwareSettings record = failing.TryGetSettings();
    EXPECT_FALSE(record.isValid);
    EXPECT_EQ(record.defaultQuality, 0);
}

TEST(AndroidHardwareAccessorTest, WithoutASettingsAssetTheTableIsEmpty) {
    ScriptedAndroid accessor;
    accessor.answer = "Mali-G72";
    accessor.Init(nullptr);
    const HardwareSettings record = accessor.TryGetSettings();
    EXPECT_TRUE(record.isValid);
    EXPECT_FALSE(record.settingsVerified);
    EXPECT_EQ(record.defaultQuality, 2);
}

TEST(AndroidHardwareAccessorTest, TheShippedTableKnowsCommonDevices) {
    HardwareSettingsAsset asset;
    asset.androidHardwareSettingsMap = "Hardware/Android Hardware Settings Map";
    ASSERT_FALSE(asset.DeviceTableText().empty());
    for (const auto& [id, quality] : {std::pair{"Adreno (TM) 650", 3}, std::pair{"mali-g72", 2}, std::pair{"Mali-G52", 1}}) {
        ScriptedAndroid accessor;
        accessor.answer = id;
        accessor.Init(&asset);
        const HardwareSettings record = accessor.TryGetSettings();
        EXPECT_TRUE(record.settingsVerified) << id;
        EXPECT_EQ(record.defaultQuality, quality) << id;
    }
}

} // namespace
} // namespace vurn
