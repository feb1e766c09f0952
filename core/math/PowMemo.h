#pragma once
// A function of two floats that keeps its last answer, for per-frame decays such as pow.
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/math/MathUtils.h"

namespace vurn {

// A function of two floats, its last answer kept. A per-frame decay such as
// pow(friction, dt x 60) sees the same arguments frame after frame. The kept
// answer is returned only when both arguments equal the kept ones bit for
// bit, so it is always exactly the function's.
template <auto Function>
class FloatPairMemo {
public:
    using Result = decltype(Function(0.0f, 0.0f));

    Result operator()(float a, float b) {
        const auto ab = std::bit_cast<std::uint32_t>(a);
        const auto bb = std::bit_cast<std::uint32_t>(b);
        if (!m_valid || ab != m_a || bb != m_b) {
            m_value = Function(a, b);
            m_a = ab;
            m_b = bb;
            m_valid = true;
        }
        return m_value;
    }

private:
    std::uint32_t m_a = 0;
    std::uint32_t m_b = 0;
    Result m_value{};
    bool m_valid = false;
};

inline constexpr auto PowOfFloats = [](float base, float exponent) { return std::pow(base, exponent); };
inline constexpr auto DampedStepOf = [](float t, float friction) { return MathUtils::GetDampedStep(t, friction); };

// std::pow(base, exponent).
using PowMemo = FloatPairMemo<PowOfFloats>;
// MathUtils::GetDampedStep(t, friction).
using DampedStepMemo = FloatPairMemo<DampedStepOf>;

} // namespace vurn
