// Tests of the player settings: defaults, user and device settings, and packed hues.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/debug/DebugOptions.h"
#include "core/math/ColorUtils.h"
#include "engine/application/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestFiles.h"
#include "playerdata/PlayerServiceSeams.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "playerdata/graphics/HardwareSettings.h"
#include "playerdata/save/Player_Offline.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "playerdata/tests/Fixture.h"
#include "playerdata/tests/save/SaveTestSupport.h"

namespace vurn::testing {
namespace {

using engine::PlayerPrefs;

// Answers a fixed record and counts how often it was asked.
class CountingAccessor final : public IHardwareSettingsAccessor {
public:
    explicit CountingAccessor(int quality) : quality(quality) {}
    // A higher count after a second query means the caller asked again instead of keeping the
    // first record.
    HardwareSettings TryGetSettings() override {
        ++asked;
        HardwareSettings settings;
        // A device without an identifier gives an invalid record.
        settings.isValid = quality > 0;
        // With quality 3 the record is valid and carries 3; with quality 0 it carries 0 and is
        // marked invalid.
        settings.defaultQuality = quality;
        return settings;
    }
    int quality;
    int asked = 0;
};

// The settings store over the offline provider, on clean preferences.
class PlayerSettingsTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        PlayerPrefs::Store();
        // Preferences and cached user keys outlive a single test, so both are cleared here as well
        // as in TearDown; a value left behind would show up as a wrong default.
        PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
        // Set before a test calls StartStore, so the variable already names this test's folder
        // when the provider starts.
        saveFolder.emplace("VURN_PERSISTENT_DATA", folder.path.string());
    }
    // The base class shuts down first, while the save folder variable is still set. The rest puts
    // back process-wide state that the tests change (screen modes, hardware accessor, active
    // graphics settings, debug switch), which would otherwise carry over into the next test. It
    // also runs after a failed assertion, so test bodies need no cleanup of their own.
    void TearDown() override {
        PlayerServicesTest::TearDown();
        saveFolder.reset();
        PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
        engine::Screen::SetResolutions({});
        engine::ProcessInstance<IHardwareSettingsAccessor>::Clear();
        GraphicsQualitySettings::ActiveSettings = {};
        DebugOptions::EnableBackgroundCameras = true;
    }

    // Start receives the offline provider alone; the store itself is reached through its
    // process-wide instance. Tests that list screen modes do so before this call.
    PlayerSettingsData& StartStore() {
        Start({Type<Player_Offline>()});
        EXPECT_NE(PlayerSettingsData::Instance(), nullptr);
        return *PlayerSettingsData::Instance();
    }

    TempFolder folder;
    // Optional so that SetUp can create it and TearDown can end it early. Declared after the
    // folder, it is also destroyed first, so the variable never outlives the directory it names.
    std::optional<engine::testing::ScopedEnv> saveFolder;
};

// One row of the expected table. A perUser setting is kept in the preferences under "userslot.0."
// plus its key, the others under the bare key. The fresh value is the raw stored integer, not the
// scaled one: AudioLatency has 100 here and reads as 0.1 through AudioLatencyFloat.
struct Setting {
    const char* key;
    bool perUser;
    int fresh;
};

