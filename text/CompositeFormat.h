#pragma once
// Composite format texts, as the translations hold them: "{0}" and "{1}" for
// the arguments, "{0:00}" for a number with at least two digits, "{0:D}" or
// "{0:D3}" for a decimal integer, "{0:0.00}" for exactly two decimals and
// "{0:0.##}" for at most two, "{{" and "}}" for the braces themselves.
// Numbers are written in the invariant format (no grouping, "." for the
// decimal point); floating-point values in their shortest exact form.

#include <span>
#include <string>
#include <string_view>

#include "chart/TranslationProvider.h"
#include "engine/Status.h"

namespace vurn {

class CompositeFormat {
public:
    // `format` with its placeholders replaced, into `out`. A failure says
    // what does not fit (a stray brace, a placeholder that is no argument
    // index or beyond the arguments, a format the argument cannot take);
    // `out` is then unspecified.
    [[nodiscard]] static engine::Status TryFormat(std::string_view format, std::span<const FormatArgument> arguments,
                                                  std::string& out);
    // Never fails: a format that does not fit its arguments is given as it
    // stands, with one log line.
    static void Format(std::string_view format, std::span<const FormatArgument> arguments, std::string& out);
};

} // namespace vurn
