#pragma once
// The layout of rich text, shared by the world and interface components.
//
// The text (UTF-8) is read as code points; with `rightToLeft` they are taken
// from the end of the text, so a string already in visual order and reversed
// reads in its logical order again, and each line is placed from the right
// towards the left. Tags are read and dropped:
//   <b> </b> <i> </i>            bold, italic (synthetic when the font has no such face)
//   <size=24> <size=50%> <size=1.5em> </size>   the font size (plain and px: font-size units)
//   <color=#RRGGBB[AA]> <color="red"> </color>
//   <mspace=0.8em> (px, plain) </mspace>        every character advances that much
//   <br>                                        a line break
//   <sprite="asset" name="x" tint=1> <sprite name="x"> <sprite=3> (index=3)
//   <link="id"> </link>                         reported in the text info, never opened
// A tag that does not read, or names what does not exist, is drawn as text.
// Sprites name the text's sprite asset, or any other asset by name through
// RichText::FindSpriteAsset; a tinted sprite takes the text colour, others
// are white with the text's alpha.
//
// Characters take the first font of the font's fallback chain that has them
// and are shaped by HarfBuzz in runs of one face and one direction. Without
// `rightToLeft`, text with right-to-left characters goes through the bidi
// algorithm (FriBidi) per paragraph and each line is drawn in visual order.
// Lines break at spaces, after hyphens and around CJK characters when word
// wrapping is on and the rectangle has a width; overflow applies to lines
// below a rectangle with a height (and, unwrapped, past its width). Sizes: one em is fontSize × fontScale local units; character and
// line spacing are in hundredths of an em.
//
// Nothing is allocated once the buffers have grown to the text, except inside
// FriBidi for right-to-left paragraphs and for glyphs new to an atlas.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/text/TextOptions.h"
#include "engine/text/TextShaper.h"

namespace engine {

class FontFace;
class Material;
class RichTextFontAsset;
class RichTextSpriteAsset;
struct RichTextInfo;
struct RichTextTag;

struct RichTextSettings {
    std::string_view text;
    // Null draws nothing.
    RichTextFontAsset* font = nullptr;
    // Draws sub-mesh 0 in place of the font's material.
    Material* fontMaterial = nullptr;
    RichTextSpriteAsset* spriteAsset = nullptr;
    float fontSize = 36.0f;
    float fontScale = 1.0f;
    Color color = Color::white;
    float characterSpacing = 0.0f;
    float lineSpacing = 0.0f;
    FontStyles fontStyle = FontStyles::Normal;
    TextAlignmentOptions alignment = TextAlignmentOptions::TopLeft;
    bool wordWrapping = true;
    TextOverflowModes overflow = TextOverflowModes::Overflow;
    bool rightToLeft = false;
    // In local space; a zero width or height lays out from the pivot point.
    Rect rect;
};

class RichTextGenerator {
public:
    RichTextGenerator();
    ~RichTextGenerator();
    RichTextGenerator(const RichTextGenerator&) = delete;
    RichTextGenerator& operator=(const RichTextGenerator&) = delete;

    void Generate(const RichTextSettings& settings, RichTextInfo& info);

private:
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxFonts = 16;

    // Beside each character of the info: how it is drawn and how far it advances.
    struct Glyph {
        FontFace* face = nullptr;
        std::uint32_t glyph = 0;
        bool shaped = false;
        bool syntheticBold = false;
        bool syntheticItalic = false;
        bool tint = false;
        bool lineBreak = false;
        // Cut off by overflow.
        bool hidden = false;
        signed char level = 0;
        // Ems of the shaped glyph.
        float advance = 0.0f;
        float xOffset = 0.0f;
        float yOffset = 0.0f;
        // Local units: a fixed advance (0 for none) and the spacing after.
        float fixedAdvance = 0.0f;
        float spacing = 0.0f;
        // The whole advance, in local units.
        float width = 0.0f;
    };
    struct Style {
        float sizes[kMaxDepth];
        int sizeDepth = 0;
        Color32 colors[kMaxDepth];
        int colorDepth = 0;
        float fixedAdvances[kMaxDepth];
        int fixedDepth = 0;
        int bold = 0;
        int italic = 0;
        int link = -1;
    };
    struct Line {
        int first = 0;
        int last = -1;
        bool endsParagraph = true;
        // Local units: above and below (negative) the baseline, and the gap below.
        float ascent = 0.0f;
        float descent = 0.0f;
        float gap = 0.0f;
    };

    // RichTextParser.cpp: code points, tags, characters.
    void Decode(std::string_view text, bool reverse);
    void Parse(RichTextInfo& info);
    bool ApplyTag(const RichTextTag& tag, int at, RichTextInfo& info);
    bool ApplySprite(const RichTextTag& tag, int at, RichTextInfo& info);
    void ApplyLink(const RichTextTag& tag, RichTextInfo& info);
    void CloseLink(RichTextInfo& info);
    void FinishLinks(RichTextInfo& info);
    void AddCharacter(RichTextInfo& info, char32_t c, int source);
    // RichTextShaping.cpp: fonts, bidi levels, shaping, advances.
    void CollectFonts(RichTextFontAsset* font);
    bool FindFace(char32_t c, bool bold, bool italic, Glyph& g) const;
    void ChooseFaces(RichTextInfo& info);
    void ResolveLevels();
    void ShapeRuns(RichTextInfo& info);
    void ShapeRun(int start, int count);
    void MeasureAdvances(RichTextInfo& info);
    // RichTextGenerator.cpp: lines, overflow, placement and visual order.
    bool BreakAfter(int k) const;
    void BreakLines(RichTextInfo& info);
    void MeasureLine(const RichTextInfo& info, Line& line) const;
    float NextBaseline(const Line& previous, float baseline, const Line& line) const;
    void ApplyOverflow(RichTextInfo& info);
    void Ellipsize(RichTextInfo& info, int lineIndex, float maxWidth, bool force);
    void PlaceLines(RichTextInfo& info);
    void VisualOrder(const Line& line);
    // Returns the line's width.
    float PlaceLine(RichTextInfo& info, int lineIndex, float baseline);
    // RichTextQuads.cpp: quads, materials, vertical place.
    int MaterialFor(RichTextInfo& info, FontFace* face, RichTextSpriteAsset* sprite);
    void ResolveMaterials(RichTextInfo& info);
    void BuildQuads(RichTextInfo& info);
    void BuildQuad(RichTextInfo& info, int index);
    void AlignVertically(RichTextInfo& info);

    const RichTextSettings* m_settings = nullptr;
    float m_em = 1.0f;  // local units per em at the text's own size
    std::vector<char32_t> m_codePoints;
    std::vector<int> m_sources;
    // The characters' code points, for shaping context and bidi.
    std::vector<char32_t> m_chars;
    std::vector<Glyph> m_glyphs;
    std::vector<Line> m_lines;
    std::vector<int> m_visual;
    std::vector<signed char> m_lineLevels;
    Style m_style;
    std::array<RichTextFontAsset*, kMaxFonts> m_fonts{};
    int m_fontCount = 0;
    FontFace* m_primary = nullptr;
    bool m_hasBidi = false;
    std::vector<std::uint32_t> m_bidiTypes;
    std::vector<std::uint32_t> m_bracketTypes;
    std::vector<signed char> m_levels;
    // The paragraph's own level, per character.
    std::vector<signed char> m_paragraphLevels;
    // Offset and length in the info's linkIds, per link.
    std::vector<std::pair<int, int>> m_linkIds;
    TextShaper m_shaper;
    std::vector<ShapedGlyph> m_shaped;
};

} // namespace engine
