#pragma once
// The scratch slot per element type that out-of-range by-reference reads hand out.

namespace vurn {

// One scratch slot per element type that by-reference reads hand out when an
// index is out of range. Value() resets it first, so a caller that wrote
// through an earlier reference never leaks that write to the next reader.
// Main thread only: the slot is shared by every caller of the element type.
template <typename T>
struct DefaultRefValue {
    static T& Value() {
        value = T{};
        return value;
    }

private:
    static inline T value{};
};

}  // namespace vurn
