// AudioClip: making clips from samples or Ogg Vorbis, streams, and loading their data.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Thread.h"

namespace engine {

namespace audio_detail {

// A decode of a decompressed clip on a worker thread.
struct ClipLoad {
    // Written last by the worker. The fields below are plain data, so the clip may read them only
    // after it has seen a value other than 0.
    std::atomic<int> done{0};  // 0 running, 1 decoded, 2 failed
    std::vector<float> pcm;
    std::string error;
};

} // namespace audio_detail

namespace {

using audio_detail::ClipData;

// Adapts a game's two optional callbacks to the stream interface. Without a reader it writes
// silence, so the buffer does not keep old contents; without a position callback, seeking does
// nothing.
class CallbackReader final : public audio_detail::StreamReader {
public:
    CallbackReader(AudioClip::PCMReaderCallback read_, AudioClip::PCMSetPositionCallback setPosition_)
        : read(std::move(read_)), setPosition(std::move(setPosition_)) {}
    void Read(float* data, int count) override {
        if (read)
            read(data, count);
        else
            std::fill(data, data + count, 0.0f);
    }
    void SetPosition(int position) override {
        if (setPosition) setPosition(position);
    }

private:
    AudioClip::PCMReaderCallback read;
    AudioClip::PCMSetPositionCallback setPosition;
};

// Run before anything is allocated: later code multiplies by the channel count and divides by the
// frequency, so neither may be zero or negative.
Status CheckShape(int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 1) return Status::Failure(ErrorCode::OutOfRange, "a clip needs at least one sample");
    if (channels < 1 || channels > 8) return Status::Failure(ErrorCode::OutOfRange, "a clip has 1 to 8 channels");
    if (frequency < 1000 || frequency > 384000)
        return Status::Failure(ErrorCode::OutOfRange, "a clip's frequency must be 1000 to 384000 Hz");
    return {};
}

} // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<ClipData> data_) : Object(std::move(name)), data(std::move(data_)) {}

AudioClip::~AudioClip() = default;

Result<std::unique_ptr<AudioClip>> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                                     int frequency, bool stream, PCMReaderCallback reader,
                                                     PCMSetPositionCallback setPosition) {
    using R = Result<std::unique_ptr<AudioClip>>;
    if (Status s = CheckShape(lengthSamples, channels, frequency); !s) return R::Failure(std::move(s));
    auto d = std::make_shared<ClipData>();
    d->channels = channels;
    d->frequency = frequency;
    d->lengthSamples = lengthSamples;
    if (stream) {
        d->loadType = AudioClipLoadType::Streaming;
        d->callbacks = std::make_unique<CallbackReader>(std::move(reader), std::move(setPosition));
    } else {
        // One float per sample and channel, widened before multiplying so a long clip does not
        // overflow int: 48000 samples in stereo take 96000 floats.
        d->pcm.assign(static_cast<std::size_t>(lengthSamples) * channels, 0.0f);
    }
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), std::move(d)));
    // Silence and streams need no decode, so such a clip is playable at once and LoadAudioData has
    // nothing to do for it.
    clip->state = AudioDataLoadState::Loaded;
    return R::Success(std::move(clip));
}

Result<std::unique_ptr<AudioClip>> AudioClip::LoadOggVorbis(const std::string& path, AudioClipLoadType loadType) {
    auto bytes = FileSystem::ReadAllBytes(path);
    if (!bytes) return Result<std::unique_ptr<AudioClip>>::Failure(std::move(bytes.status));
    auto result = LoadOggVorbis(std::move(bytes.value), path, loadType);
    // Only this overload knows that the bytes came from a file, so it puts the path in front of a
    // decoding error. A read error above is passed on unchanged.
    if (!result) result.status.message = path + ": " + result.status.message;
    return result;
}

Result<std::unique_ptr<AudioClip>> AudioClip::LoadOggVorbis(std::vector<unsigned char> bytes, std::string name,
                                                            AudioClipLoadType loadType) {
    using R = Result<std::unique_ptr<AudioClip>>;
    Result<VorbisInfo> info = VorbisDecoder::Probe(bytes);
    if (!info) return R::Failure(std::move(info.status));
    // The length is offered to callers as an int, by samples() and in sample offsets, so a longer
    // stream is refused here instead of being cut later.
    if (info.value.lengthSamples > INT32_MAX)
        return R::Failure(ErrorCode::OutOfRange, "the Ogg Vorbis stream is too long");
    auto d = std::make_shared<ClipData>();
    d->channels = info.value.channels;
    d->frequency = info.value.sampleRate;
    d->lengthSamples = info.value.lengthSamples;
    d->loadType = loadType;
    // The bytes are moved only after the probe has read them. They are shared and const, so a
    // decode can go on reading them even if the clip is destroyed meanwhile.
    d->encoded = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), std::move(d)));
    // Compressed and streamed clips decode while they play.
    if (loadType != AudioClipLoadType::DecompressLoad) clip->state = AudioDataLoadState::Loaded;
    return R::Success(std::move(clip));
}

int AudioClip::samples() const { return static_cast<int>(data->lengthSamples); }
int AudioClip::channels() const { return data->channels; }
int AudioClip::frequency() const { return data->frequency; }
// Divides in double and narrows last, since large sample counts do not fit a float exactly: 66150
// samples at 44100 Hz give 1.5 seconds.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(data->lengthSamples) / data->frequency); }
AudioClipLoadType AudioClip::loadType() const { return data->loadType; }

