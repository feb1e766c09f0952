#pragma once
// A texture with its pixels in memory (8 bits a channel), rows from the
// bottom up; Apply hands them to the renderer.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Status.h"
#include "engine/math/Color.h"
#include "engine/math/RectInt.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat : std::int32_t { RGB24 = 3, RGBA32 = 4 };

class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int width, int height, TextureFormat format, bool mipChain = false);

    TextureFormat format() const { return m_format; }
    int channels() const { return static_cast<int>(m_format); }
    bool mipChain() const { return m_mipChain; }
    bool isReadable() const { return m_readable; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

    // Exactly width × height × channels bytes, and only while readable.
    Status LoadRawTextureData(std::span<const std::uint8_t> data);
    // Decodes PNG or JPEG bytes (ImageDecoder, with its size limit) into this
    // texture, resizing it; the first row of the file becomes the top row. A
    // refused image leaves the texture as it was.
    Status LoadImage(std::span<const std::uint8_t> encoded);
    // Hands the pixels to the renderer; the texture may stop being readable.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // Black for a pixel outside the texture.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Bilinear sample at normalised coordinates, clamped to the edges.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    Status SetPixels(std::span<const Color> colors);
    // Copies `source` of the renderer's active target into this texture at
    // (destX, destY), clipped to both.
    Status ReadPixels(const RectInt& source, int destX, int destY);

    // The engine's shared 4 × 4 plain white texture.
    static Texture2D* whiteTexture();

    static void DescribeFields(FieldList<Texture2D>& f) { f.Base<Texture>(); }

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels());
    }

    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_mipChain = false;
    bool m_readable = true;
    std::vector<std::uint8_t> m_pixels;
};

inline const RegisterType<Texture2D, Texture> texture2DType{"engine::Texture2D"};

} // namespace engine
