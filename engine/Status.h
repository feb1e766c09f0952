#pragma once
// The project's failure values: error codes, Status and Result<T>.
#include <string>
#include <string_view>
#include <utility>

#include "engine/EnumNames.h"

namespace engine {

// Why an operation failed. File and system failures use the first group;
// readers of outside data say what was wrong with it.
enum class ErrorCode {
    None,
    NotFound,
    AccessDenied,
    AlreadyExists,
    IsADirectory,
    InvalidArgument,
    IoError,
    BadData,     // the input is malformed
    OutOfRange,  // a value or size is outside what is accepted
    WrongType,   // the input is well formed but not of the asked type
    Unsupported,
    Failed,      // anything else; the message says what
};

// The code's name ("NotFound"); "Failed" for a value outside the enumeration.
std::string_view ToString(ErrorCode code);

// The project's one failure value: Ok, or a code with a message for the log.
// Failures are returned, never thrown.
struct [[nodiscard]] Status {
    ErrorCode error = ErrorCode::None;
    std::string message;

    static Status Failure(ErrorCode code, std::string message) { return {code, std::move(message)}; }
    static Status Failure(std::string message) { return {ErrorCode::Failed, std::move(message)}; }

    bool Ok() const { return error == ErrorCode::None; }
    explicit operator bool() const { return Ok(); }
};

// A value, or the failure that kept it from being made (then `value` is
// default-constructed).
template <class T>
struct [[nodiscard]] Result {
    T value{};
    Status status;

    static Result Success(T v) { return {std::move(v), {}}; }
    static Result Failure(Status s) { return {T{}, std::move(s)}; }
    static Result Failure(ErrorCode code, std::string message) { return {T{}, {code, std::move(message)}}; }

    bool Ok() const { return status.Ok(); }
    explicit operator bool() const { return Ok(); }
};

template <>
struct EnumNames<ErrorCode> {
    static constexpr EnumEntry<ErrorCode> table[] = {
        {ErrorCode::None, "None"},
        {ErrorCode::NotFound, "NotFound"},
        {ErrorCode::AccessDenied, "AccessDenied"},
        {ErrorCode::AlreadyExists, "AlreadyExists"},
        {ErrorCode::IsADirectory, "IsADirectory"},
        {ErrorCode::InvalidArgument, "InvalidArgument"},
        {ErrorCode::IoError, "IoError"},
        {ErrorCode::BadData, "BadData"},
        {ErrorCode::OutOfRange, "OutOfRange"},
        {ErrorCode::WrongType, "WrongType"},
        {ErrorCode::Unsupported, "Unsupported"},
        {ErrorCode::Failed, "Failed"},
    };
};

} // namespace engine
