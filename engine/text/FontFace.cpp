// FontFace: FreeType faces, their HarfBuzz fonts, and the glyph atlas.
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Opens a font face with FreeType, wraps it in a HarfBuzz font for shaping and draws its glyphs
// into a texture it owns. FromBytes sets everything up in dependency order: bytes, library, face,
// pixel size, HarfBuzz font, atlas, material. After that, GetGlyph looks in the cache and, on a
// miss, goes through Rasterise to Place, which may call Grow. New pixels stay on the CPU side
// until ApplyAtlas runs, so call it after fetching glyphs and before drawing. All faces share one
// generation counter, which tells text built earlier that its texture coordinates are out of date.
constexpr int kPadding = 2;  // keeps bilinear sampling off the neighbours

// One counter for all faces. It only goes up, so a mesh can compare the value it was built with
// against the current one.
std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

FT_Face FtFace(void* face) { return static_cast<FT_Face>(face); }

// A clear atlas: white with no coverage, the old one (if any) copied into its lower left.
std::vector<std::uint8_t> ClearPixels(int size, const Texture2D* old) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u);
    // Colour stays white even where coverage is zero, so filtering at a glyph's edge blends alpha
    // alone and draws no dark fringe.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = bytes[i + 1] = bytes[i + 2] = 255;
        bytes[i + 3] = 0;
    }
    // Atlases are square, so the width serves for both sides. Each old row keeps its row and
    // column, which keeps the pixel positions in cached glyphs valid; `size` must be no smaller
    // than the old side.
    if (old) {
        const auto oldSize = static_cast<std::size_t>(old->width());
        const std::vector<std::uint8_t>& src = old->pixels();
        for (std::size_t row = 0; row < oldSize; ++row)
            std::memcpy(&bytes[row * static_cast<std::size_t>(size) * 4u], &src[row * oldSize * 4u], oldSize * 4u);
    }
    return bytes;
}

} // namespace

std::uint64_t FontFace::atlasGeneration() { return Generation(); }

Result<std::unique_ptr<FontFace>> FontFace::Load(const std::string& path, int faceIndex, int samplingPixelSize) {
    Result<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(path);
    if (!bytes.Ok()) return Result<std::unique_ptr<FontFace>>::Failure(bytes.status);
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path is the
    // name; "fonts/A.ttf" gives "A.ttf".
    return FromBytes(path.substr(path.find_last_of('/') + 1), std::move(bytes.value), faceIndex, samplingPixelSize);
}

Result<std::unique_ptr<FontFace>> FontFace::FromBytes(std::string name, std::vector<std::uint8_t> bytes, int faceIndex,
                                                      int samplingPixelSize) {
    using R = Result<std::unique_ptr<FontFace>>;
    if (samplingPixelSize < 4 || samplingPixelSize > 256)
        return R::Failure(ErrorCode::OutOfRange, "a sampling size of 4 to 256 pixels");
    // To FreeType a negative index is a query about the file, not a face to open.
    if (faceIndex < 0) return R::Failure(ErrorCode::OutOfRange, "a face index from 0");
    std::unique_ptr<FontFace> font(new FontFace());
    font->m_name = std::move(name);
    // The bytes must be in their final place before the face is opened, as FreeType reads from
    // this buffer without copying it.
    font->m_bytes = std::move(bytes);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return R::Failure(ErrorCode::Failed, "FreeType did not start");
    // Library and face are stored as soon as they exist, so on a later failure return the
    // destructor releases what was made so far.
    font->m_library = library;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, font->m_bytes.data(), static_cast<FT_Long>(font->m_bytes.size()), faceIndex, &face) != 0)
        return R::Failure(ErrorCode::BadData, "\"" + font->m_name + "\" has no face " + std::to_string(faceIndex) +
                                                  " that FreeType reads");
    font->m_face = face;
    // Must come before the metrics: units_per_EM, the divisor below, has meaning only for a
    // scalable face.
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(samplingPixelSize)) != 0)
        return R::Failure(ErrorCode::Unsupported, "\"" + font->m_name + "\" is not a scalable font");
    font->m_pixelSize = samplingPixelSize;
    const float units = static_cast<float>(face->units_per_EM);
    FontFaceMetrics& m = font->m_metrics;
    m.ascender = static_cast<float>(face->ascender) / units;
    m.descender = static_cast<float>(face->descender) / units;
    // The descender is negative, so the difference is the full extent. With 1000 units per em,
    // ascender 800, descender -200 and height 900, the line height is max(0.9, 1.0) = 1.0.
    m.lineHeight = std::max(static_cast<float>(face->height) / units, m.ascender - m.descender);
    // The cap height field exists from version 2 of the OS/2 table. Otherwise the letter H is
    // measured in 1/64 pixels: 2304 at 48 pixels per em is 36 pixels, or 0.75 em. If both fail,
    // the default stays.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version >= 2 && os2->sCapHeight > 0)
        m.capHeight = static_cast<float>(os2->sCapHeight) / units;
    else if (FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 && face->glyph->metrics.height > 0)
        m.capHeight = static_cast<float>(face->glyph->metrics.height) / 64.0f / static_cast<float>(samplingPixelSize);
    font->m_bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    font->m_italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // Takes its own reference to the face and its scale from the size set above, so the pixel size
    // must be set first. The unhinted load flag matches Rasterise, keeping advances in step with
    // the drawn glyphs.
    hb_font_t* hb = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(hb, FT_LOAD_NO_HINTING);
    font->m_hbFont = hb;
    font->m_atlas = std::make_unique<Texture2D>(font->m_atlasSize, font->m_atlasSize, TextureFormat::RGBA32);
    font->m_atlas->SetName(font->m_name + " Atlas");
    (void)font->m_atlas->LoadRawTextureData(ClearPixels(font->m_atlasSize, nullptr));  // the texture's own size
    font->m_material = std::make_unique<Material>(Shader::Find("UnlitTexture"));
    font->m_material->SetName(font->m_name + " Material");
    font->m_material->SetColor("_Color", Color::white);
    font->m_material->SetTexture("_MainTex", font->m_atlas.get());
    font->m_material->renderQueue = 3000;
    return R::Success(std::move(font));
}