// Every setting in declaration order: whether it belongs to the user, and
// what a fresh install reads.
const std::vector<Setting>& AllSettings() {
    // The order matters: the fresh store test pairs row and field by position and also compares
    // the counts. A setting added to the store needs a row at the same place here.
    static const std::vector<Setting> all{
        {"MasterVolume", false, 100},
        {"SFXVolume", false, 100},
        {"MusicVolume", false, 100},
        {"VoiceVolume", false, 100},
        {"UIVolume", false, 100},
        {"GameplayVolume", false, 100},
        {"Midi", false, 0},
        {"GraphicsQuality", false, -1},
        {"RenderScale", false, 100},
        {"ScreenWindowMode", false, 1},
        {"FailedEFS", false, 0},
        {"CurrentLanguageIndex", false, 5},
        {"AudioLatency", false, 100},
        {"SensitivityMultiplier", false, 100},
        {"SensitivityMultiplierMidi", false, 100},
        {"PauseOnLostFocus", false, 1},
        {"MuteOnLostFocus", false, 0},
        {"DesiredDSPBufferSize", false, 0},
        {"PlayNoteTickSFX", true, 0},
        {"HapticFeedbackEnable", true, 0},
        {"MouseAlwaysMoves", true, 1},
        {"ResolutionWidth", false, 0},
        {"ResolutionHeight", false, 0},
        {"ResolutionRefresh", false, 0},
        {"Vsync", false, 1},
        {"TargetFrameRate", false, -1},
        {"_AntiAliasing", false, 1},
        {"BufferingFrameCount", false, 0},
        {"ForceSoftwareCursor", false, 1},
        {"_CursorScale", false, 100},
        {"ClearNotesAfterConsecutiveMisses", true, 1},
        {"ControllerAutoAim", true, 1},
        {"HoldNoteAssistance", true, 1},
        {"UseMotionControls", true, 1},
        {"UseRotatingJoystickControls", true, 0},
        {"ShowExtendedStats", true, 0},
        {"DisableEQ", true, 0},
        {"DisableDamageFeedback", true, 0},
        {"_DisableCameraShake", true, 0},
        {"_EnableTrackSpeedOverride", true, 0},
        {"_TrackSpeedOverride", true, 100},
        {"NoteBeamLength", true, 10},
        {"NoteBeamBrightness", true, 46},
        {"TrackLinesLength", true, 66},
        {"TrackLinesBrightness", true, 12},
        {"_EnableColoredTrackLines", true, 0},
        {"UseAltContrastNote", true, 0},
        {"SplitTouchForBeat", false, 0},
        {"_PercentGivenToBeatInt", false, 50},
        {"LeaderboardSubmissionsMade", true, 0},
        {"HasCompletedEasyTutorial", true, 0},
        {"HasCompletedHardTutorial", true, 0},
        {"Discord_UseRichPresence", false, 1},
        {"Discord_ShowDailyLeaderboardRank", true, 1},
        {"Discord_ShowScoreDuringPlay", true, 0},
        {"NoteHueA", true, 65407},
        {"NoteHueB", true, -1431634049},
        {"NoteHueScratch", true, 596574079},
        {"NoteHueBeat", true, 715849599},
        {"NoteHueSpinRight", true, -715849857},
        {"NoteHueSpinLeft", true, 2147483519},
        {"PreferredSortModeArcade", true, 0},
        {"PreferredSortModeCustom", true, 6},
        {"ShowOnlyFavouritesArcade", true, 0},
        {"ShowOnlyFavouritesCustom", true, 0},
    };
    return all;
}

// The store's bound value of a key, found through its field list.
std::shared_ptr<IIntValue> FieldValue(PlayerSettingsData& store, const std::string& key) {
    // Walks the store's described fields by name. A field holds either a user value or a device
    // value pointer, so both types are tried, and the match is returned through their common
    // integer interface.
    for (const auto& field : engine::FieldsOf<PlayerSettingsData>().All()) {
        if (field->Name() != key) continue;
        if (auto* player = field->As<PlayerValuePtr>(&store)) return *player;
        if (auto* device = field->As<DeviceValuePtr>(&store)) return *device;
    }
    // Reached for an unknown key, or for a field of neither pointer type. Most callers use the
    // result unchecked, so they must pass a key the store really has.
    return nullptr;
}

