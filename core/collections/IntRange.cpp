#include "core/collections/IntRange.h"

namespace vurn {

std::string IntRange::ToString() const {
    return "[" + std::to_string(min) + ", " + std::to_string(max) + "]";
}

}  // namespace vurn
