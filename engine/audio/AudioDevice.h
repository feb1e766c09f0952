#pragma once
// The mixer behind the audio facades: queued main-thread commands and the lock-free render.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>
#include "engine/Status.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SpscQueue.h"

namespace engine::audio_detail {

constexpr int kMaxVoices = 4096;
// The mixer's groups, fixed: Master; Music and SFX under it; Voice, UI and
// Gameplay under SFX. A parent always comes before its children.
constexpr int kGroupCount = 6;
constexpr std::array<int, kGroupCount> kGroupParents{-1, 0, 0, 2, 2, 2};

// The mixer behind AudioSettings, AudioSource and AudioMixer. Main-thread
// methods queue commands; Render runs on the audio thread and takes no lock,
// allocates nothing and logs nothing.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();

    // --- main thread ---
    // A fresh opening starts the DSP clock at 0; a reopening keeps it running.
    Status Open(std::unique_ptr<AudioBackend> backend, const AudioConfiguration& config, bool keepClock = false);
    void Close();
    bool IsOpen() const { return backend != nullptr; }
    AudioBackend* Backend() const { return backend.get(); }
    const AudioConfiguration& Configuration() const { return config; }
    double DspTime() const;
    std::int64_t DspTimeToSample(double dspTime) const;

    // A voice slot, or -1 when all virtual voices are taken.
    int AcquireVoice();
    // Returns the sequence number after which the voice no longer uses what it held.
    std::uint64_t ReleaseVoice(int voice);
    // Queues a command, stamping it with the next sequence number (returned).
    std::uint64_t Send(Command command);
    const VoiceStatus& StatusOf(int voice) const { return statuses[voice]; }
    // Whether the audio thread has applied command `seq` (or no audio thread runs).
    bool HasApplied(std::uint64_t seq) const { return processedSeq.load(std::memory_order_acquire) >= seq; }
    // Frees `resource` once the audio thread has applied command `afterSeq`.
    void Retire(std::shared_ptr<void> resource, std::uint64_t afterSeq);
    // Flushes queued commands and frees what the audio thread no longer uses.
    void Update();

    // A group's own gain, linear.
    void SetGroupGain(int group, float linear) { groupGain[group].store(linear, std::memory_order_relaxed); }

    // --- audio thread ---
    static void RenderCallback(void* self, float* out, int frames, int channels);

private:
    struct Voice;
    void Render(float* out, int frames, int channels);
    void Apply(const Command& c);
    void DrainCommands();
    void RenderVoice(Voice& v, float* out, int frames, int channels, std::int64_t t0, const float* gains,
                     bool audible);
    int ProduceDecompressed(Voice& v, float* left, float* right, int frames);
    // With `positionOnly`, moves the position as producing would, and nothing else.
    int ProduceStreamed(Voice& v, float* left, float* right, int frames, bool positionOnly);
    void StopVoice(Voice& v);
    void Activate(int index);
    void MarkDirty(int index);
    void Publish();
    void StopAll();

    std::unique_ptr<AudioBackend> backend;
    AudioConfiguration config;
    double dspBase = 0;  // seconds mixed before the current opening
    std::atomic<std::int64_t> mixedSamples{0};

    SpscQueue<Command> queue;
    std::deque<Command> overflow;  // main thread: commands the full queue did not take
    std::uint64_t nextSeq = 1;
    std::atomic<std::uint64_t> processedSeq{0};
    struct Retired {
        std::uint64_t seq;
        std::shared_ptr<void> resource;
    };
    std::vector<Retired> retired;
    std::vector<int> freeVoices;
    int voicesInUse = 0;

    std::unique_ptr<Voice[]> voices;
    std::unique_ptr<VoiceStatus[]> statuses;
    std::array<std::atomic<float>, kGroupCount> groupGain;
    // Audio thread (or the main thread while closed): voices that may sound,
    // and voices whose status must be published after this buffer.
    std::unique_ptr<int[]> active;
    int activeCount = 0;
    std::unique_ptr<int[]> dirty;
    int dirtyCount = 0;
    std::uint64_t lastApplied = 0;
};

// The process's device, made on first use. Asked many times a frame: once
// made, it is one load, not a guarded static in a call.
AudioDevice& MakeDevice();
extern std::atomic<AudioDevice*> g_madeDevice;
inline AudioDevice& Device() {
    if (AudioDevice* made = g_madeDevice.load(std::memory_order_acquire)) [[likely]]
        return *made;
    return MakeDevice();
}

// Read windows of compressed and streamed clips (main thread). Opening a
// decoder reads the file's headers, so a window, once made, stays with its clip
// and is lent to the next voice that plays it, read again from its position.
// For `voice`: one of the clip's idle windows the audio thread has let go (or
// that this voice let go: its commands apply in order), else a new one.
std::shared_ptr<StreamCursor> TakeStreamWindow(const ClipData& clip, int voice);
// Back to the clip's idle windows, free again after command `afterSeq` of `voice`.
void GiveBackStreamWindow(const ClipData& clip, std::shared_ptr<StreamCursor> window, std::uint64_t afterSeq,
                          int voice);
// Makes windows until the clip has `count` idle ones.
void ReadyStreamWindows(const ClipData& clip, int count);
// Opens the decoder of a window made for the silent device (on its stepping thread).
void OpenWindowReader(const ClipData& clip, StreamCursor& window);

} // namespace engine::audio_detail
