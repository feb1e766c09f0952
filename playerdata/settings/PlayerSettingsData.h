#pragma once
// The game's settings: every setting a value field bound to the registry's
// value whose key is the field's name, with the default of every key and typed
// properties in the units other code uses. Settings are stored as whole
// numbers: volumes and sensitivities in percent, latency in milliseconds,
// scales and the track speed override in hundredths, colours packed as HSL.
// Switches store 1 or 0, except Midi: 1 on, 2 off, 0 never chosen.
//
// The registry makes the one instance when the data services start. Every
// property reads or writes its value at the moment of the call.

#include <map>
#include <string>

#include "engine/ProcessInstance.h"
#include "engine/application/Screen.h"
#include "playerdata/DataStore.h"

namespace vurn {

class PlayerSettingsData final : public DataStore {
public:
    static constexpr float MIN_TRACK_SPEED_OVERRIDE = 1.0f;
    static constexpr float MAX_TRACK_SPEED_OVERRIDE = 4.0f;

    PlayerSettingsData();
    ~PlayerSettingsData() override;

    static PlayerSettingsData* Instance() { return engine::ProcessInstance<PlayerSettingsData>::Get(); }
    // Key to default; the constructor completes it from the screen.
    static std::map<std::string, int>& defaults();
    static std::map<std::string, std::string>& stringDefaults();

    DeviceValuePtr MasterVolume;
    DeviceValuePtr SFXVolume;
    DeviceValuePtr MusicVolume;
    DeviceValuePtr VoiceVolume;
    DeviceValuePtr UIVolume;
    DeviceValuePtr GameplayVolume;
    DeviceValuePtr Midi;
    DeviceValuePtr GraphicsQuality;
    DeviceValuePtr RenderScale;
    DeviceValuePtr ScreenWindowMode;
    DeviceValuePtr FailedEFS;
    DeviceValuePtr CurrentLanguageIndex;
    DeviceValuePtr AudioLatency;
    DeviceValuePtr SensitivityMultiplier;
    DeviceValuePtr SensitivityMultiplierMidi;
    DeviceValuePtr PauseOnLostFocus;
    DeviceValuePtr MuteOnLostFocus;
    DeviceValuePtr DesiredDSPBufferSize;
    PlayerValuePtr PlayNoteTickSFX;
    PlayerValuePtr HapticFeedbackEnable;
    PlayerValuePtr MouseAlwaysMoves;
    DeviceValuePtr ResolutionWidth;
    DeviceValuePtr ResolutionHeight;
    DeviceValuePtr ResolutionRefresh;
    DeviceValuePtr Vsync;
    DeviceValuePtr TargetFrameRate;
    DeviceValuePtr _AntiAliasing;
    DeviceValuePtr BufferingFrameCount;
    DeviceValuePtr ForceSoftwareCursor;
    DeviceValuePtr _CursorScale;
    PlayerValuePtr ClearNotesAfterConsecutiveMisses;
    PlayerValuePtr ControllerAutoAim;
    PlayerValuePtr HoldNoteAssistance;
    PlayerValuePtr UseMotionControls;
    PlayerValuePtr UseRotatingJoystickControls;
    PlayerValuePtr ShowExtendedStats;
    PlayerValuePtr DisableEQ;
    PlayerValuePtr DisableDamageFeedback;
    PlayerValuePtr _DisableCameraShake;
    PlayerValuePtr _EnableTrackSpeedOverride;
    PlayerValuePtr _TrackSpeedOverride;
    PlayerValuePtr NoteBeamLength;
    PlayerValuePtr NoteBeamBrightness;
    PlayerValuePtr TrackLinesLength;
    PlayerValuePtr TrackLinesBrightness;
    PlayerValuePtr _EnableColoredTrackLines;
    PlayerValuePtr UseAltContrastNote;
    DeviceValuePtr SplitTouchForBeat;
    DeviceValuePtr _PercentGivenToBeatInt;
    PlayerValuePtr LeaderboardSubmissionsMade;
    PlayerValuePtr HasCompletedEasyTutorial;
    PlayerValuePtr HasCompletedHardTutorial;
    DeviceValuePtr Discord_UseRichPresence;
    PlayerValuePtr Discord_ShowDailyLeaderboardRank;
    PlayerValuePtr Discord_ShowScoreDuringPlay;
    PlayerValuePtr NoteHueA;
    PlayerValuePtr NoteHueB;
    PlayerValuePtr NoteHueScratch;
    PlayerValuePtr NoteHueBeat;
    PlayerValuePtr NoteHueSpinRight;
    PlayerValuePtr NoteHueSpinLeft;
    PlayerValuePtr PreferredSortModeArcade;
    PlayerValuePtr PreferredSortModeCustom;
    PlayerValuePtr ShowOnlyFavouritesArcade;
    PlayerValuePtr ShowOnlyFavouritesCustom;

    // Midi is exactly 1; off stores 2.
    bool MidiEnabled() const;
    void MidiEnabled(bool value);
    // The chosen level, or the device's default level while none is chosen; at least 1.
    int GraphicsLevel() const;
    int FullscreenMode() const;
    void FullscreenMode(int value);
    float CursorScale() const;
    void CursorScale(float value);
    // 2 or 4 samples for the choices 3 and 4, else 1.
    int AntiAliasingMSAA() const;
    engine::Resolution Resolution() const;
    float PercentGivenToBeat() const;
    void PercentGivenToBeat(float value);
    bool EnableColoredTrackLines() const;
    void EnableColoredTrackLines(bool value);
    bool DisableCameraShake() const;
    void DisableCameraShake(bool value);
    // Read within MIN..MAX_TRACK_SPEED_OVERRIDE; stored as given.
    float TrackSpeedOverride() const;
    void TrackSpeedOverride(float value);
    bool EnableUseTrackSpeedOverride() const;
    void EnableUseTrackSpeedOverride(bool value);
    // Seconds; stored within -1..1 s.
    float AudioLatencyFloat() const;
    void AudioLatencyFloat(float value);
    // Neither the graphics level nor the debug switch turns them off.
    bool BackgroundCamerasEnabled() const;

    static void DescribeFields(engine::FieldList<PlayerSettingsData>& f);

private:
};

inline const engine::RegisterType<PlayerSettingsData, DataStore> playerSettingsDataType{"vurn::PlayerSettingsData"};

} // namespace vurn
