// RichTextGenerator: the steps in order, then line breaking, overflow and
// each line's place and visual order.
#include "engine/text/RichTextGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/text/BidiReorder.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"
#include "engine/text/RichTextInfo.h"

namespace engine {
namespace {

// Lays text out by running fixed steps over parallel arrays: info.characterInfo, m_glyphs and
// m_chars share one index per character. Lines are ranges of those indices, so breaking, cutting
// and placing them moves no character; only the ellipsis overwrites one. Breaking needs the
// measured advances, overflow needs the lines, and placement needs the lines that overflow left.
// Heights here start at 0 at the top of the first line and fall below zero further down.
constexpr char32_t kEllipsis = 0x2026;
constexpr float kFit = 1e-3f;  // rounding slack when comparing widths and heights

// The no-break space U+00A0 is not listed, so it holds the words on both sides of it together.
bool IsBreakSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }

// The first range also takes in kana, CJK punctuation and the wide space U+3000, so BreakAfter
// tests spaces and the punctuation rules before it asks this.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that may not begin a line, and that may not end one.
bool NoLineStart(char32_t c) {
    constexpr std::u32string_view marks = U",.!?:;)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF09"
                                          U"\u300D\u300F\u3011\u3009\u300B\u2026\u30FC\u3005\u30FB";
    return marks.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    constexpr std::u32string_view marks = U"([{\uFF08\u300C\u300E\u3010\u3008\u300A";
    return marks.find(c) != std::u32string_view::npos;
}

} // namespace

RichTextGenerator::RichTextGenerator() = default;
RichTextGenerator::~RichTextGenerator() = default;

void RichTextGenerator::Generate(const RichTextSettings& settings, RichTextInfo& info) {
    // Held only for the duration of the call and cleared at the end; the steps read the settings
    // through it, so none of them may run outside Generate.
    m_settings = &settings;
    info.Clear();
    m_em = settings.fontSize * settings.fontScale;
    Decode(settings.text, settings.rightToLeft);
    CollectFonts(settings.font);
    Parse(info);
    ChooseFaces(info);
    ResolveLevels();
    ShapeRuns(info);
    MeasureAdvances(info);
    BreakLines(info);
    // May hide characters and put an ellipsis in place of one, which changes widths. Lines are
    // therefore placed after it, not before.
    ApplyOverflow(info);
    PlaceLines(info);
    BuildQuads(info);
    AlignVertically(info);
    FinishLinks(info);
    info.characterCount = static_cast<int>(info.characterInfo.size());
    // A word is a run of characters without break spaces or line breaks: "a  b" counts two, and a
    // run of CJK text counts as one.
    bool inWord = false;
    for (const RichTextCharacterInfo& ch : info.characterInfo) {
        if (ch.isVisible) ++info.visibleCharacterCount;
        const bool letter = !IsBreakSpace(ch.character) && ch.character != U'\n';
        if (letter && !inWord) ++info.wordCount;
        inWord = letter;
    }
    m_settings = nullptr;
}

// Needs k + 1 to be a valid index; the caller checks it. In a run of spaces only the last one
// allows a break, so the whole run stays on the line it ends. The space rule comes first, so a
// line may still begin with a comma when a space precedes it.
bool RichTextGenerator::BreakAfter(int k) const {
    const char32_t c = m_chars[static_cast<std::size_t>(k)];
    const char32_t next = m_chars[static_cast<std::size_t>(k + 1)];
    if (IsBreakSpace(c)) return !IsBreakSpace(next);
    if (IsBreakSpace(next) || NoLineStart(next) || NoLineEnd(c)) return false;
    return c == U'-' || IsCjk(c) || IsCjk(next);
}

