// CompositeFormat: parsing placeholders and writing numbers in the invariant format.
#include "text/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/Log.h"

namespace vurn {

namespace {

using engine::ErrorCode;
using engine::Status;
using Kind = FormatArgument::Kind;

// Far beyond any table's argument count; keeps the index parse from overflowing.
constexpr std::size_t MaxArgumentIndex = 1000000;
// The largest precision of "D" accepted ("D99").
constexpr std::size_t MaxPrecisionDigits = 2;

// Each failure in these functions is made here, and TryFormat hands it up unchanged, so the
// message should make sense on its own in the log line that Format writes.
Status Bad(std::string message) { return Status::Failure(ErrorCode::BadData, std::move(message)); }

// The minimum digit count of a pattern made of '0' and '#': the digits from
// its leftmost '0' on; -1 for any other text.
int ZeroPatternDigits(std::string_view pattern) {
    if (pattern.empty()) return -1;
    int firstZero = -1;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '0') {
            if (firstZero < 0) firstZero = static_cast<int>(i);
        } else if (pattern[i] != '#') {
            return -1;
        }
    }
    // Any '#' to the right of the first '0' counts as a required digit: "#00" has its first zero
    // at 1 and gives 3 - 1 = 2, while "0##" gives 3. "##" gives 0, which lets a zero value vanish.
    return firstZero < 0 ? 0 : static_cast<int>(pattern.size()) - firstZero;
}

// The minimum digit count of "D" or "d" with an optional precision; -1 for any other text.
int DecimalPrecision(std::string_view pattern) {
    if (pattern.empty() || (pattern[0] != 'D' && pattern[0] != 'd')) return -1;
    const std::string_view digits = pattern.substr(1);
    if (digits.empty()) return 1;
    if (digits.size() > MaxPrecisionDigits) return -1;
    int precision = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    // The end check refuses trailing text: "D3x" parses a 3 but stops before the x, so it gives
    // -1.
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    // "D0" counts as one digit, so a zero value is still written as "0".
    return precision < 1 ? 1 : precision;
}

void AppendDigits(std::string& out, bool negative, std::string_view digits, int minDigits) {
    if (negative) out += '-';
    // The sign does not count towards the width: -5 with two digits becomes "-05". Digits longer
    // than the minimum are never cut, as the loop then does not run.
    for (int pad = minDigits - static_cast<int>(digits.size()); pad > 0; --pad) out += '0';
    out += digits;
}

void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, int minDigits) {
    // The largest 64-bit magnitude has 20 digits, so to_chars cannot run out of room and its error
    // code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // A pattern of '#' alone writes nothing for zero.
    if (magnitude == 0 && minDigits == 0) digits = {};
    AppendDigits(out, negative && magnitude != 0, digits, minDigits);
}

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) out += "NaN";
    else if (std::isinf(value)) out += value > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}

