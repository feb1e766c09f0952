// Tests of the memoised power and damped step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/math/PowMemo.h"

namespace vurn {
namespace {

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Each call, repeated or not, gives std::pow's exact bits; a changed argument
// (a signed zero, a NaN and a one-ulp step included) is never answered from the kept value.
TEST(PowMemo, EveryAnswerIsStdPowBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float step = std::nextafter(1.0f, 2.0f);
    const struct {
        float base;
        float exponent;
    } calls[] = {{0.9f, 1.0f}, {0.9f, 1.0f}, {0.9f, step}, {0.9f, 1.0f}, {0.85f, 1.0f}, {0.0f, -1.0f},
                 {-0.0f, -1.0f}, {-0.0f, -1.0f}, {nan, 1.0f}, {2.0f, nan}, {2.0f, 0.5f}, {0.9f, 1.0f}};
    PowMemo memo;
    for (const auto& c : calls)
        EXPECT_EQ(Bits(memo(c.base, c.exponent)), Bits(std::pow(c.base, c.exponent))) << c.base << " " << c.exponent;
}

// The kept factors serve only the same step; the offset from them is the plain call's.
TEST(DampedStepMemo, EveryStepIsTheFreshStepBitForBit) {
    const float frame = 1.0f / 60.0f;
    const struct {
        float t;
        float friction;
    } calls[] = {{frame, 0.0005f}, {frame, 0.0005f}, {0.1f, 0.0005f}, {frame, 0.005f}, {frame, 0.0005f}, {0.0f, 0.5f}};
    DampedStepMemo memo;
    for (const auto& c : calls) {
        const MathUtils::DampedStep kept = memo(c.t, c.friction);
        const MathUtils::DampedStep fresh = MathUtils::GetDampedStep(c.t, c.friction);
        EXPECT_EQ(Bits(kept.k), Bits(fresh.k)) << c.t << " " << c.friction;
        EXPECT_EQ(Bits(kept.a), Bits(fresh.a)) << c.t << " " << c.friction;
        float keptVelocity = 0.0f;
        float plainVelocity = 0.0f;
        EXPECT_EQ(Bits(MathUtils::GetPositionOffsetForTime(kept, c.t, 3.0f, 40.0f, keptVelocity)),
                  Bits(MathUtils::GetPositionOffsetForTime(c.t, c.friction, 3.0f, 40.0f, plainVelocity)));
        EXPECT_EQ(Bits(keptVelocity), Bits(plainVelocity));
    }
}

} // namespace
} // namespace vurn
