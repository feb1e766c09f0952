#pragma once
// The option container the game hands to the debug options panel: most
// options pass straight through to DebugOptions and save them all after a
// change; others edit player settings, engine settings or scene state. Its
// methods without arguments are the panel's development actions.

#include <string>

#include "core/debug/DebugOptions.h"
#include "engine/application/Application.h"

namespace vurn {

class VurnDebugPanelWrapper {
public:
    // The name of the action meant to be pinned in the panel.
    static inline std::string PinnedOptions = "DisplayLevelUp";

    // Registers one wrapper with the panel for the rest of the run.
    static void SetupConsole();
    static VurnDebugPanelWrapper* Registered() { return debugPanelWrapper; }
    // Hooks of the play conductor's start and per-frame update.
    static void Init() {}
    static void UpdateInput() {}
    // Sets the music level by the boost option, capturing the level before the first boost.
    static void ApplyBoostedMusicVolumeIfNeeded();
    static void ApplySettingsAfterLoad() { ApplyBoostedMusicVolumeIfNeeded(); }

    VurnDebugPanelWrapper() = default;

    // Options that write their DebugOptions field and save.
#define VURN_SAVED_OPTION(type, name)                     \
    type Get##name() const { return DebugOptions::name; } \
    void Set##name(type value) {                          \
        DebugOptions::name = value;                       \
        SaveOptions();                                    \
    }
    // Options that write their field without saving.
#define VURN_UNSAVED_OPTION(type, name)                   \
    type Get##name() const { return DebugOptions::name; } \
    void Set##name(type value) { DebugOptions::name = value; }
#include "debug/VurnDebugPanelOptions.inc"
#undef VURN_SAVED_OPTION
#undef VURN_UNSAVED_OPTION

    void SetBoostMusicVolume(bool value);
    bool GetBoostMusicVolume() const { return DebugOptions::BoostMusicVolume; }
    void SetBoostMusicVolumeLevel(float value);
    float GetBoostMusicVolumeLevel() const { return DebugOptions::BoostMusicVolumeLevel; }
    void SetAllowHapticFeedback(bool value);
    bool GetAllowHapticFeedback() const { return DebugOptions::AllowHapticFeedback; }
    void SetHideUntranslatedString(bool value);
    bool GetHideUntranslatedString() const { return DebugOptions::HideUntranslatedString; }
    void SetEnableGameCanvas(bool value);
    bool GetEnableGameCanvas() const { return DebugOptions::EnableGameCanvas; }

    float GetMotionControlAngleScales_X() const { return DebugOptions::MotionControlAngleScales.x; }
    void SetMotionControlAngleScales_X(float v) { DebugOptions::MotionControlAngleScales.x = v; }
    float GetMotionControlAngleScales_Y() const { return DebugOptions::MotionControlAngleScales.y; }
    void SetMotionControlAngleScales_Y(float v) { DebugOptions::MotionControlAngleScales.y = v; }
    float GetMotionControlAngleScales_Z() const { return DebugOptions::MotionControlAngleScales.z; }
    void SetMotionControlAngleScales_Z(float v) { DebugOptions::MotionControlAngleScales.z = v; }

    // The note colours' hues (0 to 1) of the player's settings.
    float GetnoteAHue() const;
    void SetnoteAHue(float v);
    float GetnoteBHue() const;
    void SetnoteBHue(float v);
    float GetbeatNoteHue() const;
    void SetbeatNoteHue(float v);
    float GetscratchHue() const;
    void SetscratchHue(float v);
    float GetspinLeftHue() const;
    void SetspinLeftHue(float v);
    float GetspinRightHue() const;
    void SetspinRightHue(float v);

    bool GetDisableCursorVisualizer() const;
    void SetDisableCursorVisualizer(bool v);
    bool GetPlayNoteSFX() const;
    void SetPlayNoteSFX(bool v);
    float GetAudioLatency() const;
    void SetAudioLatency(float v);
    int GetRenderPipeline() const;
    void SetRenderPipeline(int v);
    bool GetUseCameraStackForBackgrounds() const;
    void SetUseCameraStackForBackgrounds(bool v);
    int GetVSyncCount() const;
    void SetVSyncCount(int v);
    int GetTargetFramerate() const;
    void SetTargetFramerate(int v);
    int GetAntiAliasing() const;
    void SetAntiAliasing(int v);
    int GetSleepTimeInMs() const { return SleepTimeInMs; }
    void SetSleepTimeInMs(int v) { SleepTimeInMs = v; }

    // Actions.
    void Wait();
    void GetBigTemporaryRenderTexture();
    void Get100BigTemporaryRenderTexture();
    void ReloadAssets();
    void ResetPlayerPrefs();
    void DeleteSaveData();
    void OpenEditor();
    void CycleLanguage();
    void Give20Levels();
    void DisplayLevelUp();
    void Give5Item();
    void Give100000Gold();
    void Give100Batteries();
    void RefillBatteries();
    void RollBackDSP();

private:
    static void SaveOptions() { DebugOptions::Save(); }

    static inline VurnDebugPanelWrapper* debugPanelWrapper = nullptr;
    int SleepTimeInMs = 1000;
};

} // namespace vurn
