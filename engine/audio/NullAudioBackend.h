#pragma once
// A silent audio device for tests and headless runs, stepped by hand.
#include <atomic>
#include "engine/audio/AudioBackend.h"

namespace engine {

// A device without sound for tests and headless runs: time passes only when
// Step is called, one whole buffer at a time, on the caller's thread (which is
// then the audio thread).
class NullAudioBackend final : public AudioBackend {
public:
    Status Open(const AudioConfiguration& wanted, AudioConfiguration& actual,
                AudioRenderFunction render, void* user) override;
    void Close() override;
    std::string_view Name() const override { return "null"; }
    NullAudioBackend* AsNullBackend() override { return this; }

    // Mixes `buffers` buffers. With `out`, the output is written there
    // (buffers x buffer size x channels floats); without, none is made.
    // Does nothing while closed.
    void Step(int buffers, float* out = nullptr);
    int bufferSize() const { return config.dspBufferSize; }
    int channels() const { return static_cast<int>(config.speakerMode); }

private:
    AudioConfiguration config;
    AudioRenderFunction renderFunction = nullptr;
    void* renderUser = nullptr;
    std::atomic<bool> open{false};
};

} // namespace engine
