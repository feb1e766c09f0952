// AudioSource: binding clips, sending parameters and play commands, and reading back its state.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSpectrum.h"
#include "engine/scene/GameObject.h"

namespace engine {

using audio_detail::Command;
using audio_detail::CommandType;
using audio_detail::Device;
using audio_detail::VoiceState;

// Turns calls on the component into commands for the audio thread, and answers reads from a
// main-thread mirror until those commands are applied. Send records each command's sequence number
// in lastSeq, which decides whether reads use the mirror or the voice's status, and when memory
// the audio thread may still use can go. A negative voice means the source has none: its settings
// are kept but nothing is sent. Playing binds the clip, then sends parameters, filters and Play,
// in that order. The filter components push their changes through RefreshFilters.
AudioSource::AudioSource() : voice(Device().AcquireVoice()), mirrorState(VoiceState::Stopped) {}

AudioSource::~AudioSource() {
    if (voice < 0) return;
    const std::uint64_t seq = Device().ReleaseVoice(voice);
    // Given back under voice -1, not this voice's number, so that the window waits for `seq`
    // instead of being free at once. A cursor is only held while boundData is set, so the
    // dereference holds.
    if (cursor) audio_detail::GiveBackStreamWindow(*boundData, std::move(cursor), seq, -1);
    Device().Retire(std::const_pointer_cast<audio_detail::ClipData>(boundData), seq);
    Device().Retire(ring, seq);
}

// True once the audio thread has caught up: with lastSeq 12, an appliedSeq of 11 means the mirror
// still answers. The acquire load keeps the relaxed reads of state and position that follow from
// moving ahead of it, so callers must test this first.
bool AudioSource::Applied() const {
    return voice < 0 || Device().StatusOf(voice).appliedSeq.load(std::memory_order_acquire) >= lastSeq;
}

VoiceState AudioSource::State() const {
    return Applied() && voice >= 0 ? Device().StatusOf(voice).state.load(std::memory_order_relaxed) : mirrorState;
}

void AudioSource::Send(const Command& c) {
    // Calls made before are applied: start the picture from what the audio thread reports.
    if (voice >= 0 && Applied()) {
        // Without this, a sound that ended by itself would seem to play again: the mirror still
        // says Scheduled from SendPlay, and a volume change would bring it back until the next
        // buffer. Since Send can overwrite the mirror, callers set it after sending.
        mirrorState = Device().StatusOf(voice).state.load(std::memory_order_relaxed);
        mirrorPosition = Device().StatusOf(voice).position.load(std::memory_order_relaxed);
    }
    lastSeq = Device().Send(c);
    // Any other command may change what the end means, so the same end must then be sent again.
    endIsLastSent = false;
}

namespace {
bool NeedsWindow(const audio_detail::ClipData* data) {
    return data && data->loadType != AudioClipLoadType::DecompressLoad;
}

// A window made for the silent device opens its decoder on the first read; a
// source whose spectrum is read gets it opened here, so that the audio thread
// never opens one.
std::shared_ptr<audio_detail::StreamCursor> TakeWindow(const audio_detail::ClipData& data, int voice,
                                                       bool readsSamples) {
    std::shared_ptr<audio_detail::StreamCursor> window = audio_detail::TakeStreamWindow(data, voice);
    if (readsSamples && window && window->openWhenRead) audio_detail::OpenWindowReader(data, *window);
    return window;
}
} // namespace

// Brings the voice in line with the clip's current data and returns whether there is any to play.
// It compares the data, not the clip, because a changed clip makes a new ClipData; the next play
// then picks it up.
bool AudioSource::BindClip() {
    AudioClip* current = clipHandle.Get();
    std::shared_ptr<const audio_detail::ClipData> data = current ? current->Data() : nullptr;
    if (data == boundData) {
        // A source that was disabled gave its window back.
        if (!cursor && NeedsWindow(data.get())) {
            cursor = TakeWindow(*data, voice, ring != nullptr);
            SendCursor(cursor.get());
        }
        return data != nullptr;
    }
    std::shared_ptr<audio_detail::StreamCursor> newCursor =
        NeedsWindow(data.get()) ? TakeWindow(*data, voice, ring != nullptr) : nullptr;
    Command c;
    c.type = CommandType::SetClip;
    c.voice = voice;
    // Raw pointers cross to the audio thread; boundData and cursor keep their targets alive.
    c.clip = data.get();
    c.cursor = newCursor.get();
    // Sent before the old window and data are let go, so that lastSeq is the number after which
    // the audio thread no longer uses them.
    if (voice >= 0) Send(c);
    // Kept by the old clip for its next voice (without a voice, the audio thread never saw it).
    if (cursor) audio_detail::GiveBackStreamWindow(*boundData, std::move(cursor), voice >= 0 ? lastSeq : 0, voice);
    if (voice >= 0) Device().Retire(std::const_pointer_cast<audio_detail::ClipData>(boundData), lastSeq);
    boundData = std::move(data);
    cursor = std::move(newCursor);
    mirrorState = VoiceState::Stopped;
    mirrorPosition = 0;
    return boundData != nullptr;
}

void AudioSource::SetClip(AudioClip* value) {
    // Setting the same clip on a stopped source keeps the position chosen with SetTimeSamples; on
    // a playing source it stops and rewinds.
    if (value == clipHandle.Get() && State() == VoiceState::Stopped) return;
    Stop();
    clipHandle = value;
    (void)BindClip();
}

void AudioSource::SendParams() {
    if (voice < 0) return;
    Command c;
    c.type = CommandType::SetParams;
    c.voice = voice;
    c.volume = volumeValue;
    const bool forwardOnly = boundData && boundData->loadType != AudioClipLoadType::DecompressLoad;
    // The limit applies only to what is sent: a pitch of -2 goes out as 0 for a streamed clip,
    // while pitchValue stays -2 and takes effect once a decompressed clip is played.
    c.pitch = forwardOnly ? std::max(0.0f, pitchValue) : pitchValue;
    c.pan = panValue;
    c.loop = loopValue;
    c.group = group ? group->index() : -1;
    Send(c);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* value) {
    group = value;
    SendParams();
}

// A value set again unchanged sends nothing: game code sets them every frame.
void AudioSource::SetVolume(float value) {
    // clamp lets NaN through, and NaN never equals itself, so the unchanged test below would send
    // on every call. Infinity also becomes 0 here, not 1.
    const float clean = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (clean == volumeValue) return;
    volumeValue = clean;
    SendParams();
}

void AudioSource::SetPitch(float value) {
    const float clean = std::isfinite(value) ? std::clamp(value, -3.0f, 3.0f) : 1.0f;
    if (clean == pitchValue) return;
    pitchValue = clean;
    SendParams();
}

void AudioSource::SetPanStereo(float value) {
    const float clean = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    if (clean == panValue) return;
    panValue = clean;
    SendParams();
}

void AudioSource::SetLoop(bool value) {
    if (value == loopValue) return;
    loopValue = value;
    SendParams();
}

void AudioSource::SendPlay(std::int64_t startSample) {
    if (!BindClip()) return;
    // Read after BindClip, which rewinds when the data changed. After SetTimeSamples(4800) on a
    // stopped source, Play starts at 4800; a second Play while it runs starts at 0.
    const double position = State() == VoiceState::Stopped ? static_cast<double>(timeSamples()) : 0.0;
    SendParams();  // the clip's kind limits the pitch
    RefreshFilters();
    if (voice < 0) return;
    Command c;
    c.type = CommandType::Play;
    c.voice = voice;
    c.position = position;
    c.sample = startSample;
    Send(c);
    // Scheduled even for an immediate start, so isPlaying() is true as soon as Play returns.
    mirrorState = VoiceState::Scheduled;
    mirrorPosition = position;
}

void AudioSource::Play() { SendPlay(audio_detail::kStartNow); }

void AudioSource::PlayScheduled(double time) { SendPlay(Device().DspTimeToSample(time)); }

void AudioSource::SetScheduledStartTime(double time) {
    if (voice < 0 || State() != VoiceState::Scheduled) return;
    Command c;
    c.type = CommandType::SetStart;
    c.voice = voice;
    c.sample = Device().DspTimeToSample(time);
    Send(c);
}

void AudioSource::SetScheduledEndTime(double time) {
    if (voice < 0 || State() == VoiceState::Stopped) return;
    Command c;
    c.type = CommandType::SetEnd;
    c.voice = voice;
    c.sample = Device().DspTimeToSample(time);
    // Music asks for its end every frame, mostly the same sample.
    if (endIsLastSent && c.sample == lastSentEnd) return;
    Send(c);
    // Set after Send, which clears it.
    endIsLastSent = true;
    lastSentEnd = c.sample;
}

void AudioSource::Stop() {
    if (voice >= 0) {
        Command c;
        c.type = CommandType::Stop;
        c.voice = voice;
        Send(c);
    }
    // Also done without a voice, so that the position rewinds either way.
    mirrorState = VoiceState::Stopped;
    mirrorPosition = 0;
}

bool AudioSource::isPlaying() const { return State() != VoiceState::Stopped; }

int AudioSource::timeSamples() const {
    const double position =
        Applied() && voice >= 0 ? Device().StatusOf(voice).position.load(std::memory_order_relaxed) : mirrorPosition;
    return static_cast<int>(position);
}

void AudioSource::SetTimeSamples(int value) {
    const int length = boundData ? static_cast<int>(boundData->lengthSamples) : 0;
    // Keeps the position on an existing frame: 5000 in a clip of 1000 frames becomes 999, and
    // without a clip it is 0.
    const double position = length > 0 ? std::clamp(value, 0, length - 1) : 0;
    if (voice >= 0) {
        Command c;
        c.type = CommandType::SetPosition;
        c.voice = voice;
        c.position = position;
        Send(c);
    }
    mirrorPosition = position;
}

float AudioSource::time() const {
    // Divides by the clip's own rate, not the output's: frame 22050 of a 44100 Hz clip is 0.5 s at
    // any pitch.
    return boundData ? static_cast<float>(timeSamples() / static_cast<double>(boundData->frequency)) : 0.0f;
}

// A disabled source lends its window (and decoder) back to its clip, so a
// pool of sources replaying a few clips keeps one window per clip playing at once.
void AudioSource::OnDisable() {
    Stop();
    if (!cursor) return;
    // The voice must drop the window before the clip gets it back, so that lastSeq covers the
    // drop. BindClip takes a window again at the next play.
    SendCursor(nullptr);
    audio_detail::GiveBackStreamWindow(*boundData, std::move(cursor), voice >= 0 ? lastSeq : 0, voice);
}

void AudioSource::SendCursor(audio_detail::StreamCursor* window) {
    if (voice < 0) return;
    Command c;
    c.type = CommandType::SetCursor;
    c.voice = voice;
    c.cursor = window;
    Send(c);
}

// Sends the state of both filters at once; one that is missing or off goes out as off.
// Coefficients depend on the output rate, and SendPlay calls this too, so each play uses the
// current rate.
void AudioSource::RefreshFilters() {
    if (voice < 0) return;
    const double rate = Device().Configuration().sampleRate;
    Command c;
    c.type = CommandType::SetFilters;
    c.voice = voice;
    if (gameObject()) {
        if (auto* lp = GetComponent<AudioLowPassFilter>(); lp && lp->on) {
            c.lowPassOn = true;
            c.lowPass = audio_detail::LowPassCoefficients(lp->cutoff, lp->q, rate);
        }
        if (auto* hp = GetComponent<AudioHighPassFilter>(); hp && hp->on) {
            c.highPassOn = true;
            c.highPass = audio_detail::HighPassCoefficients(hp->cutoff, hp->q, rate);
        }
    }
    Send(c);
}

Status AudioSource::GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) {
    const std::size_t n = samples.size();
    // A power of two shares no bit with the number below it: 1024 & 1023 is 0, but 1000 & 999 is
    // 992.
    if (n < 64 || n > 8192 || (n & (n - 1)) != 0)
        return Status::Failure(ErrorCode::OutOfRange, "the spectrum size must be a power of two from 64 to 8192");
    if (channel < 0 || channel > 1) return Status::Failure(ErrorCode::OutOfRange, "the spectrum channel must be 0 or 1");
    std::fill(samples.begin(), samples.end(), 0.0f);
    if (voice < 0) return {};
    if (!ring) {
        if (cursor && cursor->openWhenRead) {
            // `ring` is still null here, so the need for samples is passed as true. The new window
            // is sent before the old one is given back.
            std::shared_ptr<audio_detail::StreamCursor> opened = TakeWindow(*boundData, voice, true);
            SendCursor(opened.get());
            audio_detail::GiveBackStreamWindow(*boundData, std::move(cursor), lastSeq, voice);
            cursor = std::move(opened);
        }
        ring = std::make_shared<audio_detail::SpectrumRing>();
        for (auto& lane : ring->samples)
            for (auto& value : lane) value.store(0.0f, std::memory_order_relaxed);
        Command c;
        c.type = CommandType::SetSpectrum;
        c.voice = voice;
        c.ring = ring.get();
        Send(c);
        return {};
    }
    return audio_detail::ComputeSpectrum(*ring, channel, window, samples);
}

