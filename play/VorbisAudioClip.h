#pragma once
// An Ogg Vorbis music file read once into memory and shared, with a streamed clip per borrower.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Status.h"

namespace engine {
class AudioClip;
class AudioSource;
}

namespace vurn {

// An Ogg Vorbis music file read once into memory on a worker thread and shared
// by path. Every borrower gets a streamed clip of its own, backed by its own
// decoder over the shared compressed bytes, so several sources can play
// different parts of one file at once. Main thread only, except the streamed
// clips' callbacks (audio thread) and the file read (worker).
class VorbisAudioClip {
public:
    static constexpr const char* dllName = "stb_vorbis";
    static constexpr const char* OGG_VORBIS_FILE_EXTENSION = ".ogg";
    // Larger files are refused: the whole file is held in memory.
    static inline std::size_t MaxCompressedFileBytes = std::size_t{256} << 20;

    // One streamed clip with its decoder. The decoder lives as long as the
    // engine clip's callbacks (freed once the audio thread let them go), so
    // disposing only silences it.
    class VorbisAudioClip_Internal {
    public:
        explicit VorbisAudioClip_Internal(VorbisAudioClip& parent);
        ~VorbisAudioClip_Internal();
        VorbisAudioClip_Internal(const VorbisAudioClip_Internal&) = delete;
        VorbisAudioClip_Internal& operator=(const VorbisAudioClip_Internal&) = delete;

        // The streamed engine clip, made on first request; null when it cannot be made.
        engine::AudioClip* audioClip();
        engine::AudioClip* audioClipIfMade() const { return _audioClip.get(); }
        // The audio thread's callbacks; tests call them directly.
        void PCMReaderCallback(float* data, int count);
        void PCMSetPositionCallback(int position);
        // Interleaved values handed out so far.
        int playbackPosition() const;
        bool hasDecoder() const;
        void Dispose();

        std::string name;
        int lengthSamples = 0, channels = 0, frequency = 0;

    private:
        struct Decoder;
        std::shared_ptr<Decoder> stb_vorbisPtr;
        std::unique_ptr<engine::AudioClip> _audioClip;
    };

    struct VorbisAudioClipRef {
        std::unique_ptr<VorbisAudioClip> vorbisAudioClip;
        int count = 0;
    };

    // The shared file of `pathToOGG`, one more user counted; an error when the
    // file cannot be opened (nothing registered then).
    static engine::Result<VorbisAudioClip*> LoadVorbisClip(const std::string& pathToOGG);
    // One user less; the last disposes the clip. Unknown paths are ignored.
    static void UnloadVorbisClip(const std::string& pathToOGG);
    static std::map<std::string, VorbisAudioClipRef>& VorbisAudioClipRefs();

    // Reads a whole Ogg file, at most MaxCompressedFileBytes, and checks that
    // every page is intact and the stream ends: a file cut short or damaged
    // is refused with the reason.
    static engine::Result<std::vector<unsigned char>> ReadCheckedFile(const std::string& pathToOGG);

    // Opens the file and starts reading it on a worker.
    static engine::Result<std::unique_ptr<VorbisAudioClip>> Open(const std::string& pathToOGG);
    ~VorbisAudioClip();
    VorbisAudioClip(const VorbisAudioClip&) = delete;
    VorbisAudioClip& operator=(const VorbisAudioClip&) = delete;

    // The file has been read and parsed.
    bool IsLoaded() const;
    // The read or the parse failed; loadError() says why.
    bool IsFailed() const;
    std::string loadError() const;

    engine::AudioClip* BorrowAudioClip();
    void ReturnAudioClip(engine::AudioClip* audioClip);
    // The clip shared by all who ask without borrowing.
    engine::AudioClip* audioClip();
    bool IsUsedByAudioSource(const engine::AudioSource* audioSource) const;
    void Dispose();

    const std::string& filePath() const { return _filePath; }
    // 0 until loaded.
    int lengthSamples() const;
    int channels() const;
    int frequency() const;
    // The whole file once loaded; null before.
    std::shared_ptr<const std::vector<unsigned char>> compressedOggData() const;
    std::size_t unusedCount() const { return unusedAudioClips.size(); }
    std::size_t usedCount() const { return usedAudioClips.size(); }

    // The read of the file, shared with its worker.
    struct FileLoad;

private:
    explicit VorbisAudioClip(std::string path);

    std::string _filePath;
    std::shared_ptr<FileLoad> load;  // shared with the worker, which may outlive a disposal
    std::vector<std::unique_ptr<VorbisAudioClip_Internal>> unusedAudioClips;
    std::vector<std::unique_ptr<VorbisAudioClip_Internal>> usedAudioClips;
    std::unique_ptr<VorbisAudioClip_Internal> oneAtATimeAudioClip;
    bool disposed = false;
};

} // namespace vurn
