#pragma once
// Errors that were raised, logged with where they were raised. They reach the
// log's sinks as errors; a sink that wants the kind and the trace asks while
// it is called (sinks run on the logging thread).
#include <string>
#include <string_view>

namespace engine {

class LogException {
public:
    static void Write(std::string_view text, std::string_view stackTrace);
    // True, with the trace, while the sinks of such a message run on this thread.
    static bool Delivering();
    static const std::string& CurrentStackTrace();
};

} // namespace engine
