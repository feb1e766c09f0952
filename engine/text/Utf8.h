#pragma once
// UTF-8 in place, for text code that may not allocate: decoding into a
// caller's buffer (with each code point's byte offset), encoding onto any
// container of char. A malformed byte decodes as U+FFFD.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// The code point starting at text[i], moving i past it; a malformed byte is
// U+FFFD and moves i by one.
inline char32_t Next(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((n & 0xC0) != 0x80) ok = false;
        else c = (c << 6) | (n & 0x3F);
    }
    if (!ok || c > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

inline void Decode(std::string_view text, std::vector<char32_t>& out, std::vector<int>* offsets = nullptr) {
    out.clear();
    if (offsets) offsets->clear();
    for (std::size_t i = 0; i < text.size();) {
        if (offsets) offsets->push_back(static_cast<int>(i));
        out.push_back(Next(text, i));
    }
}

template <class Out>
void Append(char32_t c, Out& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace engine::utf8
