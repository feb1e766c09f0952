// HLog: the engine's log at each level, and the argument holes of its formats.
#include "server/log/HLog.h"

#include <cctype>

#include "engine/Log.h"

namespace vurn {

void HLog::Log(std::string_view message) { engine::Log::Info(message); }
void HLog::LogWarning(std::string_view message) { engine::Log::Warning(message); }
void HLog::LogError(std::string_view message) { engine::Log::Error(message); }

void HLog::LogFormat(std::string_view format, const std::vector<std::string>& args) {
    engine::Log::Info(Format(format, args));
}

void HLog::LogErrorFormat(std::string_view format, const std::vector<std::string>& args) {
    engine::Log::Error(Format(format, args));
}

void HLog::Assert(bool condition, std::string_view info) {
    if (!condition) engine::Log::Error(info);
}

std::string HLog::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t end = i + 1;
            std::size_t index = 0;
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end])))
                index = index * 10 + static_cast<std::size_t>(format[end++] - '0');
            if (end > i + 1 && end < format.size() && format[end] == '}' && index < args.size()) {
                out += args[index];
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace vurn
