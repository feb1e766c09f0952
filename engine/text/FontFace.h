#pragma once
// One face of a font file (TrueType, OpenType, or one face of a collection),
// read by FreeType and shaped by HarfBuzz, with a glyph atlas of its own:
// glyphs are rasterised by glyph index on demand, at the face's sampling size,
// into a texture (white, coverage in alpha) that doubles, up to 4096 square,
// when it is full. Synthetic bold glyphs (the outline widened by 1/24 em) are
// kept beside the plain ones. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Status.h"

namespace engine {

class Material;
class Texture2D;

// Sizes in ems of the face, y up from the baseline.
struct FontFaceMetrics {
    float ascender = 0.8f;
    float descender = -0.2f;
    // Baseline to baseline.
    float lineHeight = 1.2f;
    float capHeight = 0.7f;
};

// A glyph in the atlas: its pixels there, and its bitmap's place from the pen
// (left edge, top edge above the baseline) and size, in ems.
struct FontAtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    float left = 0.0f, top = 0.0f, emWidth = 0.0f, emHeight = 0.0f;
};

class FontFace {
public:
    static constexpr int kMaxAtlasSize = 4096;

    // `faceIndex` picks the face of a collection (0 for a plain file).
    static Result<std::unique_ptr<FontFace>> Load(const std::string& path, int faceIndex, int samplingPixelSize);
    static Result<std::unique_ptr<FontFace>> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                       int faceIndex, int samplingPixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return m_name; }
    int samplingPixelSize() const { return m_pixelSize; }
    const FontFaceMetrics& metrics() const { return m_metrics; }
    // The face's own style, from the file.
    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }
    // 0 when the face has no glyph for the character.
    std::uint32_t GlyphIndex(char32_t c) const;
    bool HasCharacter(char32_t c) const { return GlyphIndex(c) != 0; }
    // The glyph's advance unshaped, in ems.
    float GlyphAdvance(std::uint32_t glyphIndex) const;
    // The extra advance of a synthetic bold glyph, in ems.
    static constexpr float kBoldAdvance = 1.0f / 24.0f;

    // The glyph's place in the atlas, rasterised now when new; null when the
    // glyph cannot be drawn (no outline or bitmap, or the largest atlas is full).
    const FontAtlasGlyph* GetGlyph(std::uint32_t glyphIndex, bool embolden);
    // Hands glyphs added since the last call to the renderer.
    void ApplyAtlas();
    Texture2D* atlas() const { return m_atlas.get(); }
    int atlasSize() const { return m_atlasSize; }
    // Unlit textured with the atlas as "_MainTex", for world text.
    Material* material() const { return m_material.get(); }

    // Grows whenever an atlas of any face grows: texture coordinates of meshes
    // made before are stale, and the atlas texture may be another object.
    static std::uint64_t atlasGeneration();

    // The hb_font_t of the face, for shaping.
    void* hbFont() const { return m_hbFont; }

private:
    FontFace() = default;
    bool Place(int w, int h, int& x, int& y);
    bool Grow();
    void Rasterise(std::uint32_t glyphIndex, bool embolden, FontAtlasGlyph& out, bool& ok);

    std::string m_name;
    std::vector<std::uint8_t> m_bytes;  // FreeType reads from them for the face's life
    void* m_library = nullptr;
    void* m_face = nullptr;
    void* m_hbFont = nullptr;
    int m_pixelSize = 48;
    FontFaceMetrics m_metrics;
    bool m_bold = false;
    bool m_italic = false;

    int m_atlasSize = 256;
    std::unique_ptr<Texture2D> m_atlas;
    // The atlas before the last growth: meshes made in the same frame still draw from it.
    std::unique_ptr<Texture2D> m_retiredAtlas;
    std::unique_ptr<Material> m_material;
    bool m_atlasDirty = false;
    // Key: glyph index × 2 + embolden; failures are kept too, so they are not tried again.
    struct Entry {
        FontAtlasGlyph glyph;
        bool ok = false;
    };
    std::unordered_map<std::uint64_t, Entry> m_glyphs;
    // Shelf packing: the pen and the current row's height.
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
};

} // namespace engine
