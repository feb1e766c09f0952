// RichTextGenerator, second step: a face for each character, bidi levels, shaping and advances.
#include <fribidi.h>

#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"
#include "engine/text/RichTextGenerator.h"
#include "engine/text/RichTextInfo.h"

namespace engine {
namespace {

// Characters that make a paragraph need the bidi algorithm.
bool IsRightToLeft(char32_t c) {
    // Covers the right-to-left blocks such as Hebrew and Arabic with their presentation forms, and
    // the direction marks and controls such as 0x200F and 0x202E. A match only makes ResolveLevels
    // run the algorithm, which then decides the actual levels.
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067 || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

// Adds a font and then its fallbacks, depth first, so a fallback's own fallbacks come before the
// next one in the list. The order matters: FindFace takes the first font that has the character.
template <std::size_t N>
void AddFont(RichTextFontAsset* font, std::array<RichTextFontAsset*, N>& fonts, int& count, int depth) {
    if (!font || count == static_cast<int>(fonts.size()) || depth > 8) return;
    // Skipping fonts already listed also ends the recursion when fallbacks refer back to each
    // other.
    for (int k = 0; k < count; ++k)
        if (fonts[static_cast<std::size_t>(k)] == font) return;
    fonts[static_cast<std::size_t>(count++)] = font;
    for (const Handle<RichTextFontAsset>& fallback : font->fallbacks()) AddFont(fallback.Get(), fonts, count, depth + 1);
}

} // namespace

void RichTextGenerator::CollectFonts(RichTextFontAsset* font) {
    m_fontCount = 0;
    AddFont(font, m_fonts, m_fontCount, 0);
    // The default font's chain is the last resort of every text.
    AddFont(RichTextFontAsset::Default(), m_fonts, m_fontCount, 0);
    m_primary = nullptr;
    // The first font that has a face supplies the main one; it stays null when none has, and later
    // steps test for that.
    for (int k = 0; k < m_fontCount && !m_primary; ++k) m_primary = m_fonts[static_cast<std::size_t>(k)]->face();
}

// Tries font by font, in each the styled face before the regular one. A regular face in an earlier
// font therefore wins over a true bold face in a fallback, and the bold is synthesised.
bool RichTextGenerator::FindFace(char32_t c, bool bold, bool italic, Glyph& g) const {
    for (int k = 0; k < m_fontCount; ++k) {
        RichTextFontAsset* font = m_fonts[static_cast<std::size_t>(k)];
        FontFace* styled = bold ? font->boldFace() : nullptr;
        // Bold comes first when both are asked for: the italic face is tried only if there is no
        // bold one, and the slant is then added if the bold face lacks it.
        if (!styled && italic) styled = font->italicFace();
        for (FontFace* face : {styled, font->face()}) {
            if (!face || !face->HasCharacter(c)) continue;
            g.face = face;
            // Only the style the chosen face does not already have is imitated.
            g.syntheticBold = bold && !face->isBold();
            g.syntheticItalic = italic && !face->isItalic();
            return true;
        }
    }
    return false;
}

void RichTextGenerator::ChooseFaces(RichTextInfo& info) {
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
        const RichTextCharacterInfo& ch = info.characterInfo[i];
        Glyph& g = m_glyphs[i];
        if (ch.elementType == RichTextElementType::Sprite) continue;
        // A tab is shaped as a space and advances four.
        const char32_t c = ch.character == U'\t' ? U' ' : ch.character;
        // m_chars holds what the shaper reads, while ch.character keeps the tab so that
        // MeasureAdvances can widen it.
        m_chars[i] = c;
        // Line breaks also take the main face without a search; ShapeRuns skips them, so they are
        // never shaped.
        if (g.lineBreak || !FindFace(c, ch.bold, ch.italic, g)) {
            // Missing everywhere: the text's own face draws its "missing" glyph.
            g.face = m_primary;
            g.syntheticBold = ch.bold && m_primary && !m_primary->isBold();
            g.syntheticItalic = ch.italic && m_primary && !m_primary->isItalic();
        }
    }
}

// Gives each character its embedding level and its paragraph's base level. Both arrays are zeroed
// first, so an early return leaves the text left to right.
void RichTextGenerator::ResolveLevels() {
    const std::size_t n = m_chars.size();
    m_levels.assign(n, 0);
    m_paragraphLevels.assign(n, 0);
    m_hasBidi = false;
    if (m_settings->rightToLeft) return;
    for (char32_t c : m_chars)
        if (IsRightToLeft(c)) m_hasBidi = true;
    // Text without right-to-left characters skips the algorithm altogether.
    if (!m_hasBidi) return;
    m_bidiTypes.resize(n);
    m_bracketTypes.resize(n);
    const auto* chars = reinterpret_cast<const FriBidiChar*>(m_chars.data());
    // Each paragraph is resolved alone, since its direction depends on its own content. In
    // "abc\ndef" the first covers indices 0 to 2 and the next starts at 4, past the break.
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start;
        while (end < n && !m_glyphs[end].lineBreak) ++end;
        const auto len = static_cast<FriBidiStrIndex>(end - start);
        // Neutral on input, which lets the algorithm take the direction from the first strong
        // character; the call writes the result back here.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        signed char paragraph = 0;
        if (len > 0) {
            fribidi_get_bidi_types(chars + start, len, &m_bidiTypes[start]);
            fribidi_get_bracket_types(chars + start, len, &m_bidiTypes[start], &m_bracketTypes[start]);
            if (fribidi_get_par_embedding_levels_ex(&m_bidiTypes[start], &m_bracketTypes[start], len, &direction,
                                                    &m_levels[start]) == 0)
                for (std::size_t k = start; k < end; ++k) m_levels[k] = 0;  // left to right on failure
            else
                paragraph = FRIBIDI_IS_RTL(direction) ? 1 : 0;
        }
        for (std::size_t k = start; k < end; ++k) m_paragraphLevels[k] = paragraph;
        // The line break is outside the range given to the algorithm, so it takes its paragraph's
        // level here.
        if (end < n) m_levels[end] = m_paragraphLevels[end] = paragraph;
        start = end + 1;
    }
    // Copied to the glyphs because ShapeRuns splits on their levels.
    for (std::size_t k = 0; k < n; ++k) m_glyphs[k].level = m_levels[k];
}

