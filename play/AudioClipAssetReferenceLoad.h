#pragma once
// The music side of a chart's clip reference: loads the clip and lends a playable clip per source.
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetReference.h"

namespace engine {
class AudioClip;
class AudioSource;
}

namespace vurn {

class AudioClipAssetReference;
class VorbisAudioClip;

// The music side of a chart's clip reference: loads the clip (a built-in file
// or a custom Ogg file), reports it loaded only once its samples are resident,
// lends a playable clip per audio source and gives the raw samples for
// waveforms. The reference itself keeps only its stored fields and the clip
// length, which this fills in. Main thread only, except the raw-sample decode.
class AudioClipAssetReferenceLoad {
public:
    using AssetLoadState = AssetReference<>::AssetLoadState;
    enum class LoadState { Unloaded = 0, Loading = 1, Loaded = 2 };

    // Decoded samples, channels interleaved; copied out to callers.
    struct AudioData {
        bool IsLoaded = false;
        std::vector<float> Data;
        int Frequency = 0;
        int Channels = 0;
        int Samples = 0;

        engine::Status LoadData(engine::AudioClip& audioClip);
        engine::Status LoadData(const VorbisAudioClip& vorbisAudioClip);
        void UnloadData() { *this = AudioData{}; }
    };

    static constexpr const char* CUSTOM_AUDIO_CLIP_FOLDER = "AudioClips";
    // The folder of the built-in music files and of the custom ones.
    static const std::string& INTERNAL_RAW_FILE_PATH();
    static const std::string& EXTERNAL_RAW_FILE_PATH();
    static std::string GetInternalRawFilePath(const std::string& fileNameNoExtension);
    static std::string GetExternalRawFilePath(const std::string& fileNameNoExtension);
    // Forgets the cached folders (tests, a new boot).
    static void ResetRawFilePaths();
    // The built-in file (without extension) of a clip named by bundle and asset;
    // empty for a clip that is not built in.
    static std::string BuiltInClipFile(const std::string& bundle, const std::string& assetName);

    // The one load of a reference object, shared by all that hold it (the chart
    // handle that waits for it, the track that plays it): a second load would
    // start the music only after the play had begun. Made when first asked for;
    // kept while anyone holds it. Main thread only.
    static std::shared_ptr<AudioClipAssetReferenceLoad> For(const std::shared_ptr<AudioClipAssetReference>& reference);

    explicit AudioClipAssetReferenceLoad(std::shared_ptr<AudioClipAssetReference> reference);
    ~AudioClipAssetReferenceLoad();
    AudioClipAssetReferenceLoad(const AudioClipAssetReferenceLoad&) = delete;
    AudioClipAssetReferenceLoad& operator=(const AudioClipAssetReferenceLoad&) = delete;

    const std::shared_ptr<AudioClipAssetReference>& reference() const { return clipReference; }
    AssetLoadState m_assetLoadState() const { return state; }
    // Why the load failed; empty otherwise.
    const std::string& loadError() const { return error; }

    // The engine-clip route; returns the state unchanged unless it is None.
    AssetLoadState StartLoading();
    // The streamed route: one shared Ogg file, one decoder per borrower.
    AssetLoadState StartLoadingOggAudioClip();
    // A clip made in memory in place of a file (generated audio, tests): loaded at once.
    void AdoptLoadedClip(std::unique_ptr<engine::AudioClip> clip);
    // Advances a running load; Loaded only once the clip's samples are resident.
    AssetLoadState CheckIfLoaded();
    // CheckIfLoaded while loading; the state otherwise.
    AssetLoadState AttemptLoad();
    // Lets the clip go; the state is None again.
    void Unload();

    // The clip (the shared streamed one on the Ogg route); null unless loaded.
    engine::AudioClip* asset();
    bool BorrowAudioClip(engine::AudioClip*& borrowedAudioClip);
    void ReturnAudioClip(engine::AudioClip* audioClip);
    bool IsUsedByAudioSource(const engine::AudioSource* audioSource) const;

    // A copy of the raw samples; asking while loaded starts their decode.
    // Ask again in later frames until IsLoaded is set.
    AudioData RawData();
    void UnloadRawData();
    LoadState loadState() const;
    VorbisAudioClip* vorbisAudioClip() const { return vorbis; }

private:
    struct RawSamples;
    // The file to load: the reference's own, or the default in its place.
    std::string ChooseFile() const;
    void OnBeforeUnload();
    AssetLoadState Fail(AssetLoadState failure, std::string reason);
    void Loaded(float lengthSeconds);

    std::shared_ptr<AudioClipAssetReference> clipReference;
    AssetLoadState state = AssetLoadState::None;
    std::string error;
    std::unique_ptr<engine::AudioClip> engineClip;
    bool needsToLoadAudioDataForAudioClip = false;
    VorbisAudioClip* vorbis = nullptr;
    std::string vorbisPath;
    std::shared_ptr<RawSamples> raw;  // shared with the decode worker
};

} // namespace vurn
