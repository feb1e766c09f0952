// Log: writing messages to the console and the sinks under one lock.
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    // Guards the fields below. It isn't recursive, so a sink that calls any Log method taking it,
    // RemoveSink included, would lock it twice on one thread.
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Removal never gives a number back: after 1, 2 and 3 are handed out and 2 is removed, the
    // next is 4.
    int nextToken = 1;
    bool console = true;
};

// Never destroyed: detached workers and exit hooks (the preference store's
// last save) may still log while statics are being torn down.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

} // namespace

std::string_view ToString(LogLevel level) {
    const std::string_view name = EnumToName(level);
    return name.empty() ? "Unknown" : name;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // The copy also ends in a null, which the `%s` below needs and a string_view doesn't promise.
    LogMessage message{level, std::string(text)};
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.console) {
        const std::string_view name = ToString(level);
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(name.size()), name.data(), message.text.c_str());
    }
    // Sinks run in the order they were added; one that throws keeps the later ones from being
    // called.
    for (auto& [token, sink] : state.sinks)
        sink(message);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown token removes nothing. Write holds the lock while delivering, so once this
    // returns the sink is neither running nor called again.
    std::erase_if(state.sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

bool Log::ConsoleEnabled() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.console;
}

} // namespace engine
