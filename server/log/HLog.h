#pragma once
// Thin static fronts over the engine's log, one call per level.
#include <string>
#include <string_view>
#include <vector>

namespace vurn {

class HLog {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // "{0}", "{1}", ... are replaced by the arguments; "{{" and "}}" are braces.
    static void LogFormat(std::string_view format, const std::vector<std::string>& args);
    static void LogErrorFormat(std::string_view format, const std::vector<std::string>& args);
    // Logs `info` as an error when `condition` is false.
    static void Assert(bool condition, std::string_view info);

    // The format's text with its arguments in place; a hole without an argument stays as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

// The log module's own front: the same calls, fewer of them.
namespace qelmolog {
class HLog {
public:
    static void LogFormat(std::string_view format, const std::vector<std::string>& args) {
        vurn::HLog::LogFormat(format, args);
    }
    static void LogErrorFormat(std::string_view format, const std::vector<std::string>& args) {
        vurn::HLog::LogErrorFormat(format, args);
    }
    static void Log(std::string_view message) { vurn::HLog::Log(message); }
    static void Assert(bool condition, std::string_view info) { vurn::HLog::Assert(condition, info); }
};
} // namespace qelmolog

} // namespace vurn
