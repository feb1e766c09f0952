#pragma once
// The engine's log: levels, messages and the sinks that receive them, safe from any thread.
#include <functional>
#include <string>
#include <string_view>

#include "engine/EnumNames.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogMessage {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine's log. Safe to call from any thread; sinks are called under a lock,
// in the calling thread, so they must be quick and must not log themselves.
class Log {
public:
    using Sink = std::function<void(const LogMessage&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // The console sink prints to stderr; tests switch it off to keep output quiet.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

template <>
struct EnumNames<LogLevel> {
    static constexpr EnumEntry<LogLevel> table[] = {
        {LogLevel::Info, "Info"}, {LogLevel::Warning, "Warning"}, {LogLevel::Error, "Error"}};
};

// The level's name; "Unknown" for a value outside the enumeration.
std::string_view ToString(LogLevel level);

} // namespace engine
