// RichTextUtils: style flags and the monospace tag.
#include "core/text/RichTextUtils.h"

#include <charconv>
#include <cstdint>

namespace vurn {

engine::FontStyles RichTextUtils::SetFlag(engine::FontStyles value, engine::FontStyles flag, bool set) {
    const auto bits = static_cast<std::int32_t>(value);
    const auto mask = static_cast<std::int32_t>(flag);
    return static_cast<engine::FontStyles>(set ? bits | mask : bits & ~mask);
}

std::optional<std::string> RichTextUtils::UniSpacing(const std::optional<std::string_view>& str, float amount) {
    if (!str) return std::nullopt;
    std::string out = "<mspace=";
    // The shortest text that reads back as the float, always with a point.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, amount);
    out.append(digits, written.ptr);
    out += "em>";
    out += *str;
    out += "</mspace>";
    return out;
}

} // namespace vurn
