#pragma once
// A background's sky cube map, made from the image "<background> Sky" beside
// it: six square faces side by side in CubemapFace order. Content cannot yet
// name a cube map, so this is how a background gets its sky.

#include "engine/Status.h"

namespace engine {
class Cubemap;
class Texture2D;
}

namespace vurn {

class Background;

class BackgroundSky {
public:
    // Gives `background` a sky when it has none and a loaded bundle holds its
    // image; a background without one keeps none (the sky shows its tint only).
    // Each background is tried once; an image of the wrong shape is logged.
    static void EnsureSkyboxTexture(Background& background);

    // The cube of a strip of six square faces; refused for any other shape.
    static engine::Result<engine::Cubemap*> MakeCubemap(const engine::Texture2D& strip);

    // Lets go of the cubes of backgrounds that no longer exist.
    static void ReleaseUnused();
};

} // namespace vurn
