#pragma once
// An audio output device that calls the mixer's render function once per buffer.
#include <string_view>
#include "engine/Status.h"
#include "engine/audio/AudioTypes.h"

namespace engine {

class NullAudioBackend;

// Fills `frames` interleaved frames of `channels` floats; called on the audio thread.
// A null `out` mixes for the clock alone: every voice advances exactly as it
// would, but no output is written, since no one hears it.
using AudioRenderFunction = void (*)(void* user, float* out, int frames, int channels);

// An output device. The backend calls the render function once per buffer of
// the configuration's size, on its own thread (or, for the null device, on
// whichever thread steps it).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Opens with the wanted configuration; `actual` receives what the device gave.
    virtual Status Open(const AudioConfiguration& wanted, AudioConfiguration& actual,
                        AudioRenderFunction render, void* user) = 0;
    // Stops calling render before it returns.
    virtual void Close() = 0;
    virtual std::string_view Name() const = 0;
    // The device went away (unplugged); the output must be reopened.
    virtual bool IsLost() const { return false; }
    // The silent device, stepped by hand; null for any other. Asked every frame.
    virtual NullAudioBackend* AsNullBackend() { return nullptr; }
};

} // namespace engine
