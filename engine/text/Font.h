#pragma once
// Fonts rendered at run time: FreeType rasterises glyphs on demand into one
// atlas texture (white, coverage in alpha), and a text mesh lays them out.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct GlyphInfo {
    // In the atlas, normalised.
    Rect uv;
    // Pixels at the font's size: the bitmap's size, its offset from the pen
    // (x right, y up to the bitmap's top) and the pen's advance.
    Vector2 size;
    Vector2 bearing;
    float advance = 0.0f;
};

class Font : public Asset {
public:
    // TrueType or OpenType bytes rasterised at pixelSize pixels per em.
    static Result<std::unique_ptr<Font>> FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                   int pixelSize = 32);
    static Result<std::unique_ptr<Font>> Load(const std::string& path, int pixelSize = 32);
    ~Font() override;

    int pixelSize() const { return m_pixelSize; }
    float lineHeight() const { return m_lineHeight; }
    // Adds the glyphs of these characters to the atlas; false when one is
    // missing from the font or the atlas is full (those are left out).
    bool RequestCharactersInTexture(std::u32string_view characters);
    // Null for a character not requested or not in the font.
    const GlyphInfo* GetGlyph(char32_t c) const;
    Texture2D* texture() const { return m_atlas.get(); }
    // Unlit textured, with the atlas as "_MainTex".
    Material* material() const { return m_material.get(); }

    static void DescribeFields(FieldList<Font>& f) { f.Base<Asset>(); }

private:
    Font() = default;
    bool AddGlyph(char32_t c);

    void* m_library = nullptr;
    void* m_face = nullptr;
    std::vector<std::uint8_t> m_bytes;
    int m_pixelSize = 32;
    float m_lineHeight = 0.0f;
    std::unique_ptr<Texture2D> m_atlas;
    std::unique_ptr<Material> m_material;
    std::unordered_map<char32_t, GlyphInfo> m_glyphs;
    std::unordered_map<char32_t, bool> m_missing;
    // Shelf packing: the pen in the atlas and the current row's height.
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Code points to UTF-8.
std::string EncodeUtf8(std::u32string_view chars);

} // namespace engine