TEST_F(PlayerSettingsTest, AFreshStoreReadsEveryDefaultAndWritesNothing) {
    PlayerSettingsData& store = StartStore();
    // Fatal on purpose: the loop below advances through the table once per field and would run
    // past its end if the store had more fields than rows.
    ASSERT_EQ(engine::FieldsOf<PlayerSettingsData>().All().size(), AllSettings().size());
    std::size_t index = 0;
    for (const auto& field : engine::FieldsOf<PlayerSettingsData>().All()) {
        const Setting& setting = AllSettings()[index++];
        SCOPED_TRACE(setting.key);
        EXPECT_EQ(field->Name(), setting.key);
        auto value = FieldValue(store, setting.key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Value(), setting.fresh);
        // Checked after the value was read, so a read that stored its default would be caught.
        // Both possible names are tried, whichever group the setting belongs to.
        EXPECT_FALSE(PlayerPrefs::HasKey(setting.key));
        EXPECT_FALSE(PlayerPrefs::HasKey(std::string("userslot.0.") + setting.key));
    }
    // The scaled getters are checked against the raw defaults above: latency 100 / 1000 = 0.1,
    // cursor 100 / 100 = 1.0, beat share 50 / 100 = 0.5.
    EXPECT_FLOAT_EQ(store.AudioLatencyFloat(), 0.1f);
    EXPECT_FALSE(store.MidiEnabled());
    EXPECT_EQ(store.FullscreenMode(), 1);
    EXPECT_FLOAT_EQ(store.CursorScale(), 1.0f);
    EXPECT_FLOAT_EQ(store.PercentGivenToBeat(), 0.5f);
    EXPECT_FLOAT_EQ(store.TrackSpeedOverride(), 1.0f);
    EXPECT_FALSE(store.EnableUseTrackSpeedOverride());
    EXPECT_FALSE(store.EnableColoredTrackLines());
    EXPECT_FALSE(store.DisableCameraShake());
    EXPECT_EQ(store.AntiAliasingMSAA(), 1);
    // No screen modes are listed in this test, so there is no largest one to fall back on.
    EXPECT_EQ(store.Resolution(), (engine::Resolution{0, 0, 0}));
    // Without a device table the device's level is unknown: the lowest.
    EXPECT_EQ(store.GraphicsLevel(), 1);
    EXPECT_TRUE(store.BackgroundCamerasEnabled());
}

TEST_F(PlayerSettingsTest, UserSettingsFollowTheUserSlotAndDeviceSettingsDoNot) {
    PlayerSettingsData& store = StartStore();
    for (const Setting& setting : AllSettings()) {
        SCOPED_TRACE(setting.key);
        // No fresh value in the table is 7, and the lookup below falls back to 0, so neither an
        // untouched default nor a missing key can pass.
        FieldValue(store, setting.key)->Value(7);
        // NoteHueA is expected under "userslot.0.NoteHueA", MasterVolume under plain
        // "MasterVolume".
        const std::string expected = setting.perUser ? std::string("userslot.0.") + setting.key : setting.key;
        EXPECT_EQ(PlayerPrefs::GetInt(expected, 0), 7);
    }
}

// Ties the bare integers of the settings table to colours. In them the upper sixteen bits are the
// hue times 65535 with the fraction dropped, and the lower sixteen are 65407 for each of the six.
// Hue 0.5 gives 32767 * 65536 + 65407 = 2147483519. Hue 2/3 gives 43690 in the upper half, which
// sets the sign bit, so the stored integer is negative.
TEST_F(PlayerSettingsTest, TheDefaultHuesArePackedFullySaturatedHalfLightColours) {
    const std::pair<const char*, float> hues[] = {
        {"NoteHueA", 0.0f},           {"NoteHueB", 2.0f / 3.0f},         {"NoteHueScratch", 50.0f / 360.0f},
        {"NoteHueBeat", 1.0f / 6.0f}, {"NoteHueSpinRight", 5.0f / 6.0f}, {"NoteHueSpinLeft", 0.5f}};
    PlayerSettingsData& store = StartStore();
    for (auto [key, hue] : hues) {
        SCOPED_TRACE(key);
        EXPECT_EQ(FieldValue(store, key)->Value(), ColorUtils::HSLAToInt(engine::Vector4(hue, 1.0f, 0.5f, 1.0f)));
    }
}

TEST_F(PlayerSettingsTest, TheLargestScreenModeIsTheDefaultResolution) {
    engine::Screen::SetResolutions({{1920, 1080, 60}, {800, 600, 60}, {1280, 720, 60}});
    PlayerSettingsData& store = StartStore();
    // Width and height come from the largest mode, but its refresh rate of 60 is not taken over:
    // the rate stays 0 until the setting is written.
    EXPECT_EQ(store.Resolution(), (engine::Resolution{1920, 1080, 0}));
    store.ResolutionRefresh->Value(144);
    EXPECT_EQ(store.Resolution().refreshRate, 144);
}

