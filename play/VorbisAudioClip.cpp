// VorbisAudioClip: checking Ogg pages, reading the file on a worker and streaming clips over it.
#include "play/VorbisAudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/threading/ProfilerBlock.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/platform/Thread.h"

namespace vurn {

// What the worker reading the file shares with the clip. Everything but the
// flags is written before `state` is released and read only after it.
struct VorbisAudioClip::FileLoad {
    // The state starts at Reading and moves once, to Loaded or Failed; nothing sets it back, so a
    // reader that has seen either end state can rely on it.
    enum State { Reading, Loaded, Failed };
    std::mutex fileStreamLock;  // guards fileStream
    std::FILE* fileStream = nullptr;
    std::atomic<int> state{Reading};
    std::shared_ptr<const std::vector<unsigned char>> compressedOggData;
    engine::VorbisInfo info;
    std::string error;

    // Closes the stream at most once: the pointer is nulled under the lock, so a later call finds
    // nothing to close. It takes fileStreamLock itself and must not be called with that lock held,
    // since a std::mutex cannot be locked twice by one thread.
    void ReleaseFileStream() {
        std::lock_guard lock(fileStreamLock);
        if (fileStream) std::fclose(fileStream);
        fileStream = nullptr;
    }
};

namespace {

// Every page of the file whole and intact, and the last one ending the stream: a file cut
// short (a copy that stopped, a partial download) is caught here, where the
// decoder would quietly play what it holds.
engine::Status CheckOggPages(const std::vector<unsigned char>& bytes) {
    // Always the start of a page; it advances by whole pages, so a page that does not begin
    // exactly where the last one ended fails the "OggS" test.
    std::size_t pos = 0;
    unsigned char lastType = 0;
    while (pos < bytes.size()) {
        // The length is tested first, so that neither the compare nor the read of byte 26 below
        // can run past the end of the buffer.
        if (bytes.size() - pos < 27 || std::memcmp(bytes.data() + pos, "OggS", 4) != 0)
            return engine::Status::Failure(engine::ErrorCode::BadData,
                                           "the Ogg data is broken at byte " + std::to_string(pos));
        const unsigned segments = bytes[pos + 26];
        if (bytes.size() - pos < 27 + segments)
            return engine::Status::Failure(engine::ErrorCode::BadData, "the Ogg file is cut short");
        // The body size is the sum of the segment table that follows the 27 fixed bytes. With two
        // segments of 255 and 10 the body is 265 bytes and the whole page 27 + 2 + 265 = 294.
        std::size_t body = 0;
        for (unsigned i = 0; i < segments; ++i) body += bytes[pos + 27 + i];
        // The subtraction cannot wrap below zero, because the check above has shown that at least
        // 27 + segments bytes remain.
        if (bytes.size() - pos - 27 - segments < body)
            return engine::Status::Failure(engine::ErrorCode::BadData, "the Ogg file is cut short");
        const std::size_t pageSize = 27 + segments + body;
        const unsigned char* page = bytes.data() + pos;
        if (!engine::VorbisDecoder::PageChecksumHolds(std::span(page, pageSize), 27 + segments))
            return engine::Status::Failure(engine::ErrorCode::BadData,
                                           "the Ogg data is broken at byte " + std::to_string(pos));
        // Byte 5 holds the page's flags. Only those of the last page survive the loop, and bit
        // 0x04 marks the end of the stream.
        lastType = page[5];
        pos += pageSize;
    }
    // An empty file also ends up here: the loop never runs, lastType stays 0 and the file is
    // reported as cut short.
    if (!(lastType & 0x04))
        return engine::Status::Failure(engine::ErrorCode::BadData, "the Ogg file is cut short (no end of stream)");
    return {};
}

// Reads until the end or an error, never more than the cap.
engine::Result<std::vector<unsigned char>> ReadWhole(std::FILE* file, const std::string& path) {
    using R = engine::Result<std::vector<unsigned char>>;
    std::vector<unsigned char> bytes;
    unsigned char chunk[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got > 0) {
            // Tested before the chunk is added, so the buffer never grows past the cap; a file of
            // exactly the cap is accepted.
            if (bytes.size() + got > VorbisAudioClip::MaxCompressedFileBytes)
                return R::Failure(engine::ErrorCode::OutOfRange,
                                  path + " is larger than " +
                                      std::to_string(VorbisAudioClip::MaxCompressedFileBytes) + " bytes");
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        // A short read means either the end or an error, and only ferror tells them apart. A file
        // of exactly 64 KiB needs a second read, which returns 0 and ends the loop.
        if (got < sizeof chunk) {
            if (std::ferror(file)) return R::Failure(engine::ErrorCode::IoError, path + " could not be read");
            break;
        }
    }
    return R::Success(std::move(bytes));
}

void LoadFileOnThread(const std::shared_ptr<VorbisAudioClip::FileLoad>& load, const std::string& path);

} // namespace

// One decoder over the shared bytes; once open it reads and seeks on the
// audio thread without allocating.
struct VorbisAudioClip::VorbisAudioClip_Internal::Decoder {
    // Null when the stream did not open; Read then gives silence and Seek moves only the counter.
    std::unique_ptr<engine::audio_detail::StreamReader> reader;
    int channels = 1;
    // Counted in single floats over all channels, not in frames. In stereo, Seek(1000) stores
    // 2000, and a Read of 4096 floats takes it to 6096.
    std::atomic<int> playbackPosition{0};
    std::atomic<bool> silenced{false};

