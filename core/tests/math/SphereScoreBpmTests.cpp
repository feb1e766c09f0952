// Tests of sphere wrapping, the accumulated score and tempo conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/BPMUtils.h"
#include "core/math/MathUtils.h"
#include "core/math/ScoreUtils.h"
#include "core/math/SphereWrappingUtils.h"

namespace vurn {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kPi = MathUtils::PI;

// The tolerance applies to each component. Passing 0 asks for equality, which the tests below use
// where the pose must not be touched.
void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A quaternion and its negation are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so a tolerance of 1e-4 still lets through about
// 1.6 degrees.
void ExpectSameRotation(Quaternion a, Quaternion b, float tol = 1e-4f) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, tol);
}

// Wraps a copy of the point, starting from no rotation, so the rotation handed back is the one
// that wrapping added.
Vector3 Wrapped(Vector3 p, SphereSizeSettings s, Quaternion* rotation = nullptr) {
    Quaternion r = Quaternion::identity;
    SphereWrappingUtils::WrapTransformAroundSphere(p, r, s);
    if (rotation) *rotation = r;
    return p;
}

TEST(SphereWrapping, KnownPoints) {
    const SphereSizeSettings s = SphereSizeSettings::Default;
    Quaternion r;
    // The origin is the top of the sphere, whose centre lies at (0, -80, 0) for the default radius
    // of 80. A point there keeps its place and rotation.
    ExpectNear(Wrapped(Vector3(0, 0, 0), s, &r), Vector3(0, 0, 0), 0.0f);
    ExpectSameRotation(r, Quaternion::identity);
    // A quarter of the circumference forward.
    ExpectNear(Wrapped(Vector3(0, 0, 40 * kPi), s, &r), Vector3(0, -80, 80), 1e-3f);
    ExpectSameRotation(r, Quaternion::AngleAxis(90.0f, Vector3::right));
    ExpectNear(Wrapped(Vector3(80 * kPi / 2, 0, 0), s), Vector3(80, -80, 0), 1e-3f);
    // The second setting stretches x: a quarter turn now takes 80 pi units instead of 40 pi and
    // ends at x = 160, while the drop remains 80.
    ExpectNear(Wrapped(Vector3(80 * kPi, 0, 0), SphereSizeSettings{80, 2}), Vector3(160, -80, 0), 1e-3f);
    // Height is kept as distance above the surface, so a point 10 up at the top stays where it is.
    ExpectNear(Wrapped(Vector3(0, 10, 0), s), Vector3(0, 10, 0), 1e-4f);
}

TEST(SphereWrapping, SizeWithinToleranceOfZeroLeavesPoseAlone) {
    const Vector3 p(3, 4, 5);
    const Quaternion q = Quaternion::AngleAxis(30.0f, Vector3::up);
    // The sign of the size makes no difference inside the tolerance, and the limit itself counts
    // as zero. 0.002, tested after the loop, must already wrap.
    for (float size : {0.0f, 0.001f, -0.001f}) {
        Vector3 wp = p, up = p;
        Quaternion wq = q, uq = q;
        SphereWrappingUtils::WrapTransformAroundSphere(wp, wq, SphereSizeSettings{size, 1});
        SphereWrappingUtils::UnwrapTransformAroundSphere(up, uq, SphereSizeSettings{size, 1});
        ExpectNear(wp, p, 0.0f);
        ExpectNear(up, p, 0.0f);
        EXPECT_TRUE(MathUtils::IsAbout(wq, q, 0.0f));
        EXPECT_TRUE(MathUtils::IsAbout(uq, q, 0.0f));
    }
    Vector3 moved = Wrapped(p, SphereSizeSettings{0.002f, 1});
    EXPECT_FALSE(MathUtils::IsAbout(moved, p));
}

