// VurnDebugPanelWrapper: the options with their own behaviour, the actions, and
// the panel's view of them (categories, ranges) through the reflection registry.
#include "debug/VurnDebugPanelWrapper.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/math/MathUtils.h"
#include "core/reflection/ReflectionRegistry.h"
#include "debug/panel/DebugOptionsPanel.h"
#include "debug/panel/DebugPanelAttributes.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/game/SaveDataLoader.h"
#include "input/Haptics.h"
#include "input/InputMapping.h"
#include "playerdata/ColorValueWrapper.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/graphics/GraphicsQualitySettingsCollection.h"
#include "playerdata/settings/MixerSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "play/Track.h"
#include "progression/TourData.h"
#include "progression/game/DoraRevi.h"
#include "server/offline/OfflineRequestManager.h"
#include "server/session/QelmoGM.h"
#include "text/TranslationSystem.h"
#include "world/camera/MainCamera.h"

namespace vurn {
namespace {

using W = VurnDebugPanelWrapper;
// The level is read and written under this one name, so the level captured before a boost and the
// level put back later belong to the same mixer parameter.
constexpr const char* kMusicVolumeParameter = "MusicVolumeInternal";
// A sixth of the 0 to 1 hue range: from 0 the steps land on 1/6, 1/3, 1/2, 2/3, 5/6 and 1.
constexpr float kHueStep = 1.0f / 6.0f;

// May give null, so callers test the result before they touch a setting.
PlayerSettingsData* Settings() { return PlayerSettingsData::Instance(); }

// Takes a pointer to member, so one function serves all six hue options and the member is only
// looked up once the settings are known to exist. A result of 0 can be a real hue or mean that the
// settings, the manager or the colour wrapper is absent.
float HueOf(PlayerValuePtr PlayerSettingsData::*value) {
    PlayerSettingsData* settings = Settings();
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!settings || !manager) return 0.0f;
    auto wrapper = manager->GetColorValueWrapper((settings->*value).get());
    return wrapper ? wrapper->Hue() : 0.0f;
}

// Writes through the same colour wrapper that HueOf reads, and drops the value silently when any
// link is absent. The hue is not clamped here; the 0 to 1 range is only stated in the option's
// registration.
void SetHueOf(PlayerValuePtr PlayerSettingsData::*value, float hue) {
    PlayerSettingsData* settings = Settings();
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!settings || !manager) return;
    if (auto wrapper = manager->GetColorValueWrapper((settings->*value).get())) wrapper->Hue(hue);
}

// The member's type is a template parameter, so TourData fields of different value types can share
// this helper as long as each has a get() that PlayerValueHelper::AddValue accepts.
template <class Member>
void AddTourValue(Member TourData::*value, int amount) {
    // Instance is a plain pointer here, not a function as with the other singletons in this code.
    // It is read again on each call, and without a tour the amount is dropped.
    if (TourData* tour = TourData::Instance) PlayerValueHelper::AddValue((tour->*value).get(), amount);
}

