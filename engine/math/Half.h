#pragma once
// IEEE half floats (binary16) to and from float: vertex data packs them.
#include <cstdint>
#include <cstring>

namespace engine {

// Rounds to nearest even; overflow becomes infinity, NaN stays NaN.
inline std::uint16_t FloatToHalf(float value) {
    std::uint32_t f = 0;
    std::memcpy(&f, &value, sizeof f);
    const std::uint32_t sign = (f >> 16) & 0x8000u;
    const std::uint32_t absolute = f & 0x7fffffffu;
    if (absolute >= 0x7f800000u) return static_cast<std::uint16_t>(sign | 0x7c00u | (absolute > 0x7f800000u ? 0x200u : 0u));
    if (absolute >= 0x477ff000u) return static_cast<std::uint16_t>(sign | 0x7c00u);  // too large
    if (absolute < 0x38800000u) {
        // A subnormal half (or zero): shift the mantissa with its hidden bit into place.
        if (absolute < 0x33000000u) return static_cast<std::uint16_t>(sign);
        const std::uint32_t exponent = absolute >> 23;
        const std::uint32_t mantissa = (absolute & 0x7fffffu) | 0x800000u;
        const std::uint32_t shift = 126u - exponent;
        std::uint32_t half = mantissa >> shift;
        const std::uint32_t rest = mantissa & ((1u << shift) - 1u), halfway = 1u << (shift - 1u);
        if (rest > halfway || (rest == halfway && (half & 1u))) ++half;
        return static_cast<std::uint16_t>(sign | half);
    }
    std::uint32_t half = ((absolute - 0x38000000u) >> 13);
    const std::uint32_t rest = absolute & 0x1fffu;
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ++half;
    return static_cast<std::uint16_t>(sign | half);
}

inline float HalfToFloat(std::uint16_t half) {
    const std::uint32_t sign = (static_cast<std::uint32_t>(half) & 0x8000u) << 16;
    std::uint32_t exponent = (half >> 10) & 0x1fu;
    std::uint32_t mantissa = half & 0x3ffu;
    std::uint32_t f = 0;
    if (exponent == 0x1f) f = sign | 0x7f800000u | (mantissa << 13);
    else if (exponent == 0) {
        if (mantissa == 0) f = sign;
        else {
            // Normalise the subnormal.
            exponent = 113;
            while ((mantissa & 0x400u) == 0) {
                mantissa <<= 1;
                --exponent;
            }
            f = sign | (exponent << 23) | ((mantissa & 0x3ffu) << 13);
        }
    } else
        f = sign | ((exponent + 112u) << 23) | (mantissa << 13);
    float out = 0.0f;
    std::memcpy(&out, &f, sizeof out);
    return out;
}

} // namespace engine
