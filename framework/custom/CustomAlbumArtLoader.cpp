#include "framework/custom/CustomAlbumArtLoader.h"

#include <filesystem>

#include "framework/assets/SpriteAssetReference.h"

namespace vurn {

const std::string& CustomAlbumArtLoader::GetSaveDataPath() { return SpriteAssetReference::EXTERNAL_RAW_FILE_PATH(); }

std::unique_ptr<AssetReference<>> CustomAlbumArtLoader::AddCustomFile(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string extension = file.extension().string();
    for (const char* accepted : acceptedExtensions) {
        if (extension == accepted) return std::make_unique<AssetReference<>>("", file.stem().string());
    }
    return nullptr;
}

} // namespace vurn
