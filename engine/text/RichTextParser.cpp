// RichTextGenerator, first step: the text's code points, its tags and the characters they leave.
#include <algorithm>

#include "engine/text/RichText.h"
#include "engine/text/RichTextGenerator.h"
#include "engine/text/RichTextInfo.h"
#include "engine/text/RichTextTags.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Turns marked-up text into one entry per character with its style already settled, which the
// later steps build on. Decode fills the code points and their byte positions; Parse walks them,
// offers each '<' to the tag reader and ApplyTag, and sends what is not a tag to AddCharacter.
// m_style carries the open tags from one character to the next. Link ids are collected as offsets
// during the walk, so FinishLinks has to run after Parse to turn them into views.
constexpr char32_t kObject = 0xFFFC;

// A fixed buffer for a name read from a tag, so asking for it allocates nothing.
struct NameBuffer {
    char bytes[128];
    std::size_t size = 0;
    void push_back(char c) {
        // Bytes past the end are dropped; ToName then sees a full buffer and refuses the name.
        if (size < sizeof(bytes)) bytes[size++] = c;
    }
    std::string_view view() const { return {bytes, size}; }
};

bool ToName(std::span<const char32_t> text, RichTextRange range, NameBuffer& out) {
    for (int k = 0; k < range.length; ++k) utf8::Append(text[static_cast<std::size_t>(range.start + k)], out);
    // A full buffer may have lost bytes, so it counts as too long: 127 bytes is the longest name
    // accepted.
    return out.size < sizeof(out.bytes);
}

// Pairs of capital and small letters that sit next to each other.
char32_t PairedCase(char32_t c, bool upper) {
    const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (!evenUpper && !oddUpper) return c;
    const bool isUpper = ((c % 2) == 0) == evenUpper;
    if (isUpper == upper) return c;
    return upper ? (evenUpper ? c - 1 : c + 1) : (evenUpper ? c + 1 : c - 1);
}

char32_t ToUpper(char32_t c) {
    // In these ranges the small letter sits 32 above its capital: 'a' is 0x61 and 'A' is 0x41. The
    // division sign 0xF7 and the final sigma 0x3C2 lie inside the ranges without a partner 32
    // below, so they are left out.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 32;
    // This Cyrillic block lies 80 above its capitals: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c == 0xFF) return 0x178;
    return PairedCase(c, true);
}

char32_t ToLower(char32_t c) {
    // The mirror of ToUpper. The multiplication sign 0xD7 and the unassigned 0x3A2 are left out,
    // as adding 32 would turn them into unrelated characters.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c == 0x178) return 0xFF;
    return PairedCase(c, false);
}

} // namespace

void RichTextGenerator::Decode(std::string_view text, bool reverse) {
    utf8::Decode(text, m_codePoints, &m_sources);
    if (reverse) {
        // Both arrays are reversed together, so m_sources[i] still gives the byte where
        // m_codePoints[i] begins.
        std::reverse(m_codePoints.begin(), m_codePoints.end());
        std::reverse(m_sources.begin(), m_sources.end());
    }
}

// Expects info to be cleared: AddCharacter appends to characterInfo, m_glyphs and m_chars in step,
// and the later steps use one index for all three.
void RichTextGenerator::Parse(RichTextInfo& info) {
    const RichTextSettings& s = *m_settings;
    m_style = Style{};
    m_style.sizes[0] = s.fontSize;
    m_style.colors[0] = Color32(s.color);
    m_style.fixedAdvances[0] = 0.0f;
    // Slot 0 of each stack holds the text's own setting and is never popped, so the value at depth
    // - 1 exists even after surplus closing tags.
    m_style.sizeDepth = m_style.colorDepth = m_style.fixedDepth = 1;
    m_chars.clear();
    m_glyphs.clear();
    m_linkIds.clear();
    const std::span<const char32_t> text(m_codePoints);
    for (int i = 0; i < static_cast<int>(text.size());) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        if (c == U'<') {
            RichTextTag tag;
            // A tag that cannot be read or is refused falls through, and its '<' is added as an
            // ordinary character. ApplyTag must therefore change nothing before it returns false.
            if (ReadRichTextTag(text, i, tag) && ApplyTag(tag, i, info)) {
                i = tag.end;
                continue;
            }
        }
        // Carriage returns are dropped, so "\r\n" gives a single line break.
        if (c != U'\r') AddCharacter(info, c, m_sources[static_cast<std::size_t>(i)]);
        ++i;
    }
    // A link still open at the end of the text runs to the last character.
    CloseLink(info);
}