    // Returns a Decoder even on failure, with no reader and the reason in error, so callers must
    // look at error or reader rather than at the pointer.
    static std::shared_ptr<Decoder> Open(std::shared_ptr<const std::vector<unsigned char>> bytes, int channels,
                                         std::string& error) {
        auto d = std::make_shared<Decoder>();
        d->channels = channels;
        auto opened = engine::VorbisDecoder::OpenStream(std::move(bytes), channels);
        if (opened) d->reader = std::move(opened.value);
        else error = opened.status.message;
        return d;
    }

    // Fills all of data in every case, and counts the position onward even while it delivers
    // silence.
    void Read(float* data, int count) {
        auto block = ProfilerBlock::Start("PCMReaderCallback");
        if (reader && !silenced.load(std::memory_order_relaxed)) reader->Read(data, count);
        else std::fill(data, data + count, 0.0f);
        playbackPosition.fetch_add(count, std::memory_order_relaxed);
    }

    void Seek(int position) {
        auto block = ProfilerBlock::Start("PCMSetPositionCallback");
        playbackPosition.store(position * channels, std::memory_order_relaxed);
        if (reader) reader->SetPosition(std::max(0, position));
    }
};

// Copies the format out of the parent, whose getters return 0 until it is loaded. BorrowAudioClip
// and audioClip therefore check IsLoaded before they construct one.
VorbisAudioClip::VorbisAudioClip_Internal::VorbisAudioClip_Internal(VorbisAudioClip& parent)
    : name(parent.filePath()), lengthSamples(parent.lengthSamples()), channels(parent.channels()),
      frequency(parent.frequency()) {
    std::string error;
    stb_vorbisPtr = Decoder::Open(parent.compressedOggData(), std::max(1, channels), error);
    if (!error.empty())
        engine::Log::Warning("The decoder of " + name + " did not open (" + error + "); the clip plays silence");
}

VorbisAudioClip::VorbisAudioClip_Internal::~VorbisAudioClip_Internal() { Dispose(); }

// Makes the engine clip on the first call and returns the same one afterwards. If making it fails,
// _audioClip stays empty and the next call tries again; after Dispose the result is null.
engine::AudioClip* VorbisAudioClip::VorbisAudioClip_Internal::audioClip() {
    if (_audioClip || !stb_vorbisPtr) return _audioClip.get();
    // The callbacks hold the decoder, so it outlives the clip until the audio
    // thread has let the clip's samples go.
    std::shared_ptr<Decoder> decoder = stb_vorbisPtr;
    // Length and channel count are raised to at least 1 and a missing rate becomes 48000, so the
    // clip is never asked for with zeros.
    auto made = engine::AudioClip::Create(
        name, std::max(1, lengthSamples), std::max(1, channels), frequency > 0 ? frequency : 48000, true,
        [decoder](float* data, int count) { decoder->Read(data, count); },
        [decoder](int position) { decoder->Seek(position); });
    if (!made) {
        engine::Log::Error("The streamed clip of " + name + " cannot be made: " + made.status.message);
        return nullptr;
    }
    _audioClip = std::move(made.value);
    return _audioClip.get();
}

// Works on the same Decoder as the engine clip's callbacks, so a call here also moves the position
// that the clip plays from.
void VorbisAudioClip::VorbisAudioClip_Internal::PCMReaderCallback(float* data, int count) {
    if (stb_vorbisPtr) stb_vorbisPtr->Read(data, count);
    else std::fill(data, data + count, 0.0f);
}

void VorbisAudioClip::VorbisAudioClip_Internal::PCMSetPositionCallback(int position) {
    if (stb_vorbisPtr) stb_vorbisPtr->Seek(position);
}

int VorbisAudioClip::VorbisAudioClip_Internal::playbackPosition() const {
    return stb_vorbisPtr ? stb_vorbisPtr->playbackPosition.load(std::memory_order_relaxed) : 0;
}

bool VorbisAudioClip::VorbisAudioClip_Internal::hasDecoder() const { return stb_vorbisPtr && stb_vorbisPtr->reader; }

// The flag must be set before the pointers are dropped: the callbacks hold their own share of the
// decoder, and after the reset it can no longer be reached from here. A second call, as from the
// destructor, finds both pointers empty.
void VorbisAudioClip::VorbisAudioClip_Internal::Dispose() {
    // A source still holding the clip falls silent at once; the decoder itself
    // is closed when the audio thread has let the clip go.
    if (stb_vorbisPtr) stb_vorbisPtr->silenced.store(true, std::memory_order_relaxed);
    _audioClip.reset();
    stb_vorbisPtr.reset();
}

namespace {

void LoadFileOnThread(const std::shared_ptr<VorbisAudioClip::FileLoad>& load, const std::string& path) {
    using FileLoad = VorbisAudioClip::FileLoad;
    std::string error;
    {
        // Held for the whole read and check, so ReleaseFileStream on another thread would wait
        // until the worker is done with the stream.
        std::lock_guard lock(load->fileStreamLock);
        if (!load->fileStream) {
            error = path + " was closed before it was read";
        } else {
            auto bytes = ReadWhole(load->fileStream, path);
            if (bytes) {
                // A page failure is turned into a failed result, so that the branch below reports
                // read errors and broken pages alike.
                if (engine::Status pages = CheckOggPages(bytes.value); !pages)
                    bytes = engine::Result<std::vector<unsigned char>>::Failure(pages.error, path + ": " + pages.message);
            }
            if (!bytes) {
                error = bytes.status.message;
            } else if (auto info = engine::VorbisDecoder::Probe(bytes.value); !info) {
                error = path + ": " + info.status.message;
            } else if (info.value.lengthSamples > INT32_MAX / 8) {
                error = path + ": the stream is too long";
            } else {
                load->info = info.value;
                load->compressedOggData =
                    std::make_shared<const std::vector<unsigned char>>(std::move(bytes.value));
            }
        }
    }
    // Called outside the block above because it takes the same lock again.
    load->ReleaseFileStream();
    if (error.empty()) {
        // The release pairs with the acquire in IsLoaded: a thread that sees Loaded also sees info
        // and compressedOggData complete. Storing the state any earlier would break that.
        load->state.store(FileLoad::Loaded, std::memory_order_release);
    } else {
        load->error = error;
        load->state.store(FileLoad::Failed, std::memory_order_release);
    }
}

} // namespace

// Reads and checks on the calling thread, which waits for the whole file. It applies the same size
// cap and page checks as the worker, but does not probe the stream's format.
engine::Result<std::vector<unsigned char>> VorbisAudioClip::ReadCheckedFile(const std::string& pathToOGG) {
    using R = engine::Result<std::vector<unsigned char>>;
    std::FILE* file = std::fopen(pathToOGG.c_str(), "rb");
    if (!file) return R::Failure(engine::ErrorCode::NotFound, pathToOGG + " cannot be opened");
    auto bytes = ReadWhole(file, pathToOGG);
    // Closed before the result is looked at, so that both outcomes release the file.
    std::fclose(file);
    if (!bytes) return bytes;
    if (engine::Status pages = CheckOggPages(bytes.value); !pages) return R::Failure(pages.error, pathToOGG + ": " + pages.message);
    return bytes;
}

std::map<std::string, VorbisAudioClip::VorbisAudioClipRef>& VorbisAudioClip::VorbisAudioClipRefs() {
    static std::map<std::string, VorbisAudioClipRef> refs;
    return refs;
}

// Counts references per path, so each successful call needs its own UnloadVorbisClip. The key is
// the path text as given: two spellings of one file make two clips. Success means only that the
// file was opened; the clip may still be reading or may fail later. The map has no lock, so
// loading and unloading must not run on several threads at once.
engine::Result<VorbisAudioClip*> VorbisAudioClip::LoadVorbisClip(const std::string& pathToOGG) {
    auto& refs = VorbisAudioClipRefs();
    if (auto found = refs.find(pathToOGG); found != refs.end()) {
        ++found->second.count;
        return engine::Result<VorbisAudioClip*>::Success(found->second.vorbisAudioClip.get());
    }
    auto opened = Open(pathToOGG);
    if (!opened) return engine::Result<VorbisAudioClip*>::Failure(std::move(opened.status));
    // Taken before the owner is moved into the map, since opened.value is null after that.
    VorbisAudioClip* clip = opened.value.get();
    refs.emplace(pathToOGG, VorbisAudioClipRef{std::move(opened.value), 1});
    return engine::Result<VorbisAudioClip*>::Success(clip);
}

void VorbisAudioClip::UnloadVorbisClip(const std::string& pathToOGG) {
    auto& refs = VorbisAudioClipRefs();
    auto found = refs.find(pathToOGG);
    if (found == refs.end()) return;
    // With two loads, the first unload goes from 2 to 1 and stops here; the second reaches 0 and
    // removes the clip, after which pointers from LoadVorbisClip are no longer valid.
    if (--found->second.count > 0) return;
    // Ownership is taken out first, so that erasing the entry does not destroy the clip before
    // Dispose is called on it.
    std::unique_ptr<VorbisAudioClip> clip = std::move(found->second.vorbisAudioClip);
    refs.erase(found);
    clip->Dispose();
}

VorbisAudioClip::VorbisAudioClip(std::string path) : _filePath(std::move(path)), load(std::make_shared<FileLoad>()) {}

// The file is opened on the caller's thread, so a missing file is reported at once; read and
// format errors show up later through IsFailed and loadError.
engine::Result<std::unique_ptr<VorbisAudioClip>> VorbisAudioClip::Open(const std::string& pathToOGG) {
    using R = engine::Result<std::unique_ptr<VorbisAudioClip>>;
    if (pathToOGG.empty()) return R::Failure(engine::ErrorCode::InvalidArgument, "no Ogg file named");
    std::FILE* file = std::fopen(pathToOGG.c_str(), "rb");
    if (!file) return R::Failure(engine::ErrorCode::NotFound, pathToOGG + " cannot be opened");
    std::unique_ptr<VorbisAudioClip> clip(new VorbisAudioClip(pathToOGG));
    // Set before the thread starts, so the worker is sure to find the stream.
    clip->load->fileStream = file;
    // The worker gets its own share of the load and a copy of the path, never the clip, so the
    // clip may be destroyed while the read is still running.
    std::shared_ptr<FileLoad> load = clip->load;
    // Without a thread nobody else would end the Reading state, so the worker's closing steps are
    // done here. The call still succeeds, and the clip it returns reports IsFailed.
    if (!engine::Thread::Start([load, pathToOGG] { LoadFileOnThread(load, pathToOGG); }, "Ogg file reader")) {
        load->ReleaseFileStream();
        load->error = pathToOGG + ": no thread to read it";
        load->state.store(FileLoad::Failed, std::memory_order_release);
    }
    return R::Success(std::move(clip));
}

VorbisAudioClip::~VorbisAudioClip() { Dispose(); }

// A disposed clip counts as not loaded, which makes the getters below return 0 or null and stops
// new audio clips from being made.
bool VorbisAudioClip::IsLoaded() const {
    return !disposed && load->state.load(std::memory_order_acquire) == FileLoad::Loaded;
}
bool VorbisAudioClip::IsFailed() const { return load->state.load(std::memory_order_acquire) == FileLoad::Failed; }
// The error text is read only once Failed has been seen, because until then the worker may be
// writing it.
std::string VorbisAudioClip::loadError() const { return IsFailed() ? load->error : std::string(); }

int VorbisAudioClip::lengthSamples() const { return IsLoaded() ? static_cast<int>(load->info.lengthSamples) : 0; }
int VorbisAudioClip::channels() const { return IsLoaded() ? load->info.channels : 0; }
int VorbisAudioClip::frequency() const { return IsLoaded() ? load->info.sampleRate : 0; }

// The caller gets a share of its own, so a decoder opened on these bytes keeps them alive after
// Dispose.
std::shared_ptr<const std::vector<unsigned char>> VorbisAudioClip::compressedOggData() const {
    return IsLoaded() ? load->compressedOggData : nullptr;
}

// Takes the clip that was returned longest ago and opens a new decoder only when none is waiting.
// Each borrowed clip has its own decoder, so several can play at different positions over the same
// bytes.
engine::AudioClip* VorbisAudioClip::BorrowAudioClip() {
    if (!IsLoaded()) return nullptr;
    std::unique_ptr<VorbisAudioClip_Internal> clip;
    if (!unusedAudioClips.empty()) {
        clip = std::move(unusedAudioClips.front());
        unusedAudioClips.erase(unusedAudioClips.begin());
    } else {
        clip = std::make_unique<VorbisAudioClip_Internal>(*this);
    }
    engine::AudioClip* audio = clip->audioClip();
    usedAudioClips.push_back(std::move(clip));
    return audio;
}

// Finds the owner by comparing pointers; a clip that was not borrowed, such as the one from
// audioClip(), is ignored. The decoder stays open for the next BorrowAudioClip.
void VorbisAudioClip::ReturnAudioClip(engine::AudioClip* audioClip) {
    if (!audioClip) return;
    for (auto it = usedAudioClips.begin(); it != usedAudioClips.end(); ++it) {
        if ((*it)->audioClipIfMade() == audioClip) {
            unusedAudioClips.push_back(std::move(*it));
            // Erasing invalidates the iterator, so the loop has to end here.
            usedAudioClips.erase(it);
            return;
        }
    }
}

// All callers share this one clip and therefore one playback position; BorrowAudioClip is the way
// to get overlapping playback.
engine::AudioClip* VorbisAudioClip::audioClip() {
    if (!IsLoaded()) return nullptr;
    if (!oneAtATimeAudioClip) oneAtATimeAudioClip = std::make_unique<VorbisAudioClip_Internal>(*this);
    return oneAtATimeAudioClip->audioClip();
}

bool VorbisAudioClip::IsUsedByAudioSource(const engine::AudioSource* audioSource) const {
    if (!audioSource || !audioSource->clip()) return false;
    const engine::AudioClip* playing = audioSource->clip();
    if (oneAtATimeAudioClip && oneAtATimeAudioClip->audioClipIfMade() == playing) return true;
    for (const auto& clip : usedAudioClips)
        if (clip->audioClipIfMade() == playing) return true;
    // Returned clips are searched too, since a source can still hold one after it was given back.
    for (const auto& clip : unusedAudioClips)
        if (clip->audioClipIfMade() == playing) return true;
    return false;
}

// Runs once; the destructor's call after UnloadVorbisClip returns at the first line. The bytes are
// dropped here only when the worker has finished, as it would otherwise be writing the same
// pointer.
void VorbisAudioClip::Dispose() {
    if (disposed) return;
    disposed = true;
    // The worker closes the file itself once it is done with it.
    oneAtATimeAudioClip.reset();
    // Destroying each entry runs its own Dispose, which silences any source still playing it.
    unusedAudioClips.clear();
    usedAudioClips.clear();
    // The worker may still be reading: it keeps its own share of the load.
    if (load->state.load(std::memory_order_acquire) != FileLoad::Reading) load->compressedOggData.reset();
}

} // namespace vurn