TEST_F(PlayerSettingsTest, ScaledPropertiesStoreWholeNumbersRoundedHalfToEven) {
    PlayerSettingsData& store = StartStore();
    // A float property and the key it stores under.
    struct Property {
        void (PlayerSettingsData::*set)(float);
        float (PlayerSettingsData::*get)() const;
        const char* key;
    };
    using S = PlayerSettingsData;
    // Getter and setter share one name; the type of each member pointer in Property selects the
    // overload.
    const Property latency{&S::AudioLatencyFloat, &S::AudioLatencyFloat, "AudioLatency"};
    const Property speed{&S::TrackSpeedOverride, &S::TrackSpeedOverride, "_TrackSpeedOverride"};
    const Property cursor{&S::CursorScale, &S::CursorScale, "_CursorScale"};
    const Property beat{&S::PercentGivenToBeat, &S::PercentGivenToBeat, "_PercentGivenToBeatInt"};
    struct Case {
        const char* name;
        const Property& property;
        float written;
        int stored;
        float read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows run in order on one store, and the row that writes not-a-number depends on the one
    // before it: it expects the 188 left there. The halves are exact in binary, so they are true
    // ties: 0.0625 * 1000 = 62.5 goes to 62, 0.1875 * 1000 = 187.5 to 188, and 0.375 * 100 = 37.5
    // to 38.
    const Case cases[] = {
        {"latency above the range", latency, 2.5f, 1000, 1.0f},
        {"latency below the range", latency, -2.0f, -1000, -1.0f},
        {"latency 40 ms", latency, 0.04f, 40, 0.04f},
        {"latency half down to even", latency, 0.0625f, 62, 0.062f},
        {"latency half up to even", latency, 0.1875f, 188, 0.188f},
        {"latency not a number is ignored", latency, nan, 188, 0.188f},
        {"track speed unclamped", speed, 7.0f, 700, 4.0f},
        {"track speed half to even", speed, 1.125f, 112, 1.12f},
        {"track speed below the least", speed, 0.5f, 50, 1.0f},
        {"cursor scale", cursor, 0.625f, 62, 0.62f},
        {"beat share", beat, 0.375f, 38, 0.38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (store.*c.property.set)(c.written);
        // Stored and read values are checked apart because the limits apply at different ends.
        // Latency is clamped when written, so 2.5 stores 1000; track speed is stored as given, so
        // 7.0 stores 700, and is limited only when read.
        EXPECT_EQ(FieldValue(store, c.property.key)->Value(), c.stored);
        EXPECT_FLOAT_EQ((store.*c.property.get)(), c.read);
    }
}

TEST_F(PlayerSettingsTest, TheTrackSpeedOverrideReadsWithinOneToFour) {
    PlayerSettingsData& store = StartStore();
    // Values go straight into the setting, past the setter. The getter divides by 100 and then
    // clamps: 250 gives 2.5, 450 gives 4.5 and so 4, and -100 gives -1 and so 1.
    const std::pair<int, float> cases[] = {{50, 1.0f},  {100, 1.0f}, {250, 2.5f},
                                           {400, 4.0f}, {450, 4.0f}, {-100, 1.0f}};
    for (auto [stored, read] : cases) {
        store._TrackSpeedOverride->Value(stored);
        EXPECT_FLOAT_EQ(store.TrackSpeedOverride(), read) << stored;
    }
}

TEST_F(PlayerSettingsTest, SwitchesStoreOneOrZeroAndMidiOffStoresTwo) {
    PlayerSettingsData& store = StartStore();
    store.MidiEnabled(false);
    // Off is stored as 2 and not 0, which keeps a deliberate off distinct from the fresh value 0,
    // although both read as off.
    EXPECT_EQ(store.Midi->Value(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Midi", 0), 2);
    EXPECT_FALSE(store.MidiEnabled());
    store.MidiEnabled(true);
    EXPECT_EQ(store.Midi->Value(), 1);
    EXPECT_TRUE(store.MidiEnabled());
    // A 3 reads as off here, while the switches further down take a positive number such as 5 as
    // on. The two kinds of setting can't share one test for "on".
    store.Midi->Value(3);
    EXPECT_FALSE(store.MidiEnabled());

    store.EnableColoredTrackLines(true);
    store.DisableCameraShake(true);
    store.EnableUseTrackSpeedOverride(true);
    EXPECT_EQ(store._EnableColoredTrackLines->Value(), 1);
    EXPECT_EQ(store._DisableCameraShake->Value(), 1);
    EXPECT_EQ(store._EnableTrackSpeedOverride->Value(), 1);
    store.DisableCameraShake(false);
    EXPECT_EQ(store._DisableCameraShake->Value(), 0);
    // Any positive number is on, a negative one off.
    store._EnableColoredTrackLines->Value(5);
    store._EnableTrackSpeedOverride->Value(-1);
    EXPECT_TRUE(store.EnableColoredTrackLines());
    EXPECT_FALSE(store.EnableUseTrackSpeedOverride());

    store.FullscreenMode(3);
    EXPECT_EQ(store.ScreenWindowMode->Value(), 3);
    EXPECT_EQ(store.FullscreenMode(), 3);
}

TEST_F(PlayerSettingsTest, OnlyChoicesThreeAndFourGiveMultisampling) {
    PlayerSettingsData& store = StartStore();
    // The choice is an index, not a sample count: 3 gives two samples and 4 gives four. The other
    // choices tried, including 5 and -1 outside the list, fall back to one sample.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 4}, {5, 1}, {-1, 1}};
    for (auto [choice, samples] : cases) {
        store._AntiAliasing->Value(choice);
        EXPECT_EQ(store.AntiAliasingMSAA(), samples) << choice;
    }
}

TEST_F(PlayerSettingsTest, TheGraphicsLevelAsksTheHardwareOnlyWithoutAChoice) {
    auto accessor = std::make_shared<CountingAccessor>(3);
    engine::ProcessInstance<IHardwareSettingsAccessor>::Install(accessor);
    PlayerSettingsData& store = StartStore();

    // Zero counts as a choice: it reads as level 1 without a query to the hardware. Only -1, the
    // fresh value, is tried here as "no choice".
    store.GraphicsQuality->Value(0);
    EXPECT_EQ(store.GraphicsLevel(), 1);
    store.GraphicsQuality->Value(2);
    EXPECT_EQ(store.GraphicsLevel(), 2);
    // Must come before the setting goes back to -1, since the next read of the level raises the
    // count.
    EXPECT_EQ(accessor->asked, 0);

    store.GraphicsQuality->Value(-1);
    EXPECT_EQ(store.GraphicsLevel(), 3);
    EXPECT_EQ(store.GraphicsLevel(), 3);
    // A valid record is kept.
    EXPECT_EQ(accessor->asked, 1);

    // No identifier: asked again each time, and the lowest level meanwhile.
    auto unknown = std::make_shared<CountingAccessor>(0);
    // Replacing the accessor also ends the use of the record kept from the first one; otherwise
    // the level would still read 3 and the new accessor would not be asked.
    engine::ProcessInstance<IHardwareSettingsAccessor>::Install(unknown);
    EXPECT_EQ(store.GraphicsLevel(), 1);
    EXPECT_EQ(store.GraphicsLevel(), 1);
    EXPECT_EQ(unknown->asked, 2);
}

// Each switch is turned off in turn with the other one on, so either alone is shown to be enough
// to disable the cameras. The store is not restarted in between: it has to look at both values on
// every call.
TEST_F(PlayerSettingsTest, BackgroundCamerasNeedTheLevelAndTheDebugSwitch) {
    PlayerSettingsData& store = StartStore();
    EXPECT_TRUE(store.BackgroundCamerasEnabled());
    GraphicsQualitySettings::ActiveSettings.disableBackgrounds = true;
    EXPECT_FALSE(store.BackgroundCamerasEnabled());
    GraphicsQualitySettings::ActiveSettings.disableBackgrounds = false;
    DebugOptions::EnableBackgroundCameras = false;
    EXPECT_FALSE(store.BackgroundCamerasEnabled());
    DebugOptions::EnableBackgroundCameras = true;
    EXPECT_TRUE(store.BackgroundCamerasEnabled());
}

} // namespace
} // namespace vurn::testing
