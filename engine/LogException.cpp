// LogException: the raised error's kind and trace beside the log's message, for this thread.
#include "engine/LogException.h"

#include "engine/Log.h"

namespace engine {
namespace {

struct CurrentException {
    bool delivering = false;
    std::string stackTrace;
};

CurrentException& ThisThread() {
    thread_local CurrentException current;
    return current;
}

} // namespace

void LogException::Write(std::string_view text, std::string_view stackTrace) {
    CurrentException& current = ThisThread();
    current.delivering = true;
    current.stackTrace.assign(stackTrace);
    Log::Error(text);
    current.delivering = false;
    current.stackTrace.clear();
}

bool LogException::Delivering() { return ThisThread().delivering; }

const std::string& LogException::CurrentStackTrace() { return ThisThread().stackTrace; }

} // namespace engine
