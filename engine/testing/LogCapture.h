#pragma once
// Records every log message while alive and silences the console meanwhile.
#include "engine/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine::testing {

// Records every log message while alive, and silences the console meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogMessage> Messages() const;
    // Messages whose text equals `text` exactly.
    int Count(LogLevel level, const std::string& text) const;
    // Messages whose text contains `part`.
    int CountContaining(LogLevel level, const std::string& part) const;
    int CountLevel(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<LogMessage> messages;
    int token = 0;
    bool consoleWas = true;
};

} // namespace engine::testing
