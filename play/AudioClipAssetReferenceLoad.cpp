// AudioClipAssetReferenceLoad: finding built-in and custom clip files, loading them and lending clips.
#include "play/AudioClipAssetReferenceLoad.h"

#include <atomic>

#include "chart/AudioClipAssetReference.h"
#include "core/files/FileUtils.h"
#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Thread.h"
#include "framework/custom/CustomAudioClipLoader.h"
#include "framework/custom/CustomContentFolder.h"
#include "framework/game/BuildSettingsSystem.h"
#include "play/VorbisAudioClip.h"

namespace vurn {

// The raw samples and their decode, shared with the worker so that it may
// finish after the reference has been unloaded or destroyed.
struct AudioClipAssetReferenceLoad::RawSamples {
    std::mutex loadingRawDataFromVorbisLock;  // guards rawData and generation
    AudioData rawData;
    std::uint64_t generation = 0;  // moved on by every unload; a stale decode is dropped
    // Atomic so that loadState() can poll it without waiting for the lock. The worker still sets
    // it under the lock, together with the samples, so Loaded and the data it speaks of change as
    // one.
    std::atomic<int> loadState{static_cast<int>(LoadState::Unloaded)};
};

namespace {

// Hands out the static string itself, so the getter can fill it and ResetRawFilePaths can clear
// it. An empty string means the folder has not been worked out yet.
std::string& InternalPathCache() {
    static std::string path;
    return path;
}
std::string& ExternalPathCache() {
    static std::string path;
    return path;
}

// Built-in clips named by bundle and asset, and the music file each one is.
struct BuiltInClip {
    const char* bundle;
    const char* assetName;
    const char* file;
};
// Searched from the top by BuiltInClipFile, which needs both bundle and assetName to match
// exactly. File names here carry no folder and no extension; GetInternalRawFilePath adds both.
constexpr BuiltInClip kBuiltInClips[] = {
    {"common/music_b", "Built In Song", "orbit_run"},
};

// Clears the target first and sets IsLoaded last, so a missing buffer or a failed decode leaves it
// empty and not half filled. It touches only its arguments, which lets the worker run it without
// the lock.
engine::Status DecodeVorbis(AudioClipAssetReferenceLoad::AudioData& out,
                            const std::shared_ptr<const std::vector<unsigned char>>& bytes,
                            const engine::VorbisInfo& info) {
    out.UnloadData();
    if (!bytes) return engine::Status::Failure(engine::ErrorCode::InvalidArgument, "the Ogg file is not loaded");
    auto pcm = engine::VorbisDecoder::DecodeAll(*bytes, info);
    if (!pcm) return pcm.status;
    out.Channels = info.channels;
    out.Samples = static_cast<int>(info.lengthSamples);
    out.Frequency = info.sampleRate;
    out.Data = std::move(pcm.value);
    out.IsLoaded = true;
    return {};
}

} // namespace

// Reads into a local buffer that is moved in only after GetData succeeds. The buffer holds one
// float per sample and channel: 1000 samples in stereo need 2000 floats. The cast to size_t comes
// before the multiplication so that the product is not formed in int.
engine::Status AudioClipAssetReferenceLoad::AudioData::LoadData(engine::AudioClip& audioClip) {
    UnloadData();
    std::vector<float> data(static_cast<std::size_t>(audioClip.samples()) * audioClip.channels());
    if (engine::Status got = audioClip.GetData(data, 0); !got) return got;
    Channels = audioClip.channels();
    Samples = audioClip.samples();
    Frequency = audioClip.frequency();
    Data = std::move(data);
    IsLoaded = true;
    return {};
}

engine::Status AudioClipAssetReferenceLoad::AudioData::LoadData(const VorbisAudioClip& vorbisAudioClip) {
    // The braces fill a VorbisInfo by position, so the order must stay channels, sample rate,
    // length in samples.
    return DecodeVorbis(*this, vorbisAudioClip.compressedOggData(),
                        {vorbisAudioClip.channels(), vorbisAudioClip.frequency(), vorbisAudioClip.lengthSamples()});
}

// The returned reference is to the cached string. A caller that keeps it sees it go empty after
// ResetRawFilePaths, until the next call fills it again.
const std::string& AudioClipAssetReferenceLoad::INTERNAL_RAW_FILE_PATH() {
    std::string& path = InternalPathCache();
    if (path.empty()) path = engine::Application::streamingAssetsPath() + "/music";
    return path;
}

const std::string& AudioClipAssetReferenceLoad::EXTERNAL_RAW_FILE_PATH() {
    std::string& path = ExternalPathCache();
    if (path.empty()) path = CustomContentFolder::CUSTOM_DATA_PATH() + "/" + CUSTOM_AUDIO_CLIP_FOLDER;
    return path;
}

std::string AudioClipAssetReferenceLoad::GetInternalRawFilePath(const std::string& fileNameNoExtension) {
    return INTERNAL_RAW_FILE_PATH() + "/" + fileNameNoExtension + VorbisAudioClip::OGG_VORBIS_FILE_EXTENSION;
}

std::string AudioClipAssetReferenceLoad::GetExternalRawFilePath(const std::string& fileNameNoExtension) {
    return EXTERNAL_RAW_FILE_PATH() + "/" + fileNameNoExtension + VorbisAudioClip::OGG_VORBIS_FILE_EXTENSION;
}

void AudioClipAssetReferenceLoad::ResetRawFilePaths() {
    InternalPathCache().clear();
    ExternalPathCache().clear();
}

std::string AudioClipAssetReferenceLoad::BuiltInClipFile(const std::string& bundle, const std::string& assetName) {
    for (const BuiltInClip& clip : kBuiltInClips)
        if (bundle == clip.bundle && assetName == clip.assetName) return clip.file;
    // Empty tells ChooseFile to use the asset name itself as the file name.
    return {};
}

// Finds the load by the identity of the reference object, not by its name: two references that
// name the same clip get two loads. A null reference gets a fresh load that is not shared or
// listed.
std::shared_ptr<AudioClipAssetReferenceLoad> AudioClipAssetReferenceLoad::For(
    const std::shared_ptr<AudioClipAssetReference>& reference) {
    struct Entry {
        std::weak_ptr<AudioClipAssetReference> reference;
        std::weak_ptr<AudioClipAssetReferenceLoad> load;
    };
    // Weak pointers on both sides, so the list keeps neither a load nor a reference alive. The
    // load itself owns its reference.
    static std::vector<Entry> loads;
    if (!reference) return std::make_shared<AudioClipAssetReferenceLoad>(nullptr);
    // Dropping expired entries first keeps the list short and means that the lock() of a matching
    // entry below yields a live load.
    std::erase_if(loads, [](const Entry& entry) { return entry.load.expired() || entry.reference.expired(); });
    for (const Entry& entry : loads)
        if (entry.reference.lock() == reference) return entry.load.lock();
    auto load = std::make_shared<AudioClipAssetReferenceLoad>(reference);
    loads.push_back({reference, load});
    return load;
}

// raw is made here and never replaced, so the other methods use it without a null check.
AudioClipAssetReferenceLoad::AudioClipAssetReferenceLoad(std::shared_ptr<AudioClipAssetReference> reference)
    : clipReference(std::move(reference)), raw(std::make_shared<RawSamples>()) {}

// Does not wait for a running decode: the worker owns a share of RawSamples, and Unload moves the
// generation on so that its result is dropped.
AudioClipAssetReferenceLoad::~AudioClipAssetReferenceLoad() { Unload(); }

// Tries the reference's own name first, as a built-in clip if it has a bundle and otherwise as a
// listed custom file, then falls back to the default clip. It only builds a path; whether the file
// exists shows when the caller reads it.
std::string AudioClipAssetReferenceLoad::ChooseFile() const {
    if (!clipReference) return {};
    auto builtIn = [](const std::string& bundle, const std::string& assetName) {
        // For example, "common/music_b" with "Built In Song" gives "orbit_run", while a pair
        // missing from the table keeps its asset name as the file name.
        const std::string file = BuiltInClipFile(bundle, assetName);
        return GetInternalRawFilePath(file.empty() ? assetName : file);
    };
    const std::string& name = clipReference->assetName;
    // The name comes from a shared file and is joined to a folder: only a
    // plain file name names music.
    const bool plainName = FileUtils::IsPlainFileName(name);
    if (!plainName && !name.empty())
        engine::Log::Warning("The music name \"" + name + "\" is not a plain file name; the default music plays");
    if (plainName && !clipReference->bundle.empty()) return builtIn(clipReference->bundle, name);
    if (plainName) {
        // A custom clip plays its file only while the music list holds it.
        const CustomAudioClipLoader* loader = CustomAudioClipLoader::Preferred();
        if (loader && loader->ListsCustomFile(name)) return GetExternalRawFilePath(name);
        engine::Log::Warning("The music file " + name + VorbisAudioClip::OGG_VORBIS_FILE_EXTENSION +
                             " is not in the music list; the default music plays in its place");
    }
    // The default clip for this run only: the reference keeps the player's
    // choice, so the file can still be put back.
    std::string bundle, assetName = "orbit_run";
    // Without settings the bundle stays empty, the table has no match, and "orbit_run" is used
    // directly as the file name.
    if (BuildSettingsQZ* settings = BuildSettingsQZ::Instance()) {
        bundle = settings->defaultCustomAudioClip.Bundle();
        assetName = settings->defaultCustomAudioClip.AssetName();
    }
    return builtIn(bundle, assetName);
}

// Stores the reason for loadError() before the state changes. A failed state stays until Unload,
// because both start methods return at once unless the state is None.
AudioClipAssetReferenceLoad::AssetLoadState AudioClipAssetReferenceLoad::Fail(AssetLoadState failure,
                                                                              std::string reason) {
    error = std::move(reason);
    engine::Log::Error("The music clip cannot be loaded: " + error);
    state = failure;
    return state;
}

// The one place that enters Loaded, so the length on the reference is filled in on both routes and
// for adopted clips.
void AudioClipAssetReferenceLoad::Loaded(float lengthSeconds) {
    state = AssetLoadState::Loaded;
    if (clipReference) clipReference->loadedClipLength = lengthSeconds;
}

// Reads and checks the whole file here, so a missing or bad file fails in this call. Success only
// reaches Loading; CheckIfLoaded must be called afterwards to bring the samples in.
AudioClipAssetReferenceLoad::AssetLoadState AudioClipAssetReferenceLoad::StartLoading() {
    if (state != AssetLoadState::None) return state;
    error.clear();
    if (!clipReference) return state = AssetLoadState::NothingToLoad;
    const std::string file = ChooseFile();
    auto bytes = VorbisAudioClip::ReadCheckedFile(file);
    if (!bytes) return Fail(AssetLoadState::FailedAssetNotFound, bytes.status.message);
    auto clip = engine::AudioClip::LoadOggVorbis(std::move(bytes.value), file,
                                                 engine::AudioClipLoadType::DecompressLoad);
    if (!clip) return Fail(AssetLoadState::FailedAssetNotFound, clip.status.message);
    engineClip = std::move(clip.value);
    state = AssetLoadState::Loading;
    // Makes the first CheckIfLoaded only note that samples are needed. The one after it asks the
    // engine for them.
    needsToLoadAudioDataForAudioClip = false;
    return state;
}

AudioClipAssetReferenceLoad::AssetLoadState AudioClipAssetReferenceLoad::StartLoadingOggAudioClip() {
    if (state != AssetLoadState::None) return state;
    error.clear();
    if (!clipReference) return state = AssetLoadState::NothingToLoad;
    const std::string file = ChooseFile();
    auto loaded = VorbisAudioClip::LoadVorbisClip(file);
    if (!loaded) return Fail(AssetLoadState::FailedAssetNotFound, loaded.status.message);
    vorbis = loaded.value;
    // Kept because the clip is given back by path, in UnloadVorbisClip, and not through the
    // pointer.
    vorbisPath = file;
    state = AssetLoadState::Loading;
    return state;
}

// Unload runs first, so the old clip and any decode of its samples are gone before the new one is
// taken. A null clip therefore leaves the load in None.
void AudioClipAssetReferenceLoad::AdoptLoadedClip(std::unique_ptr<engine::AudioClip> clip) {
    Unload();
    if (!clip) return;
    engineClip = std::move(clip);
    Loaded(engineClip->length());
}

// Does nothing outside Loading, so it can be called every frame. vorbis being set selects the
// streamed route; otherwise engineClip is the one being loaded.
AudioClipAssetReferenceLoad::AssetLoadState AudioClipAssetReferenceLoad::CheckIfLoaded() {
    if (state != AssetLoadState::Loading) return state;
    if (vorbis) {
        if (vorbis->IsLoaded()) {
            // Divided as double because a float holds whole numbers exactly only up to 16,777,216,
            // which a long song's sample count can pass. 441,000 samples at 44,100 Hz give 10
            // seconds.
            Loaded(static_cast<float>(static_cast<double>(vorbis->lengthSamples()) / vorbis->frequency()));
        } else if (vorbis->IsFailed()) {
            // A bad file fails the load with its reason instead of loading for ever.
            const std::string reason = vorbis->loadError();
            VorbisAudioClip::UnloadVorbisClip(vorbisPath);
            vorbis = nullptr;
            return Fail(AssetLoadState::FailedAssetNotFound, reason);
        }
        return state;
    }
    if (!engineClip) return Fail(AssetLoadState::FailedAssetNotFound, "no clip");
    if (needsToLoadAudioDataForAudioClip) {
        const engine::AudioDataLoadState data = engineClip->loadState();
        if (data == engine::AudioDataLoadState::Failed)
            return Fail(AssetLoadState::FailedAssetNotFound, engineClip->loadError());
        if (data == engine::AudioDataLoadState::Unloaded) engineClip->LoadAudioData();
        // The state is read again, so a clip whose samples arrive during LoadAudioData is reported
        // in this same call.
        if (engineClip->loadState() == engine::AudioDataLoadState::Loaded) {
            needsToLoadAudioDataForAudioClip = false;
            Loaded(engineClip->length());
        }
        return state;
    }
    // The clip itself is there; its samples still have to become resident.
    needsToLoadAudioDataForAudioClip = true;
    return state;
}

AudioClipAssetReferenceLoad::AssetLoadState AudioClipAssetReferenceLoad::AttemptLoad() { return CheckIfLoaded(); }

// Also cancels a decode in flight by number. If the worker started with generation 3, this makes
// it 4, and the worker finds the difference under the same lock and leaves the new state alone.
void AudioClipAssetReferenceLoad::OnBeforeUnload() {
    if (vorbis) {
        // The decode worker holds its own share of the compressed bytes, so the
        // clip can go while it runs; its result is dropped below.
        VorbisAudioClip::UnloadVorbisClip(vorbisPath);
        vorbis = nullptr;
        vorbisPath.clear();
    }
    std::lock_guard lock(raw->loadingRawDataFromVorbisLock);
    raw->rawData.UnloadData();
    ++raw->generation;
    raw->loadState.store(static_cast<int>(LoadState::Unloaded));
}

// Also the way out of a failed state, after which a start method may be called again. In None
// there is nothing to release, so it returns at once.
void AudioClipAssetReferenceLoad::Unload() {
    if (state == AssetLoadState::None) return;
    OnBeforeUnload();
    engineClip.reset();
    needsToLoadAudioDataForAudioClip = false;
    if (clipReference) clipReference->Unload();
    state = AssetLoadState::None;
    error.clear();
}

// Asking for the clip also moves a running load one step on.
engine::AudioClip* AudioClipAssetReferenceLoad::asset() {
    if (AttemptLoad() != AssetLoadState::Loaded) return nullptr;
    return vorbis ? vorbis->audioClip() : engineClip.get();
}

// True means that the load has finished. The engine route lends the same clip to everyone; the
// streamed route asks the shared Ogg clip for one.
bool AudioClipAssetReferenceLoad::BorrowAudioClip(engine::AudioClip*& borrowedAudioClip) {
    borrowedAudioClip = nullptr;
    if (AttemptLoad() != AssetLoadState::Loaded) return false;
    borrowedAudioClip = vorbis ? vorbis->BorrowAudioClip() : engineClip.get();
    return true;
}

void AudioClipAssetReferenceLoad::ReturnAudioClip(engine::AudioClip* audioClip) {
    // The engine route has nothing to take back, because its single clip stays owned here.
    if (vorbis) vorbis->ReturnAudioClip(audioClip);
}

bool AudioClipAssetReferenceLoad::IsUsedByAudioSource(const engine::AudioSource* audioSource) const {
    if (state != AssetLoadState::Loaded || !audioSource) return false;
    if (vorbis) return vorbis->IsUsedByAudioSource(audioSource);
    return engineClip && audioSource->clip() == engineClip.get();
}

AudioClipAssetReferenceLoad::LoadState AudioClipAssetReferenceLoad::loadState() const {
    return static_cast<LoadState>(raw->loadState.load());
}

// Starts the decode at most once per unload, then returns whatever is there, so the first copies
// on the streamed route are usually empty. The engine route reads its samples within the call, and
// only for a DecompressLoad clip.
AudioClipAssetReferenceLoad::AudioData AudioClipAssetReferenceLoad::RawData() {
    if (loadState() == LoadState::Unloaded && state == AssetLoadState::Loaded) {
        if (vorbis) {
            std::uint64_t generation;
            {
                std::lock_guard lock(raw->loadingRawDataFromVorbisLock);
                generation = raw->generation;
            }
            // Set before the thread starts; afterwards it could overwrite the Loaded of a quick
            // worker. It also keeps the next call from starting a second decode.
            raw->loadState.store(static_cast<int>(LoadState::Loading));
            std::shared_ptr<RawSamples> samples = raw;
            auto bytes = vorbis->compressedOggData();
            const engine::VorbisInfo info{vorbis->channels(), vorbis->frequency(), vorbis->lengthSamples()};
            // The worker gets copies and shares of all it needs and never touches this object,
            // which may be gone before it ends.
            const std::string name = vorbisPath;
            const bool started = engine::Thread::Start(
                [samples, bytes, info, generation, name] {
                    AudioData decoded;
                    if (engine::Status s = DecodeVorbis(decoded, bytes, info); !s)
                        engine::Log::Error("The samples of " + name + " cannot be decoded: " + s.message);
                    std::lock_guard lock(samples->loadingRawDataFromVorbisLock);
                    // Must be tested under the lock that the unloads hold, or an unload could slip
                    // in between the test and the store.
                    if (samples->generation != generation) return;
                    samples->rawData = std::move(decoded);
                    // Set after a failed decode too, with empty samples, so a bad file is not
                    // decoded again on each call.
                    samples->loadState.store(static_cast<int>(LoadState::Loaded));
                },
                "Ogg raw samples");
            // Back to Unloaded, so a later call tries again.
            if (!started) raw->loadState.store(static_cast<int>(LoadState::Unloaded));
        } else if (engineClip && engineClip->loadType() == engine::AudioClipLoadType::DecompressLoad) {
            std::lock_guard lock(raw->loadingRawDataFromVorbisLock);
            if (engine::Status s = raw->rawData.LoadData(*engineClip); !s)
                engine::Log::Error("The samples of " + engineClip->GetName() + " cannot be read: " + s.message);
            raw->loadState.store(static_cast<int>(LoadState::Loaded));
        }
    }
    AudioData copy;
    {
        std::lock_guard lock(raw->loadingRawDataFromVorbisLock);
        copy = raw->rawData;
    }
    if (clipReference) {
        if (copy.IsLoaded) clipReference->rawDataSamples = copy.Samples;
        else clipReference->rawDataSamples.reset();
    }
    return copy;
}

// Drops the samples but keeps the clip playable. With the state back at Unloaded, the next RawData
// decodes them again.
void AudioClipAssetReferenceLoad::UnloadRawData() {
    {
        std::lock_guard lock(raw->loadingRawDataFromVorbisLock);
        raw->rawData.UnloadData();
        ++raw->generation;
        raw->loadState.store(static_cast<int>(LoadState::Unloaded));
    }
    if (clipReference) clipReference->rawDataSamples.reset();
}

} // namespace vurn