void RichTextGenerator::BreakLines(RichTextInfo& info) {
    m_lines.clear();
    const RichTextSettings& s = *m_settings;
    // A negative value turns wrapping off, so that only line break characters end lines.
    const float maxWidth = s.wordWrapping && s.rect.width > 0.0f ? s.rect.width : -1.0f;
    const int n = static_cast<int>(m_glyphs.size());
    int first = 0, lastBreak = -1;
    float x = 0.0f;
    for (int k = 0; k < n; ++k) {
        const Glyph& g = m_glyphs[static_cast<std::size_t>(k)];
        // The break character belongs to the line it ends, so every index falls in some line.
        if (g.lineBreak) {
            m_lines.push_back(Line{first, k, true});
            first = k + 1;
            x = 0.0f;
            lastBreak = -1;
            continue;
        }
        // Spaces never start a new line; they hang past the edge. The spacing after the character
        // is left out of the test, and k > first keeps at least one character on each line. With
        // every width 10, no spacing and a limit of 50, "aaa bbb" overflows at its second b (50 +
        // 10), so the line ends at the space, index 3.
        if (maxWidth >= 0.0f && k > first && !IsBreakSpace(m_chars[static_cast<std::size_t>(k)]) &&
            x + g.width - g.spacing > maxWidth + kFit) {
            // Without a break opportunity on this line, the word is split just before k.
            const int end = lastBreak >= first ? lastBreak : k - 1;
            m_lines.push_back(Line{first, end, false});
            first = end + 1;
            x = 0.0f;
            // The characters between the break and k move to the new line, so their widths are
            // summed again. In "aaa bbb" that is the first b, giving x = 10 before the second is
            // added.
            for (int j = first; j < k; ++j) x += m_glyphs[static_cast<std::size_t>(j)].width;
            lastBreak = -1;
        }
        x += g.width;
        if (k + 1 < n && BreakAfter(k)) lastBreak = k;
    }
    // Text ending in a line break gets an empty last line whose last is below its first: "a" and a
    // break give the ranges 0..1 and 2..1. Empty text gets no line at all.
    if (first < n || (n > 0 && m_glyphs.back().lineBreak)) m_lines.push_back(Line{first, n - 1, true});
    for (Line& line : m_lines) MeasureLine(info, line);
}

void RichTextGenerator::MeasureLine(const RichTextInfo& info, Line& line) const {
    // The primary face's metrics serve for every character, so one drawn from a fallback font does
    // not change the line's height.
    const FontFaceMetrics m = m_primary ? m_primary->metrics() : FontFaceMetrics{};
    line.ascent = line.descent = line.gap = 0.0f;
    bool any = false;
    const auto add = [&](float em) {
        line.ascent = std::max(line.ascent, m.ascender * em);
        line.descent = std::min(line.descent, m.descender * em);
        // What the line height leaves beyond ascent and descent. With ascender 0.9, descender -0.2
        // and line height 1.2, it is 0.1 em.
        line.gap = std::max(line.gap, (m.lineHeight - m.ascender + m.descender) * em);
        any = true;
    };
    for (int k = line.first; k <= line.last; ++k) {
        const RichTextCharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(k)];
        if (m_glyphs[static_cast<std::size_t>(k)].hidden) continue;
        add(ch.pointSize);
        if (ch.elementType != RichTextElementType::Sprite) continue;
        // A sprite taller than the font opens the line up.
        const RichTextSpriteCharacter* sprite = ch.spriteAsset->sprite(ch.spriteIndex);
        // Local units per sprite pixel; the floor avoids a division by zero. At 64 pixels per em,
        // scale 1 and point size 32 it is 0.5, so a sprite 64 high with offset.y 50 reaches 25
        // above the baseline and 7 below.
        const float scale = sprite->scale / std::max(ch.spriteAsset->pixelsPerEm, 1e-3f) * ch.pointSize;
        line.ascent = std::max(line.ascent, sprite->offset.y * scale);
        line.descent = std::min(line.descent, (sprite->offset.y - sprite->rect.height) * scale);
    }
    if (!any) {
        // An empty last line takes the size of the break before it.
        const int before = std::min(line.first, static_cast<int>(info.characterInfo.size())) - 1;
        add(before >= 0 ? info.characterInfo[static_cast<std::size_t>(before)].pointSize : m_em);
    }
}

// The descent is negative, so every term lowers the baseline. From -9, with descent -2, gap 1,
// next ascent 9 and no line spacing, the result is -21. ApplyOverflow and PlaceLines both use
// this, so the lines judged to fit are the lines placed there.
float RichTextGenerator::NextBaseline(const Line& previous, float baseline, const Line& line) const {
    return baseline + previous.descent - previous.gap - line.ascent - m_settings->lineSpacing * 0.01f * m_em;
}

void RichTextGenerator::ApplyOverflow(RichTextInfo& info) {
    const RichTextSettings& s = *m_settings;
    if (s.overflow == TextOverflowModes::Overflow || m_lines.empty()) return;
    const float maxHeight = s.rect.height > 0.0f ? s.rect.height : std::numeric_limits<float>::infinity();
    const float maxWidth = s.rect.width > 0.0f ? s.rect.width : std::numeric_limits<float>::infinity();
    // The first line always shows; later ones while their bottom is inside.
    std::size_t fitting = 1;
    float baseline = -m_lines[0].ascent;
    for (; fitting < m_lines.size(); ++fitting) {
        const float next = NextBaseline(m_lines[fitting - 1], baseline, m_lines[fitting]);
        // Tests the line's bottom: a baseline of -21 with descent -2 needs a height of 23. The
        // first line that fails ends the search, even if a smaller one follows.
        if (-(next + m_lines[fitting].descent) > maxHeight + kFit) break;
        baseline = next;
    }
    const bool cut = fitting < m_lines.size();
    if (cut) {
        // Cut characters stay in the info, so indices remain valid, but they are hidden and belong
        // to no line.
        for (int k = m_lines[fitting].first; k < static_cast<int>(m_glyphs.size()); ++k)
            m_glyphs[static_cast<std::size_t>(k)].hidden = true;
        m_lines.resize(fitting);
    }
    if (s.overflow != TextOverflowModes::Ellipsis) return;
    // Every line left is checked for width. The last one gets its ellipsis even when it fits, if
    // lines below it were cut.
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        Ellipsize(info, static_cast<int>(i), maxWidth, cut && i + 1 == m_lines.size());
}

