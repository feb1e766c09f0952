#pragma once
// The base of everything a shader samples: size, sampling state and a version
// the backends compare to know when to upload again.

#include <cstdint>

#include "engine/content/Asset.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height) : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    FilterMode filterMode() const { return m_filter; }
    void SetFilterMode(FilterMode mode) { m_filter = mode; Touch(); }
    TextureWrapMode wrapMode() const { return m_wrap; }
    void SetWrapMode(TextureWrapMode mode) { m_wrap = mode; Touch(); }
    std::uint64_t version() const { return m_version; }

    static void DescribeFields(FieldList<Texture>& f) { f.Base<Asset>(); }

protected:
    void Touch() { ++m_version; }
    int m_width = 0;
    int m_height = 0;

private:
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrapMode m_wrap = TextureWrapMode::Clamp;
    std::uint64_t m_version = 1;
};

inline const RegisterType<Texture, Asset> textureType{"engine::Texture"};

} // namespace engine
