// AudioSettings: opening and closing the device, the default device and the DSP clock.
#include "engine/audio/AudioSettings.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"

namespace engine {

namespace {

// Runs the static audio calls on the one device behind audio_detail::Device() and chooses its
// backend: SDL first, the null device when SDL does not open. Reset and Update reopen that device
// with its clock kept, then raise the one event held here, with false from Reset and true from
// Update. Loss of the device is noticed only in Update, so it has to run regularly.
Event<bool>& ConfigurationChanged() {
    static Event<bool> event;
    return event;
}

std::unique_ptr<AudioBackend> MakeBackend(bool silent) {
    if (silent) return std::make_unique<NullAudioBackend>();
    return std::make_unique<SdlAudioBackend>();
}

void OpenDefault(const AudioConfiguration& config, bool keepClock) {
    auto& device = audio_detail::Device();
    // Open takes ownership of the backend, so the fallback below makes one of its own.
    Status opened = device.Open(std::make_unique<SdlAudioBackend>(), config, keepClock);
    if (opened) return;
    Log::Info("Audio: " + opened.message + "; using the silent null device");
    if (Status fallback = device.Open(std::make_unique<NullAudioBackend>(), config, keepClock); !fallback)
        Log::Error("Audio: the null device did not open: " + fallback.message);
}

} // namespace

Status AudioSettings::Open(std::unique_ptr<AudioBackend> backend, const AudioConfiguration& config) {
    if (!backend) return Status::Failure(ErrorCode::InvalidArgument, "no audio backend");
    return audio_detail::Device().Open(std::move(backend), config);
}

void AudioSettings::OpenDefaultDevice(const AudioConfiguration& config) { OpenDefault(config, false); }

void AudioSettings::Close() { audio_detail::Device().Close(); }

bool AudioSettings::IsOpen() { return audio_detail::Device().IsOpen(); }

NullAudioBackend* AudioSettings::nullBackend() {
    // Backend() can be null while no device is open.
    AudioBackend* backend = audio_detail::Device().Backend();
    return backend ? backend->AsNullBackend() : nullptr;
}

double AudioSettings::dspTime() { return audio_detail::Device().DspTime(); }

int AudioSettings::outputSampleRate() { return audio_detail::Device().Configuration().sampleRate; }

AudioConfiguration AudioSettings::GetConfiguration() { return audio_detail::Device().Configuration(); }

Status AudioSettings::Reset(const AudioConfiguration& config) {
    auto& device = audio_detail::Device();
    if (!device.IsOpen()) return Status::Failure(ErrorCode::Failed, "no audio device is open");
    // Both are read before Open, which can replace the configuration and the backend. A silent
    // output is reopened silent, never on the sound device.
    const AudioConfiguration previous = device.Configuration();
    const bool silent = nullBackend() != nullptr;
    Status opened = device.Open(MakeBackend(silent), config, true);
    if (!opened) {
        // Refused before the old device closed, or the new one failed to open:
        // either way the output keeps running, on the old configuration.
        if (!device.IsOpen() && !device.Open(MakeBackend(silent), previous, true))
            (void)device.Open(std::make_unique<NullAudioBackend>(), previous, true);
        return opened;
    }
    // Not reached when `config` failed, even if the device had to be reopened on the old
    // configuration.
    ConfigurationChanged().Raise(false);
    return {};
}

Event<bool>& AudioSettings::OnAudioConfigurationChanged() { return ConfigurationChanged(); }

void AudioSettings::Update() {
    auto& device = audio_detail::Device();
    device.Update();
    if (device.IsOpen() && device.Backend()->IsLost()) {
        // A copy, because OpenDefault hands it by reference to the same device that is being
        // reopened.
        const AudioConfiguration config = device.Configuration();
        Log::Warning("Audio: the sound device was lost; reopening the output");
        OpenDefault(config, true);  // the clock runs on
        // Raised whichever backend took over; a listener can tell by nullBackend().
        ConfigurationChanged().Raise(true);
    }
}

AudioMixer& AudioSettings::mixer() {
    static AudioMixer instance;
    return instance;
}

} // namespace engine
