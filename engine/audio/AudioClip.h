#pragma once
// Sound data for sources: PCM in memory, compressed Ogg Vorbis, or a stream.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "engine/Object.h"
#include "engine/Status.h"
#include "engine/audio/AudioTypes.h"

namespace engine {

namespace audio_detail {
struct ClipData;
struct ClipLoad;
}

// Sound data for sources. A clip is PCM floats in memory, an Ogg Vorbis file
// kept compressed in memory, or a stream whose samples come while it plays.
// Whoever makes a clip owns it; others keep Handle<AudioClip>. A source keeps
// the samples it plays alive by itself.
class AudioClip : public Object {
public:
    // Fills `count` interleaved floats, the next samples of the stream.
    using PCMReaderCallback = std::function<void(float* data, int count)>;
    // Moves the stream's read point to sample `position` (per channel).
    using PCMSetPositionCallback = std::function<void(int position)>;

    ~AudioClip() override;

    // A clip of silence to fill with SetData or, when `stream` is set, a clip
    // whose samples come from `reader` on the audio thread while it plays.
    // The callbacks must not lock, allocate or log.
    static Result<std::unique_ptr<AudioClip>> Create(std::string name, int lengthSamples, int channels,
                                                     int frequency, bool stream,
                                                     PCMReaderCallback reader = {},
                                                     PCMSetPositionCallback setPosition = {});
    // An Ogg Vorbis file. The header is checked at once; the samples of a
    // decompressed clip are made by LoadAudioData.
    static Result<std::unique_ptr<AudioClip>> LoadOggVorbis(const std::string& path, AudioClipLoadType loadType);
    static Result<std::unique_ptr<AudioClip>> LoadOggVorbis(std::vector<unsigned char> bytes, std::string name,
                                                            AudioClipLoadType loadType);

    int samples() const;  // per channel
    int channels() const;
    int frequency() const;
    float length() const;  // seconds
    AudioClipLoadType loadType() const;

    // Decodes a decompressed clip on a worker thread; compressed and streamed
    // clips are ready at once. Poll loadState each frame.
    bool LoadAudioData();
    bool UnloadAudioData();
    AudioDataLoadState loadState();
    // Readies decoders of a compressed or streamed clip for `voices` sources
    // playing it at once, so none of them opens one when it starts (opening
    // reads the file's headers). Decompressed clips need none.
    void PrepareStreams(int voices);
    // The reason when loadState is Failed.
    const std::string& loadError() const { return loadErrorText; }

    // Copies samples (interleaved, from sample `offsetSamples`, wrapping at the
    // end) of a loaded decompressed clip.
    Status GetData(std::span<float> data, int offsetSamples) const;
    // Replaces samples of a decompressed clip; sources pick them up when they next start.
    Status SetData(std::span<const float> data, int offsetSamples);

    // The samples that a source starting now plays.
    std::shared_ptr<const audio_detail::ClipData> Data();

private:
    AudioClip(std::string name, std::shared_ptr<audio_detail::ClipData> data);
    void PollLoad();

    std::shared_ptr<audio_detail::ClipData> data;
    std::shared_ptr<audio_detail::ClipLoad> load;
    AudioDataLoadState state = AudioDataLoadState::Unloaded;
    std::string loadErrorText;
};

} // namespace engine