// The shortest text that reads back as the same value: fixed while the
// decimal point falls within the significant digits of the type (15 for
// double, 7 for float) and no more than 3 zeros follow it, else "1.5E+20".
template <class F>
void AppendShortest(std::string& out, F value, int fixedDigits) {
    // Must come first: infinity and NaN have no exponent part, and the parsing below relies on
    // finding the 'e'.
    if (AppendNonFinite(out, static_cast<double>(value))) return;
    char buffer[48];
    // Without a precision, to_chars picks the fewest digits that read back as the same F, so the
    // type of value decides the result and a float must arrive here as a float.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // text is [-]d[.ddd]e(+|-)xx
    const std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    // The copy gives atoi a terminated string, which the buffer is not; atoi takes the leading '+'
    // or '-' itself.
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    const bool negative = mantissa.front() == '-';
    if (negative) mantissa.remove_prefix(1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    const int point = exponent + 1;  // digits before the decimal point
    if (negative) out += '-';
    // With fixedDigits 15, 1e15 has exponent 15 and point 16, so it becomes "1E+15", while
    // 123456789012345 has point 15 and stays fixed. At the small end 0.0001 has point -3 and stays
    // fixed; 0.00001 has point -4 and becomes "1E-05".
    if (point > fixedDigits || point < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (point <= 0) {
        // 0.05 arrives as 5e-02, so point is -1 and one zero goes between "0." and the 5.
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (point >= static_cast<int>(digits.size())) {
        // 1500 arrives as 1.5e+03: digits "15" and point 4, so two zeros fill up the whole part.
        out += digits;
        out.append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        // 12.5 arrives as 1.25e+01: digits "125" and point 2, split into "12" and "5".
        out.append(digits, 0, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits, static_cast<std::size_t>(point));
    }
}

// A floating-point value under a '0'/'#' pattern: rounded half away from zero to a whole number.
void AppendRoundedReal(std::string& out, double value, int minDigits) {
    if (AppendNonFinite(out, value)) return;
    // Rounding happens before to_chars because its own rounding at precision 0 takes ties to the
    // even digit: 2.5 would give "2" instead of "3".
    const double rounded = std::round(value);
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(rounded), std::chars_format::fixed, 0);
    std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool zero = digits == "0";
    if (zero && minDigits == 0) digits = {};
    // -0.4 rounds to zero and is written without a minus. The sign is passed apart from the digits
    // so that padding zeros land between the two.
    AppendDigits(out, rounded < 0 && !zero, digits, minDigits);
}

// A pattern with a decimal part, "0.##" or "0.00": the whole part as a '0'/'#'
// pattern (empty allowed), the fraction '0's for digits always written and then
// '#'s for digits written only when not zero. False for any other text.
struct DecimalPattern {
    int minWholeDigits = 0;
    int minFraction = 0;
    // Counts the required and the optional places together: "0.0#" gives minFraction 1 and
    // maxFraction 2.
    int maxFraction = 0;
};
bool ParseDecimalPattern(std::string_view pattern, DecimalPattern& parsed) {
    const std::size_t point = pattern.find('.');
    if (point == std::string_view::npos) return false;
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view fraction = pattern.substr(point + 1);
    parsed.minWholeDigits = whole.empty() ? 0 : ZeroPatternDigits(whole);
    // The limit of 15 also bounds the output: at most 309 whole digits, the point and 15 places
    // fit the 400 characters AppendDecimal reserves. On false, parsed may be half filled and must
    // not be used.
    if (parsed.minWholeDigits < 0 || fraction.size() > 15) return false;
    parsed.minFraction = 0;
    bool sawHash = false;
    for (char c : fraction) {
        if (c == '0' && !sawHash) ++parsed.minFraction;
        else if (c == '#') sawHash = true;
        else if (c != '0') return false;
    }
    parsed.maxFraction = static_cast<int>(fraction.size());
    return true;
}

// A number under a decimal pattern: rounded to the pattern's fraction digits,
// trailing zeros beyond its required ones dropped, and the point with them.
void AppendDecimal(std::string& out, double value, const DecimalPattern& pattern) {
    if (AppendNonFinite(out, value)) return;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::fixed,
                                      pattern.maxFraction);
    std::string text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t point = text.find('.');
    if (point != std::string::npos) {
        // Cuts zeros from the end but stops at the required places. Under "0.##", 1.5 is first
        // "1.50" and then "1.5"; 2 is "2.00", loses both zeros and, with nothing left behind the
        // point, the point too. Under "0.00" nothing is cut.
        std::size_t keep = text.size();
        while (keep > point + 1 + static_cast<std::size_t>(pattern.minFraction) && text[keep - 1] == '0') --keep;
        if (keep == point + 1) keep = point;
        text.resize(keep);
    } else {
        // A pattern such as "0." asks for no places, so to_chars writes no point; taking the end
        // of the text as the point leaves the fraction empty.
        point = text.size();
    }
    std::string whole = text.substr(0, point);
    const std::string fraction = text.substr(point);
    // Judged on the rounded text, not on value, so -0.001 under "0.00" comes out as "0.00" without
    // a minus.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of(".0") == std::string::npos;
    // Under "#.##" a value of 0.5 is written ".5", and zero writes nothing at all.
    if (whole == "0" && pattern.minWholeDigits == 0) whole.clear();
    AppendDigits(out, value < 0 && !zero, whole, pattern.minWholeDigits);
    out += fraction;
}

Status AppendArgument(std::string& out, const FormatArgument& argument, std::string_view pattern) {
    switch (argument.GetKind()) {
        // Texts and flags take no format of their own.
        case Kind::String: out += argument.Text(); return {};
        case Kind::Bool: out += argument.SignedValue() != 0 ? "True" : "False"; return {};
        case Kind::Int32:
        case Kind::Int64:
        case Kind::UInt64: {
            // The decimal pattern is tried first; a text that is not one falls through to the
            // integer forms. The value goes through a double, which holds whole numbers exactly up
            // to 2^53.
            if (DecimalPattern decimal; ParseDecimalPattern(pattern, decimal)) {
                AppendDecimal(out,
                              argument.GetKind() == Kind::UInt64 ? static_cast<double>(argument.UnsignedValue())
                                                                 : static_cast<double>(argument.SignedValue()),
                              decimal);
                return {};
            }
            int minDigits = 1;
            if (!pattern.empty()) {
                minDigits = DecimalPrecision(pattern);
                if (minDigits < 0) minDigits = ZeroPatternDigits(pattern);
                if (minDigits < 0) return Bad("the format \"" + std::string(pattern) + "\" is not one for an integer");
            }
            if (argument.GetKind() == Kind::UInt64) {
                AppendInteger(out, false, argument.UnsignedValue(), minDigits);
            } else {
                const std::int64_t value = argument.SignedValue();
                // The subtraction is done unsigned because the lowest 64-bit value has no positive
                // counterpart: negating it as signed would overflow, while here it gives 2^63.
                const std::uint64_t magnitude =
                    value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
                AppendInteger(out, value < 0, magnitude, minDigits);
            }
            return {};
        }
        case Kind::Float:
        case Kind::Double: {
            if (pattern.empty()) {
                // Narrowing back to float makes to_chars choose the digits a float needs: 0.1f
                // gives "0.1", where its double value would give "0.10000000149011612".
                if (argument.GetKind() == Kind::Float) AppendShortest(out, static_cast<float>(argument.RealValue()), 7);
                else AppendShortest(out, argument.RealValue(), 15);
                return {};
            }
            if (DecimalPattern decimal; ParseDecimalPattern(pattern, decimal)) {
                AppendDecimal(out, argument.RealValue(), decimal);
                return {};
            }
            // "D" forms are not tried for real numbers, so "{0:D2}" with a double is a failure.
            const int minDigits = ZeroPatternDigits(pattern);
            if (minDigits < 0) return Bad("the format \"" + std::string(pattern) + "\" is not one for a real number");
            AppendRoundedReal(out, argument.RealValue(), minDigits);
            return {};
        }
    }
    return Bad("an argument of no known kind");
}

// One placeholder starting at format[start] == '{'; `next` is set past its '}'.
Status AppendPlaceholder(std::string_view format, std::size_t start, std::span<const FormatArgument> arguments,
                         std::string& out, std::size_t& next) {
    std::size_t i = start + 1;
    std::size_t index = 0;
    const std::size_t digitsStart = i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        index = index * 10 + static_cast<std::size_t>(format[i] - '0');
        // Checked after each digit, so index is at most MaxArgumentIndex before the next
        // multiplication, however many digits follow.
        if (index > MaxArgumentIndex) return Bad("the argument index at " + std::to_string(start) + " is too large");
        ++i;
    }
    if (i == digitsStart) return Bad("the placeholder at " + std::to_string(start) + " has no argument index");
    std::string_view pattern;
    if (i < format.size() && format[i] == ':') {
        // The pattern runs to the next brace of either kind; an opening one then fails the check
        // for '}' below. "{0:}" yields an empty pattern and acts like "{0}".
        const std::size_t patternStart = ++i;
        while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
        pattern = format.substr(patternStart, i - patternStart);
    }
    if (i >= format.size() || format[i] != '}')
        return Bad("the placeholder at " + std::to_string(start) + " is not closed by '}'");
    if (index >= arguments.size())
        return Bad("the placeholder {" + std::to_string(index) + "} is beyond the " +
                   std::to_string(arguments.size()) + " argument(s)");
    next = i + 1;
    return AppendArgument(out, arguments[index], pattern);
}

} // namespace

