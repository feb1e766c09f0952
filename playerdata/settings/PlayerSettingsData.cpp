// PlayerSettingsData: the settings' defaults and their scaled and packed accessors.
#include "playerdata/settings/PlayerSettingsData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/debug/DebugOptions.h"
#include "core/math/ColorUtils.h"
// The store's fields are bound by name, never written as JSON elsewhere: their JSON code is made here.
#include "engine/content/JsonTraits.h"
#include "core/math/MathUtils.h"
#include "playerdata/PlayerServiceSeams.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/SupportedLanguage.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "playerdata/graphics/HardwareSettings.h"

namespace vurn {


namespace {

// A full-saturation, half-lightness colour of the hue (0..1), packed.
int PackedHue(float hue) { return ColorUtils::HSLAToInt(engine::Vector4(hue, 1.0f, 0.5f, 1.0f)); }

// Stores value x scale rounded half to even; not a number leaves the setting as it is.
template <class V>
void SetScaled(const V& value, float v, float scale, int min = INT_MIN, int max = INT_MAX) {
    if (std::isnan(v)) return;
    // A cursor scale of 1.25 with scale 100 is stored as 125. The limits apply to the rounded
    // integer, so they are given in stored units.
    PlayerValueHelper::SetValue(value, std::clamp(MathUtils::RoundToInt(v * scale), min, max));
}

// Undoes SetScaled: a stored 125 with scale 100 reads as 1.25. What comes back is therefore
// rounded to steps of 1 / scale.
template <class V>
float GetScaled(const V& value, float scale) {
    return static_cast<float>(PlayerValueHelper::GetValue(value, 0)) / scale;
}

} // namespace

// Default values by field name, in stored integer form: _CursorScale 100 reads as 1.0 through
// CursorScale(), AudioLatency 100 as 0.1 through AudioLatencyFloat(). The note colours are packed
// whole colours; a hue of 2/3 is 240 degrees, blue, and 1/6 is 60 degrees, yellow. The table is
// returned by reference because the constructor adds the entries that depend on the screen.
std::map<std::string, int>& PlayerSettingsData::defaults() {
    static std::map<std::string, int> table{
        {"MasterVolume", 100},
        {"SFXVolume", 100},
        {"MusicVolume", 100},
        {"VoiceVolume", 100},
        {"UIVolume", 100},
        {"GameplayVolume", 100},
        {"RenderScale", 100},
        // Negative: the device's default level.
        {"GraphicsQuality", -1},
        // Simplified Chinese.
        {"CurrentLanguageIndex", static_cast<int>(SupportedLanguage::ChineseSimplified)},
        {"AudioLatency", 100},
        {"SensitivityMultiplier", 100},
        {"SensitivityMultiplierMidi", 100},
        {"ClearNotesAfterConsecutiveMisses", 1},
        {"ControllerAutoAim", 1},
        {"HoldNoteAssistance", 1},
        {"Vsync", 1},
        {"TargetFrameRate", -1},
        {"UseMotionControls", 1},
        {"NoteBeamLength", 10},
        {"NoteBeamBrightness", 46},
        {"TrackLinesLength", 66},
        {"TrackLinesBrightness", 12},
        {"_TrackSpeedOverride", 100},
        {"_CursorScale", 100},
        {"ForceSoftwareCursor", 1},
        {"Discord_UseRichPresence", 1},
        {"Discord_ShowDailyLeaderboardRank", 1},
        {"Discord_ShowScoreDuringPlay", 0},
        {"_AntiAliasing", 1},
        {"PauseOnLostFocus", 1},
        {"_PercentGivenToBeatInt", 50},
        {"PlayNoteTickSFX", 0},
        {"HapticFeedbackEnable", 0},
        {"BufferingFrameCount", 0},
        {"MouseAlwaysMoves", 1},
        {"NoteHueA", PackedHue(0.0f)},
        {"NoteHueB", PackedHue(2.0f / 3.0f)},
        {"NoteHueScratch", PackedHue(50.0f / 360.0f)},
        {"NoteHueBeat", PackedHue(1.0f / 6.0f)},
        {"NoteHueSpinRight", PackedHue(5.0f / 6.0f)},
        {"NoteHueSpinLeft", PackedHue(0.5f)},
        // Sorted by title.
        {"PreferredSortModeCustom", 6},
    };
    return table;
}

// Starts empty. Entries come only through the returned reference, and the constructor hands the
// table to the string defaults.
std::map<std::string, std::string>& PlayerSettingsData::stringDefaults() {
    static std::map<std::string, std::string> table;
    return table;
}

// Binds the value fields, installs this object as the process-wide instance, completes the default
// tables and hands them over, and only then asks the manager to initialise the store, so the
// defaults are registered by that point.
PlayerSettingsData::PlayerSettingsData() {
    SetPlayerValueObjects(*this);
    engine::ProcessInstance<PlayerSettingsData>::InstallSelf(this);
    auto& table = defaults();
    // These entries are assigned here because the static table is initialised once, while the
    // screen is looked at each time a store is constructed. Assignment also replaces what an
    // earlier construction left.
    table["ScreenWindowMode"] = 1;
    const auto& modes = engine::Screen::resolutions();
    // The default size is the last mode in the list. The list can be empty, where back() would be
    // undefined, so the size is then 0 x 0.
    table["ResolutionWidth"] = modes.empty() ? 0 : modes.back().width;
    table["ResolutionHeight"] = modes.empty() ? 0 : modes.back().height;
    table["RenderScale"] = 100;
    IntValueDefaults::AddDefaults(table);
    PlayerStringValueDefaults::AddDefaults(stringDefaults());
    // Without a manager the object is still constructed and installed, but its data store is not
    // initialised here.
    if (auto* manager = PlayerServiceManager::Instance()) manager->InitDataStore<PlayerSettingsData>();
}

PlayerSettingsData::~PlayerSettingsData() {
    // Takes back the entry made by the constructor, so that no pointer to a destroyed store is
    // handed out.
    engine::ProcessInstance<PlayerSettingsData>::Remove(this);
}

// Only 1 means enabled. Off is stored as 2, so a test for "greater than 0" would wrongly count it
// as on.
bool PlayerSettingsData::MidiEnabled() const { return PlayerValueHelper::GetValue(Midi, 0) == 1; }
// Writing 2 rather than 0 for off keeps an explicit choice apart from a stored 0, though both read
// as disabled.
void PlayerSettingsData::MidiEnabled(bool value) { PlayerValueHelper::SetValue(Midi, value ? 1 : 2); }

// Resolves the setting to a usable level of at least 1. The default of -1 takes the device's
// level, so with defaultQuality 3 the result is 3; a stored 0 gives 1. The stored value is left as
// it is, so a negative setting keeps following the device.
int PlayerSettingsData::GraphicsLevel() const {
    int level = PlayerValueHelper::GetValue(GraphicsQuality, 0);
    if (level < 0) level = HardwareSettings::Settings().defaultQuality;
    // Applied after the device default is filled in, so a device default below 1 is raised as
    // well.
    return std::max(level, 1);
}

// The mode passes through as a plain integer, neither scaled nor limited. The constructor sets its
// default to 1.
int PlayerSettingsData::FullscreenMode() const { return PlayerValueHelper::GetValue(ScreenWindowMode, 0); }
void PlayerSettingsData::FullscreenMode(int value) { PlayerValueHelper::SetValue(ScreenWindowMode, value); }

float PlayerSettingsData::CursorScale() const { return GetScaled(_CursorScale, 100.0f); }
// Has no limits beyond those of int, unlike the latency setter below.
void PlayerSettingsData::CursorScale(float value) { SetScaled(_CursorScale, value, 100.0f); }

// Translates the stored choice into a sample count. The choice is not itself the count: 3 gives 2
// samples and 4 gives 4.
int PlayerSettingsData::AntiAliasingMSAA() const {
    switch (PlayerValueHelper::GetValue(_AntiAliasing, 0)) {
    case 3: return 2;
    case 4: return 4;
    // Covers the default choice of 1 as well as 2 and unknown values: one sample, which means no
    // multisampling.
    default: return 1;
    }
}

// Puts together three separately stored settings. Width and height default to the last listed
// screen mode; the refresh rate has no entry in defaults().
engine::Resolution PlayerSettingsData::Resolution() const {
    return {PlayerValueHelper::GetValue(ResolutionWidth, 0), PlayerValueHelper::GetValue(ResolutionHeight, 0),
            PlayerValueHelper::GetValue(ResolutionRefresh, 0)};
}

// The default of 50 reads as 0.5.
float PlayerSettingsData::PercentGivenToBeat() const { return GetScaled(_PercentGivenToBeatInt, 100.0f); }
void PlayerSettingsData::PercentGivenToBeat(float value) { SetScaled(_PercentGivenToBeatInt, value, 100.0f); }

// Any positive number counts as on, while the setter writes just 1 or 0. This differs from Midi,
// where 2 means off.
bool PlayerSettingsData::EnableColoredTrackLines() const {
    return PlayerValueHelper::GetValue(_EnableColoredTrackLines, 0) > 0;
}
void PlayerSettingsData::EnableColoredTrackLines(bool value) {
    PlayerValueHelper::SetValue(_EnableColoredTrackLines, value ? 1 : 0);
}

bool PlayerSettingsData::DisableCameraShake() const { return PlayerValueHelper::GetValue(_DisableCameraShake, 0) > 0; }
void PlayerSettingsData::DisableCameraShake(bool value) {
    // Off is a plain 0 here, which fits the getter's test for a positive number.
    PlayerValueHelper::SetValue(_DisableCameraShake, value ? 1 : 0);
}

// Limited on reading because the setter does not limit: an out-of-range number stays stored as it
// is, but callers get the nearest bound.
float PlayerSettingsData::TrackSpeedOverride() const {
    return std::clamp(GetScaled(_TrackSpeedOverride, 100.0f), MIN_TRACK_SPEED_OVERRIDE, MAX_TRACK_SPEED_OVERRIDE);
}
// A speed of 1.2 is stored as 120.
void PlayerSettingsData::TrackSpeedOverride(float value) { SetScaled(_TrackSpeedOverride, value, 100.0f); }

// A separate switch that TrackSpeedOverride() does not look at. A caller has to test it before
// using the speed.
bool PlayerSettingsData::EnableUseTrackSpeedOverride() const {
    return PlayerValueHelper::GetValue(_EnableTrackSpeedOverride, 0) > 0;
}
void PlayerSettingsData::EnableUseTrackSpeedOverride(bool value) {
    PlayerValueHelper::SetValue(_EnableTrackSpeedOverride, value ? 1 : 0);
}

// Stored in thousandths, so the default of 100 reads as 0.1.
float PlayerSettingsData::AudioLatencyFloat() const { return GetScaled(AudioLatency, 1000.0f); }
// Limited to -1000..1000 in stored units: 1.5 becomes 1500, is stored as 1000 and reads back as
// 1.0. Negative values are allowed.
void PlayerSettingsData::AudioLatencyFloat(float value) { SetScaled(AudioLatency, value, 1000.0f, -1000, 1000); }

// Both conditions must hold: the active quality settings can turn backgrounds off whatever the
// debug option says.
bool PlayerSettingsData::BackgroundCamerasEnabled() const {
    if (GraphicsQualitySettings::ActiveSettings.disableBackgrounds) return false;
    return DebugOptions::EnableBackgroundCameras;
}

// Lists the value fields under the names they are bound by. A name that has a default must be
// spelled exactly as its key in defaults(), leading underscore included, and a new setting needs a
// line here to be listed. NonSerialized marks the fields as not part of the object's own JSON.
void PlayerSettingsData::DescribeFields(engine::FieldList<PlayerSettingsData>& f) {
    f.Add("MasterVolume", &PlayerSettingsData::MasterVolume).NonSerialized();
    f.Add("SFXVolume", &PlayerSettingsData::SFXVolume).NonSerialized();
    f.Add("MusicVolume", &PlayerSettingsData::MusicVolume).NonSerialized();
    f.Add("VoiceVolume", &PlayerSettingsData::VoiceVolume).NonSerialized();
    f.Add("UIVolume", &PlayerSettingsData::UIVolume).NonSerialized();
    f.Add("GameplayVolume", &PlayerSettingsData::GameplayVolume).NonSerialized();
    // Has no entry in defaults(). Read it through MidiEnabled(), as the raw number is 1 for on and
    // 2 for off.
    f.Add("Midi", &PlayerSettingsData::Midi).NonSerialized();
    // May hold -1, so code that needs an actual level should call GraphicsLevel().
    f.Add("GraphicsQuality", &PlayerSettingsData::GraphicsQuality).NonSerialized();
    f.Add("RenderScale", &PlayerSettingsData::RenderScale).NonSerialized();
    f.Add("ScreenWindowMode", &PlayerSettingsData::ScreenWindowMode).NonSerialized();
    f.Add("FailedEFS", &PlayerSettingsData::FailedEFS).NonSerialized();
    f.Add("CurrentLanguageIndex", &PlayerSettingsData::CurrentLanguageIndex).NonSerialized();
    // Holds thousandths; AudioLatencyFloat() converts.
    f.Add("AudioLatency", &PlayerSettingsData::AudioLatency).NonSerialized();
    f.Add("SensitivityMultiplier", &PlayerSettingsData::SensitivityMultiplier).NonSerialized();
    f.Add("SensitivityMultiplierMidi", &PlayerSettingsData::SensitivityMultiplierMidi).NonSerialized();
    f.Add("PauseOnLostFocus", &PlayerSettingsData::PauseOnLostFocus).NonSerialized();
    f.Add("MuteOnLostFocus", &PlayerSettingsData::MuteOnLostFocus).NonSerialized();
    f.Add("DesiredDSPBufferSize", &PlayerSettingsData::DesiredDSPBufferSize).NonSerialized();
    f.Add("PlayNoteTickSFX", &PlayerSettingsData::PlayNoteTickSFX).NonSerialized();
    f.Add("HapticFeedbackEnable", &PlayerSettingsData::HapticFeedbackEnable).NonSerialized();
    f.Add("MouseAlwaysMoves", &PlayerSettingsData::MouseAlwaysMoves).NonSerialized();
    f.Add("ResolutionWidth", &PlayerSettingsData::ResolutionWidth).NonSerialized();
    f.Add("ResolutionHeight", &PlayerSettingsData::ResolutionHeight).NonSerialized();
    f.Add("ResolutionRefresh", &PlayerSettingsData::ResolutionRefresh).NonSerialized();
    f.Add("Vsync", &PlayerSettingsData::Vsync).NonSerialized();
    f.Add("TargetFrameRate", &PlayerSettingsData::TargetFrameRate).NonSerialized();
    // The names with a leading underscore hold raw numbers that have an accessor of their own,
    // which scales, limits or translates them.
    f.Add("_AntiAliasing", &PlayerSettingsData::_AntiAliasing).NonSerialized();
    f.Add("BufferingFrameCount", &PlayerSettingsData::BufferingFrameCount).NonSerialized();
    f.Add("ForceSoftwareCursor", &PlayerSettingsData::ForceSoftwareCursor).NonSerialized();
    f.Add("_CursorScale", &PlayerSettingsData::_CursorScale).NonSerialized();
    f.Add("ClearNotesAfterConsecutiveMisses", &PlayerSettingsData::ClearNotesAfterConsecutiveMisses).NonSerialized();
    f.Add("ControllerAutoAim", &PlayerSettingsData::ControllerAutoAim).NonSerialized();
    f.Add("HoldNoteAssistance", &PlayerSettingsData::HoldNoteAssistance).NonSerialized();
    f.Add("UseMotionControls", &PlayerSettingsData::UseMotionControls).NonSerialized();
    f.Add("UseRotatingJoystickControls", &PlayerSettingsData::UseRotatingJoystickControls).NonSerialized();
    f.Add("ShowExtendedStats", &PlayerSettingsData::ShowExtendedStats).NonSerialized();
    f.Add("DisableEQ", &PlayerSettingsData::DisableEQ).NonSerialized();
    f.Add("DisableDamageFeedback", &PlayerSettingsData::DisableDamageFeedback).NonSerialized();
    f.Add("_DisableCameraShake", &PlayerSettingsData::_DisableCameraShake).NonSerialized();
    f.Add("_EnableTrackSpeedOverride", &PlayerSettingsData::_EnableTrackSpeedOverride).NonSerialized();
    f.Add("_TrackSpeedOverride", &PlayerSettingsData::_TrackSpeedOverride).NonSerialized();
    f.Add("NoteBeamLength", &PlayerSettingsData::NoteBeamLength).NonSerialized();
    f.Add("NoteBeamBrightness", &PlayerSettingsData::NoteBeamBrightness).NonSerialized();
    f.Add("TrackLinesLength", &PlayerSettingsData::TrackLinesLength).NonSerialized();
    f.Add("TrackLinesBrightness", &PlayerSettingsData::TrackLinesBrightness).NonSerialized();
    f.Add("_EnableColoredTrackLines", &PlayerSettingsData::_EnableColoredTrackLines).NonSerialized();
    f.Add("UseAltContrastNote", &PlayerSettingsData::UseAltContrastNote).NonSerialized();
    f.Add("SplitTouchForBeat", &PlayerSettingsData::SplitTouchForBeat).NonSerialized();
    f.Add("_PercentGivenToBeatInt", &PlayerSettingsData::_PercentGivenToBeatInt).NonSerialized();
    f.Add("LeaderboardSubmissionsMade", &PlayerSettingsData::LeaderboardSubmissionsMade).NonSerialized();
    f.Add("HasCompletedEasyTutorial", &PlayerSettingsData::HasCompletedEasyTutorial).NonSerialized();
    f.Add("HasCompletedHardTutorial", &PlayerSettingsData::HasCompletedHardTutorial).NonSerialized();
    f.Add("Discord_UseRichPresence", &PlayerSettingsData::Discord_UseRichPresence).NonSerialized();
    f.Add("Discord_ShowDailyLeaderboardRank", &PlayerSettingsData::Discord_ShowDailyLeaderboardRank).NonSerialized();
    f.Add("Discord_ShowScoreDuringPlay", &PlayerSettingsData::Discord_ShowScoreDuringPlay).NonSerialized();
    // Despite the name, each of these six holds a whole packed colour, not a hue number.
    f.Add("NoteHueA", &PlayerSettingsData::NoteHueA).NonSerialized();
    f.Add("NoteHueB", &PlayerSettingsData::NoteHueB).NonSerialized();
    f.Add("NoteHueScratch", &PlayerSettingsData::NoteHueScratch).NonSerialized();
    f.Add("NoteHueBeat", &PlayerSettingsData::NoteHueBeat).NonSerialized();
    f.Add("NoteHueSpinRight", &PlayerSettingsData::NoteHueSpinRight).NonSerialized();
    f.Add("NoteHueSpinLeft", &PlayerSettingsData::NoteHueSpinLeft).NonSerialized();
    f.Add("PreferredSortModeArcade", &PlayerSettingsData::PreferredSortModeArcade).NonSerialized();
    // Of the two sort modes, this is the one with an entry in defaults().
    f.Add("PreferredSortModeCustom", &PlayerSettingsData::PreferredSortModeCustom).NonSerialized();
    f.Add("ShowOnlyFavouritesArcade", &PlayerSettingsData::ShowOnlyFavouritesArcade).NonSerialized();
    f.Add("ShowOnlyFavouritesCustom", &PlayerSettingsData::ShowOnlyFavouritesCustom).NonSerialized();
}

} // namespace vurn
