#pragma once
// Copies and resamples of textures.
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace vurn {

// Copies and resamples of textures. Main thread only.
class TextureUtils {
public:
    // A new readable 32-bit texture holding the render texture's pixels from
    // its bottom-left corner. The render texture is left the active target.
    static std::unique_ptr<engine::Texture2D> ToTexture2D(engine::RenderTexture& rTex, int width = 512,
                                                          int height = 512);
    // A new texture of the target size in the source's format, bilinearly
    // resampled; samples stay short of the source's right and top edges.
    static std::unique_ptr<engine::Texture2D> ScaleTexture(const engine::Texture2D& source, int targetWidth,
                                                           int targetHeight);
};

} // namespace vurn
