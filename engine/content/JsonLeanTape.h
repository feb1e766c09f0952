#pragma once
// A JSON text's values on the tape JsonView reads, built from the general
// parser's events: no copy of the text, no index of it, each distinct key
// stored once. For long texts, whose fast-parser buffers would dwarf them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/JsonView.h"

namespace engine::detail {

class LeanJsonTape {
public:
    // False, leaving the text to the general parser, whenever the fast parser
    // would refuse it too: malformed, a NUL byte, over 1,024 levels deep, or
    // too long for the tape's 32-bit indices. The values are the general
    // parser's own, so what is accepted reads exactly as its tree.
    bool Build(std::string_view text);
    JsonView Root() const;

private:
    std::vector<std::uint64_t> tape;
    std::vector<std::uint8_t> strings;
};

} // namespace engine::detail