// The panel's view of the wrapper: its options by category, in declaration order, then its actions.
#define VURN_OPTION(name, category) .Property(#name, &W::Get##name, &W::Set##name).With<OptionCategoryAttribute>(category)
// Builds on the option macro and appends the range, so the With call has to stay behind the
// Property it annotates.
#define VURN_HUE(name) VURN_OPTION(name, "Color").With<OptionRangeAttribute>(0.0f, 1.0f, kHueStep)
// The name is turned into text as well as into the member pointer, so renaming a method also
// renames its action in the panel.
#define VURN_ACTION(name, category) .Method(#name, &W::name).With<OptionCategoryAttribute>(category)
#define VURN_PLAIN_ACTION(name) .Method(#name, &W::name)
// The registration runs as a side effect of initialising this constant; no function has to be
// called for it. A new option needs a Get and Set pair on the wrapper plus an entry in this chain,
// and an entry whose accessor does not exist fails to compile.
const bool wrapperReflected =
    Reflect<VurnDebugPanelWrapper>(CodeLibraries::Game, "VurnDebugPanelWrapper")
    VURN_OPTION(Invincible, "Expo Controls") VURN_OPTION(AllowFailure, "Expo Controls")
    VURN_OPTION(TimeUntilCPUTakesOver, "Expo Controls") VURN_OPTION(AllowAttractMode, "Expo Controls")
    VURN_OPTION(AllowCPUToTakeOver, "Expo Controls") VURN_OPTION(HideHud, "Expo Controls")
    VURN_OPTION(HideTrackDetails, "Expo Controls") VURN_OPTION(RecordInput, "Expo Controls")
    VURN_OPTION(BoostMusicVolume, "Expo Controls") VURN_OPTION(BoostMusicVolumeLevel, "Expo Controls")
    VURN_HUE(noteAHue) VURN_HUE(noteBHue) VURN_HUE(beatNoteHue) VURN_HUE(scratchHue) VURN_HUE(spinLeftHue)
    VURN_HUE(spinRightHue)
    VURN_OPTION(AllowAimAssist, "Other") VURN_OPTION(DisableParticles, "Other")
    VURN_OPTION(EnableSplitScreenMultiplayer, "Other") VURN_OPTION(LogFileWriteInEditor, "Other")
    VURN_OPTION(AllowDrumTapsWithWheel, "Control Schemes").With<OptionDisplayNameAttribute>("Allow Drum Taps With Wheel")
    VURN_OPTION(SpinThumbstickToRotate, "Control Schemes") VURN_OPTION(EngageWheelWithJoysticks, "Control Schemes")
    VURN_OPTION(ShoulderButtonsForBeats, "Control Schemes") VURN_OPTION(ShoulderButtonsForSpins, "Control Schemes")
    VURN_OPTION(SnapWheelBackToCenter, "Control Schemes")
    VURN_OPTION(SnapColorToLastPressedGrabColor, "Control Schemes")
    VURN_OPTION(SnapToCenterOfActiveColor, "Control Schemes")
    VURN_OPTION(ReleaseWheelWithThumbstickRotation, "Control Schemes")
    VURN_OPTION(UseTouchesOnMacWithTrackpad, "Control Schemes") VURN_OPTION(SimulateTouchesWithMouse, "Control Schemes")
    VURN_OPTION(DisableCursorVisualizer, "Control Schemes")
    VURN_OPTION(MotionControlAngleScales_X, "Control Schemes / Motion")
    VURN_OPTION(MotionControlAngleScales_Y, "Control Schemes / Motion")
    VURN_OPTION(MotionControlAngleScales_Z, "Control Schemes / Motion")
    VURN_OPTION(PlayNoteSFX, "Sound") VURN_OPTION(AllowHapticFeedback, "Sound") VURN_OPTION(AllowMultiplierSounds, "Sound")
    VURN_OPTION(OnlyLightUpTheBeamForUpcomingNotes, "Visual") VURN_OPTION(StopSpinIfNoteIsComingUp, "Visual")
    VURN_OPTION(DisableTrackShockWave, "Visual") VURN_OPTION(DisableCameraShake, "Visual")
    VURN_OPTION(ArtificialLoadTimes, "Assets")
    VURN_OPTION(CalendarDayOffset, "Test Config") VURN_OPTION(HideUntranslatedString, "Test Config")
    VURN_OPTION(ConnectToLocalRadioServer, "Test Config") VURN_OPTION(DspSyncThreshold, "Test Config")
    VURN_OPTION(SimulateFPS, "Test Config") VURN_OPTION(SleepTimeInMs, "Test Config")
    VURN_OPTION(VideoLatency, "Test Config") VURN_OPTION(AudioLatency, "Test Config")
    VURN_OPTION(RelativeInputSensitivity, "Test Config") VURN_OPTION(LoadAssetBundlesFromLocalServer, "Test Config")
    VURN_OPTION(LocalAssetBundleServerIp, "Test Config") VURN_OPTION(HitVelocityThreshold, "Test Config")
    VURN_OPTION(FilterOnlyReleasableSong, "Track Filters") VURN_OPTION(EditorFilterInTutorialTracks, "Track Filters")
    VURN_OPTION(EditorTrackFilteringPlatform, "Track Filters")
        .With<OptionEnumAttribute>(OptionEnumAttribute::Of<engine::RuntimePlatform>())
    VURN_OPTION(EditorFilterInEditorTracks, "Track Filters") VURN_OPTION(FilterInTutorialTracks, "Track Filters")
    VURN_OPTION(InvincibilityDurationAfterUsingEditor, "Track Editor")
    VURN_OPTION(ShowWheelShakeOnTrack, "Debug") VURN_OPTION(ShowWheelSpinFeedbackOnTrack, "Debug")
    VURN_OPTION(InitializeBackgroundManagerOnBoot, "Debug")
    VURN_OPTION(RenderPipeline, "Render Pipeline") VURN_OPTION(UseCameraStackForBackgrounds, "Render Pipeline")
    VURN_OPTION(VSyncCount, "Quality Settings") VURN_OPTION(TargetFramerate, "Quality Settings")
    VURN_OPTION(DebugBackgroundOverride, "Background") VURN_OPTION(DebugTrackSpeed, "Background")
    VURN_OPTION(DebugTrackOffset, "Background")
    VURN_OPTION(AntiAliasing, "Post Processing")
    VURN_OPTION(EnableBackgroundChunks, "Performance Checks") VURN_OPTION(EnableBackgroundCameras, "Performance Checks")
    VURN_OPTION(EnableTrackCamera, "Performance Checks") VURN_OPTION(EnableSkyDistanceField, "Performance Checks")
    VURN_OPTION(EnableNoteParticles, "Performance Checks") VURN_OPTION(EnableTimingFeedback, "Performance Checks")
    VURN_OPTION(EnableSpectrumProcessor, "Performance Checks") VURN_OPTION(EnableFacetedGroundMesh, "Performance Checks")
    VURN_OPTION(EnableWheelObject, "Performance Checks") VURN_OPTION(EnableGameCanvas, "Performance Checks")
    VURN_OPTION(EnableVibration, "Performance Checks")
    VURN_ACTION(Wait, "Test Config") VURN_ACTION(GetBigTemporaryRenderTexture, "Render Pipeline")
    VURN_ACTION(Get100BigTemporaryRenderTexture, "Render Pipeline") VURN_ACTION(ReloadAssets, "Assets")
    VURN_PLAIN_ACTION(ResetPlayerPrefs) VURN_PLAIN_ACTION(DeleteSaveData) VURN_PLAIN_ACTION(OpenEditor)
    VURN_PLAIN_ACTION(CycleLanguage) VURN_PLAIN_ACTION(Give20Levels) VURN_PLAIN_ACTION(DisplayLevelUp)
    VURN_PLAIN_ACTION(Give5Item) VURN_PLAIN_ACTION(Give100000Gold) VURN_PLAIN_ACTION(Give100Batteries)
    VURN_PLAIN_ACTION(RefillBatteries) VURN_PLAIN_ACTION(RollBackDSP)
    .Done();
