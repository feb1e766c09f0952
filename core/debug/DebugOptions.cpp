// DebugOptions: the options' compiled defaults are in the header; Load and Save
// walk the reflected fields in declaration order.
#include "core/debug/DebugOptions.h"

#include <any>
#include <map>

#include "core/math/MathUtils.h"
#include "core/reflection/ReflectionRegistry.h"
#include "engine/prefs/PlayerPrefs.h"

namespace vurn {
namespace {

// Declaration order: Load and Save visit the options in this order.
#define VURN_DEBUG_OPTIONS(X)                                                                                  \
    X(Invincible) X(AllowFailure) X(AllowMultiplierSounds) X(AllowAttractMode) X(AllowCPUToTakeOver) X(HideHud) \
    X(HideTrackDetails) X(RecordInput) X(BoostMusicVolume) X(BoostMusicVolumeLevel) X(defaultVolumeInternal)    \
    X(TimeUntilCPUTakesOver) X(EnableSplitScreenMultiplayer) X(AllowAimAssist) X(DisableParticles)              \
    X(AllowMultipleDailyLeaderboards) X(AllowEditorLeaderboardSubmissions) X(LogLeaderboards)                   \
    X(LogFileWriteInEditor) X(SpinThumbstickToRotate) X(EngageWheelWithJoysticks) X(ShoulderButtonsForSpins)    \
    X(ShoulderButtonsForBeats) X(SnapWheelBackToCenter) X(SnapColorToLastPressedGrabColor)                      \
    X(SnapToCenterOfActiveColor) X(ReleaseWheelWithThumbstickRotation) X(AllowHapticFeedback)                   \
    X(OnlyLightUpTheBeamForUpcomingNotes) X(SimulateTouchesWithMouse) X(DisableTrackShockWave)                  \
    X(DisableCameraShake) X(ConnectToLocalRadioServer) X(EditorFilterInTutorialTracks)                          \
    X(FilterOnlyReleasableSong) X(EditorFilterInEditorTracks) X(FilterInTutorialTracks)                         \
    X(EditorTrackFilteringPlatform) X(UseTouchesOnMacWithTrackpad) X(StopSpinIfNoteIsComingUp)                  \
    X(AllowDrumTapsWithWheel) X(LoadAssetBundlesFromLocalServer) X(LocalAssetBundleServerIp)                    \
    X(DspSyncThreshold) X(VideoLatency) X(RelativeInputSensitivity) X(SimulatedAssetReferenceFrameDelay)        \
    X(reloadAssetCounter) X(MotionControlAngleScales) X(HitVelocityThreshold) X(PauseTime)                      \
    X(InvincibilityDurationAfterUsingEditor) X(ShowWheelShakeOnTrack) X(ShowWheelSpinFeedbackOnTrack)           \
    X(InitializeBackgroundManagerOnBoot) X(InitializeLightSetterOnBoot) X(ArtificialLoadTimes)                  \
    X(EnableBackgroundChunks) X(EnableBackgroundCameras) X(EnableTrackCamera) X(EnableSkyDistanceField)         \
    X(EnableNoteParticles) X(EnableTimingFeedback) X(EnableSpectrumProcessor) X(EnableFacetedGroundMesh)        \
    X(EnableWheelObject) X(EnableGameCanvas) X(EnableVibration) X(CalendarDayOffset) X(HideUntranslatedString)  \
    X(DebugBackgroundOverride) X(DebugTrackSpeed) X(DebugTrackOffset) X(SimulateFPS) X(ShowArcadeDebug)         \
    X(DisableChromaRGB) X(SavePlayStatesAfterEachPlay)

// The option's identifier becomes its reflected name, and Load and Save append that name to
// KeyPrefix to form the preference key. Renaming an option therefore makes it read and write a
// different key, and the value stored under the old name is no longer picked up.
#define VURN_REFLECT_OPTION(name) .StaticField(#name, &DebugOptions::name)
// Initialising this constant performs the registration: the list expands to one chained
// StaticField call per option, closed by Done. Load and Save look the type up in the registry and
// do nothing if it is not there.
const bool debugOptionsReflected =
    Reflect<DebugOptions>(CodeLibraries::Game, "DebugOptions") VURN_DEBUG_OPTIONS(VURN_REFLECT_OPTION).Done();
#undef VURN_REFLECT_OPTION

// Each option's value when the first Load met it, by name; never cleared.
std::map<std::string, std::any>& DefaultValues() {
    // Built on the first call, so it is ready whenever Load runs, whatever the order in which
    // other statics are initialised.
    static std::map<std::string, std::any> values;
    return values;
}

template <class V>
bool IsOfType(const ReflectedMember& member) {
    // The match is exact: an enum, a double or any other integer type does not count as int. Code
    // that passes this test can name V in its any_cast, which throws when the held type differs.
    return member.valueType == std::type_index(typeid(V));
}

// The preference read by the remembered value's kind; empty for kinds not stored.
std::any ReadStored(const std::string& key, const ReflectedMember& member, const std::any& remembered) {
    // The remembered value goes in as the fallback for a key with nothing stored. A bool is kept
    // as an int, and any stored number other than 0 reads as true.
    if (IsOfType<bool>(member))
        return engine::PlayerPrefs::GetInt(key, MathUtils::ToInt(std::any_cast<bool>(remembered))) != 0;
    if (IsOfType<std::string>(member))
        return engine::PlayerPrefs::GetString(key, std::any_cast<const std::string&>(remembered));
    if (IsOfType<float>(member)) return engine::PlayerPrefs::GetFloat(key, std::any_cast<float>(remembered));
    if (IsOfType<int>(member)) return engine::PlayerPrefs::GetInt(key, std::any_cast<int>(remembered));
    // An empty result tells Load to leave the field as it is, so an option of another type keeps
    // its current value.
    return {};
}

} // namespace

void DebugOptions::Load() {
    const ReflectedType* type = ReflectionRegistry::Of<DebugOptions>();
    if (!type) return;
    for (const ReflectedMember& member : type->Members()) {
        if (!member.isStatic || member.kind != ReflectedMember::Kind::Field) continue;
        // An entry that already exists is left alone, so a repeated Load falls back to the value
        // from before the first one, not to the current value. If an option was true at the first
        // Load and is switched to false without a Save, the next Load with nothing stored makes it
        // true again.
        auto [remembered, added] = DefaultValues().try_emplace(member.name);
        // A new entry starts out empty and has to be filled before ReadStored casts it. The null
        // argument stands for the object, which a static field does not need.
        if (added) remembered->second = member.get(nullptr);
        std::any stored = ReadStored(KeyPrefix + member.name, member, remembered->second);
        if (stored.has_value()) (void)member.set(nullptr, stored);
    }
    // Has to come after the loop, which may just have set it from a stored value: input recording
    // is off after each completed Load, even if Save wrote it as true.
    RecordInput = false;
}

void DebugOptions::Save() {
    const ReflectedType* type = ReflectionRegistry::Of<DebugOptions>();
    if (!type) return;
    for (const ReflectedMember& member : type->Members()) {
        // The same filter as in Load, so both visit the same set of fields.
        if (!member.isStatic || member.kind != ReflectedMember::Kind::Field) continue;
        const std::string key = KeyPrefix + member.name;
        const std::any value = member.get(nullptr);
        // These branches mirror ReadStored: a type handled in only one of the two would be written
        // and never read back, or the reverse. Values of other types are passed over silently. An
        // option is written even when it still equals its default, and from then on the stored
        // value takes precedence over a changed compiled default.
        if (IsOfType<bool>(member)) engine::PlayerPrefs::SetInt(key, MathUtils::ToInt(std::any_cast<bool>(value)));
        else if (IsOfType<std::string>(member)) engine::PlayerPrefs::SetString(key, std::any_cast<const std::string&>(value));
        else if (IsOfType<float>(member)) engine::PlayerPrefs::SetFloat(key, std::any_cast<float>(value));
        else if (IsOfType<int>(member)) engine::PlayerPrefs::SetInt(key, std::any_cast<int>(value));
    }
}

} // namespace vurn
