/*
 * Keeps an image as tightly packed bytes in memory and converts between those bytes and float
 * colours. Whole-image loads replace the bytes and raise the version that tells backends to upload
 * again, whereas SetPixel, SetPixels and ReadPixels change bytes only, so a call to Apply has to
 * follow them. Writers are refused once the texture stops being readable, but GetPixel and the
 * readers built on it keep working, since the bytes are not freed. Size, format and byte count
 * must agree at all times, because pixel offsets are computed from them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/ImageDecoder.h"

namespace engine {
namespace {

// Clamps before scaling, so 1.2 becomes 255 rather than wrapping round in the cast; 0.5 gives
// 127.5 and rounds to 128.
std::uint8_t TextureByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), m_format(format), m_mipChain(mipChain) {
    // Uses the members, not the parameters: the base class has turned negative sizes into 0, where
    // a raw negative would become a huge count.
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) *
                        static_cast<std::size_t>(channels()),
                    0);
}

Status Texture2D::LoadRawTextureData(std::span<const std::uint8_t> data) {
    if (!m_readable) return Status::Failure(ErrorCode::Unsupported, "the texture is no longer readable");
    const std::size_t expected =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * static_cast<std::size_t>(channels());
    // Rows have no padding: an 8 by 8 RGB24 texture takes exactly 192 bytes.
    if (data.size() != expected)
        return Status::Failure(ErrorCode::OutOfRange, "raw texture data of " + std::to_string(data.size()) +
                                                          " bytes for a texture of " + std::to_string(expected));
    m_pixels.assign(data.begin(), data.end());
    Touch();
    return {};
}

Status Texture2D::LoadImage(std::span<const std::uint8_t> encoded) {
    if (!m_readable) return Status::Failure(ErrorCode::Unsupported, "the texture is no longer readable");
    // Decoded to this texture's own channel count, so the format stays as it is and only the size
    // follows the image. Members are touched only after success.
    Result<DecodedImage> decoded = ImageDecoder::Decode(encoded, channels());
    if (!decoded) return Status::Failure(decoded.status.error, "the image did not decode: " + decoded.status.message);
    m_width = decoded.value.width;
    m_height = decoded.value.height;
    m_pixels = std::move(decoded.value.pixels);
    Touch();
    return {};
}

// The mipmap flag is ignored. Giving up readability is final, as no method turns it back on.
void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    Touch();
    if (makeNoLongerReadable) m_readable = false;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return Color::black;
    const std::uint8_t* p = &m_pixels[Offset(x, y)];
    // Three-channel textures have no alpha byte, so they read as opaque.
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels() == 4 ? p[3] / 255.0f : 1.0f);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Pixels outside are dropped silently; SetPixels and ReadPixels lean on this instead of
    // clipping for themselves.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_readable) return;
    std::uint8_t* p = &m_pixels[Offset(x, y)];
    p[0] = TextureByte(c.r);
    p[1] = TextureByte(c.g);
    p[2] = TextureByte(c.b);
    if (channels() == 4) p[3] = TextureByte(c.a);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (m_width <= 0 || m_height <= 0) return Color::black;
    // Texel centres sit at half-texel offsets.
    const float fx = std::clamp(u * m_width - 0.5f, 0.0f, static_cast<float>(m_width - 1));
    // With height 4, v = 0.5 gives 1.5, an even blend of rows 1 and 2; v = 0 gives -0.5, clamped
    // to row 0 alone.
    const float fy = std::clamp(v * m_height - 0.5f, 0.0f, static_cast<float>(m_height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // On the last column or row both neighbours are the same texel, which keeps the lookup inside
    // the texture.
    const int x1 = std::min(x0 + 1, m_width - 1), y1 = std::min(y0 + 1, m_height - 1);
    const float tx = fx - x0, ty = fy - y0;
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y1), GetPixel(x1, y1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) out.push_back(GetPixel(x, y));
    return out;
}

Status Texture2D::SetPixels(std::span<const Color> colors) {
    if (!m_readable) return Status::Failure(ErrorCode::Unsupported, "the texture is no longer readable");
    // One colour per pixel, row by row from y = 0, the order GetPixels returns.
    if (colors.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))
        return Status::Failure(ErrorCode::OutOfRange, "SetPixels needs one colour per pixel");
    std::size_t i = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) SetPixel(x, y, colors[i++]);
    return {};
}

Status Texture2D::ReadPixels(const RectInt& source, int destX, int destY) {
    if (!m_readable) return Status::Failure(ErrorCode::Unsupported, "the texture is no longer readable");
    RenderBackend* backend = Graphics::backend();
    if (!backend) return Status::Failure(ErrorCode::Unsupported, "there is no renderer to read from");
    Result<std::vector<Color>> read = backend->ReadPixels(RenderTexture::active(), source);
    if (!read.Ok()) return read.status;
    // Advances for dropped pixels too, so with destX = -1 the first column is lost and the rest
    // still land in place.
    std::size_t i = 0;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) SetPixel(destX + x, destY + y, read.value[i++]);
    return {};
}

Texture2D* Texture2D::whiteTexture() {
    // Built once, on first use. It is filled before being made unreadable, which then stops any
    // caller from repainting the shared texture.
    static Texture2D* white = [] {
        auto* texture = new Texture2D(4, 4, TextureFormat::RGBA32);  // lives for the whole run
        texture->m_pixels.assign(4 * 4 * 4, 0xFF);
        texture->m_readable = false;
        return texture;
    }();
    return white;
}

} // namespace engine