#undef VURN_OPTION
#undef VURN_HUE
#undef VURN_ACTION
#undef VURN_PLAIN_ACTION

} // namespace

// Can be called repeatedly: once a wrapper is registered, later calls return at once. Without a
// panel it logs a warning and leaves the pointer null, so a later call can still succeed when the
// panel exists by then.
void VurnDebugPanelWrapper::SetupConsole() {
    if (debugPanelWrapper) return;
    DebugOptionsPanel* panel = DebugOptionsPanel::Instance();
    if (!panel) {
        engine::Log::Warning("VurnDebugPanelWrapper: no debug options panel to show the options in");
        return;
    }
    // One wrapper for the rest of the run.
    static VurnDebugPanelWrapper wrapper;
    // Set before the panel receives the wrapper, so Registered() already answers while the
    // container is being added. The wrapper is a function-local static, so the pointer and the
    // panel's reference do not dangle when this function returns.
    debugPanelWrapper = &wrapper;
    panel->AddOptionContainer(wrapper);
}

// Can run before the mixer exists, in which case it changes nothing. The setters of both boost
// options and ApplySettingsAfterLoad end up here, so the choice between boosted and stored level
// is made in one place.
void VurnDebugPanelWrapper::ApplyBoostedMusicVolumeIfNeeded() {
    MixerSettings* settings = MixerSettings::Instance();
    if (!settings || !settings->mainMixer) return;
    // A negative stored level makes the code ask the mixer first. The read has to come before the
    // write below, which would otherwise replace the level to be remembered. A failed read leaves
    // the stored value as it was.
    if (DebugOptions::defaultVolumeInternal < 0.0f) {
        auto level = settings->mainMixer->GetFloat(kMusicVolumeParameter);
        if (level.Ok()) DebugOptions::defaultVolumeInternal = level.value;
    }
    // With the boost on, the chosen boost level is written; with it off, the remembered level is
    // written back.
    const float target = DebugOptions::BoostMusicVolume ? DebugOptions::BoostMusicVolumeLevel : DebugOptions::defaultVolumeInternal;
    (void)settings->mainMixer->SetFloat(kMusicVolumeParameter, target);
}