// The HarfBuzz font holds a reference to the face, and the face belongs to the library, so they go
// in this order. m_bytes is destroyed after this body, so it outlives the face.
FontFace::~FontFace() {
    if (m_hbFont) hb_font_destroy(static_cast<hb_font_t*>(m_hbFont));
    if (m_face) FT_Done_Face(FtFace(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

std::uint32_t FontFace::GlyphIndex(char32_t c) const { return FT_Get_Char_Index(FtFace(m_face), c); }

float FontFace::GlyphAdvance(std::uint32_t glyphIndex) const {
    const hb_position_t advance = hb_font_get_glyph_h_advance(static_cast<hb_font_t*>(m_hbFont), glyphIndex);
    // HarfBuzz answers in 1/64 pixels at the sampling size: at 48 pixels an em is 3072, so an
    // advance of 1536 is 0.5 em.
    return static_cast<float>(advance) / (64.0f * static_cast<float>(m_pixelSize));
}

bool FontFace::Grow() {
    if (m_atlasSize >= kMaxAtlasSize) return false;
    const int size = m_atlasSize * 2;
    auto grown = std::make_unique<Texture2D>(size, size, TextureFormat::RGBA32);
    grown->SetName(m_name + " Atlas");
    (void)grown->LoadRawTextureData(ClearPixels(size, m_atlas.get()));  // sized for it
    // ClearPixels has already copied from m_atlas, so it can be moved now. The assignment frees
    // the atlas retired by the previous growth.
    m_retiredAtlas = std::move(m_atlas);
    m_atlas = std::move(grown);
    m_atlasSize = size;
    // The material has to be pointed at the new texture by hand, or it would go on drawing the
    // retired one.
    m_material->SetTexture("_MainTex", m_atlas.get());
    m_atlasDirty = true;
    ++Generation();
    return true;
}

// Finds room for a w by h bitmap, filling rows left to right and upwards. In a 256 atlas with the
// pen at (230, 1) and a row 40 high, a 30 wide glyph would reach 262, so the pen moves to (1, 43)
// and the next glyph starts at x 33. False means the atlas is at its largest and still too small;
// x and y are then untouched.
bool FontFace::Place(int w, int h, int& x, int& y) {
    for (;;) {
        if (m_penX + w + kPadding > m_atlasSize) {
            m_penX = 1;
            m_penY += m_rowHeight + kPadding;
            m_rowHeight = 0;
        }
        // The width test catches a glyph too wide for any row, which a new row cannot help: from x
        // 1 in a 256 atlas, 253 is the widest that fits.
        if (m_penY + h + kPadding <= m_atlasSize && w + kPadding < m_atlasSize) break;
        if (!Grow()) return false;
    }
    x = m_penX;
    y = m_penY;
    m_penX += w + kPadding;
    m_rowHeight = std::max(m_rowHeight, h);
    return true;
}

void FontFace::Rasterise(std::uint32_t glyphIndex, bool embolden, FontAtlasGlyph& out, bool& ok) {
    ok = false;
    FT_Face face = FtFace(m_face);
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // In 1/64 pixels: at 48 pixels per em this is 128, or 2 pixels, the same 1/24 em as
        // kBoldAdvance.
        const FT_Pos strength = static_cast<FT_Pos>(m_pixelSize) * 64 / 24;
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
    const float px = static_cast<float>(m_pixelSize);
    out.left = static_cast<float>(slot->bitmap_left) / px;
    out.top = static_cast<float>(slot->bitmap_top) / px;
    out.emWidth = static_cast<float>(w) / px;
    out.emHeight = static_cast<float>(h) / px;
    out.width = w;
    out.height = h;
    // Set before the empty-bitmap return so that a blank glyph is cached as usable; a failed Place
    // takes it back.
    ok = true;
    if (w == 0 || h == 0) return;  // a space: metrics only
    if (!Place(w, h, out.x, out.y)) {
        Log::Warning("Font \"" + m_name + "\": the glyph atlas is full");
        ok = false;
        return;
    }
    // Bitmap rows run top down, the atlas's bottom up.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // The bitmap has one byte of coverage per pixel, and pitch, not width, is the step
            // between rows.
            const unsigned char a = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
            m_atlas->SetPixel(out.x + col, out.y + (h - 1 - row), Color(1, 1, 1, static_cast<float>(a) / 255.0f));
        }
    m_atlasDirty = true;
}

const FontAtlasGlyph* FontFace::GetGlyph(std::uint32_t glyphIndex, bool embolden) {
    // Plain and bold forms get separate keys: glyph 36 is 72 plain and 73 bold.
    const std::uint64_t key = static_cast<std::uint64_t>(glyphIndex) * 2u + (embolden ? 1u : 0u);
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        Entry entry;
        Rasterise(glyphIndex, embolden, entry.glyph, entry.ok);
        it = m_glyphs.emplace(key, entry).first;
    }
    // Map elements do not move on rehash and none are erased here, so the pointer holds for the
    // face's life.
    return it->second.ok ? &it->second.glyph : nullptr;
}

void FontFace::ApplyAtlas() {
    if (!m_atlasDirty) return;
    m_atlas->Apply(false);
    m_atlasDirty = false;
}

} // namespace engine