TEST(SphereWrapping, UnwrapUndoesWrap) {
    const SphereSizeSettings s = SphereSizeSettings::Default;
    const float f = 180.0f / (80.0f * kPi);  // degrees per unit
    // Forward angles in [-90, 270), sideways within +-180 (kept off the poles).
    const float forwardDegrees[] = {-89.0f, -30.0f, 0.0f, 45.0f, 179.0f, 269.0f};
    const float sidewaysDegrees[] = {-80.0f, 0.0f, 10.0f, 60.0f};
    for (float fwd : forwardDegrees) {
        for (float side : sidewaysDegrees) {
            // Dividing degrees by f gives flat units: 45 degrees is about 62.8. The height of 7
            // checks that the distance from the surface survives the round trip too.
            const Vector3 flat(side / f, 7.0f, fwd / f);
            Vector3 p = flat;
            Quaternion r = Quaternion::identity;
            SphereWrappingUtils::WrapTransformAroundSphere(p, r, s);
            // Unwrap takes the rotation that wrapping produced and removes it again, so the pose
            // must come back with identity.
            SphereWrappingUtils::UnwrapTransformAroundSphere(p, r, s);
            ExpectNear(p, flat, 2e-3f);
            ExpectSameRotation(r, Quaternion::identity);
        }
    }
}

// A turned pose on a stretched sphere comes back turned as it was.
TEST(SphereWrapping, UnwrapUndoesWrapOfATurnedPose) {
    const float f = 180.0f / (80.0f * kPi);
    // At scale 2 the same flat x covers half the angle, 15 degrees instead of 30, so unwrapping
    // has to use the scale it was wrapped with.
    for (float xScale : {1.0f, 2.0f}) {
        const Vector3 flat(30.0f / f, 2.0f, 50.0f / f);
        const Quaternion turned = Quaternion::Euler(10.0f, 35.0f, -5.0f);
        Vector3 p = flat;
        Quaternion r = turned;
        SphereWrappingUtils::WrapTransformAroundSphere(p, r, SphereSizeSettings{80.0f, xScale});
        SphereWrappingUtils::UnwrapTransformAroundSphere(p, r, SphereSizeSettings{80.0f, xScale});
        ExpectNear(p, flat, 2e-3f);
        ExpectSameRotation(r, turned);
    }
}

TEST(SphereWrapping, FarBehindUnwrapsAhead) {
    const SphereSizeSettings s = SphereSizeSettings::Default;
    const float f = 180.0f / (80.0f * kPi);
    // The sphere cannot tell -100 degrees from 260. Unwrapping answers within [-90, 270), so a
    // point further back than 90 degrees comes out ahead: 360 - 100 = 260.
    Vector3 p = Wrapped(Vector3(0, 0, -100.0f / f), s);
    Quaternion r = Quaternion::identity;
    SphereWrappingUtils::UnwrapTransformAroundSphere(p, r, s);
    EXPECT_NEAR(p.z * f, 260.0f, 1e-3f);
}

TEST(ScoreAndBpm, Values) {
    // Up to the limit of 1 the score is half the squared time: 0.5 gives 0.125. Beyond it growth
    // is linear, so time 2 gives 0.5 + 1 = 1.5, where the unclamped form reaches 2.
    EXPECT_FLOAT_EQ(ScoreUtils::GetExponentialScoreForTimeClamped(2, 1, 1), 1.5f);
    EXPECT_FLOAT_EQ(ScoreUtils::GetExponentialScoreForTimeClamped(0.5f, 1, 1), 0.125f);
    EXPECT_FLOAT_EQ(ScoreUtils::GetExponentialScoreForTimeUnclamped(2, 1), 2.0f);

    EXPECT_EQ(BPMUtils::BPMToBeatLength(120.0f), 0.5f);
    EXPECT_EQ(BPMUtils::BPMToBeatLength(0.0f), 0.0f);
    EXPECT_EQ(BPMUtils::BeatLengthToBPM(0.48f), 125.0f);
    EXPECT_EQ(BPMUtils::BeatLengthToBPM(0.4f), 150.0f);
    // The float form rounds to whole beats: 60 / 0.45 = 133.33 becomes 133. The double form below
    // keeps the fraction. Lengths of zero or less give 0 in place of an infinite or negative
    // tempo.
    EXPECT_EQ(BPMUtils::BeatLengthToBPM(0.45f), 133.0f);
    EXPECT_EQ(BPMUtils::BeatLengthToBPM(-1.0f), 0.0f);
    EXPECT_NEAR(BPMUtils::BeatLengthToBPM(0.45), 133.3333333, 1e-6);
    EXPECT_EQ(BPMUtils::BeatLengthToBPM(0.0), 0.0);
}

}  // namespace
}  // namespace vurn
