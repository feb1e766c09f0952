#pragma once
// The game's debug and tuning options: plain statics with compiled defaults,
// read directly where they matter, kept in the preference store under
// "DebugOptions." + the field's name by Load and Save.

#include <string>

#include "engine/application/Application.h"
#include "engine/math/Vector3.h"

namespace vurn {

struct DebugOptions {
    static inline bool Invincible = false;
    // A player whose health runs out fails the song.
    static inline bool AllowFailure = true;
    // A multiplier rise plays its sound.
    static inline bool AllowMultiplierSounds = false;
    // The computer takes over after idle time and replays the track (exhibitions).
    static inline bool AllowAttractMode = false;
    // The computer takes over a running play after TimeUntilCPUTakesOver seconds without input.
    static inline bool AllowCPUToTakeOver = false;
    // The in-play HUD (the track strip's health bar among it) is hidden.
    static inline bool HideHud = false;
    // The in-game track details are drawn fully transparent.
    static inline bool HideTrackDetails = false;
    // The wheel records its merged input into the play state every update; Load turns it off.
    static inline bool RecordInput = false;
    static inline bool BoostMusicVolume = false;
    static inline float BoostMusicVolumeLevel = 0.0f;
    // The mixer's music level before the first boost; below 0 until captured.
    static inline float defaultVolumeInternal = -1.0f;
    static inline float TimeUntilCPUTakesOver = 10.0f;
    // Two players on one screen, each with a wheel.
    static inline bool EnableSplitScreenMultiplayer = false;
    static inline bool AllowAimAssist = false;
    // While on, the particle pool hands out no effects.
    static inline bool DisableParticles = false;
    static inline bool AllowMultipleDailyLeaderboards = false;
    static inline bool AllowEditorLeaderboardSubmissions = false;
    static inline bool LogLeaderboards = false;
    static inline bool LogFileWriteInEditor = false;
    static inline bool SpinThumbstickToRotate = false;
    // Controllers' sticks turn the wheel.
    static inline bool EngageWheelWithJoysticks = false;
    static inline bool ShoulderButtonsForSpins = false;
    static inline bool ShoulderButtonsForBeats = true;
    static inline bool SnapWheelBackToCenter = false;
    static inline bool SnapColorToLastPressedGrabColor = false;
    static inline bool SnapToCenterOfActiveColor = false;
    static inline bool ReleaseWheelWithThumbstickRotation = false;
    static inline bool AllowHapticFeedback = false;
    static inline bool OnlyLightUpTheBeamForUpcomingNotes = false;
    // The mouse input method counts a locked cursor as touch input.
    static inline bool SimulateTouchesWithMouse = false;
    static inline bool DisableTrackShockWave = false;
    static inline bool DisableCameraShake = false;
    static inline bool ConnectToLocalRadioServer = false;
    static inline bool EditorFilterInTutorialTracks = false;
    static inline bool FilterOnlyReleasableSong = false;
    static inline bool EditorFilterInEditorTracks = false;
    static inline bool FilterInTutorialTracks = false;
    // Not a stored kind: neither saved nor loaded.
    static inline engine::RuntimePlatform EditorTrackFilteringPlatform = engine::RuntimePlatform::WindowsEditor;
    static inline bool UseTouchesOnMacWithTrackpad = false;
    static inline bool StopSpinIfNoteIsComingUp = false;
    // A wheel grab also taps the drums, and a drum tap also taps the wheel.
    static inline bool AllowDrumTapsWithWheel = false;
    static inline bool LoadAssetBundlesFromLocalServer = false;
    static inline std::string LocalAssetBundleServerIp;
    // The least lead the smoothed audio clock may keep over a DSP report, in
    // seconds. Not a stored kind.
    static inline double DspSyncThreshold = 0.034;
    // Seconds of track time added to what is drawn, times the base pitch.
    static inline float VideoLatency = 0.0f;
    // Factor on the relative (drag) touch turn and on menu wheel drags.
    static inline float RelativeInputSensitivity = 1.0f;
    static inline int SimulatedAssetReferenceFrameDelay = 0;
    static inline int reloadAssetCounter = 1;
    // Not a stored kind.
    static inline engine::Vector3 MotionControlAngleScales{0.0f, -2.5f, 1.5f};
    static inline float HitVelocityThreshold = 3.0f;
    static inline bool PauseTime = false;
    // Seconds of invincibility on leaving the editor or moving its time.
    static inline float InvincibilityDurationAfterUsingEditor = 2.0f;
    // Overlays on the track texture: the wheel's shake and its spin feedback.
    static inline bool ShowWheelShakeOnTrack = false;
    static inline bool ShowWheelSpinFeedbackOnTrack = false;
    static inline bool InitializeBackgroundManagerOnBoot = true;
    static inline bool InitializeLightSetterOnBoot = true;
    // Extra seconds added to every bundle load started after the first 5 s; 0 is off.
    static inline float ArtificialLoadTimes = 0.0f;
    // The background layers place their chunks; off gives every placed chunk up.
    static inline bool EnableBackgroundChunks = true;
    static inline bool EnableBackgroundCameras = true;
    // Track cameras active and states prepared at camera time.
    static inline bool EnableTrackCamera = true;
    static inline bool EnableSkyDistanceField = true;
    static inline bool EnableNoteParticles = true;
    // Judged notes show their timing grade on the track and in the scene.
    static inline bool EnableTimingFeedback = true;
    // The music spectrum is analysed for the world's spectrum visuals.
    static inline bool EnableSpectrumProcessor = true;
    static inline bool EnableFacetedGroundMesh = true;
    // Whether the wheel's scene object is shown.
    static inline bool EnableWheelObject = true;
    static inline bool EnableGameCanvas = true;
    static inline bool EnableVibration = true;
    static inline int CalendarDayOffset = 0;
    static inline bool HideUntranslatedString = true;
    // 0 or more: the debug background at this index (wrapped) replaces the chart's.
    static inline int DebugBackgroundOverride = -1;
    // Factor on every track speed of a chart.
    static inline float DebugTrackSpeed = 1.0f;
    // Distance added to the start of the track path along forward; also the
    // reference of its corkscrew phase.
    static inline float DebugTrackOffset = 0.0f;
    // Frame-time simulation on the audio clock's update: n > 0 holds frames to
    // n per second, -2 adds 0 to 99 ms at random, anything else is off.
    static inline int SimulateFPS = -1;
    static inline bool ShowArcadeDebug = false;
    static inline bool DisableChromaRGB = false;
    static inline bool SavePlayStatesAfterEachPlay = false;

    // Reads every option of a stored kind (bool, int, float, text) from the
    // preference store; a missing key gives the value the option had when the
    // first Load met it. RecordInput always ends off.
    static void Load();
    // Writes every option of a stored kind to the preference store (not flushed).
    static void Save();

    static constexpr const char* KeyPrefix = "DebugOptions.";
};

} // namespace vurn
