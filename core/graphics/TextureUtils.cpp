// TextureUtils: reading back a render texture and resampling a texture.
#include "core/graphics/TextureUtils.h"

namespace vurn {

std::unique_ptr<engine::Texture2D> TextureUtils::ToTexture2D(engine::RenderTexture& rTex, int width, int height) {
    auto texture = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    engine::RenderTexture::SetActive(&rTex);
    // Without a renderer the texture stays as it was made (black); nothing is reported.
    (void)texture->ReadPixels(engine::RectInt(0, 0, rTex.width(), rTex.height()), 0, 0);
    texture->Apply();
    return texture;
}

std::unique_ptr<engine::Texture2D> TextureUtils::ScaleTexture(const engine::Texture2D& source, int targetWidth,
                                                              int targetHeight) {
    auto result = std::make_unique<engine::Texture2D>(targetWidth, targetHeight, source.format(), true);
    std::vector<engine::Color> pixels(static_cast<std::size_t>(result->width()) *
                                      static_cast<std::size_t>(result->height()));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(targetWidth));
        const int y = static_cast<int>(i / static_cast<std::size_t>(targetWidth));
        pixels[i] = source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(targetWidth + 1),
                                            static_cast<float>(y) / static_cast<float>(targetHeight + 1));
    }
    (void)result->SetPixels(pixels);  // one colour per pixel, on a fresh readable texture
    result->Apply(true);
    return result;
}

} // namespace vurn
