#pragma once
// Bit helpers: reversing the bytes of a 32-bit value.
#include <cstdint>

namespace vurn {

class BitUtils {
public:
    // 0x11223344 becomes 0x44332211.
    static constexpr std::uint32_t ReverseBytes(std::uint32_t value) {
        return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
    }
};

}  // namespace vurn
