// Rich-text tags: reading their parts, numbers and colours in place.
#include "engine/text/RichTextTags.h"

namespace engine {
namespace {

// Splits rich-text tags into ranges and interprets those ranges as words, numbers or colours.
// ReadRichTextTag first finds the closing '>' and then walks the span before it with ReadName and
// ReadValue. The ranges it yields are offsets, so RangeIs, ReadRichTextNumber, ReadRichTextColor
// and FindRichTextAttribute must be given the same text that the tag was read from. The readers
// report malformed input by returning false.
constexpr int kMaxTagLength = 256;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsNameChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
}
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    c = Lower(c);
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    return -1;
}

// Reads a value at text[i]: quoted (the quotes left out) or up to a space or '>'.
bool ReadValue(std::span<const char32_t> text, int end, int& i, RichTextRange& out) {
    if (i >= end) return false;
    const char32_t quote = text[static_cast<std::size_t>(i)];
    if (quote == U'"' || quote == U'\'') {
        const int start = ++i;
        while (i < end && text[static_cast<std::size_t>(i)] != quote) ++i;
        // Reaching the end without the matching quote fails, while an empty quoted value succeeds
        // with length 0; an unquoted value must have at least one character.
        if (i >= end) return false;
        out = RichTextRange{start, i - start};
        ++i;
        return true;
    }
    const int start = i;
    while (i < end && !IsSpace(text[static_cast<std::size_t>(i)])) ++i;
    out = RichTextRange{start, i - start};
    return out.length > 0;
}

bool ReadName(std::span<const char32_t> text, int end, int& i, RichTextRange& out) {
    const int start = i;
    while (i < end && IsNameChar(text[static_cast<std::size_t>(i)])) ++i;
    out = RichTextRange{start, i - start};
    return out.length > 0;
}

struct NamedColor {
    std::string_view name;
    Color32 color;
};
// Names must be in lower case, because RangeIs lowers the text but not the word it is compared
// with.
constexpr NamedColor kColors[] = {
    {"black", {0, 0, 0, 255}},         {"blue", {0, 0, 255, 255}},        {"cyan", {0, 255, 255, 255}},
    {"gray", {128, 128, 128, 255}},    {"green", {0, 255, 0, 255}},       {"grey", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"magenta", {255, 0, 255, 255}}, {"orange", {255, 128, 0, 255}},
    {"purple", {160, 32, 240, 255}},   {"red", {255, 0, 0, 255}},         {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
};

} // namespace

// For "<sprite=3 tint=1>" at 0, the name is {1, 6}, the value {8, 1}, the attribute {10, 4} with
// value {15, 1}, and end is 17. After a false return, out may be partly filled and must not be
// used.
bool ReadRichTextTag(std::span<const char32_t> text, int at, RichTextTag& out) {
    out = RichTextTag{};
    const int size = static_cast<int>(text.size());
    if (at < 0 || at >= size || text[static_cast<std::size_t>(at)] != U'<') return false;
    // The closing '>' bounds everything, outside quotes.
    int end = -1;
    char32_t quote = 0;
    // While quote is set, '<' and '>' are ordinary characters, so a quoted value may contain them.
    for (int i = at + 1; i < size && i - at <= kMaxTagLength; ++i) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == U'"' || c == U'\'') {
            quote = c;
        } else if (c == U'>') {
            end = i;
            break;
        } else if (c == U'<') {
            // In "a < b <i>" the first '<' is rejected here, which leaves the second free to be
            // read as a tag of its own.
            return false;
        }
    }
    if (end < 0) return false;
    int i = at + 1;
    // Since end is at least at + 1, this index is in range even for "<>", which then fails for
    // want of a name.
    if (text[static_cast<std::size_t>(i)] == U'/') {
        out.closing = true;
        ++i;
    }
    if (!ReadName(text, end, i, out.name)) return false;
    if (i < end && text[static_cast<std::size_t>(i)] == U'=') {
        ++i;
        if (!ReadValue(text, end, i, out.value)) return false;
        out.hasValue = true;
    }
    // Each pass takes one name=value pair. A word without '=' or a stray character rejects the
    // whole tag, so "<br/>" is not accepted.
    for (;;) {
        while (i < end && IsSpace(text[static_cast<std::size_t>(i)])) ++i;
        if (i >= end) break;
        if (out.attributeCount == RichTextTag::kMaxAttributes) return false;
        RichTextTag::Attribute& a = out.attributes[out.attributeCount];
        if (!ReadName(text, end, i, a.name) || i >= end || text[static_cast<std::size_t>(i)] != U'=') return false;
        ++i;
        if (!ReadValue(text, end, i, a.value)) return false;
        // Counted only once both parts are read, so attributeCount covers complete pairs only.
        ++out.attributeCount;
    }
    out.end = end + 1;
    return true;
}

