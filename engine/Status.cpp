// The error codes' names.
#include "engine/Status.h"

namespace engine {

std::string_view ToString(ErrorCode code) {
    const std::string_view name = EnumToName(code);
    return name.empty() ? "Failed" : name;
}

} // namespace engine
