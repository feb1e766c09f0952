// Font: loading faces through FreeType and rasterising glyphs into the atlas on demand.
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Shader.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Opens a font from memory or from a file through FreeType and draws glyphs into one square atlas
// texture, with a material that shows it. Glyphs are added only when RequestCharactersInTexture
// asks for them; GetGlyph merely looks up what is already there. The atlas fills in rows from a
// pen position that is never moved back, so space once used stays used. Characters that could not
// be added are remembered as missing.
constexpr int kAtlasSize = 512;

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

} // namespace

std::string EncodeUtf8(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) utf8::Append(c, out);
    return out;
}

// The loop has no step of its own: utf8::Next moves `i` past the bytes it reads.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) out.push_back(utf8::Next(text, i));
    return out;
}

Result<std::unique_ptr<Font>> Font::FromBytes(std::string name, std::span<const std::uint8_t> bytes, int pixelSize) {
    using R = Result<std::unique_ptr<Font>>;
    if (pixelSize < 1 || pixelSize > 256) return R::Failure(ErrorCode::OutOfRange, "a font size of 1 to 256 pixels");
    // Owned from the start, so each early return below destroys the font and its destructor
    // releases whatever FreeType had already handed over.
    std::unique_ptr<Font> font(new Font());
    font->SetName(std::move(name));
    font->m_bytes.assign(bytes.begin(), bytes.end());  // FreeType reads from them for the face's life
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return R::Failure(ErrorCode::Failed, "FreeType did not start");
    font->m_library = library;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, font->m_bytes.data(), static_cast<FT_Long>(font->m_bytes.size()), 0, &face) != 0)
        return R::Failure(ErrorCode::BadData, "\"" + font->GetName() + "\" is not a font FreeType reads");
    font->m_face = face;
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return R::Failure(ErrorCode::Unsupported, "\"" + font->GetName() + "\" has no size " + std::to_string(pixelSize));
    font->m_pixelSize = pixelSize;
    // FreeType gives this in 64ths of a pixel, so 1216 means 19 pixels.
    font->m_lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    font->m_atlas = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize, TextureFormat::RGBA32);
    font->m_atlas->SetName(font->GetName() + " Atlas");
    // Clear pixels are white with no alpha, so filtering at a glyph's edge blends the alpha
    // without darkening the colour.
    std::vector<Color> clear(static_cast<std::size_t>(kAtlasSize * kAtlasSize), Color(1, 1, 1, 0));
    (void)font->m_atlas->SetPixels(clear);  // one colour per pixel of a fresh texture
    font->m_material = std::make_unique<Material>(Shader::Find("UnlitTexture"));
    font->m_material->SetName(font->GetName() + " Material");
    font->m_material->SetColor("_Color", Color::white);
    font->m_material->SetTexture("_MainTex", font->m_atlas.get());
    font->m_material->renderQueue = 3000;
    return R::Success(std::move(font));
}

Result<std::unique_ptr<Font>> Font::Load(const std::string& path, int pixelSize) {
    Result<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(path);
    if (!bytes.Ok()) return Result<std::unique_ptr<Font>>::Failure(bytes.status);
    // Names the font after the file. Without a slash, find_last_of returns npos, and npos + 1
    // wraps to 0, which keeps the whole path.
    return FromBytes(path.substr(path.find_last_of('/') + 1), bytes.value, pixelSize);
}

Font::~Font() {
    // The face belongs to the library and has to go first. Both go before the members are
    // destroyed, so the bytes the face reads from are still there.
    if (m_face) FT_Done_Face(Face(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

// Renders one glyph, copies it to the pen position and records its metrics. Returns false if the
// font lacks the character, rendering fails or the atlas has no room. The pixels still need an
// Apply, which the caller makes.
bool Font::AddGlyph(char32_t c) {
    FT_Face face = Face(m_face);
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot g = face->glyph;
    const int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
    // Starts a new row when the glyph and its one pixel gap do not fit: at pen 500 a glyph 20 wide
    // needs 521 of 512. The new row begins below the tallest glyph of the old one, and the gap
    // keeps neighbours from bleeding in.
    if (m_penX + w + 1 > kAtlasSize) {
        m_penX = 1;
        m_penY += m_rowHeight + 1;
        m_rowHeight = 0;
    }
    if (m_penY + h + 1 > kAtlasSize) {
        Log::Warning("Font \"" + GetName() + "\": the glyph atlas is full");
        return false;
    }
    // Bitmap rows run top down; the atlas's bottom up.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Steps by the pitch and not the width, as bitmap rows may be padded.
            const unsigned char a = g->bitmap.buffer[y * g->bitmap.pitch + x];
            m_atlas->SetPixel(m_penX + x, m_penY + (h - 1 - y), Color(1, 1, 1, a / 255.0f));
        }
    GlyphInfo info;
    const float s = static_cast<float>(kAtlasSize);
    info.uv = Rect(m_penX / s, m_penY / s, w / s, h / s);
    info.size = Vector2(static_cast<float>(w), static_cast<float>(h));
    info.bearing = Vector2(static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top));
    info.advance = static_cast<float>(g->advance.x) / 64.0f;
    // A space gets here too: its bitmap is 0 x 0, but its advance is needed for layout.
    m_glyphs[c] = info;
    m_penX += w + 1;
    m_rowHeight = std::max(m_rowHeight, h);
    return true;
}

// Returns true only if each character now has a glyph. Calling it again with the same text is
// cheap, as both found and missing characters are remembered.
bool Font::RequestCharactersInTexture(std::u32string_view characters) {
    bool all = true, added = false;
    for (char32_t c : characters) {
        if (m_glyphs.count(c)) continue;
        if (m_missing.count(c)) {
            all = false;
            continue;
        }
        if (AddGlyph(c)) added = true;
        else {
            // Remembered so that later requests neither try it again nor repeat the warning about
            // a full atlas.
            m_missing[c] = true;
            all = false;
        }
    }
    // One upload serves all the glyphs added in this call, and none is made if nothing changed.
    if (added) m_atlas->Apply(false);
    return all;
}

// Gives null for a character that has not been requested or could not be added; it never draws one
// itself.
const GlyphInfo* Font::GetGlyph(char32_t c) const {
    auto it = m_glyphs.find(c);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

} // namespace engine
