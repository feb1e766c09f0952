// TextMesh: laying out its text as one quad per glyph.
#include "engine/text/TextMesh.h"

#include <algorithm>

namespace engine {

// Lays text out as glyph quads in a mesh that is kept between calls. SetFont and SetText only mark
// it dirty, and GetMesh runs Rebuild when it is next asked for. Rebuild places the quads in font
// pixels, noting each line's first vertex and width, then shifts the lines to the anchor and
// scales them.
void TextMesh::SetFont(Font* font) {
    m_font = font;
    // A material already in the first slot is kept when the font changes.
    if (font && (sharedMaterials.empty() || !sharedMaterials[0])) SetSharedMaterial(font->material());
    m_dirty = true;
}

void TextMesh::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_dirty = true;
}

void TextMesh::Rebuild() const {
    if (!m_mesh) m_mesh = std::make_unique<Mesh>("Text");
    // Cleared before the font test, so without a font the mesh is empty rather than stale.
    m_mesh->Clear();
    Font* f = m_font.Get();
    if (!f) return;
    const std::u32string chars = DecodeUtf8(m_text);
    f->RequestCharactersInTexture(chars);
    const float scale = characterSize / 10.0f;
    const float lineHeight = f->lineHeight() * lineSpacing;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> tris;
    std::vector<std::pair<std::size_t, float>> lines;  // first vertex, width
    // y = 0 is the top of the text; at pixelSize 20 the first baseline lies at -16.
    float penX = 0.0f, penY = -f->pixelSize() * 0.8f;
    lines.emplace_back(0, 0.0f);
    for (char32_t c : chars) {
        if (c == U'\n') {
            lines.back().second = penX;
            lines.emplace_back(vertices.size(), 0.0f);
            penX = 0.0f;
            penY -= lineHeight;
            continue;
        }
        const GlyphInfo* g = f->GetGlyph(c);
        if (!g) continue;
        if (g->size.x > 0 && g->size.y > 0) {
            const float x0 = penX + g->bearing.x, y1 = penY + g->bearing.y;
            const float x1 = x0 + g->size.x, y0 = y1 - g->size.y;
            const int base = static_cast<int>(vertices.size());
            // Corners run bottom left, top right, bottom right, top left; the uvs and triangle
            // indices below depend on this order.
            vertices.insert(vertices.end(), {Vector3(x0, y0, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0), Vector3(x0, y1, 0)});
            const Rect& r = g->uv;
            uvs.insert(uvs.end(), {Vector2(r.x, r.y), Vector2(r.xMax(), r.yMax()), Vector2(r.xMax(), r.y),
                                   Vector2(r.x, r.yMax())});
            colors.insert(colors.end(), {color, color, color, color});
            tris.insert(tris.end(), {base, base + 1, base + 2, base + 1, base, base + 3});
        }
        // Glyphs without area add no quad but still move the pen.
        penX += g->advance;
    }
    // The last line has no '\n' to record its width.
    lines.back().second = penX;
    const float height = lineHeight * static_cast<float>(lines.size());
    const float shiftY = height * AnchorDown(anchor);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::size_t end = l + 1 < lines.size() ? lines[l + 1].first : vertices.size();
        const float shiftX = -lines[l].second * AnchorAcross(anchor);
        for (std::size_t v = lines[l].first; v < end; ++v)
            vertices[v] = Vector3((vertices[v].x + shiftX) * scale, (vertices[v].y + shiftY) * scale, 0.0f);
    }
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->SetUVs(0, std::move(uvs));
    m_mesh->SetColors(std::move(colors));
    (void)m_mesh->SetTriangles(std::move(tris));  // indices of the quads just made
    m_mesh->RecalculateBounds();
}

Mesh* TextMesh::GetMesh() const {
    // color and characterSize are public fields with no setter to mark the mesh dirty, so they are
    // compared with the values last built.
    if (m_dirty || !m_mesh || color != m_builtColor || characterSize != m_builtSize) {
        Rebuild();
        m_dirty = false;
        m_builtColor = color;
        m_builtSize = characterSize;
    }
    return m_mesh.get();
}

} // namespace engine
