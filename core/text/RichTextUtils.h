#pragma once
// Small helpers over rich text: style flags and the monospace tag.
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/TextOptions.h"

namespace vurn {

struct RichTextUtils {
    // `value` with `flag` added when set, removed otherwise.
    static engine::FontStyles SetFlag(engine::FontStyles value, engine::FontStyles flag, bool set);
    // str drawn with every character advancing `amount` em; none for no text.
    static std::optional<std::string> UniSpacing(const std::optional<std::string_view>& str, float amount);
};

} // namespace vurn
