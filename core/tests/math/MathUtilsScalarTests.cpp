// Tests of the scalar helpers: comparisons, rounding, wrapping, angles, easing and motion.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "core/math/MathUtils.h"

namespace vurn {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kPi = MathUtils::PI;

// Each component type gets its own overload, and the default tolerance falls between the two first
// cases: a gap of 0.001 passes, one of 0.002 needs the tolerance raised to match it.
TEST(MathUtilsIsAbout, ToleranceIsInclusiveAndNaNNeverMatches) {
    EXPECT_TRUE(MathUtils::IsAbout(0.0f, 0.001f));
    EXPECT_FALSE(MathUtils::IsAbout(0.0f, 0.002f));
    EXPECT_TRUE(MathUtils::IsAbout(0.0f, 0.002f, 0.002f));
    // Every ordered comparison with NaN is false, so the check has to be phrased as "gap within
    // tolerance". Phrased as "gap not above tolerance" it would accept NaN, even against itself.
    EXPECT_FALSE(MathUtils::IsAbout(kNaN, kNaN));
    EXPECT_FALSE(MathUtils::IsAbout(kNaN, 0.0f, 1000.0f));
    EXPECT_FALSE(MathUtils::IsAbout(0.0f, kNaN, 1000.0f));
    // In double, 1.001 - 1.0 comes out slightly below 0.001, so this case does not sit exactly on
    // the limit.
    EXPECT_TRUE(MathUtils::IsAbout(1.0, 1.001));
    EXPECT_FALSE(MathUtils::IsAbout(std::nan(""), 1.0));
    EXPECT_TRUE(MathUtils::IsAbout(3, 3));
    EXPECT_FALSE(MathUtils::IsAbout(3, 4));
}

TEST(MathUtilsIsAbout, SeveralComponents) {
    engine::Quaternion q = engine::Quaternion::AngleAxis(30.0f, engine::Vector3::up);
    // Negating all four components gives the same rotation, yet the expected answer is false: the
    // comparison is of components, not of orientation. Compare through the absolute dot product
    // where orientation matters.
    engine::Quaternion minusQ(-q.x, -q.y, -q.z, -q.w);
    EXPECT_TRUE(MathUtils::IsAbout(q, q));
    EXPECT_FALSE(MathUtils::IsAbout(q, minusQ));
    EXPECT_TRUE(MathUtils::IsAbout(engine::Vector3(1, 2, 3), engine::Vector3(1.0005f, 2, 3)));
    EXPECT_FALSE(MathUtils::IsAbout(engine::Vector3(1, 2, 3), engine::Vector3(1, 2, 3.01f)));
    EXPECT_FALSE(MathUtils::IsAbout(engine::Color(1, 1, 1, 1), engine::Color(1, 1, 1, 0.5f)));
    // Rectangles compare edges: same size shifted is different; the tolerance covers every edge.
    engine::Rect r(0, 0, 10, 10);
    // Moving x by 0.01 at equal width moves the left and right edges together, so both gaps are
    // 0.01: above the default tolerance, below the 0.02 of the next case.
    EXPECT_FALSE(MathUtils::IsAbout(r, engine::Rect(0.01f, 0, 10, 10)));
    EXPECT_TRUE(MathUtils::IsAbout(r, engine::Rect(0.01f, 0, 10, 10), 0.02f));
    engine::Matrix4x4 m = engine::Matrix4x4::identity;
    engine::Matrix4x4 n = m;
    // A single changed element is enough to make two matrices differ.
    n.m23 = 0.5f;
    EXPECT_TRUE(MathUtils::IsAbout(m, m));
    EXPECT_FALSE(MathUtils::IsAbout(m, n));
}

TEST(MathUtilsScalar, SignsAndSmallValues) {
    // Zero counts as positive, so the result is 1 or -1 and not 0. NaN fails the comparison with
    // zero and lands on the negative side.
    EXPECT_EQ(MathUtils::Sign(0.0f), 1.0f);
    EXPECT_EQ(MathUtils::Sign(kNaN), -1.0f);
    EXPECT_EQ(MathUtils::SignInt(-0.5f), -1);
    EXPECT_EQ(MathUtils::ToSign(false), -1);
    // Zero itself is not above zero, so the default replaces it; 1 is the smallest int that is
    // kept.
    EXPECT_EQ(MathUtils::ValueAboveZeroOfDefault(0, 5), 5);
    EXPECT_EQ(MathUtils::ValueAboveZeroOfDefault(1, 5), 1);
    // INT_MIN has no positive counterpart in 32 bits, so its wrapped negation is INT_MIN again.
    // Callers cannot rely on a non-negative result for this one input.
    EXPECT_EQ(MathUtils::Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(MathUtils::Abs(-3), 3);
    EXPECT_EQ(MathUtils::Squared(65536), 0);  // wraps, no overflow trap
    // The result keeps its sign: it is the argument with the larger magnitude, not the magnitude.
    // Here the magnitudes tie and the first argument is returned.
    EXPECT_EQ(MathUtils::MaxAbs(-2.0f, 2.0f), -2.0f);
    EXPECT_EQ(MathUtils::MaxAbs(1.0f, -2.0f), -2.0f);
    // The unsigned subtraction wraps: 2 - 0xFFFFFFFE is 4 modulo 2^32, so a counter that has just
    // passed zero reads as 4 ahead.
    EXPECT_EQ(MathUtils::Difference(2u, 0xFFFFFFFEu), 4);
    // Differences are taken on a circle of 65536 steps: 1 - 65535 = -65534, which is the same as
    // 2. An exact half circle comes out negative, as the next case shows, while DeltaRepeat keeps
    // its half positive.
    EXPECT_EQ(MathUtils::SmallestDifference(1, 65535), 2);
    EXPECT_EQ(MathUtils::SmallestDifference(0, 32768), -32768);
    EXPECT_FLOAT_EQ(MathUtils::InvertByAmount(0.25f, 1.0f), 0.75f);
    float lo = 3, hi = 1;
    MathUtils::SwapIfOutOfOrder(lo, hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
}

TEST(MathUtilsScalar, ClampDistance) {
    float v = 5;
    // A negative distance behaves as zero, so 5 is pulled right onto the centre 0. The pointer
    // form writes the value in place and returns whether it had to change it.
    EXPECT_TRUE(MathUtils::ClampDistance(&v, 0, -2));
    EXPECT_EQ(v, 0);
    v = 1;
    EXPECT_FALSE(MathUtils::ClampDistance(&v, 0, 2));
    EXPECT_EQ(v, 1);
    v = -7;
    EXPECT_EQ(MathUtils::ClampDistance(v, 0.0f, 2.0f), -2.0f);
    EXPECT_EQ(v, -7);  // the copy overload leaves its argument alone
}

// The heaviest weight gives "to", the runner-up gives "from", and the result is the weight of "to"
// as it stands. For 0.2, 0.5, 0.3 that is index 1, index 2 and 0.5, not the pair's share 0.5 /
// 0.8. On a tie the earlier index becomes "to"; a single weight yields 0 for both.
TEST(MathUtilsScalar, FindBlendFromWeights) {
    struct Case {
        std::vector<float> weights;
        float result;
        int from, to;
    };
    const Case cases[] = {
        {{0.2f, 0.5f, 0.3f}, 0.5f, 2, 1},
        {{1, 0, 0}, 1, 1, 0},
        {{0.5f, 0.5f}, 0.5f, 1, 0},
        {{0.7f}, 0.7f, 0, 0},
        {{}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 proves that both outputs are written on each path, the empty list
        // included.
        int from = -1, to = -1;
        EXPECT_EQ(MathUtils::FindBlendFromWeights(c.weights, from, to), c.result);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

TEST(MathUtilsRounding, HalvesGoToEven) {
    // Halves alternate in direction: 2.5 goes down to 2 and 3.5 up to 4, with the negatives
    // mirrored. Rounding halves away from zero would give 3 and -3 for the first pair; 2.6 checks
    // that ordinary values still go to the nearest.
    const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {2.6f, 3}, {0.5f, 0}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(MathUtils::Round(in), out) << in;
        EXPECT_EQ(MathUtils::RoundToInt(in), int(out)) << in;
        EXPECT_EQ(MathUtils::RoundToInt(double(in)), int(out)) << in;
    }
    // Conversions never leave the int range.
    EXPECT_EQ(MathUtils::RoundToInt(kNaN), 0);
    // A plain cast of an out-of-range float to int is undefined in C++, so these helpers have to
    // saturate at the nearer end of the range.
    EXPECT_EQ(MathUtils::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(MathUtils::CeilToInt(-1e20f), INT_MIN);
}

TEST(MathUtilsRounding, Multiples) {
    // Flooring goes towards minus infinity. Integer division truncates towards zero, so -3 / 4 * 4
    // would give 0 instead of -4; exact multiples such as -4 must stay put.
    EXPECT_EQ(MathUtils::RoundedFloor(-3, 4), -4);
    EXPECT_EQ(MathUtils::RoundedFloor(-4, 4), -4);
    EXPECT_EQ(MathUtils::RoundedFloor(7, 4), 4);
    EXPECT_EQ(MathUtils::RoundedCeil(5, 4), 8);
    EXPECT_EQ(MathUtils::RoundedCeil(-5, 4), -4);
    // 6 is half way between 4 and 8, and 2 is half way between 0 and 4. The quotients 1.5 and 0.5
    // round to even, 2 and 0, which gives 8 and 0.
    EXPECT_EQ(MathUtils::RoundedNearest(6, 4), 8);
    EXPECT_EQ(MathUtils::RoundedNearest(2, 4), 0);
    EXPECT_EQ(MathUtils::RoundedFloor(7u, 4u), 4u);
    EXPECT_FLOAT_EQ(MathUtils::RoundedFloor(-0.5f, 2.0f), -2.0f);
    EXPECT_FLOAT_EQ(MathUtils::RoundedCeil(0.5f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(MathUtils::RoundedNearest(3.0f, 2.0f), 4.0f);
    // A length of 0 is no grid: the value itself, no trap.
    EXPECT_EQ(MathUtils::RoundedFloor(7, 0), 7);
    EXPECT_EQ(MathUtils::RoundedCeil(7, 0), 7);
    EXPECT_EQ(MathUtils::RoundedNearest(7, 0), 7);
    EXPECT_EQ(MathUtils::RoundedFloor(7u, 0u), 7u);
}

TEST(MathUtilsWrap, Repeat) {
    // The result takes the range from zero up to the length, also for negative input: -1 over 5 is
    // 4. INT_MIN is 3 * -715827883 + 1, hence 1. INT_MIN with -1 needs its own path because that
    // remainder overflows in C++, and a length of 0 returns the value itself.
    const int cases[][3] = {{-1, 5, 4}, {-5, 5, 0}, {7, 5, 2}, {0, 5, 0}, {INT_MIN, 3, 1}, {INT_MIN, -1, 0}, {9, 0, 9}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::Repeat(c[0], c[1]), c[2]) << c[0] << " mod " << c[1];
    EXPECT_EQ(MathUtils::Repeat(7u, 5u), 2u);
    EXPECT_FLOAT_EQ(MathUtils::Repeat(-1.0f, 5.0f), 4.0f);
    EXPECT_FLOAT_EQ(MathUtils::Repeat(370.0f, 360.0f), 10.0f);
    // Adding 5 to -1e-9 rounds to exactly 5.0f, so the float form can return the length itself.
    // Code that uses the result as an index or a half-open fraction has to allow for that.
    float tiny = MathUtils::Repeat(-1e-9f, 5.0f);  // the closed end of the circle
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LE(tiny, 5.0f);
    EXPECT_FLOAT_EQ(MathUtils::RadianRepeat(-kPi), kPi);
}

TEST(MathUtilsWrap, DeltaRepeat) {
    // The result is a - b brought into the range from minus half (excluded) to plus half
    // (included). With length 6, 0 - 3 = -3 becomes 3, 0 - 4 = -4 becomes 2, and 4 - 0 = 4 becomes
    // -2.
    EXPECT_EQ(MathUtils::DeltaRepeat(0, 3, 6), 3);  // an exact half stays positive
    EXPECT_EQ(MathUtils::DeltaRepeat(0, 4, 6), 2);
    EXPECT_EQ(MathUtils::DeltaRepeat(4, 0, 6), -2);
    EXPECT_EQ(MathUtils::DeltaRepeat(INT_MIN, INT_MAX, 10), MathUtils::Repeat(1, 10));  // a - b wraps, no trap
    // 350 - 10 = 340 is more than half a turn, so the short way round is -20.
    EXPECT_FLOAT_EQ(MathUtils::DeltaRepeat(350.0f, 10.0f, 360.0f), -20.0f);
    EXPECT_FLOAT_EQ(MathUtils::DeltaRepeat(10.0f, 190.0f, 360.0f), 180.0f);
    EXPECT_EQ(MathUtils::DeltaRadian(kPi, 0.0f), kPi);
    EXPECT_FLOAT_EQ(MathUtils::DeltaRadian(0.0f, 3.0f * kPi / 2.0f), kPi / 2.0f);
}

TEST(MathUtilsWrap, DeltaRepeatOfLengthZeroIsThePlainDifference) {
    // No wrapping takes place at length 0: 250 - 10 stays 240. The vector form follows the same
    // rule for its components.
    EXPECT_EQ(MathUtils::DeltaRepeat(250.0f, 10.0f, 0.0f), 240.0f);
    EXPECT_EQ(MathUtils::DeltaRepeat(-3.5f, 1.0f, 0.0f), -4.5f);
    EXPECT_EQ(MathUtils::DeltaRepeat(7, 2, 0), 5);
    engine::Vector3 d = MathUtils::DeltaRepeat(engine::Vector3(1, 2, 3), engine::Vector3(0, 0, 0), 0.0f);
    EXPECT_EQ(d.z, 3.0f);
}

TEST(MathUtilsAngles, DirectionsAndShortAngles) {
    // Here +x lies at 90 degrees, where the usual mathematical convention puts it at 0. ToAngle
    // below uses the same convention, so the two undo each other.
    engine::Vector2 v = MathUtils::AngleToVector2(90.0f);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(MathUtils::ToAngle(engine::Vector2(1, 0)), 90.0f);
    EXPECT_NEAR(MathUtils::AngleToVector3_X0Z(90.0f).x, 1.0f, 1e-6f);
    // A zero vector has no direction; the agreed answer is 0. The next case shows that height is
    // ignored (y is 5) and that the angle is signed, -90 rather than 270.
    EXPECT_EQ(MathUtils::GetAngleFromXZ(engine::Vector3::zero), 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::GetAngleFromXZ(engine::Vector3(-1, 5, 0)), -90.0f);

    // A full turn is 65536 steps, so a quarter turn is 16384. Minus a quarter wraps to 65536 -
    // 16384 = 49152, and NaN maps to 0 instead of an undefined cast.
    EXPECT_EQ(MathUtils::RadianToUShort(-kPi / 2.0f), 49152);
    EXPECT_EQ(MathUtils::RadianToUShort(kPi), 32768);
    EXPECT_EQ(MathUtils::RadianToUShort(kNaN), 0);
    EXPECT_EQ(MathUtils::UShortToRadian(32768), kPi);
    EXPECT_EQ(MathUtils::Sin2048FromUShort(16384), 2048);
    // The float nearest to half pi has a cosine slightly off zero, so this exact comparison
    // demands a true 0 at the quarter turn.
    EXPECT_EQ(MathUtils::Cos2048FromUShort(16384), 0.0f);
    EXPECT_EQ(MathUtils::Cos2048FromUShort(0), 2048.0f);
}

TEST(MathUtilsMapping, ClampedMapsAndTicks) {
    // An input range of no width would divide by zero; the start of the output range is returned
    // instead.
    EXPECT_EQ(MathUtils::LinearMap(5.0f, 2.0f, 2.0f, 10.0f, 20.0f), 10.0f);
    EXPECT_EQ(MathUtils::LinearMap(30.0f, 0.0f, 10.0f), 1.0f);
    EXPECT_EQ(MathUtils::LinearMap(-30.0f, 0.0f, 10.0f, 5.0f, 6.0f), 5.0f);
    EXPECT_FLOAT_EQ(MathUtils::LinearMap(2.5f, FloatRange(0, 10), FloatRange(0, 100)), 25.0f);
    EXPECT_FLOAT_EQ(MathUtils::LinearMap(2.5f, FloatRange(0, 10)), 0.25f);
    // The third argument is a length, not an end: (3 - 2) / 4 = 0.25.
    EXPECT_FLOAT_EQ(MathUtils::LinearMapWithLength(3.0f, 2.0f, 4.0f), 0.25f);
    EXPECT_FLOAT_EQ(MathUtils::LinearMapTo(2.0f, 1.0f, 3.0f), 3.0f);
    // 16 ticks before the counter wraps to 16 ticks after it: time 0 is half way.
    EXPECT_FLOAT_EQ(MathUtils::InverseLerp(0xFFFFFFF0u, 16u, 0u), 0.5f);
    // The clamped form answers 0 for an empty range, while the unclamped form at the end of this
    // test divides 1 by 0 and yields infinity. Callers of the unclamped form must rule out equal
    // ends themselves.
    EXPECT_EQ(MathUtils::InverseLerp(5u, 5u, 9u), 0.0f);
    EXPECT_DOUBLE_EQ(MathUtils::Lerp(0.0, 10.0, 2.0), 10.0);
    EXPECT_DOUBLE_EQ(MathUtils::LerpUnclamped(0.0, 10.0, 2.0), 20.0);
    EXPECT_TRUE(std::isinf(MathUtils::InverseLerpUnclamped(1.0f, 1.0f, 2.0f)));
}

TEST(MathUtilsMapping, MoveTowards) {
    // The flag picks the end, 1 for true and 0 for false. With one step given it serves both
    // directions; a fourth argument replaces it on the way down, so 0.5 - 0.3 = 0.2.
    EXPECT_FLOAT_EQ(MathUtils::MoveUnilateralTowards(0.5f, false, 0.1f), 0.4f);
    EXPECT_FLOAT_EQ(MathUtils::MoveUnilateralTowards(0.5f, false, 0.1f, 0.3f), 0.2f);
    EXPECT_FLOAT_EQ(MathUtils::MoveUnilateralTowards(0.95f, true, 0.1f), 1.0f);
    // The step order is the reverse of MoveUnilateralTowards: rising uses the last argument, 0 +
    // 3, and falling uses the third, 10 - 1. Swapping them compiles without complaint.
    EXPECT_EQ(MathUtils::MoveTowards(0.0f, 10.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(MathUtils::MoveTowards(10.0f, 0.0f, 1.0f, 3.0f), 9.0f);
}

TEST(MathUtilsEasing, SnapsOntoTargetAndKeepsFrictionPerSixtieth) {
    EXPECT_EQ(MathUtils::LerpUntilClose(0.0f, 10.0f, 0.5f), 5.0f);
    // The third argument is the share of the gap that remains. 0.002 * 0.25 leaves 0.0005, which
    // is close enough to snap onto the target, so easing ends instead of creeping on for ever. A
    // share of 1 or more leaves the value where it was.
    EXPECT_EQ(MathUtils::LerpUntilClose(0.002f, 0.0f, 0.25f), 0.0f);
    EXPECT_EQ(MathUtils::LerpUntilClose(0.002, 0.0, 0.25), 0.0);
    EXPECT_EQ(MathUtils::LerpUntilClose(3.0f, 10.0f, 2.0f), 3.0f);  // changeAmount clamped

    const float friction = 0.8f;
    // At 60 fps one step keeps friction; at 30 fps it keeps friction squared.
    EXPECT_NEAR(MathUtils::LerpUntilCloseWithFrictionUnscaledTime(10.0f, 0.0f, friction, 1.0f / 60.0f), 8.0f, 1e-5f);
    EXPECT_NEAR(MathUtils::LerpUntilCloseWithFrictionUnscaledTime(10.0f, 0.0f, friction, 1.0f / 30.0f), 6.4f, 1e-5f);
    EXPECT_NEAR(MathUtils::LerpUntilCloseWithFrictionUnscaledTime(10.0, 0.0, 0.8, 1.0 / 30.0), 6.4, 1e-12);
    // Two 60 fps steps land where one 30 fps step does.
    float twice = MathUtils::LerpUntilCloseWithFrictionUnscaledTime(
        MathUtils::LerpUntilCloseWithFrictionUnscaledTime(10.0f, 0.0f, friction, 1.0f / 60.0f), 0.0f, friction,
        1.0f / 60.0f);
    EXPECT_NEAR(twice, 6.4f, 1e-5f);
    // The clock-reading form: before the first frame the engine's frame time is 0,
    // so nothing moves yet.
    EXPECT_EQ(MathUtils::LerpUntilCloseWithFrictionUnscaledTime(10.0f, 0.0f, friction), 10.0f);
}

// Friction is the share of velocity left after one unit of time, so decay follows the power of
// friction over time. The closed form is checked against numerical integration of the same
// equation, which shares no code with it.
TEST(MathUtilsMotion, ClosedFormMatchesStepping) {
    const float friction = 0.5f, acceleration = 3.0f, v0 = 2.0f, t = 1.5f;
    float newVelocity;
    float distance = MathUtils::GetPositionOffsetForTime(t, friction, acceleration, v0, newVelocity);
    // Small explicit steps of dv/dt = ln(friction) v + acceleration.
    double v = v0, x = 0;
    const int steps = 200000;
    const double dt = t / steps, k = std::log(double(friction));
    for (int i = 0; i < steps; ++i) {
        // Position advances with the velocity from the start of the step, so this line comes
        // before the velocity update. The steps are 7.5e-6 long, which keeps the integration error
        // well inside the 1e-3 allowed below.
        x += v * dt;
        v += (k * v + acceleration) * dt;
    }
    EXPECT_NEAR(distance, x, 1e-3);
    EXPECT_NEAR(newVelocity, v, 1e-3);
    EXPECT_FLOAT_EQ(MathUtils::GetPositionOffsetForTime(t, friction, acceleration, v0), distance);

    float noAccelVelocity;
    // This is friction to the power t, 0.5^1.5 or about 0.354. Without acceleration, velocity is
    // v0 times this factor, and distance is its integral, 2 * (0.354 - 1) / ln 0.5, about 1.87.
    float a = std::pow(2.7182817f, std::log(friction) * t);
    EXPECT_NEAR(MathUtils::GetPositionOffsetForTime(t, friction, 0.0f, v0, noAccelVelocity),
                v0 * (a - 1.0f) / std::log(friction), 1e-5f);
    EXPECT_NEAR(noAccelVelocity, a * v0, 1e-6f);
    // Velocity settles where ln(friction) * v + acceleration is zero: 3 / 0.693, about 4.33.
    // Friction must stay below 1 for that limit to exist.
    EXPECT_NEAR(MathUtils::GetTerminalVelocity(friction, acceleration), -acceleration / std::log(friction), 1e-5f);
}

}  // namespace
}  // namespace vurn