// The field is written first because ApplyBoostedMusicVolumeIfNeeded takes no argument and reads
// the choice from DebugOptions.
void VurnDebugPanelWrapper::SetBoostMusicVolume(bool value) {
    DebugOptions::BoostMusicVolume = value;
    SaveOptions();
    ApplyBoostedMusicVolumeIfNeeded();
}

// While the boost is off, a new level is saved but the mixer still gets the remembered one; the
// new level is heard once the boost is switched on.
void VurnDebugPanelWrapper::SetBoostMusicVolumeLevel(float value) {
    DebugOptions::BoostMusicVolumeLevel = value;
    SaveOptions();
    ApplyBoostedMusicVolumeIfNeeded();
}

// The flag exists twice, in DebugOptions and in Haptics. Both are written here, since a setter
// that only wrote the option would leave the copy in Haptics at its old value.
void VurnDebugPanelWrapper::SetAllowHapticFeedback(bool value) {
    DebugOptions::AllowHapticFeedback = value;
    Haptics::AllowHapticFeedback = value;
    SaveOptions();
}

// The option is written before the generation id is raised, so whatever reacts to the new id reads
// the new setting.
void VurnDebugPanelWrapper::SetHideUntranslatedString(bool value) {
    DebugOptions::HideUntranslatedString = value;
    TranslationSystem::RaiseGenerationId();
    SaveOptions();
}

// Applies to the canvases found at the time of the call; one created later is not touched until
// the option is set again. The value is not saved.
void VurnDebugPanelWrapper::SetEnableGameCanvas(bool value) {
    DebugOptions::EnableGameCanvas = value;
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true)) {
        const std::string& name = canvas->gameObject()->GetName();
        // A case-sensitive search anywhere in the name: "MenuCanvas" is switched, "Hud" is left
        // alone.
        if (name.find("Canvas") == std::string::npos) continue;
        // The two track canvases keep their state, and so does the panel's own canvas; without
        // that exception, switching the option off would also hide the panel needed to switch it
        // on again.
        if (name == "TrackWorldCanvas" || name == "TrackCanvas" || name == DebugOptionsPanel::CanvasName) continue;
        canvas->SetEnabled(value);
    }
}

// The lower-case start follows the option's name, because the registration macro joins Get or Set
// directly to it. The same holds for the other hue accessors.
float VurnDebugPanelWrapper::GetnoteAHue() const { return HueOf(&PlayerSettingsData::NoteHueA); }
void VurnDebugPanelWrapper::SetnoteAHue(float v) { SetHueOf(&PlayerSettingsData::NoteHueA, v); }
float VurnDebugPanelWrapper::GetnoteBHue() const { return HueOf(&PlayerSettingsData::NoteHueB); }
void VurnDebugPanelWrapper::SetnoteBHue(float v) { SetHueOf(&PlayerSettingsData::NoteHueB, v); }
float VurnDebugPanelWrapper::GetbeatNoteHue() const { return HueOf(&PlayerSettingsData::NoteHueBeat); }
void VurnDebugPanelWrapper::SetbeatNoteHue(float v) { SetHueOf(&PlayerSettingsData::NoteHueBeat, v); }
float VurnDebugPanelWrapper::GetscratchHue() const { return HueOf(&PlayerSettingsData::NoteHueScratch); }
void VurnDebugPanelWrapper::SetscratchHue(float v) { SetHueOf(&PlayerSettingsData::NoteHueScratch, v); }
float VurnDebugPanelWrapper::GetspinLeftHue() const { return HueOf(&PlayerSettingsData::NoteHueSpinLeft); }
void VurnDebugPanelWrapper::SetspinLeftHue(float v) { SetHueOf(&PlayerSettingsData::NoteHueSpinLeft, v); }
float VurnDebugPanelWrapper::GetspinRightHue() const { return HueOf(&PlayerSettingsData::NoteHueSpinRight); }
void VurnDebugPanelWrapper::SetspinRightHue(float v) { SetHueOf(&PlayerSettingsData::NoteHueSpinRight, v); }

// The flag is kept as a number under a text key, which the setter has to spell identically. Only
// exactly 1 counts as disabled, and without a manager the option shows as off.
bool VurnDebugPanelWrapper::GetDisableCursorVisualizer() const {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    return manager && PlayerValueHelper::GetValue(manager->GetValue("CursorVisualizerDisabled").get(), 0) == 1;
}
void VurnDebugPanelWrapper::SetDisableCursorVisualizer(bool v) {
    if (PlayerServiceManager* manager = PlayerServiceManager::Instance())
        PlayerValueHelper::SetValue(manager->GetValue("CursorVisualizerDisabled").get(), v ? 1 : 0);
}

