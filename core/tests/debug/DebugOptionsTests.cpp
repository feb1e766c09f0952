// DebugOptions: Load and Save against the preference store, and what Load remembers.
#include <gtest/gtest.h>

#include <string>

#include "core/debug/DebugOptions.h"
#include "engine/prefs/PlayerPrefs.h"

namespace vurn::testing {
namespace {

using engine::PlayerPrefs;

// Tests in this file drive DebugOptions through its static fields and check what Load and Save
// exchange with PlayerPrefs. Fields and store both outlive a test, so the fixture wipes the store
// before and after it and then calls Load to put the stored kinds of field back. Load and Save
// pass over a few fields, so the test that changes those resets them by hand. A stored name is
// KeyPrefix followed by the field's name, spelled exactly as in the class.
std::string Key(const char* name) { return std::string(DebugOptions::KeyPrefix) + name; }

class DebugOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    // The order matters: the store must be empty before Load runs, or Load would read this test's
    // values back into the static fields and the next test would start with them.
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        // What the first Load of this process remembered: the compiled defaults.
        DebugOptions::Load();
    }
};

TEST_F(DebugOptionsTest, LoadWithNothingStoredKeepsTheCompiledDefaults) {
    DebugOptions::Load();
    EXPECT_TRUE(DebugOptions::AllowFailure);
    EXPECT_FALSE(DebugOptions::HideHud);
    EXPECT_FALSE(DebugOptions::RecordInput);
    EXPECT_TRUE(DebugOptions::ShoulderButtonsForBeats);
    EXPECT_FLOAT_EQ(DebugOptions::TimeUntilCPUTakesOver, 10.0f);
    EXPECT_FLOAT_EQ(DebugOptions::defaultVolumeInternal, -1.0f);
    EXPECT_FLOAT_EQ(DebugOptions::HitVelocityThreshold, 3.0f);
    EXPECT_EQ(DebugOptions::reloadAssetCounter, 1);
    EXPECT_EQ(DebugOptions::SimulateFPS, -1);
    EXPECT_EQ(DebugOptions::DebugBackgroundOverride, -1);
    EXPECT_EQ(DebugOptions::LocalAssetBundleServerIp, "");
    EXPECT_DOUBLE_EQ(DebugOptions::DspSyncThreshold, 0.034);
    EXPECT_EQ(DebugOptions::EditorTrackFilteringPlatform, engine::RuntimePlatform::WindowsEditor);
    // Pins the number as well as the name, so renumbering the enum fails here even if the line
    // above still holds.
    EXPECT_EQ(static_cast<int>(DebugOptions::EditorTrackFilteringPlatform), 7);
}

// Changes fields in memory without saving them. The second Load finds no key, and it falls back to
// the remembered value and not to the current one, so DebugTrackSpeed goes from 2.5 back to 1.0.
TEST_F(DebugOptionsTest, ALaterLoadFallsBackToWhatTheFirstLoadRemembered) {
    DebugOptions::Load();
    DebugOptions::HideHud = true;
    DebugOptions::DebugTrackSpeed = 2.5f;
    DebugOptions::CalendarDayOffset = 4;
    DebugOptions::LocalAssetBundleServerIp = "10.0.0.2";
    DebugOptions::Load();
    EXPECT_FALSE(DebugOptions::HideHud);
    EXPECT_FLOAT_EQ(DebugOptions::DebugTrackSpeed, 1.0f);
    EXPECT_EQ(DebugOptions::CalendarDayOffset, 0);
    EXPECT_EQ(DebugOptions::LocalAssetBundleServerIp, "");
}

TEST_F(DebugOptionsTest, LoadReadsEachStoredKindAndNeverTurnsRecordingOn) {
    PlayerPrefs::SetInt(Key("RecordInput"), 1);
    PlayerPrefs::SetInt(Key("HideHud"), 5);  // any non-zero integer is true
    PlayerPrefs::SetInt(Key("AllowFailure"), 0);
    PlayerPrefs::SetFloat(Key("VideoLatency"), 0.25f);
    PlayerPrefs::SetInt(Key("SimulateFPS"), 30);
    PlayerPrefs::SetString(Key("LocalAssetBundleServerIp"), "192.168.1.9");
    DebugOptions::Load();
    // A 1 was stored for this key, yet the field stays false, so a saved session cannot start with
    // recording on.
    EXPECT_FALSE(DebugOptions::RecordInput);
    EXPECT_TRUE(DebugOptions::HideHud);
    EXPECT_FALSE(DebugOptions::AllowFailure);
    EXPECT_FLOAT_EQ(DebugOptions::VideoLatency, 0.25f);
    EXPECT_EQ(DebugOptions::SimulateFPS, 30);
    EXPECT_EQ(DebugOptions::LocalAssetBundleServerIp, "192.168.1.9");
}

TEST_F(DebugOptionsTest, SaveWritesTheStoredKindsAndSkipsTheOthers) {
    // Puts the stored kinds of field at their defaults first; the check on Invincible below relies
    // on that.
    DebugOptions::Load();
    DebugOptions::DspSyncThreshold = 0.05;
    DebugOptions::MotionControlAngleScales = {1.0f, 2.0f, 3.0f};
    DebugOptions::EditorTrackFilteringPlatform = engine::RuntimePlatform::Android;
    DebugOptions::defaultVolumeInternal = -6.5f;
    DebugOptions::reloadAssetCounter = 3;
    DebugOptions::HideTrackDetails = true;
    DebugOptions::Save();

    // The double, the vector and the enum get no key at all.
    EXPECT_FALSE(PlayerPrefs::HasKey(Key("DspSyncThreshold")));
    EXPECT_FALSE(PlayerPrefs::HasKey(Key("MotionControlAngleScales")));
    EXPECT_FALSE(PlayerPrefs::HasKey(Key("EditorTrackFilteringPlatform")));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Key("defaultVolumeInternal"), 0.0f), -6.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(Key("reloadAssetCounter")), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Key("HideTrackDetails")), 1);
    // The fallback of 7 separates a stored 0 from a missing key, which would have returned 7.
    EXPECT_EQ(PlayerPrefs::GetInt(Key("Invincible"), 7), 0);
    // The test never assigned this field; its key exists because Save also writes fields that did
    // not change.
    EXPECT_TRUE(PlayerPrefs::HasKey(Key("LocalAssetBundleServerIp")));

    DebugOptions::Load();
    // With no key to read, Load leaves such a field alone: 0.05 survives and is not replaced by
    // 0.034.
    EXPECT_DOUBLE_EQ(DebugOptions::DspSyncThreshold, 0.05);
    EXPECT_FLOAT_EQ(DebugOptions::MotionControlAngleScales.y, 2.0f);
    EXPECT_EQ(DebugOptions::EditorTrackFilteringPlatform, engine::RuntimePlatform::Android);
    EXPECT_FLOAT_EQ(DebugOptions::defaultVolumeInternal, -6.5f);
    EXPECT_EQ(DebugOptions::reloadAssetCounter, 3);
    EXPECT_TRUE(DebugOptions::HideTrackDetails);

    // The Load in TearDown cannot reset these three, so they are put back here. Otherwise the
    // defaults test would fail if it ran after this one.
    DebugOptions::DspSyncThreshold = 0.034;
    DebugOptions::MotionControlAngleScales = {0.0f, -2.5f, 1.5f};
    DebugOptions::EditorTrackFilteringPlatform = engine::RuntimePlatform::WindowsEditor;
}

} // namespace
} // namespace vurn::testing
