#pragma once
// The desktop's music and album-art lists for custom tracks, made by the
// player services: the album-art list reads the primary track list's track
// infos.

#include "framework/custom/CustomAlbumArtLoader.h"

namespace vurn {

class TrackListAlbumArtLoader final : public CustomAlbumArtLoader {
public:
    TrackListAlbumArtLoader();
};

// Adds both loaders to the platform's services (once).
void RegisterDesktopCustomFileLoaders();

} // namespace vurn