void RichTextGenerator::AddCharacter(RichTextInfo& info, char32_t c, int source) {
    const RichTextSettings& s = *m_settings;
    // Case is changed before the character is stored, so the face search and the shaping see the
    // letter that is drawn.
    if (HasStyle(s.fontStyle, FontStyles::UpperCase)) c = ToUpper(c);
    else if (HasStyle(s.fontStyle, FontStyles::LowerCase)) c = ToLower(c);
    RichTextCharacterInfo& ch = info.characterInfo.emplace_back();
    ch.character = c;
    ch.sourceIndex = source;
    // The styles are copied into the character here; tags that follow affect later characters
    // only.
    ch.color = m_style.colors[m_style.colorDepth - 1];
    // The stack holds unscaled sizes, and the scale is applied here: size 36 with a fontScale of
    // 0.1 gives an em of 3.6 local units.
    ch.pointSize = m_style.sizes[m_style.sizeDepth - 1] * s.fontScale;
    // Bold from the settings is combined with the tag count, so a closing tag cannot switch it
    // off.
    ch.bold = m_style.bold > 0 || HasStyle(s.fontStyle, FontStyles::Bold);
    ch.italic = m_style.italic > 0 || HasStyle(s.fontStyle, FontStyles::Italic);
    ch.linkIndex = m_style.link;
    Glyph& g = m_glyphs.emplace_back();
    g.fixedAdvance = m_style.fixedAdvances[m_style.fixedDepth - 1];
    g.lineBreak = c == U'\n';
    m_chars.push_back(c);
}

// Returns true when the tag was consumed and false when it should stay in the text as written. The
// index at is where its '<' stands, which gives added characters their source byte.
bool RichTextGenerator::ApplyTag(const RichTextTag& tag, int at, RichTextInfo& info) {
    const std::span<const char32_t> text(m_codePoints);
    const RichTextSettings& s = *m_settings;
    const bool plain = !tag.hasValue && tag.attributeCount == 0;
    if (RangeIs(text, tag.name, "b") || RangeIs(text, tag.name, "i")) {
        if (!plain) return false;
        int& depth = RangeIs(text, tag.name, "b") ? m_style.bold : m_style.italic;
        // Bold and italic are counters, not flags: after two opening tags and one closing tag the
        // text is still bold. A surplus closing tag stops at 0.
        depth = tag.closing ? std::max(depth - 1, 0) : depth + 1;
        return true;
    }
    if (RangeIs(text, tag.name, "br")) {
        if (!plain || tag.closing) return false;
        AddCharacter(info, U'\n', m_sources[static_cast<std::size_t>(at)]);
        return true;
    }
    if (RangeIs(text, tag.name, "sprite")) return !tag.closing && ApplySprite(tag, at, info);
    if (RangeIs(text, tag.name, "link")) {
        if (tag.closing) {
            if (!plain) return false;
            CloseLink(info);
        } else {
            if (!tag.hasValue || tag.attributeCount != 0) return false;
            ApplyLink(tag, info);
        }
        return true;
    }
    // The stacked styles: a closing tag pops, an opening one pushes its value.
    const bool size = RangeIs(text, tag.name, "size"), color = RangeIs(text, tag.name, "color"),
               fixed = RangeIs(text, tag.name, "mspace");
    if (!size && !color && !fixed) return false;
    int& depth = size ? m_style.sizeDepth : color ? m_style.colorDepth : m_style.fixedDepth;
    if (tag.closing) {
        if (!plain) return false;
        // Stops at 1 to keep the text's own value in slot 0.
        depth = std::max(depth - 1, 1);
        return true;
    }
    if (!tag.hasValue || tag.attributeCount != 0) return false;
    const float current = m_style.sizes[m_style.sizeDepth - 1];
    if (color) {
        Color32 c;
        if (!ReadRichTextColor(text, tag.value, c)) return false;
        // The tag's alpha is multiplied by the text's, so fading the text fades coloured parts
        // too: 255 with a text alpha of 0.5 gives 127.5, and adding 0.5 rounds it to 128.
        c.a = static_cast<std::uint8_t>(c.a * s.color.a + 0.5f);
        if (depth < kMaxDepth) m_style.colors[depth++] = c;
        return true;
    }
    float number = 0.0f;
    RichTextUnit unit = RichTextUnit::None;
    if (!ReadRichTextNumber(text, tag.value, number, unit)) return false;
    if (size) {
        // Percent is taken from the text's own size but em from the size in force. With a fontSize
        // of 40 inside a size of 20, 50% gives 20 and 1.5em gives 30.
        const float value = unit == RichTextUnit::Percent ? s.fontSize * number / 100.0f
                            : unit == RichTextUnit::Em    ? current * number
                                                          : number;
        if (value <= 0.0f) return false;
        if (depth < kMaxDepth) m_style.sizes[depth++] = value;
        return true;
    }
    // Zero is accepted and turns fixed advances off for the enclosed text, since the later steps
    // test for a value above 0.
    if (number < 0.0f || unit == RichTextUnit::Percent) return false;
    // Worked out from the size in force at this tag, so a size tag nested inside does not change
    // it. Unlike the sizes, it is stored already scaled to local units.
    const float advance = (unit == RichTextUnit::Em ? current * number : number) * s.fontScale;
    if (depth < kMaxDepth) m_style.fixedAdvances[depth++] = advance;
    return true;
}

