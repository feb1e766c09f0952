#pragma once
// The component that plays a clip through a mixer group, with scheduling, pitch, pan and volume.
#include <cstdint>
#include <memory>
#include <span>
#include "engine/Object.h"
#include "engine/Status.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

namespace audio_detail {
struct ClipData;
struct StreamCursor;
struct SpectrumRing;
struct Command;
enum class VoiceState : std::uint8_t;
}

// Plays a clip: now, or at an exact time of the DSP clock. Settings take
// effect on the audio thread at its next buffer; what is read back reflects
// every call made so far, then what the audio thread reports.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip() const { return clipHandle.Get(); }
    // Stops the source.
    void SetClip(AudioClip* value);
    AudioMixerGroup* outputAudioMixerGroup() const { return group; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* value);

    float volume() const { return volumeValue; }
    void SetVolume(float value);  // 0..1
    // Playback speed with resampling, -3..3; a compressed or streamed clip
    // does not play backwards.
    float pitch() const { return pitchValue; }
    void SetPitch(float value);
    float panStereo() const { return panValue; }
    void SetPanStereo(float value);  // -1 left .. 1 right
    bool loop() const { return loopValue; }
    void SetLoop(bool value);

    // From the sample position (restarting a source that plays), at once.
    void Play();
    // The same, at DSP time `time`; a time already past starts at once.
    void PlayScheduled(double time);
    // Moves the start of a source that has not started yet; one that has is left alone.
    void SetScheduledStartTime(double time);
    void SetScheduledEndTime(double time);
    void Stop();
    // Playing or scheduled.
    bool isPlaying() const;

    // The play position in samples per channel of the clip.
    int timeSamples() const;
    void SetTimeSamples(int value);
    float time() const;

    // The magnitude spectrum of the source's latest output (after its filters
    // and volume): samples.size() bins up to half the output rate, a power of
    // two from 64 to 8192. A sine of amplitude a gives about a at its bin with
    // the rectangular window. The first call starts the recording, so it
    // returns silence.
    Status GetSpectrumData(std::span<float> samples, int channel, FFTWindow window);

    // Called by the filter components on this object when they change.
    void RefreshFilters();

protected:
    void OnDisable() override;

private:
    void Send(const audio_detail::Command& c);
    bool BindClip();
    void SendParams();
    // Points the voice at another read window of the same clip (none: it holds none).
    void SendCursor(audio_detail::StreamCursor* window);
    void SendPlay(std::int64_t startSample);
    bool Applied() const;
    audio_detail::VoiceState State() const;

    int voice = -1;
    Handle<AudioClip> clipHandle;
    std::shared_ptr<const audio_detail::ClipData> boundData;
    std::shared_ptr<audio_detail::StreamCursor> cursor;
    std::shared_ptr<audio_detail::SpectrumRing> ring;
    AudioMixerGroup* group = nullptr;
    float volumeValue = 1, pitchValue = 1, panValue = 0;
    bool loopValue = false;
    // What the calls so far make of the voice, until the audio thread has applied them.
    std::uint64_t lastSeq = 0;
    audio_detail::VoiceState mirrorState;
    double mirrorPosition = 0;
    // The end last sent, while it was the last command: sending it again changes nothing.
    bool endIsLastSent = false;
    std::int64_t lastSentEnd = 0;
};

// Per-source filters: components on the source's object.
class AudioLowPassFilter : public Behaviour {
public:
    float cutoffFrequency() const { return cutoff; }
    void SetCutoffFrequency(float hz);
    float lowpassResonanceQ() const { return q; }
    void SetLowpassResonanceQ(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSource;
    float cutoff = 5000, q = 1;
    bool on = false;  // enabled on an active object
};

class AudioHighPassFilter : public Behaviour {
public:
    float cutoffFrequency() const { return cutoff; }
    void SetCutoffFrequency(float hz);
    float highpassResonanceQ() const { return q; }
    void SetHighpassResonanceQ(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSource;
    float cutoff = 5000, q = 1;
    bool on = false;
};

} // namespace engine
