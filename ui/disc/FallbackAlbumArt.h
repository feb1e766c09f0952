#pragma once
// The global references' fallback album art, for tracks without their own.

#include "chart/metadata/MetadataHandleServices.h"

namespace vurn {

class GlobalReferencesFallbackAlbumArt : public IFallbackAlbumArt {
public:
    // Installed once for the process (the game's boot).
    static void InstallServices();

    // The loaded sprite of the global references' `fallbackAlbumArt` (a load
    // is asked for); none before the references or the sprite are loaded.
    engine::Sprite* FallbackAlbumArt() override;
};

} // namespace vurn
