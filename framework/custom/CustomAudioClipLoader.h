#pragma once
// The music a player may pick for a custom track: the built-in Ogg files of
// the streaming-assets music folder (bundle "music_") and the player's own
// ".ogg" files in the custom content folder's "AudioClips". A custom file is
// accepted only as Ogg Vorbis, judged by its first Ogg page; anything else
// is left out with a notice for the player (system files silently).

#include <array>
#include <cstdint>
#include <string>

#include "engine/EnumNames.h"
#include "framework/custom/CustomFileLoader.h"

namespace vurn {

class CustomAudioClipLoader : public CustomFileLoader {
public:
    static constexpr std::array<const char*, 1> ASSET_NAMES_TO_EXCLUDE{"Tutorial 2019 QZ"};
    static constexpr const char* CUSTOM_MUSIC_FOLDER = "AudioClips";
    static constexpr const char* BUILT_IN_MUSIC_BUNDLE = "music_";
    static constexpr float NOTICE_SECONDS = 3.0f;

    enum class AudioContainerType { Unknown = 0, Corrupted = 1, Ogg = 2 };
    enum class AudioCodec { Invalid = 0, Vorbis = 1, Opus = 2 };

    // What a file's first bytes say it is. Files that are missing or shorter
    // than 65 bytes are not read: Unknown, Invalid.
    struct AudioFileData {
        AudioContainerType ClipType = AudioContainerType::Unknown;
        AudioCodec Codec = AudioCodec::Invalid;
        explicit AudioFileData(const std::string& path);
    };

    struct OggPageHeader {
        static constexpr std::array<unsigned char, 4> expectedHeaderOpening{'O', 'g', 'g', 'S'};
        static constexpr std::size_t headerLength = 32;
        static constexpr std::size_t codecOffset = 28;
        static bool IsOggHeader(const unsigned char* block, std::size_t length);
        // The big-endian value where a single-segment first page's packet starts.
        static AudioCodec GetCodecFromOggPageHeader(const unsigned char* block, std::size_t length);
    };

    // The preferred music loader of the player services; none without them.
    static CustomAudioClipLoader* Preferred();

    // The full path of "AudioClips" in the custom content folder.
    std::string GetSaveDataPath() override;
    std::string CustomFilterSearchPattern() const override { return "*.*"; }
    // Every ".ogg" at the top of the built-in music folder, but the excluded names; always complete.
    bool LoadInbuiltFileList() override;
    FileReference AddCustomFile(const std::string& path) override;
    // Whether the custom files list a file of this asset name.
    bool ListsCustomFile(const std::string& assetName) const;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::CustomAudioClipLoader::AudioCodec> {
    using E = vurn::CustomAudioClipLoader::AudioCodec;
    static constexpr EnumEntry<E> table[] = {{E::Invalid, "Invalid"}, {E::Vorbis, "Vorbis"}, {E::Opus, "Opus"}};
};
