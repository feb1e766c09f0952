// Text: breaking lines, placing them by alignment, one quad per glyph.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Font.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {
// The first baseline sits this far below the top, in font pixels per pixel size.
constexpr float kAscent = 0.8f;
} // namespace

void Text::SetText(std::string value) {
    if (value == m_text) return;
    m_text = std::move(value);
    m_charsValid = false;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(Font* value) {
    if (m_font.Get() == value) return;
    m_font = value;
    SetAllDirty();
}

void Text::SetFontSize(int value) {
    value = std::max(value, 1);
    if (!detail::ChangeValue(m_fontSize, value)) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetAlignment(TextAnchor value) {
    if (detail::ChangeValue(m_alignment, value)) SetVerticesDirty();
}

void Text::SetLineSpacing(float value) {
    if (!detail::ChangeValue(m_lineSpacing, value)) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    if (!detail::ChangeValue(m_horizontalOverflow, value)) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

Texture* Text::mainTexture() const {
    if (Font* f = m_font.Get(); f && f->texture()) return f->texture();
    return Graphic::mainTexture();
}

float Text::Scale() const {
    const Font* f = m_font.Get();
    return f && f->pixelSize() > 0 ? static_cast<float>(m_fontSize) / static_cast<float>(f->pixelSize()) : 0.0f;
}

float Text::LineHeight() const {
    const Font* f = m_font.Get();
    return f ? f->lineHeight() * Scale() * m_lineSpacing : 0.0f;
}

const std::u32string& Text::Characters() const {
    if (!m_charsValid) {
        m_chars = DecodeUtf8(m_text);
        m_charsValid = true;
        if (Font* f = m_font.Get()) f->RequestCharactersInTexture(m_chars);
    }
    return m_chars;
}

void Text::Measure(float maxWidth) const {
    m_lines.clear();
    Font* f = m_font.Get();
    if (!f) return;
    const std::u32string& chars = Characters();
    f->RequestCharactersInTexture(chars);  // a font swapped in since
    const float scale = Scale();
    Line line;
    // The last space of the line: where it breaks, and the width before it.
    std::size_t space = std::string::npos;
    float widthBeforeSpace = 0.0f;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'\n') {
            line.end = i;
            m_lines.push_back(line);
            line = Line{i + 1, i + 1, 0.0f};
            space = std::string::npos;
            continue;
        }
        const GlyphInfo* g = f->GetGlyph(c);
        const float advance = g ? g->advance * scale : 0.0f;
        if (maxWidth >= 0.0f && line.width + advance > maxWidth && i > line.first && c != U' ') {
            if (space != std::string::npos) {
                // Break at the last space; the space itself is dropped.
                m_lines.push_back(Line{line.first, space, widthBeforeSpace});
                float rest = 0.0f;
                for (std::size_t k = space + 1; k < i; ++k)
                    if (const GlyphInfo* gk = f->GetGlyph(chars[k])) rest += gk->advance * scale;
                line = Line{space + 1, space + 1, rest};
            } else {
                line.end = i;
                m_lines.push_back(line);
                line = Line{i, i, 0.0f};
            }
            space = std::string::npos;
        }
        if (c == U' ') {
            space = i;
            widthBeforeSpace = line.width;
        }
        line.width += advance;
    }
    line.end = chars.size();
    m_lines.push_back(line);
}

float Text::preferredWidth() const {
    Measure(-1.0f);
    float widest = 0.0f;
    for (const Line& l : m_lines) widest = std::max(widest, l.width);
    return widest;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const bool wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap && rt;
    Measure(wrap ? rt->rect().width : -1.0f);
    return m_font ? LineHeight() * static_cast<float>(m_lines.size()) : 0.0f;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Font* f = m_font.Get();
    if (!f || m_text.empty()) return;
    const Rect r = GetPixelAdjustedRect();
    Measure(m_horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : -1.0f);
    const std::u32string& chars = m_chars;
    const float scale = Scale(), lineHeight = LineHeight();
    const float across = AnchorAcross(m_alignment), down = AnchorDown(m_alignment);
    const float total = lineHeight * static_cast<float>(m_lines.size());
    const float top = r.yMax() - (r.height - total) * down;
    const Color32 c(color());
    for (std::size_t l = 0; l < m_lines.size(); ++l) {
        const Line& line = m_lines[l];
        float penX = r.xMin() + (r.width - line.width) * across;
        const float baseline = top - static_cast<float>(f->pixelSize()) * kAscent * scale - lineHeight * static_cast<float>(l);
        for (std::size_t i = line.first; i < line.end; ++i) {
            const GlyphInfo* g = f->GetGlyph(chars[i]);
            if (!g) continue;
            if (g->size.x > 0.0f && g->size.y > 0.0f) {
                const float x0 = penX + g->bearing.x * scale, y1 = baseline + g->bearing.y * scale;
                const float x1 = x0 + g->size.x * scale, y0 = y1 - g->size.y * scale;
                const int base = vh.currentVertCount();
                const Rect& uv = g->uv;
                vh.AddVert(Vector3(x0, y0, 0.0f), c, Vector2(uv.xMin(), uv.yMin()));
                vh.AddVert(Vector3(x0, y1, 0.0f), c, Vector2(uv.xMin(), uv.yMax()));
                vh.AddVert(Vector3(x1, y1, 0.0f), c, Vector2(uv.xMax(), uv.yMax()));
                vh.AddVert(Vector3(x1, y0, 0.0f), c, Vector2(uv.xMax(), uv.yMin()));
                vh.AddTriangle(base, base + 1, base + 2);
                vh.AddTriangle(base + 2, base + 3, base);
            }
            penX += g->advance * scale;
        }
    }
}

void Text::DescribeFields(FieldList<Text>& f) {
    f.Base<MaskableGraphic>();
    f.Add("text", &Text::m_text);
    f.Add("font", &Text::m_font);
    f.Add("fontSize", &Text::m_fontSize);
    f.Add("alignment", &Text::m_alignment);
    f.Add("lineSpacing", &Text::m_lineSpacing);
    f.Add("horizontalOverflow", &Text::m_horizontalOverflow);
}

} // namespace engine