// Returns true when the data is ready or on its way, false when nothing can be decoded or no
// thread started. Calling it again during a decode starts no second one; after a failure it tries
// afresh. The result is taken over by a later PollLoad.
bool AudioClip::LoadAudioData() {
    PollLoad();
    if (state == AudioDataLoadState::Loaded || state == AudioDataLoadState::Loading) return true;
    if (!data->encoded) return false;
    auto job = std::make_shared<audio_detail::ClipLoad>();
    VorbisInfo info{data->channels, data->frequency, data->lengthSamples};
    auto bytes = data->encoded;
    // The worker captures shared pointers and a copy of the format, never the clip itself, so the
    // clip may be unloaded or destroyed while the decode runs.
    const bool started = Thread::Start([job, info, bytes] {
        Result<std::vector<float>> pcm = VorbisDecoder::DecodeAll(*bytes, info);
        if (pcm) job->pcm = std::move(pcm.value);
        else job->error = pcm.status.message;
        // The release store publishes pcm and error, so it must stay after both writes. It pairs
        // with the acquire load in PollLoad.
        job->done.store(pcm ? 1 : 2, std::memory_order_release);
    }, "audio clip decode");
    if (!started) {
        state = AudioDataLoadState::Failed;
        loadErrorText = "no thread to decode on";
        return false;
    }
    load = std::move(job);
    state = AudioDataLoadState::Loading;
    loadErrorText.clear();
    return true;
}

bool AudioClip::UnloadAudioData() {
    // Samples can be dropped only if the encoded bytes are there to make them again, which rules
    // out clips from Create. Changes made with SetData are lost, since a reload decodes the
    // original bytes.
    if (data->loadType != AudioClipLoadType::DecompressLoad || !data->encoded) return false;
    load.reset();  // a running decode finishes into its own record
    auto d = std::make_shared<ClipData>();
    d->channels = data->channels;
    d->frequency = data->frequency;
    d->lengthSamples = data->lengthSamples;
    d->encoded = data->encoded;
    // Replaces the record instead of emptying it: a source still playing holds the old one, whose
    // samples are freed when its last holder lets go.
    data = std::move(d);
    state = AudioDataLoadState::Unloaded;
    return true;
}

// Takes over a finished decode. The clip's own members have no lock, so this and the methods that
// call it belong on one thread; only the job record is shared with the worker.
void AudioClip::PollLoad() {
    if (!load) return;
    const int done = load->done.load(std::memory_order_acquire);
    if (done == 0) return;
    if (done == 1) {
        auto d = std::make_shared<ClipData>();
        d->channels = data->channels;
        d->frequency = data->frequency;
        d->lengthSamples = data->lengthSamples;
        d->encoded = data->encoded;
        // The worker is done with the vector once done is 1, so the samples can be moved without
        // copying. They go into a new record because the current one may already have been handed
        // out by Data().
        d->pcm = std::move(load->pcm);
        data = std::move(d);
        state = AudioDataLoadState::Loaded;
    } else {
        state = AudioDataLoadState::Failed;
        loadErrorText = load->error;
    }
    // Dropped after success and failure alike, so a result is applied once and a failed clip can
    // start a new job.
    load.reset();
}

void AudioClip::PrepareStreams(int voices) { audio_detail::ReadyStreamWindows(*data, voices); }

AudioDataLoadState AudioClip::loadState() {
    PollLoad();
    return state;
}

// Does not poll: a decode that has just finished becomes visible here after loadState,
// LoadAudioData or Data has taken it over.
Status AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (data->loadType != AudioClipLoadType::DecompressLoad || data->pcm.empty())
        return Status::Failure(ErrorCode::Unsupported, "only a loaded decompressed clip gives its samples");
    if (offsetSamples < 0 || offsetSamples >= data->lengthSamples)
        return Status::Failure(ErrorCode::OutOfRange, "the offset is outside the clip");
    const std::size_t total = data->pcm.size();
    // The offset counts samples per channel, the index counts floats. In a stereo clip of 4
    // samples (8 floats), offset 3 starts at float 6, and reading 4 floats takes 6, 7, 0 and 1.
    std::size_t from = static_cast<std::size_t>(offsetSamples) * data->channels;
    for (float& value : out) {
        value = data->pcm[from];
        if (++from == total) from = 0;
    }
    return {};
}

// Each call copies the whole clip, so one large write costs far less than many small ones. Values
// beyond the clip's end wrap to its start, and with more values than the clip holds the later ones
// overwrite the earlier.
Status AudioClip::SetData(std::span<const float> values, int offsetSamples) {
    if (data->loadType != AudioClipLoadType::DecompressLoad || data->pcm.empty())
        return Status::Failure(ErrorCode::Unsupported, "only a loaded decompressed clip takes samples");
    if (offsetSamples < 0 || offsetSamples >= data->lengthSamples)
        return Status::Failure(ErrorCode::OutOfRange, "the offset is outside the clip");
    // Sources may be playing the current samples: the change goes to a copy.
    auto d = std::make_shared<ClipData>();
    d->channels = data->channels;
    d->frequency = data->frequency;
    d->lengthSamples = data->lengthSamples;
    d->encoded = data->encoded;
    d->pcm = data->pcm;
    const std::size_t total = d->pcm.size();
    std::size_t to = static_cast<std::size_t>(offsetSamples) * d->channels;
    for (float value : values) {
        d->pcm[to] = value;
        if (++to == total) to = 0;
    }
    // Swapped in after the copy is complete. Sources holding the old record keep playing its
    // samples unchanged.
    data = std::move(d);
    return {};
}

// Polls first, so a source starting now gets samples whose decode has just ended. The returned
// pointer keeps that record alive through later SetData or UnloadAudioData calls.
std::shared_ptr<const ClipData> AudioClip::Data() {
    PollLoad();
    return data;
}

} // namespace engine