bool RichTextGenerator::ApplySprite(const RichTextTag& tag, int at, RichTextInfo& info) {
    const std::span<const char32_t> text(m_codePoints);
    RichTextSpriteAsset* asset = m_settings->spriteAsset;
    int index = -1;
    float number = 0.0f;
    RichTextUnit unit = RichTextUnit::None;
    // The tag's own value is either a sprite's index in the text's asset or the name of an asset.
    if (tag.hasValue) {
        if (ReadRichTextNumber(text, tag.value, number, unit) && unit == RichTextUnit::None) {
            index = static_cast<int>(number);
            // A fraction is refused: 2.5 is cut to 2, which no longer equals the number.
            if (static_cast<float>(index) != number) return false;
        } else {
            NameBuffer name;
            if (!ToName(text, tag.value, name)) return false;
            // The text's own asset is used when its name matches, which spares the search.
            if (!asset || asset->GetName() != name.view()) asset = RichText::FindSpriteAsset(name.view());
        }
    }
    if (!asset) return false;
    RichTextRange value;
    // The name attribute wins over index, and either one replaces an index given as the tag's
    // value.
    if (FindRichTextAttribute(text, tag, "name", value)) {
        NameBuffer name;
        if (!ToName(text, value, name)) return false;
        index = asset->FindSprite(name.view());
    } else if (FindRichTextAttribute(text, tag, "index", value)) {
        if (!ReadRichTextNumber(text, value, number, unit) || unit != RichTextUnit::None) return false;
        index = static_cast<int>(number);
    }
    // The index is still -1 when the tag named no sprite. MeasureAdvances and BuildQuad use the
    // sprite without testing it, so a character must not be added unless this lookup succeeds.
    if (!asset->sprite(index)) return false;
    bool tint = false;
    if (FindRichTextAttribute(text, tag, "tint", value)) {
        if (!ReadRichTextNumber(text, value, number, unit) || unit != RichTextUnit::None) return false;
        tint = number != 0.0f;
    }
    // The sprite enters the character arrays as the object replacement character, which keeps them
    // the same length and its type tells later steps to skip shaping.
    AddCharacter(info, kObject, m_sources[static_cast<std::size_t>(at)]);
    RichTextCharacterInfo& ch = info.characterInfo.back();
    ch.elementType = RichTextElementType::Sprite;
    ch.spriteAsset = asset;
    ch.spriteIndex = index;
    m_glyphs.back().tint = tint;
    ++info.spriteCount;
    return true;
}

void RichTextGenerator::ApplyLink(const RichTextTag& tag, RichTextInfo& info) {
    // Links do not nest: opening one ends the one before it.
    CloseLink(info);
    const std::span<const char32_t> text(m_codePoints);
    const int offset = static_cast<int>(info.linkIds.size());
    for (int k = 0; k < tag.value.length; ++k) utf8::Append(text[static_cast<std::size_t>(tag.value.start + k)], info.linkIds);
    RichTextLinkInfo& link = info.linkInfo.emplace_back();
    link.firstCharacterIndex = static_cast<int>(info.characterInfo.size());
    // Kept as offset and length because linkIds can move its storage as later ids are appended,
    // which would leave a view dangling.
    m_linkIds.emplace_back(offset, static_cast<int>(info.linkIds.size()) - offset);
    m_style.link = static_cast<int>(info.linkInfo.size()) - 1;
}

void RichTextGenerator::CloseLink(RichTextInfo& info) {
    if (m_style.link < 0) return;
    RichTextLinkInfo& link = info.linkInfo[static_cast<std::size_t>(m_style.link)];
    // An open link that began at character 3 when there are now 8 covers 5; one closed at once
    // covers 0.
    link.characterCount = static_cast<int>(info.characterInfo.size()) - link.firstCharacterIndex;
    m_style.link = -1;
}

// Makes the views once linkIds has stopped growing. m_linkIds gained one entry for each link, so
// both lists share the index k.
void RichTextGenerator::FinishLinks(RichTextInfo& info) {
    const std::string_view ids(info.linkIds);
    for (std::size_t k = 0; k < info.linkInfo.size(); ++k)
        info.linkInfo[k].linkId = ids.substr(static_cast<std::size_t>(m_linkIds[k].first),
                                             static_cast<std::size_t>(m_linkIds[k].second));
    info.linkCount = static_cast<int>(info.linkInfo.size());
}

} // namespace engine
