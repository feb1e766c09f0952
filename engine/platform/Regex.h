#pragma once
// Regular expressions and their matches over a subject text.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Status.h"

namespace engine {

class Regex;

// One match of a Regex over a subject. Views point into the subject, which must
// outlive the match.
class RegexMatch {
public:
    // The whole match.
    std::string_view Value() const { return Group(0).value_or(std::string_view()); }
    std::size_t Index() const { return groups.empty() ? 0 : groups[0].offset; }

    // The text of a group, or nullopt when the group took no part in the match
    // (or does not exist).
    std::optional<std::string_view> Group(int number) const;
    std::optional<std::string_view> Group(std::string_view name) const;

private:
    friend class Regex;
    struct Span {
        bool matched = false;
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    std::string_view subject;
    std::vector<Span> groups;
    std::shared_ptr<const std::vector<std::pair<std::string, int>>> names;
};

// Regular expressions over UTF-8 text (PCRE2 syntax, with named groups
// "(?<name>...)" and back references "\k<name>"). "." does not match a line
// feed; \d, \s and \w follow Unicode. Invalid UTF-8 in a subject never matches.
// A compiled expression is immutable and may be shared between threads.
class Regex {
public:
    // An invalid pattern gives an expression that matches nothing; IsValid and
    // Error tell why.
    explicit Regex(std::string_view pattern);

    bool IsValid() const { return code != nullptr; }
    const std::string& Error() const { return error; }

    bool IsMatch(std::string_view subject) const;
    // Every match, left to right, without overlaps.
    std::vector<RegexMatch> Matches(std::string_view subject) const;
    // Replaces every match. The replacement may name groups as $1, ${1}, $name or
    // ${name}; "$$" is a dollar sign. Fails for an invalid pattern or replacement.
    Result<std::string> Replace(std::string_view subject, std::string_view replacement) const;

    // The number of the named group, or -1.
    int GroupNumber(std::string_view name) const;

private:
    struct Code;
    std::shared_ptr<Code> code;
    std::shared_ptr<const std::vector<std::pair<std::string, int>>> names;
    std::string error;
};

} // namespace engine
