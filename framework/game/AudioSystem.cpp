// AudioSystem: watching the audio output each frame and resetting it when it drifts or stalls.
#include "framework/game/AudioSystem.h"

#include <cmath>
#include <string>

#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/audio/AudioSettings.h"
#include "framework/states/GameStateManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

void AudioSystem::Init(IGameSettings* gameSettings) {
    SettingsOnlyGameSystem::Init(gameSettings);
    // This copy is what later frames compare against and restore; after this, UpdateInitialised
    // changes just its buffer size.
    _initialAudioConfiguration = engine::AudioSettings::GetConfiguration();
}

void AudioSystem::UpdateInitialised() {
    AudioSystemSettings* settings = _audioSystemSettings.Get();
    if (!settings) return;
    const int frame = Time::frameCount();
    const double dspTime = engine::AudioSettings::dspTime();
    // The first update counts as progress: with the starting -1, frame 500 would otherwise look
    // like a stall of 501 frames.
    if (std::abs(dspTime - _previousDspTime) > static_cast<double>(0.0001f) || _frameDspLastChanged < 0) {
        _frameDspLastChanged = frame;
    }

    if (PlayerSettingsData* playerSettings = PlayerSettingsData::Instance()) {
        const int desired = PlayerValueHelper::GetValue(playerSettings->DesiredDSPBufferSize.get(), 0);
        // Values below 1, including the fallback 0, keep the present size. A new size makes the
        // comparison below fail, which is how the player's choice reaches the device.
        if (desired >= 1) _initialAudioConfiguration.dspBufferSize = desired;
    }

    if (engine::AudioSettings::GetConfiguration() != _initialAudioConfiguration) TryAndResetAudioSettings(frame);

    // With a limit of 60 and the clock last moving at frame 100, resets are tried from frame 160
    // on.
    if (GameStateManager::AllScenesLoadedAndActivated() &&
        frame - _frameDspLastChanged >= settings->resetAudioSettingsAfterFrameCount) {
        TryAndResetAudioSettings(frame);
    }
    _previousDspTime = dspTime;
}

void AudioSystem::TryAndResetAudioSettings(int frame) {
    AudioSystemSettings* settings = _audioSystemSettings.Get();
    if (!settings || frame - _frameAudioConfigLastChanged < settings->framesBetweenAudioResets) return;
    // Set before the attempt, so a failed reset also waits out the interval. Drift and stall share
    // this limit.
    _frameAudioConfigLastChanged = frame;
    ++_resetCount;
    if (engine::Status reset = engine::AudioSettings::Reset(_initialAudioConfiguration); !reset) {
        engine::Log::Warning("AudioSystem: the audio output could not be reset: " + reset.message);
    }
}

} // namespace vurn