Status CompositeFormat::TryFormat(std::string_view format, std::span<const FormatArgument> arguments,
                                  std::string& out) {
    // Clearing comes before format is read, so format must not be a view into out.
    out.clear();
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Pairs are taken from the left: "{{0}}" gives the text "{0}", and "{{{0}}}" gives the
        // argument between two braces.
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '{' && !doubled) {
            // i goes in twice, by value as the start and by reference as the position to move past
            // the '}'; hence the continue, which skips the advance below.
            if (Status placed = AppendPlaceholder(format, i, arguments, out, i); !placed.Ok()) return placed;
            continue;
        }
        if (c == '}' && !doubled) return Bad("a '}' at " + std::to_string(i) + " closes no placeholder");
        out += c;
        i += (c == '{' || c == '}') ? 2 : 1;
    }
    return {};
}

void CompositeFormat::Format(std::string_view format, std::span<const FormatArgument> arguments, std::string& out) {
    if (Status formatted = TryFormat(format, arguments, out); !formatted.Ok()) {
        engine::Log::Warning("The text \"" + std::string(format) + "\" is shown unformatted: " + formatted.message);
        // Replaces whatever TryFormat had written before it failed; doubled braces stay doubled
        // here.
        out.assign(format);
    }
}

} // namespace vurn
