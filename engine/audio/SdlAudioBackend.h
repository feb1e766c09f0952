#pragma once
// The desktop's sound device through SDL2 audio.
#include <cstdint>
#include "engine/audio/AudioBackend.h"

namespace engine {

// The desktop's sound device through SDL2's audio subsystem, float samples.
class SdlAudioBackend final : public AudioBackend {
public:
    ~SdlAudioBackend() override;
    Status Open(const AudioConfiguration& wanted, AudioConfiguration& actual,
                AudioRenderFunction render, void* user) override;
    void Close() override;
    std::string_view Name() const override { return "SDL2"; }
    bool IsLost() const override;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    std::uint32_t device = 0;
    bool subsystemStarted = false;
    int channels = 2;
    AudioRenderFunction renderFunction = nullptr;
    void* renderUser = nullptr;
};

} // namespace engine
