#pragma once
// UTF-8 decoding and encoding of code points, white space and trimming.
#include <cstddef>
#include <string>
#include <string_view>

namespace vurn::utf8 {

// Decodes the code point at `offset` and moves `offset` past it. A malformed
// sequence reads as U+FFFD and advances by one byte.
char32_t Next(std::string_view text, std::size_t& offset);

void Append(std::string& out, char32_t codePoint);

// Unicode White_Space.
bool IsWhiteSpace(char32_t codePoint);

// `text` without white space at its ends.
std::string_view Trim(std::string_view text);
std::string_view TrimEnd(std::string_view text);

// Unicode simple upper-case mapping.
char32_t ToUpper(char32_t codePoint);

} // namespace vurn::utf8
