// SdlAudioBackend: opening the SDL2 sound device and its callback.
#include "engine/audio/SdlAudioBackend.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/SdlLibrary.h"

namespace engine {

namespace {

// Only once the device has opened, so the library has loaded.
const SdlLibrary& Sdl() { return *SdlLibrary::Process().value; }

// Without a sound card or a sound server, SDL's drivers can only fail, and some
// first try to start a server; a headless run is told at once instead. A driver
// named in SDL_AUDIODRIVER is always tried.
bool SoundOutputMayExist() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        return std::filesystem::exists(dir / "pulse" / "native", error) ||
               std::filesystem::exists(dir / "pipewire-0", error);
    }
    return false;
}

} // namespace

SdlAudioBackend::~SdlAudioBackend() { Close(); }

Status SdlAudioBackend::Open(const AudioConfiguration& wanted, AudioConfiguration& actual,
                             AudioRenderFunction render, void* user) {
    Close();
    if (wanted.speakerMode != AudioSpeakerMode::Mono && wanted.speakerMode != AudioSpeakerMode::Stereo)
        return Status::Failure(ErrorCode::Unsupported, "only mono and stereo output are mixed");
    if (!SoundOutputMayExist())
        return Status::Failure(ErrorCode::NotFound, "no sound device or sound server");
    auto sdl = SdlLibrary::Process();
    if (!sdl) return sdl.status;
    const SdlLibrary& api = *sdl.value;
    if (api.InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Status::Failure(ErrorCode::NotFound, std::string("no audio driver: ") + api.GetError());
    subsystemStarted = true;
    renderFunction = render;
    renderUser = user;
    SDL_AudioSpec want{};
    want.freq = wanted.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(wanted.speakerMode);
    want.samples = static_cast<Uint16>(wanted.dspBufferSize);
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The buffer size and rate may differ from what was asked; the channel
    // count and format may not, so the mixer's layout holds.
    device = api.OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        Status failure = Status::Failure(ErrorCode::NotFound, std::string("no sound device: ") + api.GetError());
        Close();
        return failure;
    }
    channels = have.channels;
    actual = wanted;
    actual.sampleRate = have.freq;
    actual.dspBufferSize = have.samples;
    api.PauseAudioDevice(device, 0);
    return {};
}

void SdlAudioBackend::Close() {
    if (device != 0) {
        Sdl().CloseAudioDevice(device);  // waits for a running callback
        device = 0;
    }
    if (subsystemStarted) {
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}

bool SdlAudioBackend::IsLost() const {
    return device != 0 && Sdl().GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / backend->channels;
    backend->renderFunction(backend->renderUser, reinterpret_cast<float*>(stream), frames, backend->channels);
}

} // namespace engine