void RichTextGenerator::Ellipsize(RichTextInfo& info, int lineIndex, float maxWidth, bool force) {
    Line& line = m_lines[static_cast<std::size_t>(lineIndex)];
    const int n = static_cast<int>(m_glyphs.size());
    Glyph ellipsis;
    // Without a face that has the ellipsis, the line stays as it is.
    if (!FindFace(kEllipsis, false, false, ellipsis)) return;
    const std::uint32_t glyph = ellipsis.face->GlyphIndex(kEllipsis);
    const float advance = ellipsis.face->GlyphAdvance(glyph);
    // The most characters that leave room for the ellipsis after them.
    float x = 0.0f;
    int keep = line.first;
    // Looks one place past the line's end, so a forced ellipsis can follow the last character by
    // taking the slot of the first one cut off. With all widths 10 and a limit of 45, keep ends at
    // 3: three characters, then the ellipsis. If nothing fits, it replaces the line's first
    // character.
    for (int k = line.first; k <= line.last + 1 && k < n; ++k) {
        const float em = info.characterInfo[static_cast<std::size_t>(k)].pointSize;
        if (x + advance * em > maxWidth + kFit) break;
        keep = k;
        if (k <= line.last) x += m_glyphs[static_cast<std::size_t>(k)].width;
    }
    float whole = 0.0f;
    for (int k = line.first; k <= line.last; ++k) whole += m_glyphs[static_cast<std::size_t>(k)].width;
    if (!force && whole - (line.last >= line.first ? m_glyphs[static_cast<std::size_t>(line.last)].spacing : 0.0f) <=
                      maxWidth + kFit)
        return;
    // An empty line at the end of the text starts at n, where there is no slot to overwrite.
    if (keep >= n) return;
    RichTextCharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(keep)];
    Glyph& g = m_glyphs[static_cast<std::size_t>(keep)];
    ch.character = kEllipsis;
    ch.elementType = RichTextElementType::Character;
    ch.spriteAsset = nullptr;
    ch.spriteIndex = -1;
    // Starting from a fresh Glyph also clears the hidden and lineBreak flags of the character
    // replaced, which may have been cut off already.
    g = Glyph{};
    g.face = ellipsis.face;
    g.glyph = glyph;
    g.shaped = true;
    g.advance = advance;
    g.spacing = m_settings->characterSpacing * 0.01f * ch.pointSize;
    g.width = advance * ch.pointSize + g.spacing;
    ch.xAdvance = g.width;
    // Kept in step because placement looks for spaces in m_chars; an ellipsis over a former space
    // would otherwise count as trailing white space.
    m_chars[static_cast<std::size_t>(keep)] = kEllipsis;
    for (int k = keep + 1; k <= std::max(line.last, keep); ++k) m_glyphs[static_cast<std::size_t>(k)].hidden = true;
    line.last = keep;
}

void RichTextGenerator::PlaceLines(RichTextInfo& info) {
    float baseline = 0.0f, widest = 0.0f;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        baseline = i == 0 ? -line.ascent : NextBaseline(m_lines[i - 1], baseline, line);
        RichTextLineInfo& out = info.lineInfo.emplace_back();
        out.firstCharacterIndex = line.first;
        out.lastCharacterIndex = line.last;
        out.characterCount = line.last - line.first + 1;
        out.baseline = baseline;
        out.ascender = baseline + line.ascent;
        out.descender = baseline + line.descent;
        out.endsParagraph = line.endsParagraph;
        out.width = PlaceLine(info, static_cast<int>(i), baseline);
        widest = std::max(widest, out.width);
    }
    info.lineCount = static_cast<int>(m_lines.size());
    // The height runs from the top of the first line to the bottom of the last: a baseline of -21
    // and descent of -2 give 23.
    info.preferredSize = Vector2(widest, m_lines.empty() ? 0.0f : -(baseline + m_lines.back().descent));
    // Characters past the last line (cut off) count as on it.
    const int last = std::max(info.lineCount - 1, 0);
    for (std::size_t k = 0; k < m_glyphs.size(); ++k)
        if (m_glyphs[k].hidden) info.characterInfo[k].lineNumber = last;
}

