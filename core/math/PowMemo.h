#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/math/MathUtils.h"

namespace vurn {

// std::pow of the last arguments, kept. A per-frame decay such as
// pow(friction, dt x 60) sees the same base and exponent frame after frame.
// The kept value is returned only when both arguments equal the kept ones bit
// for bit, so the answer is always exactly std::pow's.
class PowMemo {
public:
    float operator()(float base, float exponent) {
        const auto b = std::bit_cast<std::uint32_t>(base);
        const auto e = std::bit_cast<std::uint32_t>(exponent);
        if (!m_valid || b != m_base || e != m_exponent) {
            m_value = std::pow(base, exponent);
            m_base = b;
            m_exponent = e;
            m_valid = true;
        }
        return m_value;
    }

private:
    std::uint32_t m_base = 0;
    std::uint32_t m_exponent = 0;
    float m_value = 0.0f;
    bool m_valid = false;
};

// MathUtils::GetDampedStep of the last arguments, kept under the same rule:
// the answer is always exactly GetDampedStep's.
class DampedStepMemo {
public:
    MathUtils::DampedStep operator()(float t, float friction) {
        const auto tb = std::bit_cast<std::uint32_t>(t);
        const auto fb = std::bit_cast<std::uint32_t>(friction);
        if (!m_valid || tb != m_t || fb != m_friction) {
            m_step = MathUtils::GetDampedStep(t, friction);
            m_t = tb;
            m_friction = fb;
            m_valid = true;
        }
        return m_step;
    }

private:
    std::uint32_t m_t = 0;
    std::uint32_t m_friction = 0;
    MathUtils::DampedStep m_step;
    bool m_valid = false;
};

} // namespace vurn
