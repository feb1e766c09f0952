#pragma once
// Large JSON texts (chart files of thousands of notes) are parsed by simdjson,
// the longest onto a leaner tape (JsonLeanTape.h), and read in place
// (JsonView.h), or handed on as the same value tree the general parser makes.

#include <memory>
#include <string_view>

#include "engine/content/Fields.h"
#include "engine/content/JsonView.h"

namespace engine::detail {

// Texts of at least this many bytes take the fast parser: every asset but the
// smallest, since a bundle's assets are read while a play loads.
inline constexpr std::size_t LargeJsonTextBytes = 4 * 1024;
// Texts of at least this many bytes go onto the lean tape: simdjson's buffers,
// several times the text, would be the largest thing a play ever holds.
inline constexpr std::size_t LeanJsonTextBytes = 1024 * 1024;

class LeanJsonTape;

// One text parsed by the fast parser; its views live as long as it does.
class LargeJsonText {
public:
    LargeJsonText();
    ~LargeJsonText();
    LargeJsonText(const LargeJsonText&) = delete;
    LargeJsonText& operator=(const LargeJsonText&) = delete;

    // False when the fast parser refuses the text (malformed, a NUL byte,
    // numbers it cannot hold, deeper than its 1,024 levels): the general
    // parser's checks then decide, so either way a text reads as it always did.
    bool Parse(std::string_view text);
    JsonView Root() const;

    struct Parsed;

private:
    std::unique_ptr<Parsed> parsed;
    std::unique_ptr<LeanJsonTape> lean;
};

// The tree of a text, with the same refusals as LargeJsonText::Parse.
bool ParseLargeJsonText(std::string_view text, Json& out);

// Empties, in place, the flat records and lists (members all plain values)
// of a tree's top levels, just before the tree goes. Its own teardown moves
// every value through a stack to stay safe at any depth; a chart's thousands
// of note records are cheaper to empty directly.
void EmptyFlatContainers(Json& tree);

} // namespace engine::detail