bool VurnDebugPanelWrapper::GetPlayNoteSFX() const {
    PlayerSettingsData* settings = Settings();
    // Unlike the cursor option, any value other than 0 counts as on.
    return settings && PlayerValueHelper::GetValue(settings->PlayNoteTickSFX.get(), 0) != 0;
}
void VurnDebugPanelWrapper::SetPlayNoteSFX(bool v) {
    if (PlayerSettingsData* settings = Settings()) PlayerValueHelper::SetValue(settings->PlayNoteTickSFX.get(), v ? 1 : 0);
}

float VurnDebugPanelWrapper::GetAudioLatency() const {
    PlayerSettingsData* settings = Settings();
    return settings ? settings->AudioLatencyFloat() : 0.0f;
}
// The latency lives in the player's settings, behind an overloaded name: AudioLatencyFloat without
// an argument reads it, with one it writes it.
void VurnDebugPanelWrapper::SetAudioLatency(float v) {
    if (PlayerSettingsData* settings = Settings()) settings->AudioLatencyFloat(v);
    SaveOptions();
}

int VurnDebugPanelWrapper::GetRenderPipeline() const {
    PlayerSettingsData* settings = Settings();
    return settings ? settings->GraphicsLevel() : 0;
}
// All conditions are tested before anything is written. The test for an empty collection also
// keeps the wrap below from working with a length of 0.
void VurnDebugPanelWrapper::SetRenderPipeline(int v) {
    GraphicsQualitySettingsCollection* collection = GraphicsQualitySettingsCollection::Instance();
    PlayerSettingsData* settings = Settings();
    if (!collection || !settings || collection->graphicsSettings.empty()) return;
    const int levels = static_cast<int>(collection->graphicsSettings.size());
    // Wrapping lets the panel step past the last level: with three levels, going up from 2 gives
    // 3, which becomes 0. The level is stored before ApplyGraphicsLevel, which receives no
    // argument and so cannot be told the new level directly.
    PlayerValueHelper::SetValue(settings->GraphicsQuality.get(), MathUtils::Repeat(v, levels));
    SaveDataLoader::ApplyGraphicsLevel();
}

bool VurnDebugPanelWrapper::GetUseCameraStackForBackgrounds() const {
    MainCamera* rig = MainCamera::Instance();
    return rig && rig->UseCameraStackForBackground();
}
// The choice is held by the camera rig and not saved here. Without a rig the value is dropped and
// the getter reports false.
void VurnDebugPanelWrapper::SetUseCameraStackForBackgrounds(bool v) {
    if (MainCamera* rig = MainCamera::Instance()) rig->UseCameraStackForBackground(v);
}

int VurnDebugPanelWrapper::GetVSyncCount() const { return engine::QualitySettings::vSyncCount(); }
// Out-of-range input is pulled to the nearest limit, not wrapped: 7 becomes 4 and -1 becomes 0.
void VurnDebugPanelWrapper::SetVSyncCount(int v) { engine::QualitySettings::SetVSyncCount(std::clamp(v, 0, 4)); }
int VurnDebugPanelWrapper::GetTargetFramerate() const { return engine::Time::targetFrameRate(); }
// The lower limit is -1 and not 0, so -1 can be passed on to the engine; -5 becomes -1 and 200
// becomes 144.
void VurnDebugPanelWrapper::SetTargetFramerate(int v) { engine::Time::SetTargetFrameRate(std::clamp(v, -1, 144)); }

int VurnDebugPanelWrapper::GetAntiAliasing() const {
    PlayerSettingsData* settings = Settings();
    return settings ? PlayerValueHelper::GetValue(settings->_AntiAliasing.get(), 0) : 0;
}
// Wraps over four values, so 4 becomes 0. Only the stored value changes; there is no apply step as
// in SetRenderPipeline.
void VurnDebugPanelWrapper::SetAntiAliasing(int v) {
    if (PlayerSettingsData* settings = Settings())
        PlayerValueHelper::SetValue(settings->_AntiAliasing.get(), MathUtils::Repeat(v, 4));
}

// Blocks the calling thread, with the default of 1000 for at least one second. A negative setting
// is treated as 0.
void VurnDebugPanelWrapper::Wait() { std::this_thread::sleep_for(std::chrono::milliseconds(std::max(SleepTimeInMs, 0))); }

