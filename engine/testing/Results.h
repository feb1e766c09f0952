#pragma once
// Failure values in tests: the value of a result, with its failure message
// kept in `error` for the test's messages.

#include <string>
#include <utility>

#include "engine/Status.h"

namespace engine::testing {

template <class T>
T Take(Result<T> result, std::string& error) {
    error = result.status.message;
    return std::move(result.value);
}
// The same into `out`; true on success.
template <class T>
bool Take(Result<T> result, T& out, std::string& error) {
    error = result.status.message;
    out = std::move(result.value);
    return result.Ok();
}
inline bool Take(const Status& status, std::string& error) {
    error = status.message;
    return status.Ok();
}

} // namespace engine::testing
