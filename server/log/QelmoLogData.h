#pragma once
// One message of the engine's log as the log outputs receive it.
#include <string>

#include "engine/EnumNames.h"

namespace vurn {

enum class QelmoLogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct QelmoLogData {
    std::string log;    // the message
    std::string track;  // the stack trace
    QelmoLogType logType = QelmoLogType::Log;
};

// A log output: the hub hands it every message, from whichever thread logged it.
class ILogOutput {
public:
    virtual ~ILogOutput() = default;
    virtual void Log(const QelmoLogData& logData) = 0;
    virtual void Close() = 0;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::QelmoLogType> {
    using T = vurn::QelmoLogType;
    static constexpr EnumEntry<T> table[] = {
        {T::Error, "Error"}, {T::Assert, "Assert"}, {T::Warning, "Warning"}, {T::Log, "Log"}, {T::Exception, "Exception"}};
};