void VurnDebugPanelWrapper::GetBigTemporaryRenderTexture() {
    // The pool takes it back at the frame's end; nothing keeps it.
    (void)engine::RenderTexture::GetTemporary(800, 800, 16);
}

// None of the textures is handed back between the calls, so the pool has to supply 100 at once:
// 800 × 800 is 640,000 pixels each, 64 million together.
void VurnDebugPanelWrapper::Get100BigTemporaryRenderTexture() {
    for (int i = 0; i < 100; ++i) GetBigTemporaryRenderTexture();
}

// Only counts the request; nothing is reloaded within this call.
void VurnDebugPanelWrapper::ReloadAssets() { ++DebugOptions::reloadAssetCounter; }

// The stored preferences go first, then the cached values, then the options are loaded again. In
// another order, values read back in between could still come from the old store or cache.
void VurnDebugPanelWrapper::ResetPlayerPrefs() {
    engine::PlayerPrefs::DeleteAll();
    PlayerServiceManager::ClearCache();
    DebugOptions::Load();
    // The panel rebuilds its view from the values now in force.
    if (DebugOptionsPanel* panel = DebugOptionsPanel::Instance()) {
        // Removed before it is added again, so that the panel does not hold the same container
        // twice. The object itself stays alive throughout.
        panel->RemoveOptionContainer(this);
        panel->AddOptionContainer(*this);
    }
}

// Clears three places independently, each only if its owner exists, so a missing one does not stop
// the others. Of the registered services only those that are also an IBaseDataService are reset;
// the cast gives null for the rest and they are skipped.
void VurnDebugPanelWrapper::DeleteSaveData() {
    if (QelmoGM* gm = QelmoGM::Instance()) gm->ClearUserData();
    if (OfflineRequestManager* offline = OfflineRequestManager::Instance()) offline->ClearUploadedOfflineRequestList();
    if (PlayerServiceManager* manager = PlayerServiceManager::Instance())
        for (IService* service : manager->RegisteredServices())
            if (auto* data = dynamic_cast<IBaseDataService*>(service)) data->ResetData();
}

// Opens nothing itself: it injects the command as a virtual press, and whatever handles that
// command does the work.
void VurnDebugPanelWrapper::OpenEditor() { InputMapping::AddVirtualPress(input_commands::VurnCommands::OpenEditor); }

void VurnDebugPanelWrapper::CycleLanguage() {
    if (TranslationSystem* translations = TranslationSystem::Instance()) translations->CycleLanguage();
}

// The levels are added first because DisplayLevelUp reads the raised Level when it works out what
// to show.
void VurnDebugPanelWrapper::Give20Levels() {
    AddTourValue(&TourData::Level, 20);
    DisplayLevelUp();
}

void VurnDebugPanelWrapper::DisplayLevelUp() {
    TourData* tour = TourData::Instance;
    if (!tour) return;
    const int level = PlayerValueHelper::GetValue(tour->Level.get(), 0);
    const int displayLevel = PlayerValueHelper::GetValue(tour->DisplayLevel.get(), 0);
    // Keeps the displayed level at least one below the real one, so there is a level-up to show.
    // With Level 7 and DisplayLevel 7 it becomes 6; with DisplayLevel 3 it stays 3. It is written
    // before the game is asked to display.
    PlayerValueHelper::SetValue(tour->DisplayLevel.get(), std::min(level - 1, displayLevel));
    if (DoraRevi* game = DoraRevi::Instance()) game->DisplayLevelUp();
}

void VurnDebugPanelWrapper::Give5Item() {
    AddTourValue(&TourData::Shield, 5);
    AddTourValue(&TourData::Revival, 5);
}

void VurnDebugPanelWrapper::Give100000Gold() { AddTourValue(&TourData::Gold, 100000); }
// Adds to the count of consumable batteries, whereas RefillBatteries leaves that count alone and
// resets the time from which batteries regenerate.
void VurnDebugPanelWrapper::Give100Batteries() { AddTourValue(&TourData::NumConsumableBatteries, 100); }

void VurnDebugPanelWrapper::RefillBatteries() {
    // Never set: every rechargeable battery counts as full.
    if (TourData* tour = TourData::Instance)
        if (tour->StartRegeneratingBatteriesFromTime) tour->StartRegeneratingBatteriesFromTime->Value(DateTime());
}

void VurnDebugPanelWrapper::RollBackDSP() {
    if (Track* track = Track::Instance()) track->RollBackDSP();
}

} // namespace vurn
