// RichTextGenerator, last step: each character's quad, texture coordinates
// and material, and the text's place in its rectangle's height.
#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"
#include "engine/text/RichTextGenerator.h"
#include "engine/text/RichTextInfo.h"

namespace engine {
namespace {

// The slant of synthetic italics: x moves this much per unit above the baseline.
constexpr float kItalicSlant = 0.2f;

// Takes the upper left corner; y runs up, so the bottom edge is top minus height.
void SetCorners(RichTextCharacterInfo& ch, float x0, float top, float width, float height) {
    ch.bottomLeft = Vector3(x0, top - height, 0.0f);
    ch.topLeft = Vector3(x0, top, 0.0f);
    ch.topRight = Vector3(x0 + width, top, 0.0f);
    ch.bottomRight = Vector3(x0 + width, top - height, 0.0f);
}

// Moves the pen position and the line's heights along with the corners, because FindLinkAt tests
// points against all of them.
void Shift(RichTextCharacterInfo& ch, float dx, float dy) {
    for (Vector3* v : {&ch.bottomLeft, &ch.topLeft, &ch.topRight, &ch.bottomRight}) {
        v->x += dx;
        v->y += dy;
    }
    ch.origin += dx;
    ch.baseLine += dy;
    ch.ascender += dy;
    ch.descender += dy;
}

} // namespace

// Returns the sub-mesh for a face or a sprite asset, adding one at its first use. Callers pass one
// of the two and null for the other, and the order of first use becomes the order of the
// sub-meshes.
int RichTextGenerator::MaterialFor(RichTextInfo& info, FontFace* face, RichTextSpriteAsset* sprite) {
    for (int i = 0; i < static_cast<int>(info.materialReferences.size()); ++i) {
        const RichTextMaterialReference& ref = info.materialReferences[static_cast<std::size_t>(i)];
        if (ref.face == face && ref.spriteAsset == sprite) return i;
    }
    RichTextMaterialReference& ref = info.materialReferences.emplace_back();
    ref.face = face;
    ref.spriteAsset = sprite;
    return static_cast<int>(info.materialReferences.size()) - 1;
}

void RichTextGenerator::ResolveMaterials(RichTextInfo& info) {
    for (RichTextMaterialReference& ref : info.materialReferences) {
        if (ref.spriteAsset) {
            ref.material = ref.spriteAsset->drawMaterial();
            ref.texture = ref.spriteAsset->drawTexture();
            continue;
        }
        // Without any font, slot 0 has neither face nor sprite asset and keeps its empty material.
        if (!ref.face) continue;
        ref.face->ApplyAtlas();
        ref.texture = ref.face->atlas();
        Material* material = ref.face->material();
        // A font asset's material replaces the face's own when the asset's regular face is the one
        // used; bold and italic faces that match no asset's regular face keep theirs.
        for (int k = 0; k < m_fontCount; ++k)
            if (m_fonts[static_cast<std::size_t>(k)]->face() == ref.face)
                material = m_fonts[static_cast<std::size_t>(k)]->atlasMaterial();
        // The material chosen for the text applies to its main face only, so fallback faces keep a
        // material that goes with their own atlas.
        if (ref.face == m_primary && m_settings->fontMaterial) {
            material = m_settings->fontMaterial;
            // The chosen material must sample the atlas that the coordinates refer to, and it is
            // written to only when its texture differs.
            if (material->GetTexture("_MainTex") != ref.face->atlas()) material->SetTexture("_MainTex", ref.face->atlas());
        }
        ref.material = material;
    }
    // Set after the last MaterialFor call, so the count includes fallback faces and sprite sheets
    // met while building quads.
    info.materialCount = static_cast<int>(info.materialReferences.size());
}

void RichTextGenerator::BuildQuads(RichTextInfo& info) {
    // Sub-mesh 0 is always the text's own font.
    MaterialFor(info, m_primary, nullptr);
    // Hidden glyphs and line breaks get no quad, so their isVisible keeps its initial false.
    for (std::size_t i = 0; i < m_glyphs.size(); ++i)
        if (!m_glyphs[i].hidden && !m_glyphs[i].lineBreak) BuildQuad(info, static_cast<int>(i));
    // Atlases may have grown while glyphs were added: coordinates are divided by their final size.
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
        RichTextCharacterInfo& ch = info.characterInfo[i];
        // Sprite coordinates were already divided by their sheet's size in BuildQuad; dividing
        // again would shrink them.
        if (!ch.isVisible || ch.elementType == RichTextElementType::Sprite) continue;
        // Pixel 128 in an atlas of 512 becomes 0.25.
        const float size = static_cast<float>(m_glyphs[i].face->atlasSize());
        for (Vector2* uv : {&ch.uvBottomLeft, &ch.uvTopLeft, &ch.uvTopRight, &ch.uvBottomRight}) *uv = *uv / size;
    }
    ResolveMaterials(info);
    if (HorizontalOf(m_settings->alignment) != HorizontalAlignmentOptions::Geometry) return;
    // Each line centred on its glyphs rather than on its advances.
    const float centre = m_settings->rect.center().x;
    for (const RichTextLineInfo& line : info.lineInfo) {
        // The limits start crossed, so a line without visible quads leaves lo above hi and is
        // skipped below.
        float lo = 1e30f, hi = -1e30f;
        for (int k = line.firstCharacterIndex; k <= line.lastCharacterIndex; ++k) {
            const RichTextCharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(k)];
            if (!ch.isVisible) continue;
            lo = std::min({lo, ch.bottomLeft.x, ch.topLeft.x});
            hi = std::max({hi, ch.bottomRight.x, ch.topRight.x});
        }
        if (lo > hi) continue;
        // Quads spanning 2 to 10 have their middle at 6, so with a centre of 0 the line moves by
        // -6.
        const float dx = centre - (lo + hi) * 0.5f;
        // Characters without a quad move too, so the pen positions along the line stay consistent.
        for (int k = line.firstCharacterIndex; k <= line.lastCharacterIndex; ++k)
            Shift(info.characterInfo[static_cast<std::size_t>(k)], dx, 0.0f);
    }
}

