#pragma once
// A playing voice as the main thread and the audio thread share it, and stream readers.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/audio/AudioTypes.h"

// Shared between the main thread and the audio thread. Everything here that
// the audio thread reads is either immutable once handed over, or atomic.
namespace engine::audio_detail {

// Supplies samples of a streamed clip in order; called on the audio thread.
class StreamReader {
public:
    virtual ~StreamReader() = default;
    // Fills `count` interleaved floats.
    virtual void Read(float* data, int count) = 0;
    // Moves the read point to frame `position`.
    virtual void SetPosition(int position) = 0;
};

// A streamed or compressed clip's read window, held by one voice at a time and
// lent again by its clip when let go (StreamWindows.cpp).
struct StreamCursor {
    // Enough for a block of 256 frames at pitch 3 of a clip at twice the output rate.
    static constexpr int kFrames = 2048;
    StreamReader* reader = nullptr;          // the clip's callbacks or `ownReader`
    std::unique_ptr<StreamReader> ownReader;  // a decoder of this window's own
    std::vector<float> buffer;                // kFrames x channels
    std::int64_t start = 0;                   // clip frame of buffer[0]
    int count = 0;                            // frames held
    bool positioned = false;
    // Made for the silent device: the decoder opens on the first read that
    // needs samples, since a voice that no one hears only moves on.
    bool openWhenRead = false;
};

// A clip's samples. Never changed once a source has seen it: changes to a
// clip make a new ClipData.
struct ClipData {
    int channels = 1;
    int frequency = 48000;
    std::int64_t lengthSamples = 0;
    AudioClipLoadType loadType = AudioClipLoadType::DecompressLoad;
    std::vector<float> pcm;  // interleaved; filled for decompressed clips
    // A streamed clip's callbacks, shared by every source that plays it.
    std::unique_ptr<StreamReader> callbacks;
    // The encoded file of a compressed or file-streamed clip.
    std::shared_ptr<const std::vector<unsigned char>> encoded;
    // Main thread only: read windows (with their decoders) that no voice holds,
    // each free for another voice once the audio thread has applied `freeAfter`
    // (and at once for the voice that let it go).
    struct IdleWindow {
        std::shared_ptr<StreamCursor> window;
        std::uint64_t freeAfter = 0;
        int voice = -1;
    };
    mutable std::vector<IdleWindow> idleWindows;
};

// The last output of one source, for its spectrum.
struct SpectrumRing {
    static constexpr int kSize = 16384;
    std::atomic<float> samples[2][kSize];
    std::atomic<std::uint32_t> written{0};  // frames written in all
};

// Second-order filter coefficients (normalised, a0 = 1).
struct BiquadCoefficients {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};
BiquadCoefficients LowPassCoefficients(double cutoff, double q, double sampleRate);
BiquadCoefficients HighPassCoefficients(double cutoff, double q, double sampleRate);

enum class VoiceState : std::uint8_t { Stopped, Scheduled, Playing };

constexpr std::int64_t kNoEnd = INT64_MAX;
constexpr std::int64_t kStartNow = -1;

enum class CommandType : std::uint8_t {
    SetClip, SetCursor, SetParams, Play, SetStart, SetEnd, Stop, SetPosition, SetFilters, SetSpectrum, Release,
};

// One change from the main thread, applied by the audio thread at the start of a buffer.
struct Command {
    CommandType type = CommandType::SetParams;
    int voice = 0;
    std::uint64_t seq = 0;
    const ClipData* clip = nullptr;
    StreamCursor* cursor = nullptr;
    SpectrumRing* ring = nullptr;
    std::int64_t sample = 0;  // start or end output sample
    double position = 0;      // clip frame
    float volume = 1, pitch = 1, pan = 0;
    bool loop = false;
    int group = -1;
    bool lowPassOn = false, highPassOn = false;
    BiquadCoefficients lowPass, highPass;
};

// What the audio thread reports of one voice after each buffer.
struct VoiceStatus {
    std::atomic<std::uint64_t> appliedSeq{0};
    std::atomic<double> position{0};
    std::atomic<VoiceState> state{VoiceState::Stopped};
};

} // namespace engine::audio_detail
