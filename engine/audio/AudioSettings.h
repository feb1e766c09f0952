#pragma once
// The audio output: opening the device, its configuration and the DSP clock.
#include <memory>
#include "engine/Status.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/Event.h"

namespace engine {

class AudioMixer;
class NullAudioBackend;

// The audio output: the device, its configuration and the DSP clock. Main
// thread only. Until a device is opened, sources accept every call but time
// does not pass.
class AudioSettings {
public:
    // Opens `backend` with `config`; the previous device is closed first and
    // every source stops.
    static Status Open(std::unique_ptr<AudioBackend> backend, const AudioConfiguration& config = {});
    // The desktop's sound device when one opens, else the null device, with
    // one log line saying why.
    static void OpenDefaultDevice(const AudioConfiguration& config = {});
    static void Close();
    static bool IsOpen();
    // The open device when it is the null device (tests step it), else null.
    static NullAudioBackend* nullBackend();

    // Seconds of output mixed since the first device opened: samples mixed
    // over the output rate, advancing by whole buffers.
    static double dspTime();
    static int outputSampleRate();

    static AudioConfiguration GetConfiguration();
    // Reopens the device with `config` (every source stops) and raises
    // OnAudioConfigurationChanged(false). A refused configuration changes nothing.
    static Status Reset(const AudioConfiguration& config);
    // Raised on the main thread after the configuration changed; true when the
    // device itself changed (it was lost and the output reopened).
    static Event<bool>& OnAudioConfigurationChanged();

    // Once per frame on the main thread: queued commands move on, memory the
    // audio thread let go of is freed, a lost device is reopened.
    static void Update();

    static AudioMixer& mixer();
};

} // namespace engine
