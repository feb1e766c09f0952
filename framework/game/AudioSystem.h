#pragma once
// The audio output watchdog: restores the kept configuration and resets a stalled output.
#include <memory>

#include "engine/audio/AudioTypes.h"

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The audio output watchdog's frame counts.
class AudioSystemSettings : public GameSettings {
public:
    // Frames without audio-clock progress after which the output is reset.
    int resetAudioSettingsAfterFrameCount = 0;
    // The least number of frames between two resets.
    int framesBetweenAudioResets = 0;

    static void DescribeFields(engine::FieldList<AudioSystemSettings>& f) {
        f.Base<GameSettings>();
        f.Add("resetAudioSettingsAfterFrameCount", &AudioSystemSettings::resetAudioSettingsAfterFrameCount);
        f.Add("framesBetweenAudioResets", &AudioSystemSettings::framesBetweenAudioResets);
    }
};

class AudioSystemSettingsAssetReference : public GameSettingsAssetReference<AudioSystemSettings> {
public:
    AudioSystemSettingsAssetReference() : GameSettingsAssetReference<AudioSystemSettings>("Audio System Settings") {}
};

namespace detail {
inline const engine::RegisterType<AudioSystemSettings, GameSettings> audioSystemSettingsRegistration{"vurn::AudioSystemSettings"};
inline const engine::RegisterType<AudioSystemSettingsAssetReference, AssetReference<>> audioSystemSettingsAssetReferenceRegistration{"vurn::AudioSystemSettingsAssetReference"};
} // namespace detail

// Watches the audio output: puts back the configuration it keeps when the
// device drifts from it (with the player's buffer size), and resets the
// output when the audio clock stops once the game scenes are active. Without
// settings the watchdog is off.
class AudioSystem : public SettingsOnlyGameSystem<AudioSystemSettings, AudioSystemSettingsAssetReference> {
public:
    engine::Handle<AudioSystemSettings>& _audioSystemSettings = loadedSettings;

    void Init(IGameSettings* gameSettings) override;
    void UpdateInitialised() override;

    const engine::AudioConfiguration& initialAudioConfiguration() const { return _initialAudioConfiguration; }
    int resetCount() const { return _resetCount; }

private:
    void TryAndResetAudioSettings(int frame);

    double _previousDspTime = 0.0;
    int _frameDspLastChanged = -1;
    int _frameAudioConfigLastChanged = 0;
    engine::AudioConfiguration _initialAudioConfiguration;
    int _resetCount = 0;
};

} // namespace vurn
