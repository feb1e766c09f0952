// CustomAlbumArtLoader: the album art of the built-in list and of the player's own files.
#include "framework/custom/CustomAlbumArtLoader.h"

#include <filesystem>

#include "framework/assets/SpriteAssetReference.h"

namespace vurn {

std::string CustomAlbumArtLoader::GetSaveDataPath() { return SpriteAssetReference::EXTERNAL_RAW_FILE_PATH(); }

CustomFileLoader::FileReference CustomAlbumArtLoader::AddCustomFile(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string extension = file.extension().string();
    for (const char* accepted : acceptedExtensions) {
        if (extension == accepted) return std::make_shared<AssetReference<>>("", file.stem().string());
    }
    return nullptr;
}

bool CustomAlbumArtLoader::LoadInbuiltFileList() {
    InBuiltFiles.clear();
    m_infos.clear();
    if (!m_trackInfos || !m_trackInfos->TryGetTrackInfos(m_infos)) return false;
    for (const auto& info : m_infos) {
        if (!info.isLoaded) {
            // Built in one pass once every track info is in.
            InBuiltFiles.clear();
            return false;
        }
        if (info.isReleasable && info.albumArtReference)
            AddInbuiltFile(info.albumArtReference->Bundle(), info.albumArtReference->AssetName());
    }
    return true;
}

} // namespace vurn