// Needs the character's origin and baseline to be placed already, because the quad is built around
// them.
void RichTextGenerator::BuildQuad(RichTextInfo& info, int index) {
    RichTextCharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(index)];
    const Glyph& g = m_glyphs[static_cast<std::size_t>(index)];
    const float em = ch.pointSize;
    if (ch.elementType == RichTextElementType::Sprite) {
        const RichTextSpriteCharacter* sprite = ch.spriteAsset->sprite(ch.spriteIndex);
        // Local units per sheet pixel: with 64 pixels per em, a sprite scale of 1 and an em of 3.2
        // this is 0.05, so a sprite 32 pixels wide is drawn 1.6 wide. The lower limit avoids
        // dividing by zero.
        const float scale = sprite->scale / std::max(ch.spriteAsset->pixelsPerEm, 1e-3f) * em;
        const float natural = sprite->advance * scale;
        // Centres the sprite in its fixed cell: a cell of 10 around an advance of 6 leaves 2
        // before it. A wider sprite gives a negative value and sticks out equally on both sides.
        const float centring = g.fixedAdvance > 0.0f ? (g.fixedAdvance - natural) * 0.5f : 0.0f;
        SetCorners(ch, ch.origin + centring + sprite->offset.x * scale, ch.baseLine + sprite->offset.y * scale,
                   sprite->rect.width * scale, sprite->rect.height * scale);
        const Texture* sheet = ch.spriteAsset->spriteSheet.Get();
        // With no sheet, or one of no width, dividing by 1 keeps the coordinates finite.
        const float w = sheet && sheet->width() > 0 ? static_cast<float>(sheet->width()) : 1.0f;
        const float h = sheet && sheet->height() > 0 ? static_cast<float>(sheet->height()) : 1.0f;
        const Rect& r = sprite->rect;
        ch.uvBottomLeft = Vector2(r.xMin() / w, r.yMin() / h);
        ch.uvTopLeft = Vector2(r.xMin() / w, r.yMax() / h);
        ch.uvTopRight = Vector2(r.xMax() / w, r.yMax() / h);
        ch.uvBottomRight = Vector2(r.xMax() / w, r.yMin() / h);
        // An untinted sprite is drawn in its own colours but keeps the text's alpha, so it fades
        // with the text.
        if (!g.tint) ch.color = Color32(255, 255, 255, ch.color.a);
        ch.materialReferenceIndex = MaterialFor(info, nullptr, ch.spriteAsset);
        ch.isVisible = true;
        return;
    }
    // A character absorbed by a ligature was never shaped and has nothing of its own to draw.
    if (!g.shaped || !g.face) return;
    const FontAtlasGlyph* atlas = g.face->GetGlyph(g.glyph, g.syntheticBold);
    // Glyphs without pixels, such as a space, keep their advance but stay invisible.
    if (!atlas || atlas->width == 0 || atlas->height == 0) return;
    // The same width MeasureAdvances uses for an unfixed glyph, so the centring agrees with the
    // layout.
    const float natural = (g.advance + (g.syntheticBold ? FontFace::kBoldAdvance : 0.0f)) * em;
    const float centring = g.fixedAdvance > 0.0f ? (g.fixedAdvance - natural) * 0.5f : 0.0f;
    // The glyph's offsets and the atlas measures are in ems; multiplying by em brings them to
    // local units from the pen and the baseline.
    SetCorners(ch, ch.origin + centring + (g.xOffset + atlas->left) * em, ch.baseLine + (g.yOffset + atlas->top) * em,
               atlas->emWidth * em, atlas->emHeight * em);
    // A corner 10 units above the baseline moves right by 2, and one below it moves left, so the
    // baseline itself stays in place.
    if (g.syntheticItalic)
        for (Vector3* v : {&ch.bottomLeft, &ch.topLeft, &ch.topRight, &ch.bottomRight})
            v->x += (v->y - ch.baseLine) * kItalicSlant;
    // In atlas pixels until every glyph is in (BuildQuads divides).
    const auto x0 = static_cast<float>(atlas->x), y0 = static_cast<float>(atlas->y);
    const auto x1 = static_cast<float>(atlas->x + atlas->width), y1 = static_cast<float>(atlas->y + atlas->height);
    ch.uvBottomLeft = Vector2(x0, y0);
    ch.uvTopLeft = Vector2(x0, y1);
    ch.uvTopRight = Vector2(x1, y1);
    ch.uvBottomRight = Vector2(x1, y0);
    ch.materialReferenceIndex = MaterialFor(info, g.face, nullptr);
    ch.isVisible = true;
}

