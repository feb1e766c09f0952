#include "engine/content/Sprite.h"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height), m_format(format) {}

Status Texture2D::LoadRawTextureData(std::span<const std::uint8_t> data) {
    if (!m_readable) return Status::Failure(ErrorCode::Unsupported, "the texture is no longer readable");
    const std::size_t expected =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * static_cast<std::size_t>(channels());
    if (data.size() != expected)
        return Status::Failure(ErrorCode::OutOfRange, "raw texture data of " + std::to_string(data.size()) +
                                                          " bytes for a texture of " + std::to_string(expected));
    m_pixels.assign(data.begin(), data.end());
    return {};
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    if (makeNoLongerReadable) m_readable = false;
}

Texture2D* Texture2D::whiteTexture() {
    static Texture2D* white = [] {
        auto* texture = new Texture2D(4, 4, TextureFormat::RGBA32);  // lives for the whole run
        texture->m_pixels.assign(4 * 4 * 4, 0xFF);
        texture->m_readable = false;
        return texture;
    }();
    return white;
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace engine
