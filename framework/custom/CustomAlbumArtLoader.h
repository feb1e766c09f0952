#pragma once
// Lists the album art available to custom tracks: the image files of the
// "AlbumArt" folder, named by file name without extension and no bundle (so
// that they load as external sprites).

#include <array>
#include <memory>
#include <string>

#include "framework/assets/AssetReference.h"

namespace vurn {

class CustomAlbumArtLoader {
public:
    static constexpr std::array<const char*, 3> acceptedExtensions{".png", ".jpg", ".jpeg"};

    static const std::string& GetSaveDataPath();
    static constexpr const char* CustomFilterSearchPattern = "*.*";

    // A reference for a file whose extension is accepted exactly as written
    // (".PNG" is not ".png"); none otherwise.
    static std::unique_ptr<AssetReference<>> AddCustomFile(const std::string& path);
};

} // namespace vurn