namespace {

template <class Filter>
void Notify(Filter& filter) {
    // A filter without an object or source just keeps its values; a later RefreshFilters reads
    // them.
    if (filter.gameObject())
        if (auto* source = filter.template GetComponent<AudioSource>()) source->RefreshFilters();
}

float CleanCutoff(float hz) { return std::isfinite(hz) ? std::clamp(hz, 10.0f, 22000.0f) : 5000.0f; }
float CleanQ(float q) { return std::isfinite(q) ? std::clamp(q, 0.1f, 10.0f) : 1.0f; }

} // namespace

// As for a source's values, a setting made again unchanged sends nothing.
void AudioLowPassFilter::SetCutoffFrequency(float hz) {
    // Compares cleaned values: 30000 after 25000 sends nothing, as both become 22000.
    if (CleanCutoff(hz) == cutoff) return;
    cutoff = CleanCutoff(hz);
    Notify(*this);
}
void AudioLowPassFilter::SetLowpassResonanceQ(float value) {
    if (CleanQ(value) == q) return;
    q = CleanQ(value);
    Notify(*this);
}
void AudioLowPassFilter::OnEnable() {
    // Set before Notify, because RefreshFilters reads it.
    on = true;
    Notify(*this);
}
void AudioLowPassFilter::OnDisable() {
    on = false;
    Notify(*this);
}

void AudioHighPassFilter::SetCutoffFrequency(float hz) {
    if (CleanCutoff(hz) == cutoff) return;
    cutoff = CleanCutoff(hz);
    Notify(*this);
}
void AudioHighPassFilter::SetHighpassResonanceQ(float value) {
    if (CleanQ(value) == q) return;
    q = CleanQ(value);
    Notify(*this);
}
void AudioHighPassFilter::OnEnable() {
    on = true;
    Notify(*this);
}
void AudioHighPassFilter::OnDisable() {
    // The flag alone turns the filter off; cutoff and q stay for the next enable.
    on = false;
    Notify(*this);
}

} // namespace engine
