// Debug: composite formatting for the log facade and the console flag.
#include "core/platform/Debug.h"

#include <exception>
#include <vector>

namespace vurn {

namespace {
bool g_developerConsoleVisible = false;
}

bool Debug::developerConsoleVisible() { return g_developerConsoleVisible; }
void Debug::developerConsoleVisible(bool value) { g_developerConsoleVisible = value; }

void Debug::LogException(const std::exception& exception, const engine::Object*) {
    engine::Log::Error(std::string("Exception: ") + exception.what());
}

// Makes one pass from left to right and never rescans inserted text, so braces inside an argument
// are printed as they are.
std::string Debug::Compose(std::string_view format, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" gives "{0}" and not the first argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            std::size_t index = 0;
            // Needs at least one character between the braces, so "{}" is copied unchanged.
            bool digits = close != std::string_view::npos && close > i + 1;
            for (std::size_t k = i + 1; digits && k < close; ++k) {
                if (format[k] < '0' || format[k] > '9') digits = false;
                else index = index * 10 + static_cast<std::size_t>(format[k] - '0');
            }
            // A placeholder that is not all digits, such as "{0:F2}", or "{5}" with two arguments,
            // falls through and stays in the output as written.
            if (digits && index < values.size()) {
                out += values[index];
                // The loop's own increment then steps past the closing brace.
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace vurn