void RichTextGenerator::VisualOrder(const Line& line) {
    m_visual.clear();
    m_lineLevels.clear();
    for (int k = line.first; k <= line.last; ++k) {
        if (m_glyphs[static_cast<std::size_t>(k)].hidden) continue;
        m_visual.push_back(k);
        // Read before m_hasBidi is tested, so m_levels needs an entry for every character even in
        // text without right-to-left characters.
        m_lineLevels.push_back(m_levels[static_cast<std::size_t>(k)]);
    }
    // Such text is only mirrored as a whole; the bidi levels are not applied on top.
    if (m_settings->rightToLeft) {
        std::reverse(m_visual.begin(), m_visual.end());
        return;
    }
    if (!m_hasBidi || m_visual.empty()) return;
    // Trailing white space takes the paragraph's level.
    for (std::size_t j = m_visual.size(); j-- > 0;) {
        const auto k = static_cast<std::size_t>(m_visual[j]);
        if (!IsBreakSpace(m_chars[k]) && !m_glyphs[k].lineBreak) break;
        // Otherwise a space ending a run of the opposite direction would be reordered into the
        // middle of the line instead of staying at its end.
        m_lineLevels[j] = m_paragraphLevels[k];
    }
    ReorderByLevels(m_visual, m_lineLevels);
}

float RichTextGenerator::PlaceLine(RichTextInfo& info, int lineIndex, float baseline) {
    const RichTextSettings& s = *m_settings;
    const Line& line = m_lines[static_cast<std::size_t>(lineIndex)];
    VisualOrder(line);
    // Spaces at the line's end in reading order take no part in its width.
    float trailing = 0.0f;
    int lastContent = line.last;
    for (; lastContent >= line.first; --lastContent) {
        const auto k = static_cast<std::size_t>(lastContent);
        if (m_glyphs[k].hidden || m_glyphs[k].lineBreak || IsBreakSpace(m_chars[k])) trailing += m_glyphs[k].hidden ? 0.0f : m_glyphs[k].width;
        else break;
    }
    float total = 0.0f;
    int spaces = 0;
    for (int k : m_visual) {
        total += m_glyphs[static_cast<std::size_t>(k)].width;
        // Only spaces before the last content character count, because only those are stretched
        // when justifying.
        if (k < lastContent && IsBreakSpace(m_chars[static_cast<std::size_t>(k)])) ++spaces;
    }
    const float lastSpacing = lastContent >= line.first ? m_glyphs[static_cast<std::size_t>(lastContent)].spacing : 0.0f;
    // The spacing after the last character is dropped too. For "ab " with widths 11, 11 and 6, of
    // which 1 is spacing after the b, the width is 28 - 6 - 1 = 21.
    const float width = std::max(total - trailing - lastSpacing, 0.0f);
    const bool trailingAtLeft = s.rightToLeft || (m_hasBidi && line.first <= line.last &&
                                                  (m_paragraphLevels[static_cast<std::size_t>(line.first)] & 1));
    const HorizontalAlignmentOptions h = HorizontalOf(s.alignment);
    float x = s.rect.xMin(), extra = 0.0f;
    if (h == HorizontalAlignmentOptions::Center || h == HorizontalAlignmentOptions::Geometry)
        x = s.rect.center().x - width * 0.5f;
    else if (h == HorizontalAlignmentOptions::Right)
        x = s.rect.xMax() - width;
    // Flush stretches every line, Justified leaves a paragraph's last line alone. A width of 100
    // in a rectangle of 120 with 4 spaces adds 5 to each; a line that is too wide is never
    // squeezed.
    const bool justify = h == HorizontalAlignmentOptions::Flush ||
                         (h == HorizontalAlignmentOptions::Justified && !line.endsParagraph);
    if (justify && s.rect.width > width && spaces > 0) extra = (s.rect.width - width) / static_cast<float>(spaces);
    // In a right-to-left line the trailing spaces are drawn first, at the left. Starting that much
    // earlier lets them hang outside, so the visible text begins at x.
    float pen = x - (trailingAtLeft ? trailing : 0.0f);
    const FontFaceMetrics m = m_primary ? m_primary->metrics() : FontFaceMetrics{};
    for (int k : m_visual) {
        RichTextCharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(k)];
        ch.origin = pen;
        ch.baseLine = baseline;
        ch.ascender = baseline + m.ascender * ch.pointSize;
        ch.descender = baseline + m.descender * ch.pointSize;
        ch.lineNumber = lineIndex;
        pen += m_glyphs[static_cast<std::size_t>(k)].width;
        // Must match the condition that counted the spaces, or the stretched line would miss the
        // right edge.
        if (k < lastContent && IsBreakSpace(ch.character)) pen += extra;
    }
    // Leaves out the justification's extra, so the preferred size does not grow with the
    // rectangle.
    return width;
}

} // namespace engine
