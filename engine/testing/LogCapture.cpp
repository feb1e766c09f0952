// LogCapture: recording messages through a sink and counting them.
#include "engine/testing/LogCapture.h"

#include <algorithm>

namespace engine::testing {

// Registers a sink that copies each message into a list, which the queries read under the same
// mutex, so logging from other threads can go on meanwhile. The console setting is saved before it
// is turned off, so the destructor can restore it.
LogCapture::LogCapture() {
    consoleWas = Log::ConsoleEnabled();
    Log::SetConsoleEnabled(false);
    token = Log::AddSink([this](const LogMessage& message) {
        std::lock_guard lock(mutex);
        messages.push_back(message);
    });
}

LogCapture::~LogCapture() {
    // The sink holds this object's pointer, so it is removed before the members go.
    Log::RemoveSink(token);
    Log::SetConsoleEnabled(consoleWas);
}

std::vector<LogMessage> LogCapture::Messages() const {
    std::lock_guard lock(mutex);
    // Copied under the lock, so later messages do not alter the caller's list.
    return messages;
}

int LogCapture::Count(LogLevel level, const std::string& text) const {
    std::lock_guard lock(mutex);
    return int(std::count_if(messages.begin(), messages.end(),
                             [&](const LogMessage& m) { return m.level == level && m.text == text; }));
}

int LogCapture::CountContaining(LogLevel level, const std::string& part) const {
    std::lock_guard lock(mutex);
    return int(std::count_if(messages.begin(), messages.end(), [&](const LogMessage& m) {
        // An empty part matches every message of the level.
        return m.level == level && m.text.find(part) != std::string::npos;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    std::lock_guard lock(mutex);
    return int(std::count_if(messages.begin(), messages.end(),
                             [&](const LogMessage& m) { return m.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    messages.clear();
}

} // namespace engine::testing
