// AudioDevice: opening the output, the command queue, and mixing filtered voices on the audio thread.
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine::audio_detail {

namespace {

// Mixes voices for the output on the audio thread while the main thread steers them through
// commands. Send stamps each command with a rising number and queues it; Render drains the queue
// through Apply, works out the group gains, lets RenderVoice add the active voices to the buffer,
// then publishes their status and the last number applied. That number tells the main thread when
// a clip or window it let go can be freed. With no backend open there is no audio thread, so Send
// and Close apply commands on the calling thread, and voice state has one writer at a time.
constexpr int kBlock = 256;  // frames a voice renders at a time
constexpr double kPi = 3.14159265358979323846;

// Checks run in an order that matters for the voices: the virtual count is known to be in range
// before it serves as the upper bound of the real count.
Status Validate(const AudioConfiguration& c) {
    if (c.speakerMode != AudioSpeakerMode::Mono && c.speakerMode != AudioSpeakerMode::Stereo)
        return Status::Failure(ErrorCode::Unsupported, "only mono and stereo output are mixed");
    if (c.dspBufferSize < 16 || c.dspBufferSize > 8192)
        return Status::Failure(ErrorCode::OutOfRange, "buffer size must be 16 to 8192 frames");
    if (c.sampleRate < 8000 || c.sampleRate > 192000)
        return Status::Failure(ErrorCode::OutOfRange, "sample rate must be 8000 to 192000 Hz");
    if (c.numVirtualVoices < 1 || c.numVirtualVoices > kMaxVoices)
        return Status::Failure(ErrorCode::OutOfRange,
                               "virtual voices must be 1 to " + std::to_string(kMaxVoices));
    if (c.numRealVoices < 1 || c.numRealVoices > c.numVirtualVoices)
        return Status::Failure(ErrorCode::OutOfRange, "real voices must be 1 to the virtual voices");
    return {};
}

// One filter over a block of both channels. The state lives in locals during
// the loop, so it stays in registers rather than going back to the voice.
void FilterBlock(const BiquadCoefficients& k, float (&state)[2][2], float* left, float* right, int frames) {
    const float b0 = k.b0, b1 = k.b1, b2 = k.b2, a1 = k.a1, a2 = k.a2;
    // State is indexed by channel, then by delay. Each channel keeps two delayed sums, so a block
    // continues exactly where the previous one ended.
    float l0 = state[0][0], l1 = state[0][1], r0 = state[1][0], r1 = state[1][1];
    for (int i = 0; i < frames; ++i) {
        const float xl = left[i], xr = right[i];
        const float yl = b0 * xl + l0;
        const float yr = b0 * xr + r0;
        // The first delay takes the old value of the second, so it must be updated before the
        // second is overwritten below.
        l0 = b1 * xl - a1 * yl + l1;
        r0 = b1 * xr - a1 * yr + r1;
        l1 = b2 * xl - a2 * yl;
        r1 = b2 * xr - a2 * yr;
        left[i] = yl;
        right[i] = yr;
    }
    // Decayed states would turn denormal and slow every later sample down.
    auto flush = [](float& z) { if (std::abs(z) < 1e-25f) z = 0; };
    flush(l0), flush(l1), flush(r0), flush(r1);
    state[0][0] = l0, state[0][1] = l1, state[1][0] = r0, state[1][1] = r1;
}

// Both filters in one pass: the second filter's work on a sample overlaps the
// first filter's on the next, which halves the time of two passes.
void FilterBlockTwice(const BiquadCoefficients& pk, float (&ps)[2][2], const BiquadCoefficients& qk,
                      float (&qs)[2][2], float* left, float* right, int frames) {
    const BiquadCoefficients p = pk, q = qk;  // locals: the samples cannot alias them
    float pl0 = ps[0][0], pl1 = ps[0][1], pr0 = ps[1][0], pr1 = ps[1][1];
    float ql0 = qs[0][0], ql1 = qs[0][1], qr0 = qs[1][0], qr1 = qs[1][1];
    for (int i = 0; i < frames; ++i) {
        const float xl = left[i], xr = right[i];
        // The first filter's output is the second one's input within the same sample, so the
        // result equals running FilterBlock with p and then with q.
        const float ml = p.b0 * xl + pl0, mr = p.b0 * xr + pr0;
        pl0 = p.b1 * xl - p.a1 * ml + pl1;
        pr0 = p.b1 * xr - p.a1 * mr + pr1;
        pl1 = p.b2 * xl - p.a2 * ml;
        pr1 = p.b2 * xr - p.a2 * mr;
        const float yl = q.b0 * ml + ql0, yr = q.b0 * mr + qr0;
        ql0 = q.b1 * ml - q.a1 * yl + ql1;
        qr0 = q.b1 * mr - q.a1 * yr + qr1;
        ql1 = q.b2 * ml - q.a2 * yl;
        qr1 = q.b2 * mr - q.a2 * yr;
        left[i] = yl;
        right[i] = yr;
    }
    auto flush = [](float& z) { if (std::abs(z) < 1e-25f) z = 0; };
    flush(pl0), flush(pl1), flush(pr0), flush(pr1), flush(ql0), flush(ql1), flush(qr0), flush(qr1);
    ps[0][0] = pl0, ps[0][1] = pl1, ps[1][0] = pr0, ps[1][1] = pr1;
    qs[0][0] = ql0, qs[0][1] = ql1, qs[1][0] = qr0, qs[1][1] = qr1;
}

// Dividing by a0 lets the filter loops leave that coefficient out. Both callers pass 1 + alpha,
// which is above 1 because the clamped cutoff keeps the sine positive. The division is done in
// double and narrowed last.
BiquadCoefficients Normalise(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {static_cast<float>(b0 / a0), static_cast<float>(b1 / a0), static_cast<float>(b2 / a0),
            static_cast<float>(a1 / a0), static_cast<float>(a2 / a0)};
}

// The cutoff is kept below the output's Nyquist frequency, where the formulas hold.
double ClampCutoff(double cutoff, double sampleRate) { return std::clamp(cutoff, 10.0, sampleRate * 0.49); }

} // namespace

// Gives a gain of 1 at 0 Hz: the b terms add up to 2 - 2c, and so do the a terms. At 48000 Hz a
// cutoff of 30000 is clamped to 23520. The floor of 0.01 on q keeps a zero or negative value from
// dividing by zero or turning alpha negative.
BiquadCoefficients LowPassCoefficients(double cutoff, double q, double sampleRate) {
    const double w = 2 * kPi * ClampCutoff(cutoff, sampleRate) / sampleRate;
    const double alpha = std::sin(w) / (2 * std::max(q, 0.01));
    const double c = std::cos(w);
    return Normalise((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// Shares the a terms with the low pass. Here the b terms add up to 0, so a constant offset is
// removed, while the gain at the Nyquist frequency is 1.
BiquadCoefficients HighPassCoefficients(double cutoff, double q, double sampleRate) {
    const double w = 2 * kPi * ClampCutoff(cutoff, sampleRate) / sampleRate;
    const double alpha = std::sin(w) / (2 * std::max(q, 0.01));
    const double c = std::cos(w);
    return Normalise((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// What the mixer knows of one slot, touched by the audio thread while a backend is open and by the
// main thread otherwise. The pointers own nothing: whoever sends them must keep the objects alive
// until a later command that replaces or releases them has been applied.
struct AudioDevice::Voice {
    const ClipData* clip = nullptr;
    StreamCursor* cursor = nullptr;
    SpectrumRing* ring = nullptr;
    VoiceState state = VoiceState::Stopped;
    // Start and end are counted in output samples since the current opening, whereas the position
    // below is a fractional frame within the clip.
    std::int64_t start = kStartNow;
    std::int64_t end = kNoEnd;
    double position = 0;
    float volume = 1, pitch = 1, pan = 0;
    bool loop = false;
    int group = -1;
    bool lowPassOn = false, highPassOn = false;
    BiquadCoefficients lowPass, highPass;
    float lowPassZ[2][2]{}, highPassZ[2][2]{};
    // These two say whether the slot is already in the active and dirty lists. As a slot enters
    // each list at most once, arrays of kMaxVoices entries cannot overflow.
    bool isActive = false;
    bool isDirty = false;
    std::uint64_t appliedSeq = 0;
};

// Sizes the voice arrays and lists for kMaxVoices here, so the audio thread has no need to grow
// them while it renders.
AudioDevice::AudioDevice()
    : queue(8192),
      voices(std::make_unique<Voice[]>(kMaxVoices)),
      statuses(std::make_unique<VoiceStatus[]>(kMaxVoices)),
      active(std::make_unique<int[]>(kMaxVoices)),
      dirty(std::make_unique<int[]>(kMaxVoices)) {
    for (auto& gain : groupGain) gain.store(1.0f);
    freeVoices.reserve(kMaxVoices);
    // Every source change retires what it let go: room for a busy frame's worth up front.
    retired.reserve(1024);
    // Pushed in descending order because AcquireVoice takes from the back: slot 0 is handed out
    // first.
    for (int i = kMaxVoices - 1; i >= 0; --i) freeVoices.push_back(i);
}

AudioDevice::~AudioDevice() { Close(); }

// An invalid configuration is refused before Close, so the running output goes on. Once past that
// check the old output is gone, and if the new backend fails to open, the device stays closed.
Status AudioDevice::Open(std::unique_ptr<AudioBackend> newBackend, const AudioConfiguration& wanted,
                         bool keepClock) {
    if (Status valid = Validate(wanted); !valid) return valid;
    Close();
    if (!keepClock) dspBase = 0;
    // Starts as a copy of the request, so a field the backend leaves alone keeps the wanted value.
    AudioConfiguration actual = wanted;
    Status opened = newBackend->Open(wanted, actual, &AudioDevice::RenderCallback, this);
    if (!opened) return opened;
    config = actual;
    backend = std::move(newBackend);
    return {};
}

// Ends the output without losing commands: what is still queued is applied, the active voices are
// stopped, and the time played is folded into the clock. The backend must be closed first, since
// the rest touches state that belongs to the audio thread. Calling it again adds nothing to the
// clock, because the sample count is already 0.
void AudioDevice::Close() {
    if (backend) {
        backend->Close();  // the audio thread has stopped when this returns
        backend.reset();
    }
    // No audio thread now: this thread applies what is still queued.
    for (const Command& c : overflow) {
        // The queue holds older commands than the overflow, so when it is full it is drained
        // before this one goes in; sequence order is kept.
        if (!queue.Push(c)) {
            DrainCommands();
            (void)queue.Push(c);
        }
    }
    overflow.clear();
    DrainCommands();
    StopAll();
    Publish();
    processedSeq.store(lastApplied, std::memory_order_release);
    // Uses the rate of the opening that ends, so Open may replace the configuration only after
    // this. For example, 96000 samples at 48000 Hz add 2 seconds.
    dspBase += static_cast<double>(mixedSamples.load()) / config.sampleRate;
    mixedSamples.store(0);
    // Every command sent has been applied by now, so no voice still refers to anything on this
    // list.
    retired.clear();
}

// Advances in steps of a whole buffer, since Render adds its frames once at the end.
double AudioDevice::DspTime() const {
    return dspBase + static_cast<double>(mixedSamples.load(std::memory_order_acquire)) / config.sampleRate;
}

// The result counts from the current opening, like the start and end of a voice. With dspBase at
// 2.0 and 48000 Hz, time 2.5 gives sample 24000; a time before the opening gives a negative
// sample.
std::int64_t AudioDevice::DspTimeToSample(double dspTime) const {
    return std::llround((dspTime - dspBase) * config.sampleRate);
}

int AudioDevice::AcquireVoice() {
    // The limit may have shrunk on a reopening while more voices than that are held, hence the
    // comparison with >= below.
    const int limit = backend ? config.numVirtualVoices : kMaxVoices;
    if (freeVoices.empty() || voicesInUse >= limit) return -1;
    const int voice = freeVoices.back();
    freeVoices.pop_back();
    ++voicesInUse;
    return voice;
}

// The slot can be handed out again at once, before the audio thread has seen the Release: the next
// owner's commands are queued behind it and so find a reset voice. The caller passes the returned
// number to Retire for what the voice held.
std::uint64_t AudioDevice::ReleaseVoice(int voice) {
    Command c;
    c.type = CommandType::Release;
    c.voice = voice;
    const std::uint64_t seq = Send(c);
    freeVoices.push_back(voice);
    --voicesInUse;
    return seq;
}

std::uint64_t AudioDevice::Send(Command c) {
    c.seq = nextSeq++;
    // Without an audio thread the command takes effect before Send returns, so HasApplied is true
    // for it straight away.
    if (!backend) {
        Apply(c);
        Publish();
        processedSeq.store(lastApplied, std::memory_order_release);
        return c.seq;
    }
    // Once anything waits in the overflow, newer commands must wait behind it even if the queue
    // has room again; otherwise they would overtake it.
    if (!overflow.empty() || !queue.Push(c)) overflow.push_back(c);
    return c.seq;
}

// Takes over the caller's reference and drops it either on return, when the command has already
// been applied, or in a later Update. This way the release happens on the main thread and not in
// the render.
void AudioDevice::Retire(std::shared_ptr<void> resource, std::uint64_t afterSeq) {
    if (!resource) return;
    if (processedSeq.load(std::memory_order_acquire) >= afterSeq) return;  // freed here
    retired.push_back({afterSeq, std::move(resource)});
}

// Has to be called regularly while the output is open: commands in the overflow reach the audio
// thread through here, and retired resources are let go here. A command leaves the overflow only
// after the queue has taken it.
void AudioDevice::Update() {
    while (!overflow.empty() && queue.Push(overflow.front())) overflow.pop_front();
    const std::uint64_t done = processedSeq.load(std::memory_order_acquire);
    std::erase_if(retired, [done](const Retired& r) { return r.seq <= done; });
}

// A static function can serve as the backend's plain callback; self is the device pointer that
// Open passed along.
void AudioDevice::RenderCallback(void* self, float* out, int frames, int channels) {
    static_cast<AudioDevice*>(self)->Render(out, frames, channels);
}

void AudioDevice::DrainCommands() {
    Command c;
    while (queue.Pop(c)) Apply(c);
}

void AudioDevice::MarkDirty(int index) {
    Voice& v = voices[index];
    if (v.isDirty) return;
    v.isDirty = true;
    dirty[dirtyCount++] = index;
}

// A Play for a voice that already sounds finds it listed and leaves the list alone. A second entry
// would mix the voice twice in each buffer.
void AudioDevice::Activate(int index) {
    Voice& v = voices[index];
    if (v.isActive) return;
    v.isActive = true;
    active[activeCount++] = index;
}

// Leaves the voice in the active list, so it can be called while Render walks that list; Render
// takes the entry out afterwards. Clip, cursor, parameters and filter settings stay, so a later
// Play needs no new SetClip. Start and end are cleared, so a schedule does not carry over to the
// next play.
void AudioDevice::StopVoice(Voice& v) {
    v.state = VoiceState::Stopped;
    v.position = 0;
    v.start = kStartNow;
    v.end = kNoEnd;
    if (v.cursor) v.cursor->positioned = false;
    std::memset(v.lowPassZ, 0, sizeof v.lowPassZ);
    std::memset(v.highPassZ, 0, sizeof v.highPassZ);
}

void AudioDevice::StopAll() {
    for (int i = 0; i < activeCount; ++i) {
        StopVoice(voices[active[i]]);
        voices[active[i]].isActive = false;
        // Lets the Publish that follows in Close report these voices as stopped at position 0.
        MarkDirty(active[i]);
    }
    activeCount = 0;
}

// Runs on the audio thread from Render, or on the main thread while no backend is open. The voice
// only changes its own record here; sound and position follow when it is next rendered.
void AudioDevice::Apply(const Command& c) {
    Voice& v = voices[c.voice];
    switch (c.type) {
    case CommandType::SetClip:
        // Must come before the pointers change, since it also marks the old cursor as no longer
        // positioned.
        StopVoice(v);
        v.clip = c.clip;
        v.cursor = c.cursor;
        if (v.cursor) v.cursor->positioned = false;  // a lent window holds another voice's read
        break;
    case CommandType::SetCursor:
        v.cursor = c.cursor;
        if (v.cursor) v.cursor->positioned = false;
        break;
    case CommandType::SetParams:
        v.volume = c.volume;
        v.pitch = c.pitch;
        v.pan = c.pan;
        v.loop = c.loop;
        v.group = c.group;
        break;
    case CommandType::Play:
        if (!v.clip) break;
        v.position = c.position;
        v.start = c.sample;
        // Every play begins as Scheduled, even one that starts now; RenderVoice turns it into
        // Playing in the buffer its start falls in.
        v.state = VoiceState::Scheduled;
        if (v.cursor) v.cursor->positioned = false;
        Activate(c.voice);
        break;
    case CommandType::SetStart:
        // A source that has started keeps playing where it is.
        if (v.state == VoiceState::Scheduled) v.start = c.sample;
        break;
    case CommandType::SetEnd:
        // A stopped voice ignores an end, so Play has to be sent before SetEnd.
        if (v.state != VoiceState::Stopped) v.end = c.sample;
        break;
    case CommandType::Stop:
        StopVoice(v);
        break;
    case CommandType::SetPosition:
        v.position = c.position;
        if (v.cursor) v.cursor->positioned = false;
        break;
    case CommandType::SetFilters:
        // The delays are cleared only when a filter goes from off to on, as they would hold sound
        // from before it was turned off. A change of cutoff on a running filter keeps them and so
        // goes on without a restart.
        if (c.lowPassOn && !v.lowPassOn) std::memset(v.lowPassZ, 0, sizeof v.lowPassZ);
        if (c.highPassOn && !v.highPassOn) std::memset(v.highPassZ, 0, sizeof v.highPassZ);
        v.lowPassOn = c.lowPassOn;
        v.highPassOn = c.highPassOn;
        v.lowPass = c.lowPass;
        v.highPass = c.highPass;
        break;
    case CommandType::SetSpectrum:
        v.ring = c.ring;
        break;
    case CommandType::Release: {
        // The slot may still be in the active and dirty lists, so these flags outlive the reset.
        // Without them the next owner's commands could list it a second time.
        const bool wasActive = v.isActive, wasDirty = v.isDirty;
        v = Voice{};
        v.isActive = wasActive;
        v.isDirty = wasDirty;
        break;
    }
    }
    v.appliedSeq = c.seq;
    lastApplied = c.seq;
    MarkDirty(c.voice);
}

// Copies the changed voices to the atomics the main thread reads. The sequence number is stored
// last with release, so a reader that acquires it also sees a position and state at least as
// recent as that command.
void AudioDevice::Publish() {
    for (int i = 0; i < dirtyCount; ++i) {
        Voice& v = voices[dirty[i]];
        VoiceStatus& s = statuses[dirty[i]];
        s.position.store(v.position, std::memory_order_relaxed);
        s.state.store(v.state, std::memory_order_relaxed);
        s.appliedSeq.store(v.appliedSeq, std::memory_order_release);
        v.isDirty = false;
    }
    dirtyCount = 0;
}

void AudioDevice::Render(float* out, int frames, int channels) {
    DrainCommands();
    float gains[kGroupCount];
    for (int g = 0; g < kGroupCount; ++g) {
        const float own = groupGain[g].load(std::memory_order_relaxed);
        // Parents come earlier in the table, so their full gain is ready here. With Master at 0.5,
        // SFX at 0.5 and Voice at 1, the Voice group ends up at 0.25.
        gains[g] = kGroupParents[g] < 0 ? own : own * gains[kGroupParents[g]];
    }
    // Voices add to the buffer, so it has to begin silent. With no buffer the voices still run,
    // which keeps positions and the clock moving.
    if (out) std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * channels);
    const std::int64_t t0 = mixedSamples.load(std::memory_order_relaxed);
    int audible = 0;
    for (int i = 0; i < activeCount;) {
        const int index = active[i];
        Voice& v = voices[index];
        // Only the first numRealVoices playing or scheduled voices in list order are heard. The
        // rest are still rendered without being added to the output, so their positions stay in
        // time.
        const bool heard = v.state == VoiceState::Playing || v.state == VoiceState::Scheduled
                               ? audible++ < config.numRealVoices
                               : false;
        if (v.state != VoiceState::Stopped) RenderVoice(v, out, frames, channels, t0, gains, heard);
        MarkDirty(index);
        if (v.state == VoiceState::Stopped) {
            v.isActive = false;
            // The last entry fills the gap, and i stays put so that the moved voice is rendered in
            // this buffer too. This changes the order of the list.
            active[i] = active[--activeCount];
        } else {
            ++i;
        }
    }
    mixedSamples.store(t0 + frames, std::memory_order_release);
    Publish();
    // Stored after Publish, so a main thread that sees a command as applied also finds the
    // statuses that go with it.
    processedSeq.store(lastApplied, std::memory_order_release);
}

// Renders one voice for the output samples from t0 up to t0 + frames, and changes its state when
// its start, its end or the end of the clip falls in there.
void AudioDevice::RenderVoice(Voice& v, float* out, int frames, int channels, std::int64_t t0,
                              const float* gains, bool audible) {
    int begin = 0;
    if (v.state == VoiceState::Scheduled) {
        // A start that has already passed becomes the start of this buffer: the voice begins late,
        // without skipping any of the clip.
        const std::int64_t start = v.start == kStartNow ? t0 : std::max(v.start, t0);
        // The end comes no later than the start, so the voice stops without having sounded.
        if (v.end != kNoEnd && v.end <= start) {
            StopVoice(v);
            return;
        }
        if (start >= t0 + frames) return;
        // Starts are exact to the sample: with t0 at 1000 and a start at 1100, the first 100
        // frames stay untouched.
        begin = static_cast<int>(start - t0);
        v.state = VoiceState::Playing;
        // Backwards from the start of a clip means from its end.
        if (v.pitch < 0 && v.position <= 0 && v.clip->lengthSamples > 0)
            v.position = static_cast<double>(v.clip->lengthSamples - 1);
    }
    int endFrame = frames;
    bool endsHere = false;
    if (v.end != kNoEnd && v.end < t0 + frames) {
        // An end that has already passed gives a negative offset, and max turns it into an empty
        // range. An end exactly at the close of this buffer is not caught here; the voice plays
        // the buffer out and stops at frame 0 of the next.
        endFrame = static_cast<int>(std::max<std::int64_t>(begin, v.end - t0));
        endsHere = true;
    }
    // Sources without a group go straight to the output.
    const float g = v.group >= 0 && v.group < kGroupCount ? gains[v.group] : 1.0f;
    // Pan only lowers the far side and leaves the near one at full level: 0.25 gives 0.75 on the
    // left and 1 on the right.
    const float panLeft = v.pan > 0 ? 1 - v.pan : 1;
    const float panRight = v.pan < 0 ? 1 + v.pan : 1;
    // A stream that no one hears and whose spectrum no one reads only moves on:
    // no samples are read or decoded, and it seeks when it is next heard.
    const bool positionOnly = !out && !v.ring && v.cursor;
    float left[kBlock], right[kBlock];
    for (int f = begin; f < endFrame && v.state == VoiceState::Playing;) {
        const int want = std::min(kBlock, endFrame - f);
        const int got = v.cursor ? ProduceStreamed(v, left, right, want, positionOnly)
                                 : ProduceDecompressed(v, left, right, want);
        if (positionOnly) {
            // Filters, spectrum and output are all passed over, since the producer wrote no
            // samples in this case.
            f += got;
            if (got < want) break;
            continue;
        }
        if (v.lowPassOn && v.highPassOn)
            FilterBlockTwice(v.lowPass, v.lowPassZ, v.highPass, v.highPassZ, left, right, got);
        else if (v.lowPassOn)
            FilterBlock(v.lowPass, v.lowPassZ, left, right, got);
        else if (v.highPassOn)
            FilterBlock(v.highPass, v.highPassZ, left, right, got);
        const float gainLeft = panLeft * v.volume, gainRight = panRight * v.volume;
        for (int k = 0; k < got; ++k) {
            left[k] *= gainLeft;
            right[k] *= gainRight;
        }
        // The ring gets the sound after filters, volume and pan but before the group gain, and
        // also for voices beyond the real ones.
        if (v.ring) {
            std::uint32_t w = v.ring->written.load(std::memory_order_relaxed);
            for (int k = 0; k < got; ++k, ++w) {
                v.ring->samples[0][w % SpectrumRing::kSize].store(left[k], std::memory_order_relaxed);
                v.ring->samples[1][w % SpectrumRing::kSize].store(right[k], std::memory_order_relaxed);
            }
            // Released after the samples, so a reader that acquires the count sees the samples it
            // covers.
            v.ring->written.store(w, std::memory_order_release);
        }
        if (audible && out) {
            float* o = out + static_cast<std::size_t>(f) * channels;
            if (channels == 2) {
                for (int k = 0; k < got; ++k) {
                    o[2 * k] += left[k] * g;
                    o[2 * k + 1] += right[k] * g;
                }
            } else {
                // Averaging keeps a sound that is equal on both sides at its own level instead of
                // doubling it.
                for (int k = 0; k < got; ++k) o[k * channels] += 0.5f * (left[k] + right[k]) * g;
            }
        }
        f += got;
        // A short block means the producer has stopped the voice, as the clip ran out or could not
        // be read.
        if (got < want) break;
    }
    if (endsHere && v.state == VoiceState::Playing) StopVoice(v);
}

// Fills left and right by linear interpolation from the clip's samples in memory and returns the
// frames produced, fewer than asked when the voice stopped. Unlike the streamed path it can step
// backwards.
int AudioDevice::ProduceDecompressed(Voice& v, float* left, float* right, int frames) {
    const ClipData& clip = *v.clip;
    const std::int64_t length = clip.lengthSamples;
    const int ch = clip.channels;
    if (length <= 0 || clip.pcm.size() < static_cast<std::size_t>(length) * ch) {
        StopVoice(v);
        return 0;
    }
    const float* pcm = clip.pcm.data();
    const double len = static_cast<double>(length);
    // Pitch on top of the clip's own rate against the output's.
    const double pitch = v.pitch * clip.frequency / config.sampleRate;
    // A 44100 Hz clip on a 48000 Hz output at pitch 1 steps 0.91875 frames at a time.
    double x = v.position;
    for (int k = 0; k < frames; ++k) {
        if (x >= len || x < 0) {
            if (!v.loop) {
                StopVoice(v);
                return k;
            }
            // Keeps the overshoot so that loops stay in time: in a clip of 100 frames, 102.5
            // becomes 2.5 and -0.5 becomes 99.5.
            x = std::fmod(x, len);
            if (x < 0) x += len;
        }
        const std::int64_t i0 = static_cast<std::int64_t>(x);
        const float frac = static_cast<float>(x - static_cast<double>(i0));
        std::int64_t i1 = i0 + 1;
        // The frame after the last one is the first when looping, which joins the seam; otherwise
        // the last frame is held.
        if (i1 >= length) i1 = v.loop ? 0 : i0;
        const float* a = pcm + i0 * ch;
        const float* b = pcm + i1 * ch;
        left[k] = a[0] + (b[0] - a[0]) * frac;
        right[k] = ch > 1 ? a[1] + (b[1] - a[1]) * frac : left[k];
        x += pitch;
    }
    // Wraps once more so that the position saved and published is not left past the clip's end.
    if (v.loop && (x >= len || x < 0)) {
        x = std::fmod(x, len);
        if (x < 0) x += len;
    }
    v.position = x;
    return frames;
}

// Plays through a sliding window of decoded frames. The window covers s.count frames from s.start,
// and the reader stands right behind them, so reads append without a gap; any jump has to go
// through reposition. Pitch is held at 0 or above, since the reader is read forwards.
int AudioDevice::ProduceStreamed(Voice& v, float* left, float* right, int frames, bool positionOnly) {
    const ClipData& clip = *v.clip;
    StreamCursor& s = *v.cursor;
    const std::int64_t length = clip.lengthSamples;
    const int ch = clip.channels;
    // The read window holds kFrames: a block may not step further than that.
    const double pitch = std::min(std::clamp(static_cast<double>(v.pitch), 0.0, 3.0) * clip.frequency /
                                      config.sampleRate,
                                  (StreamCursor::kFrames - 2.0) / kBlock);
    auto reposition = [&](std::int64_t at) {
        s.reader->SetPosition(static_cast<int>(at));
        s.start = at;
        s.count = 0;
        s.positioned = true;
    };
    if (!s.reader && s.openWhenRead && !positionOnly) OpenWindowReader(clip, s);
    if ((!s.reader && !s.openWhenRead) || length <= 0) {
        StopVoice(v);
        return 0;
    }
    // The position moves without the reader, so the window is marked stale and the next heard
    // block seeks first.
    if (positionOnly) s.positioned = false;
    else if (!s.positioned) reposition(static_cast<std::int64_t>(v.position));
    int k = 0;
    while (k < frames) {
        double x = v.position;
        if (x >= static_cast<double>(length)) {
            if (!v.loop) {
                StopVoice(v);
                return k;
            }
            x = std::fmod(x, static_cast<double>(length));
            v.position = x;
            if (!positionOnly) reposition(static_cast<std::int64_t>(x));
        }
        int m = frames - k;
        if (pitch > 0) {
            // Splits the block where the clip ends. At frame 98 of 100 with a step of 1.5 this
            // gives 2: frames 98 and 99.5 are produced, and 101 is left to the wrap above. The
            // lower bound of 1 makes sure the loop advances.
            const double untilEnd = std::ceil((static_cast<double>(length) - x) / pitch);
            m = static_cast<int>(std::clamp(untilEnd, 1.0, static_cast<double>(m)));
        }
        if (positionOnly) {
            k += m;
            v.position = x + m * pitch;
            continue;
        }
        const double last = x + (m - 1) * pitch;
        const std::int64_t lastFrame = static_cast<std::int64_t>(last);
        // A position between two frames needs both: 40.5 reads up to but not including 42, while
        // exactly 40 reads up to 41. The clip's length caps it.
        const std::int64_t needEnd =
            std::min(length, lastFrame + (last > static_cast<double>(lastFrame) ? 2 : 1));
        const std::int64_t first = static_cast<std::int64_t>(x);
        if (first < s.start || first > s.start + s.count) reposition(first);
        // Frames before the current position are dropped to make room. The ranges can overlap,
        // hence memmove.
        if (const int drop = static_cast<int>(first - s.start); drop > 0) {
            std::memmove(s.buffer.data(), s.buffer.data() + static_cast<std::size_t>(drop) * ch,
                         sizeof(float) * static_cast<std::size_t>(s.count - drop) * ch);
            s.start += drop;
            s.count -= drop;
        }
        if (const int fetch = static_cast<int>(needEnd - (s.start + s.count)); fetch > 0) {
            s.reader->Read(s.buffer.data() + static_cast<std::size_t>(s.count) * ch, fetch * ch);
            s.count += fetch;
        }
        const float* buffer = s.buffer.data();
        for (int j = 0; j < m; ++j) {
            const double xj = x + j * pitch;
            const int i0 = static_cast<int>(static_cast<std::int64_t>(xj) - s.start);
            const float frac = static_cast<float>(xj - std::floor(xj));
            // At the clip's end no next frame is in the window, so the last one is its own
            // neighbour, also in a looping stream.
            const int i1 = i0 + 1 < s.count ? i0 + 1 : i0;
            const float* a = buffer + i0 * ch;
            const float* b = buffer + i1 * ch;
            left[k + j] = a[0] + (b[0] - a[0]) * frac;
            right[k + j] = ch > 1 ? a[1] + (b[1] - a[1]) * frac : left[k + j];
        }
        k += m;
        v.position = x + m * pitch;
    }
    return frames;
}

// Stays null until MakeDevice has run; Device() then reads the pointer from here.
std::atomic<AudioDevice*> g_madeDevice{nullptr};

// The local static is constructed once even if several threads arrive together, and each of them
// stores the same address. The release store makes the finished device visible to the acquire load
// in Device().
AudioDevice& MakeDevice() {
    static AudioDevice device;
    g_madeDevice.store(&device, std::memory_order_release);
    return device;
}

} // namespace engine::audio_detail
