#pragma once
// Reading one rich-text tag in place: "<name>", "</name>", "<name=value>" and
// "<name=value attr=value ...>", values plain or in double or single quotes.
// Nothing is copied: the parts are ranges of the code points read. The
// meaning of names and values is the layout's (RichTextGenerator).
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

struct RichTextRange {
    int start = 0;
    int length = 0;
    bool empty() const { return length == 0; }
};

struct RichTextTag {
    static constexpr int kMaxAttributes = 4;
    // Just past the closing '>'.
    int end = 0;
    bool closing = false;
    RichTextRange name;
    bool hasValue = false;
    RichTextRange value;
    struct Attribute {
        RichTextRange name;
        RichTextRange value;
    };
    Attribute attributes[kMaxAttributes];
    int attributeCount = 0;
};

// A unit after a number: none, "em", "px" or "%".
enum class RichTextUnit { None, Em, Pixels, Percent };

// Reads the tag starting at text[at] (a '<'); false when it is no well-formed
// tag (no '>' within 256 characters, a '<' inside, an unclosed quote, no
// name, more than kMaxAttributes attributes).
bool ReadRichTextTag(std::span<const char32_t> text, int at, RichTextTag& out);

// The range equals the ASCII word, letter case aside.
bool RangeIs(std::span<const char32_t> text, RichTextRange range, std::string_view word);
// A decimal number with an optional unit; false for anything else.
bool ReadRichTextNumber(std::span<const char32_t> text, RichTextRange range, float& number, RichTextUnit& unit);
// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, blue, ...).
bool ReadRichTextColor(std::span<const char32_t> text, RichTextRange range, Color32& out);
// The value of the attribute of that name; false when the tag has none.
bool FindRichTextAttribute(std::span<const char32_t> text, const RichTextTag& tag, std::string_view name,
                           RichTextRange& value);

} // namespace engine