// Cuts the text into the longest stretches the shaper can take in one call: one face, one
// direction, and fixed advances either on or off. Sprites and line breaks end a run and are not
// shaped.
void RichTextGenerator::ShapeRuns(RichTextInfo& info) {
    const int n = static_cast<int>(m_glyphs.size());
    for (int i = 0; i < n;) {
        const Glyph& first = m_glyphs[static_cast<std::size_t>(i)];
        if (first.lineBreak || !first.face ||
            info.characterInfo[static_cast<std::size_t>(i)].elementType == RichTextElementType::Sprite) {
            ++i;
            continue;
        }
        int j = i + 1;
        for (; j < n; ++j) {
            const Glyph& g = m_glyphs[static_cast<std::size_t>(j)];
            // Odd levels run right to left, so only the parity is compared. For fixed advances
            // only on or off matters, since each character's own value is applied later in
            // MeasureAdvances.
            if (g.lineBreak || g.face != first.face || (g.level & 1) != (first.level & 1) ||
                (g.fixedAdvance > 0.0f) != (first.fixedAdvance > 0.0f) ||
                info.characterInfo[static_cast<std::size_t>(j)].elementType == RichTextElementType::Sprite)
                break;
        }
        ShapeRun(i, j - i);
        i = j;
    }
}

void RichTextGenerator::ShapeRun(int start, int count) {
    Glyph& first = m_glyphs[static_cast<std::size_t>(start)];
    m_shaper.Shape(*first.face, m_chars, start, count, (first.level & 1) != 0, first.fixedAdvance > 0.0f, m_shaped);
    for (const ShapedGlyph& s : m_shaped) {
        // The cluster is the index of the character a glyph came from, counted over the whole
        // text; those outside the run are ignored.
        if (s.cluster < start || s.cluster >= start + count) continue;
        Glyph& g = m_glyphs[static_cast<std::size_t>(s.cluster)];
        if (g.shaped) {
            g.advance += s.advance;  // a second glyph of one character: only its advance is kept
            continue;
        }
        // Marks the characters that received a glyph. The others in the run, such as the rest of a
        // ligature, stay unmarked, and both MeasureAdvances and BuildQuad rely on that.
        g.shaped = true;
        g.glyph = s.glyph;
        g.advance = s.advance;
        g.xOffset = s.xOffset;
        g.yOffset = s.yOffset;
    }
}

void RichTextGenerator::MeasureAdvances(RichTextInfo& info) {
    // The setting is in hundredths of an em: 5 adds 0.05 em, which is 1 unit at an em of 20.
    const float spacing = m_settings->characterSpacing * 0.01f;
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
        RichTextCharacterInfo& ch = info.characterInfo[i];
        Glyph& g = m_glyphs[i];
        const float em = ch.pointSize;
        float width = 0.0f;
        // A line break takes no width, so it cannot push a line past its limit.
        if (g.lineBreak) {
            g.spacing = 0.0f;
        } else {
            if (ch.elementType == RichTextElementType::Sprite) {
                const RichTextSpriteCharacter* sprite = ch.spriteAsset->sprite(ch.spriteIndex);
                // A missing pixelsPerEm counts as 1 to avoid dividing by zero.
                const float ppe = ch.spriteAsset->pixelsPerEm > 0.0f ? ch.spriteAsset->pixelsPerEm : 1.0f;
                width = sprite->advance / ppe * sprite->scale * em;
            } else if (g.shaped) {
                width = (g.advance + (g.syntheticBold ? FontFace::kBoldAdvance : 0.0f)) * em;
                if (ch.character == U'\t') width *= 4.0f;
            }
            // A character a ligature took in draws nothing and adds no spacing.
            const bool part = ch.elementType == RichTextElementType::Character && !g.shaped;
            // Comes after the tab's widening, so with fixed advances a tab takes a single cell
            // like other characters. Absorbed characters keep a width of 0, or a ligature would
            // take several cells.
            if (g.fixedAdvance > 0.0f && !part) width = g.fixedAdvance;
            g.spacing = part ? 0.0f : spacing * em;
        }
        // The spacing is part of the advance but is also kept in g.spacing, so it can be told
        // apart from the glyph's own width.
        g.width = width + g.spacing;
        ch.xAdvance = g.width;
    }
}

} // namespace engine
