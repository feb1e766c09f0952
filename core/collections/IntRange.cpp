// IntRange: its text form.
#include "core/collections/IntRange.h"

namespace vurn {

std::string IntRange::ToString() const {
    // Appended step by step: g++ 12 warns falsely (-Wrestrict) on "[" + std::to_string(...).
    std::string text = "[";
    text += std::to_string(min);
    text += ", ";
    text += std::to_string(max);
    text += ']';
    return text;
}

}  // namespace vurn
