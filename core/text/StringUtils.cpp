// StringUtils: line and separator walks, Arabic detection, edit distance and cached texts.
#include "core/text/StringUtils.h"

#include "core/math/MathUtils.h"
#include "core/text/Utf8.h"
#include "engine/platform/Regex.h"

#include <algorithm>
#include <vector>

namespace vurn {

std::array<std::string, 256> StringUtils::_charToStringCache;
std::array<std::string, 1000> StringUtils::_numberToStringCache;

bool StringUtils::LineSplitEnumerator::MoveNext() {
    if (_str.empty()) return false;
    const std::size_t i = _str.find_first_of("\r\n");
    if (i == std::string_view::npos) {
        m_current = LineSplitEntry(_str, _str.substr(_str.size()));
        _str = {};
        return true;
    }
    const std::size_t breakLength = (_str[i] == '\r' && i + 1 < _str.size() && _str[i + 1] == '\n') ? 2 : 1;
    m_current = LineSplitEntry(_str.substr(0, i), _str.substr(i, breakLength));
    _str.remove_prefix(i + breakLength);
    return true;
}

StringUtils::SplitEnumerator::SplitEnumerator(std::string_view str, char32_t separator) : _str(str) {
    std::string encoded;
    utf8::Append(encoded, separator);
    _separatorLength = static_cast<std::uint8_t>(encoded.size());
    std::copy(encoded.begin(), encoded.end(), _separator.begin());
}

bool StringUtils::SplitEnumerator::MoveNext() {
    if (_str.empty()) return false;
    const std::size_t i = _str.find(Separator());
    if (i == std::string_view::npos) {
        _current = _str;
        _str = {};
        return true;
    }
    _current = _str.substr(0, i);
    _str.remove_prefix(i + _separatorLength);
    return true;
}

bool StringUtils::ContainsArabic(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size())
        if (IsArabic(utf8::Next(text, offset))) return true;
    return false;
}

int StringUtils::LevenshteinDistance(std::string_view stringA, std::string_view stringB) {
    auto decode = [](std::string_view text) {
        std::vector<char32_t> points;
        points.reserve(text.size());
        for (std::size_t offset = 0; offset < text.size();) points.push_back(utf8::Next(text, offset));
        return points;
    };
    const std::vector<char32_t> a = decode(stringA);
    const std::vector<char32_t> b = decode(stringB);
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    if (n == 0) return static_cast<int>(m);
    if (m == 0) return static_cast<int>(n);
    std::vector<int> grid((n + 1) * (m + 1));
    auto cell = [&](std::size_t i, std::size_t j) -> int& { return grid[i * (m + 1) + j]; };
    for (std::size_t i = 0; i <= n; ++i) cell(i, 0) = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) cell(0, j) = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = b[j - 1] == a[i - 1] ? 0 : 1;
            cell(i, j) = std::min({cell(i - 1, j) + 1, cell(i, j - 1) + 1, cell(i - 1, j - 1) + cost});
        }
    }
    return cell(n, m);
}

std::string StringUtils::GetStringForCharacter(char32_t character) {
    if (character < 256) {
        std::string& entry = _charToStringCache[character];
        if (entry.empty()) utf8::Append(entry, character);
        return entry;
    }
    std::string text;
    utf8::Append(text, character);
    return text;
}

std::string StringUtils::GetTextForDigit(int digit) {
    return GetStringForCharacter(static_cast<char32_t>(U'0' + MathUtils::Repeat(digit, 10)));
}

std::string StringUtils::GetTextForNumberBelow1000(int number) {
    if (number < 0 || number >= 1000) return std::to_string(number);
    std::string& entry = _numberToStringCache[static_cast<std::size_t>(number)];
    if (entry.empty()) entry = std::to_string(number);
    return entry;
}

std::string StringUtils::GetSpacedStringFromCamelcaseString(std::string_view camelcasedString) {
    static const engine::Regex words(R"((?<word>(([A-Z]([a-z])+)|\d+)))");
    engine::Result<std::string> spaced = words.Replace(camelcasedString, "${word} ");
    return spaced ? std::move(spaced.value) : std::string(camelcasedString);
}

std::string StringUtils::ToOrdinalString(int num) {
    std::string text = std::to_string(num);
    if (num < 1) return text;
    const int lastTwo = num % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
    switch (num % 10) {
    case 1: return text + "st";
    case 2: return text + "nd";
    case 3: return text + "rd";
    default: return text + "th";
    }
}

bool StringUtils::CharacterIsInvalidOrThis(std::string_view str, int index, char chr) {
    if (index < 0 || static_cast<std::size_t>(index) >= str.size()) return true;
    return str[static_cast<std::size_t>(index)] == chr;
}

namespace {
// Walks both texts in step and answers the comparison; `bEnded` tells whether
// all of `b` matched the start of `a`.
int CompareFolded(std::string_view a, std::string_view b, bool& bEnded) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = utf8::ToUpper(utf8::Next(a, i));
        const char32_t cb = utf8::ToUpper(utf8::Next(b, j));
        if (ca != cb) {
            bEnded = false;
            return ca < cb ? -1 : 1;
        }
    }
    bEnded = j >= b.size();
    if (i >= a.size() && j >= b.size()) return 0;
    return i >= a.size() ? -1 : 1;
}
} // namespace

int StringUtils::CompareTrimmedIgnoreCase(std::string_view a, std::string_view b) {
    bool bEnded = false;
    return CompareFolded(utf8::Trim(a), utf8::Trim(b), bEnded);
}

bool StringUtils::StartsWithTrimmedIgnoreCase(std::string_view a, std::string_view b) {
    bool bEnded = false;
    CompareFolded(utf8::Trim(a), utf8::Trim(b), bEnded);
    return bEnded;
}

} // namespace vurn
