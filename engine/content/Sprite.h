#pragma once
// Decoded images held by the engine. There is no renderer yet: a texture keeps
// its pixels in memory and a sprite names a rectangle of one, ready for the
// rendering layer to upload.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TextureFormat : std::int32_t { RGB24 = 3, RGBA32 = 4 };

class Texture2D : public Asset {
public:
    Texture2D() = default;
    Texture2D(int width, int height, TextureFormat format);

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFormat format() const { return m_format; }
    int channels() const { return static_cast<int>(m_format); }
    bool isReadable() const { return m_readable; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

    // Exactly width × height × channels bytes, and only while readable.
    Status LoadRawTextureData(std::span<const std::uint8_t> data);
    // Hands the pixels to the renderer (none yet); the texture may stop being readable.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    // The engine's shared 4 × 4 plain white texture.
    static Texture2D* whiteTexture();

    static void DescribeFields(FieldList<Texture2D>& f) { f.Base<Asset>(); }

private:
    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_readable = true;
    std::vector<std::uint8_t> m_pixels;
};

class Sprite : public Asset {
public:
    Handle<Texture2D> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit = 100.0f;

    // A sprite over `rect` of the texture; pivot in fractions of the rectangle.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit);

    static void DescribeFields(FieldList<Sprite>& f) { f.Base<Asset>(); }
};

inline const RegisterType<Texture2D, Asset> texture2DType{"engine::Texture2D"};
inline const RegisterType<Sprite, Asset> spriteType{"engine::Sprite"};

} // namespace engine
