#pragma once
// UTF-8 text helpers: line and separator walks, comparisons, edit distance and number texts.
#include "core/collections/EnumeratorIterator.h"
#include "core/values/EnumUtils.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace vurn {

// Texts are UTF-8. Lengths and indices count UTF-8 code units (bytes); every
// separator and marker these helpers look for is ASCII, so pieces and lines
// come out as they would when counting UTF-16 units. Characters are code
// points (char32_t). An empty view stands for a missing text.
class StringUtils {
public:
    // One line and the line break that ended it (CR LF, CR, LF, or empty for the
    // last line). Views into the text being split.
    class LineSplitEntry {
    public:
        LineSplitEntry() = default;
        LineSplitEntry(std::string_view line, std::string_view separator) : m_line(line), m_separator(separator) {}

        std::string_view Line() const { return m_line; }
        std::string_view Separator() const { return m_separator; }
        void Deconstruct(std::string_view& line, std::string_view& separator) const {
            line = m_line;
            separator = m_separator;
        }
        operator std::string_view() const { return m_line; }

        template <std::size_t I>
        std::string_view get() const {
            static_assert(I < 2);
            return I == 0 ? m_line : m_separator;
        }

    private:
        std::string_view m_line;
        std::string_view m_separator;
    };

    // Allocation-free walk over the lines of a text. A text that ends with a line
    // break yields no empty last line.
    class LineSplitEnumerator : public RangeForEnumerator<LineSplitEnumerator> {
    public:
        LineSplitEnumerator() = default;
        explicit LineSplitEnumerator(std::string_view str) : _str(str) {}

        LineSplitEnumerator GetEnumerator() const { return *this; }
        bool MoveNext();
        const LineSplitEntry& Current() const { return m_current; }
        void Current(LineSplitEntry value) { m_current = value; }

    private:
        std::string_view _str;
        LineSplitEntry m_current;
    };

    // Allocation-free walk over the pieces between separators. Adjacent
    // separators give an empty piece; a trailing separator gives none.
    class SplitEnumerator : public RangeForEnumerator<SplitEnumerator> {
    public:
        SplitEnumerator() = default;
        SplitEnumerator(std::string_view str, char32_t separator);

        SplitEnumerator GetEnumerator() const { return *this; }
        bool MoveNext();
        std::string_view Current() const { return _current; }

    private:
        std::string_view Separator() const { return std::string_view(_separator.data(), _separatorLength); }

        std::string_view _str;
        std::string_view _current;
        std::array<char, 4> _separator{};
        std::uint8_t _separatorLength = 0;
    };

    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsNotNullOrEmpty(std::string_view text) { return !text.empty(); }
    static int GetLengthOrZero(std::string_view text) { return static_cast<int>(text.size()); }

    static bool IsArabic(char32_t character) { return (character >> 8) == 6; }
    static bool ContainsArabic(std::string_view text);

    // Edit distance counted in code points (UTF-16 units differ only outside the
    // Basic Multilingual Plane); ordinal and case-sensitive.
    static int LevenshteinDistance(std::string_view stringA, std::string_view stringB);

    // The texts below for characters below 256, digits and numbers 0..999 are
    // made once and kept; anything outside the caches is newly made each call.
    // Returned as values either way: every such text fits the string's inline
    // buffer, so a copy never allocates and a held text is never overwritten.
    static std::string GetStringForCharacter(char32_t character);
    static std::string GetTextForDigit(int digit);
    static std::string GetTextForNumberBelow1000(int number);

    // The key's enumerator name spaced at its words ("LeftArrow" → "Left Arrow ").
    template <NamedEnum K>
    static const std::string& GetPrettyStringForKeyCode(K keyCode) {
        static std::unordered_map<std::int64_t, std::string> _keyCodeToStringCache;
        const auto key = static_cast<std::int64_t>(keyCode);
        if (auto found = _keyCodeToStringCache.find(key); found != _keyCodeToStringCache.end())
            return found->second;
        auto name = EnumUtils::GetNameForEnumValue(keyCode);
        std::string text = name ? GetSpacedStringFromCamelcaseString(*name) : GetSpacedStringFromCamelcaseString(std::to_string(key));
        return _keyCodeToStringCache.emplace(key, std::move(text)).first->second;
    }

    // A blank after every capitalised word and every run of digits, the last included.
    static std::string GetSpacedStringFromCamelcaseString(std::string_view camelcasedString);

    static std::string ToOrdinalString(int num);

    // True when index lies outside the text, or the byte at index is chr.
    static bool CharacterIsInvalidOrThis(std::string_view str, int index, char chr);

    static std::string_view ToLetter(bool val) { return val ? "T" : "F"; }

    static LineSplitEnumerator SplitLines(std::string_view text) { return LineSplitEnumerator(text); }
    static SplitEnumerator SplitWithChar(std::string_view text, char32_t separator) {
        return SplitEnumerator(text, separator);
    }

    // Both trimmed of Unicode white space, compared by code point after simple
    // upper-case mapping.
    static int CompareTrimmedIgnoreCase(std::string_view a, std::string_view b);
    static bool StartsWithTrimmedIgnoreCase(std::string_view a, std::string_view b);

private:
    static std::array<std::string, 256> _charToStringCache;
    static std::array<std::string, 1000> _numberToStringCache;
};

} // namespace vurn

template <>
struct std::tuple_size<vurn::StringUtils::LineSplitEntry> : std::integral_constant<std::size_t, 2> {};
template <std::size_t I>
struct std::tuple_element<I, vurn::StringUtils::LineSplitEntry> {
    using type = std::string_view;
};
