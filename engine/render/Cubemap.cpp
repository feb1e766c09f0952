// Cubemap: the six faces' pixels.
#include "engine/render/Cubemap.h"

#include <string>

namespace engine {

// Stores six square faces as RGBA bytes, opaque white until set. SetPixels replaces one whole face
// and calls Touch; GetPixel turns one texel back into floats.
Cubemap::Cubemap(int size) : Texture(size, size) {
    for (auto& face : m_faces) face.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_width) * 4, 255);
}

Status Cubemap::SetPixels(std::span<const Color> colors, CubemapFace face) {
    const auto f = static_cast<std::size_t>(face);
    if (f >= m_faces.size()) return Status::Failure(ErrorCode::InvalidArgument, "no such cube face");
    // Checked before any write, so a refused call leaves the face as it was.
    if (colors.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_width))
        return Status::Failure(ErrorCode::InvalidArgument, "a face takes " + std::to_string(m_width * m_width) +
                                                               " colours, not " + std::to_string(colors.size()));
    std::vector<std::uint8_t>& out = m_faces[f];
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Stored at 8 bits a channel, so GetPixel may return a slightly different value.
        const Color32 c(colors[i]);
        out[i * 4] = c.r;
        out[i * 4 + 1] = c.g;
        out[i * 4 + 2] = c.b;
        out[i * 4 + 3] = c.a;
    }
    Touch();
    return {};
}

Color Cubemap::GetPixel(CubemapFace face, int x, int y) const {
    const auto f = static_cast<std::size_t>(face);
    // A negative face becomes a huge index in the cast, so one comparison catches both ends.
    if (f >= m_faces.size() || x < 0 || y < 0 || x >= m_width || y >= m_width) return Color::black;
    // At width 4, x = 1 and y = 2 start at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &m_faces[f][(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

} // namespace engine
