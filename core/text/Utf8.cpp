// UTF-8 decoding, encoding, white space, trimming and case mapping.
#include "core/text/Utf8.h"

#include <locale.h>
#include <wctype.h>

namespace vurn::utf8 {

// The lead byte gives the length and the first payload bits, and each continuation byte adds six
// more: E2 82 AC starts as 0x02, becomes 0x82, then 0x20AC. `offset` must be below text.size(),
// since the lead is read unchecked. Each return moves `offset` on by at least one, so loops that
// call this end.
char32_t Next(std::string_view text, std::size_t& offset) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++offset;
        return U'\uFFFD';
    }
    // A sequence cut off by the end of the text must be caught before the loop below reads its
    // missing bytes.
    if (offset + static_cast<std::size_t>(length) > text.size()) {
        ++offset;
        return U'\uFFFD';
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(offset + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Skips the lead alone, so the byte that broke the sequence is decoded next: C3 41
            // reads as U+FFFD, then 'A'.
            ++offset;
            return U'\uFFFD';
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length; refuses values written with more bytes than they need. C0 80 decodes to
    // 0, below the 0x80 that two bytes must reach.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++offset;
        return U'\uFFFD';
    }
    offset += static_cast<std::size_t>(length);
    return value;
}

void Append(std::string& out, char32_t c) {
    // Surrogates and values past the Unicode range are replaced, so Next can read back whatever is
    // written here.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimEnd(std::string_view text) {
    // Walk forwards, remembering where the last non-blank code point ended.
    std::size_t offset = 0;
    std::size_t end = 0;
    while (offset < text.size()) {
        // Next has already moved `offset` past the code point, so `end` lands after it. Text that
        // is all blank leaves `end` at 0 and gives an empty view.
        if (!IsWhiteSpace(Next(text, offset))) end = offset;
    }
    return text.substr(0, end);
}

std::string_view Trim(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        std::size_t at = offset;
        if (!IsWhiteSpace(Next(text, offset))) {
            // Steps back to the start of the first non-blank code point, which Next has passed.
            offset = at;
            break;
        }
    }
    return TrimEnd(text.substr(offset));
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 32 : c;
    // The process locale may be anything; case mapping follows Unicode regardless.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // Without the locale, characters beyond ASCII come back unchanged.
    if (!unicode) return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), unicode));
}

} // namespace vurn::utf8
