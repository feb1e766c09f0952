// CustomAudioClipLoader: the built-in music list and the check of a player's Ogg files.
#include "framework/custom/CustomAudioClipLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/application/Application.h"
#include "framework/custom/CustomContentFolder.h"
#include "framework/custom/NotificationMessages.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {
namespace fs = std::filesystem;

namespace {

// Shorter files hold no whole first page worth reading.
constexpr std::uintmax_t kSmallestReadMusicFile = 65;

// Builds the list of music a custom track can use, from the built-in folder and from files the
// player adds. LoadInbuiltFileList scans, sorts and filters the built-in names. AddCustomFile puts
// one path through three checks in turn, extension, Ogg container and codec, and each failure
// yields a null reference. The last two rest on AudioFileData, which reads the start of the file
// and leaves its judgement to OggPageHeader and this lookup table.
struct OggCodecValue {
    std::uint32_t value;
    CustomAudioClipLoader::AudioCodec codec;
};
// 01 "vor": a Vorbis identification packet; "Opus": an Opus identification header.
constexpr OggCodecValue kOggCodecsLookup[] = {
    {0x01766F72u, CustomAudioClipLoader::AudioCodec::Vorbis},
    {0x4F707573u, CustomAudioClipLoader::AudioCodec::Opus},
};

} // namespace

// Each early return leaves the member defaults, Unknown and Invalid, so a file that cannot be
// measured, is too short or does not open as Ogg is reported the same way.
CustomAudioClipLoader::AudioFileData::AudioFileData(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size < kSmallestReadMusicFile) return;
    std::ifstream in(path, std::ios::binary);
    unsigned char block[OggPageHeader::headerLength] = {};
    in.read(reinterpret_cast<char*>(block), sizeof block);
    // The read may deliver less than the block, or nothing if the file did not open; the real
    // count is what the header checks go by.
    const auto length = static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount()));
    if (!OggPageHeader::IsOggHeader(block, length)) return;
    ClipType = AudioContainerType::Ogg;
    Codec = OggPageHeader::GetCodecFromOggPageHeader(block, length);
}

// The length is tested first, so the comparison never reads past a short block.
bool CustomAudioClipLoader::OggPageHeader::IsOggHeader(const unsigned char* block, std::size_t length) {
    return length >= headerLength && std::equal(expectedHeaderOpening.begin(), expectedHeaderOpening.end(), block);
}

CustomAudioClipLoader::AudioCodec CustomAudioClipLoader::OggPageHeader::GetCodecFromOggPageHeader(
    const unsigned char* block, std::size_t length) {
    if (length < codecOffset + 4) return AudioCodec::Invalid;
    // An Ogg page header takes 27 bytes plus one byte for each segment, so with one segment the
    // packet starts at 28. The bytes 01 'v' 'o' 'r' there combine to 0x01766F72, the Vorbis entry.
    // Each byte is widened before its shift to keep the arithmetic unsigned.
    const std::uint32_t value = std::uint32_t{block[codecOffset]} << 24 | std::uint32_t{block[codecOffset + 1]} << 16 |
                                std::uint32_t{block[codecOffset + 2]} << 8 | std::uint32_t{block[codecOffset + 3]};
    for (const OggCodecValue& entry : kOggCodecsLookup)
        if (entry.value == value) return entry.codec;
    return AudioCodec::Invalid;
}

CustomAudioClipLoader* CustomAudioClipLoader::Preferred() {
    // Null when there is no service manager, so callers must test the result.
    PlayerServiceManager* services = PlayerServiceManager::Instance();
    return services ? services->GetPreferredServiceProvider<CustomAudioClipLoader>() : nullptr;
}

std::string CustomAudioClipLoader::GetSaveDataPath() {
    return CustomContentFolder::CUSTOM_DATA_PATH() + "/" + CUSTOM_MUSIC_FOLDER;
}

bool CustomAudioClipLoader::LoadInbuiltFileList() {
    InBuiltFiles.clear();
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder sets the error code instead of throwing; the loop is then skipped and the
    // built-in list is empty but still counts as loaded.
    fs::directory_iterator it(engine::Application::streamingAssetsPath() + "/music", error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".ogg") names.push_back(it->path().stem().string());
    }
    // The platform's listing order is not stable; the list is.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) AddInbuiltFile(BUILT_IN_MUSIC_BUNDLE, name);
    // Runs from the back so that an erase does not shift entries still to be visited.
    for (std::size_t i = InBuiltFiles.size(); i-- > 0;)
        for (const char* excluded : ASSET_NAMES_TO_EXCLUDE)
            if (InBuiltFiles[i]->AssetName() == excluded) {
                InBuiltFiles.erase(InBuiltFiles.begin() + static_cast<std::ptrdiff_t>(i));
                // After the erase, index i names another entry or the end of the list, so the
                // remaining excluded names must not be tested against it.
                break;
            }
    return true;
}

CustomFileLoader::FileReference CustomAudioClipLoader::AddCustomFile(const std::string& path) {
    const fs::path file(path);
    const std::string fileName = file.filename().string();
    // From the last dot, as the folder's owner sees it: ".DS_Store" is all extension.
    const std::size_t dot = fileName.rfind('.');
    // "song.ogg" gives ".ogg", while "README" has no dot and gives an empty extension.
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    if (extension != ".ogg") {
        // Extensions are compared as written: "song.OGG" is not an Ogg file here.
        if (std::find(extensionsToIgnore.begin(), extensionsToIgnore.end(), extension) == extensionsToIgnore.end())
            INotificationMessages::Show("FileUnsupported", {fileName, extension}, NOTICE_SECONDS);
        return nullptr;
    }
    // The file is opened only once its extension has passed.
    const AudioFileData data(path);
    if (data.ClipType != AudioContainerType::Ogg) {
        INotificationMessages::Show("FileCorrupted", {fileName}, NOTICE_SECONDS);
        return nullptr;
    }
    // An Opus file is a valid container but is refused here, with the codec's name in the notice.
    if (data.Codec != AudioCodec::Vorbis) {
        INotificationMessages::Show("FileUnsupported", {fileName, std::string(engine::EnumToName(data.Codec))},
                                    NOTICE_SECONDS);
        return nullptr;
    }
    // The empty bundle marks the file as the player's own; ListsCustomFile tells custom from
    // built-in entries by it.
    return std::make_shared<AssetReference<>>("", file.stem().string());
}

bool CustomAudioClipLoader::ListsCustomFile(const std::string& assetName) const {
    return std::any_of(CustomFiles.begin(), CustomFiles.end(), [&](const FileReference& listed) {
        return listed->Bundle().empty() && listed->AssetName() == assetName;
    });
}

} // namespace vurn