bool RangeIs(std::span<const char32_t> text, RichTextRange range, std::string_view word) {
    // Equal lengths are required first, which keeps word[k] in range below.
    if (static_cast<std::size_t>(range.length) != word.size()) return false;
    for (int k = 0; k < range.length; ++k)
        if (Lower(text[static_cast<std::size_t>(range.start + k)]) != static_cast<char32_t>(word[static_cast<std::size_t>(k)]))
            return false;
    return true;
}

// "-1.5em" sets negative, builds 1, then adds 5 * 0.1 for 1.5, leaves "em" as the unit and gives
// -1.5. On failure neither number nor unit is written.
bool ReadRichTextNumber(std::span<const char32_t> text, RichTextRange range, float& number, RichTextUnit& unit) {
    int i = range.start;
    const int end = range.start + range.length;
    bool negative = false;
    if (i < end && (text[static_cast<std::size_t>(i)] == U'-' || text[static_cast<std::size_t>(i)] == U'+'))
        negative = text[static_cast<std::size_t>(i++)] == U'-';
    double value = 0.0, scale = 1.0;
    bool digits = false, point = false;
    for (; i < end; ++i) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        if (c >= U'0' && c <= U'9') {
            digits = true;
            if (point) scale *= 0.1;
            value = point ? value + (c - U'0') * scale : value * 10.0 + (c - U'0');
        } else if (c == U'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point has no digits. The limit is tested before narrowing to float and also
    // stops digit runs so long that value becomes infinite.
    if (!digits || value > 1e7) return false;
    const RichTextRange rest{i, end - i};
    if (rest.empty()) unit = RichTextUnit::None;
    else if (RangeIs(text, rest, "em")) unit = RichTextUnit::Em;
    else if (RangeIs(text, rest, "px")) unit = RichTextUnit::Pixels;
    else if (RangeIs(text, rest, "%")) unit = RichTextUnit::Percent;
    else return false;
    number = static_cast<float>(negative ? -value : value);
    return true;
}

bool ReadRichTextColor(std::span<const char32_t> text, RichTextRange range, Color32& out) {
    if (range.empty()) return false;
    if (text[static_cast<std::size_t>(range.start)] != U'#') {
        for (const NamedColor& named : kColors)
            if (RangeIs(text, range, named.name)) {
                out = named.color;
                return true;
            }
        return false;
    }
    // The digits after '#'; the lengths let through here also keep the writes to digits within its
    // 8 places.
    const int n = range.length - 1;
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8] = {};
    for (int k = 0; k < n; ++k)
        if ((digits[k] = HexDigit(text[static_cast<std::size_t>(range.start + 1 + k)])) < 0) return false;
    // Alpha stays at 255 when only three or six digits are given.
    std::uint8_t channels[4] = {255, 255, 255, 255};
    // One digit times 17 equals that digit written twice, so "#F80" gives 255, 136, 0, just as
    // "#FF8800" does.
    for (int c = 0; c < n / (n > 4 ? 2 : 1); ++c)
        channels[c] = n > 4 ? static_cast<std::uint8_t>(digits[2 * c] * 16 + digits[2 * c + 1])
                            : static_cast<std::uint8_t>(digits[c] * 17);
    out = Color32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool FindRichTextAttribute(std::span<const char32_t> text, const RichTextTag& tag, std::string_view name,
                           RichTextRange& value) {
    // With a repeated attribute the first one wins; value is left untouched when there is no
    // match.
    for (int k = 0; k < tag.attributeCount; ++k)
        if (RangeIs(text, tag.attributes[k].name, name)) {
            value = tag.attributes[k].value;
            return true;
        }
    return false;
}

} // namespace engine
