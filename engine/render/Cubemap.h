#pragma once
// A cube of six square faces (8 bits a channel, RGBA), sampled by direction:
// the sky of a Skybox clear. Apply hands the pixels to the renderer.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Status.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CubemapFace : std::int32_t { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

template <>
struct EnumNames<CubemapFace> {
    static constexpr EnumEntry<CubemapFace> table[] = {
        {CubemapFace::PositiveX, "PositiveX"}, {CubemapFace::NegativeX, "NegativeX"},
        {CubemapFace::PositiveY, "PositiveY"}, {CubemapFace::NegativeY, "NegativeY"},
        {CubemapFace::PositiveZ, "PositiveZ"}, {CubemapFace::NegativeZ, "NegativeZ"}};
};

class Cubemap : public Texture {
public:
    explicit Cubemap(int size);

    // Rows from the bottom up, as Texture2D; size × size colours.
    Status SetPixels(std::span<const Color> colors, CubemapFace face);
    Color GetPixel(CubemapFace face, int x, int y) const;
    const std::vector<std::uint8_t>& facePixels(CubemapFace face) const {
        return m_faces[static_cast<std::size_t>(face)];
    }
    void Apply() { Touch(); }

    static void DescribeFields(FieldList<Cubemap>& f) { f.Base<Texture>(); }

private:
    std::array<std::vector<std::uint8_t>, 6> m_faces;
};

inline const RegisterType<Cubemap, Texture> cubemapType{"engine::Cubemap"};

} // namespace engine