// Finds one vertical shift for the whole text and applies it to characters and lines alike. It has
// to follow BuildQuads, since the Geometry alignment and textBounds read the finished quads.
void RichTextGenerator::AlignVertically(RichTextInfo& info) {
    if (info.lineInfo.empty()) return;
    const RichTextSettings& s = *m_settings;
    const RichTextLineInfo& first = info.lineInfo.front();
    const RichTextLineInfo& last = info.lineInfo.back();
    const float top = first.ascender, bottom = last.descender, middle = s.rect.center().y;
    // Measured before the shift, which is why dy is added to both when textBounds is made.
    float lo = 1e30f, hi = -1e30f;
    for (const RichTextCharacterInfo& ch : info.characterInfo) {
        if (!ch.isVisible) continue;
        lo = std::min({lo, ch.bottomLeft.y, ch.bottomRight.y});
        hi = std::max({hi, ch.topLeft.y, ch.topRight.y});
    }
    const float capHeight = (m_primary ? m_primary->metrics().capHeight : 0.7f) * m_em;
    // Starts as the centring for Middle: with the rectangle's middle at 0, a top of 0 and a bottom
    // of -30 give a dy of 15. Geometry keeps this value when no quad is visible.
    float dy = middle - (top + bottom) * 0.5f;
    switch (VerticalOf(s.alignment)) {
    case VerticalAlignmentOptions::Top: dy = s.rect.yMax() - top; break;
    case VerticalAlignmentOptions::Bottom: dy = s.rect.yMin() - bottom; break;
    case VerticalAlignmentOptions::Baseline: dy = middle - first.baseline; break;
    // Centres the span from the first line's capital tops to the last line's baseline, so
    // descenders do not push the text up.
    case VerticalAlignmentOptions::Capline: dy = middle - (first.baseline + capHeight + last.baseline) * 0.5f; break;
    case VerticalAlignmentOptions::Geometry:
        if (lo <= hi) dy = middle - (lo + hi) * 0.5f;
        break;
    case VerticalAlignmentOptions::Middle: break;
    }
    // Invisible characters move as well, so their baselines stay on their lines.
    for (RichTextCharacterInfo& ch : info.characterInfo) Shift(ch, 0.0f, dy);
    for (RichTextLineInfo& line : info.lineInfo) {
        line.ascender += dy;
        line.baseline += dy;
        line.descender += dy;
    }
    // No visible quad was met, so there is no extent to report.
    if (lo > hi) {
        info.textBounds = Rect();
        return;
    }
    float left = 1e30f, right = -1e30f;
    for (const RichTextCharacterInfo& ch : info.characterInfo) {
        if (!ch.isVisible) continue;
        left = std::min({left, ch.bottomLeft.x, ch.topLeft.x});
        right = std::max({right, ch.bottomRight.x, ch.topRight.x});
    }
    info.textBounds = Rect::MinMaxRect(left, lo + dy, right, hi + dy);
}

} // namespace engine
