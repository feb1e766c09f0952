// Tests of the geometry helpers: vectors, rotations, matrices, planes and rects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/math/MathUtils.h"

namespace vurn {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Checks the vector, rect, plane, rotation and matrix helpers, mostly against values that can be
// worked out on paper. Angles are in degrees, apart from the one compared with std::atan2. Random
// rotations, drawn from fixed seeds, go through a matrix and back. A quaternion and its negative
// are the same rotation, so those comparisons first fix the sign or use the absolute dot product.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A tolerance of 0 asks for exact equality and is used where no rounding may occur. A NaN in the
// result fails at any tolerance.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathUtilsVectors, ComponentHelpers) {
    // The sign of the chosen component is kept: the result is -1, not 1.
    EXPECT_EQ(MathUtils::SmallestAxis(Vector3(-1, 1, 2)), -1.0f);
    EXPECT_EQ(MathUtils::SmallestAxis(Vector3(3, -2, 2)), -2.0f);
    EXPECT_EQ(MathUtils::SmallestAxis(Vector3(3, 4, -0.5f)), -0.5f);
    EXPECT_EQ(MathUtils::LargestElement(Vector3(1, 5, 2)), 5.0f);
    EXPECT_EQ(MathUtils::MaxValue(engine::Vector2Int(-3, 2)), 2);
    EXPECT_EQ(MathUtils::MinValue(engine::Vector2Int(-3, 2)), -3);
    Vector3 s = MathUtils::Sign(Vector3(0, -2, 3));
    // Zero counts as positive, so a component of the result can be used as a factor without wiping
    // out the value.
    EXPECT_EQ(s.x, 1.0f);
    EXPECT_EQ(s.y, -1.0f);
    // The length of (3, 4) is 5. A limit of 10 leaves the vector exactly as it was, and a limit of
    // 2.5 halves it.
    Vector2 c = MathUtils::ClampMagnitude(Vector2(3, 4), 10.0f);
    EXPECT_EQ(c.x, 3.0f);
    EXPECT_EQ(c.y, 4.0f);
    c = MathUtils::ClampMagnitude(Vector2(3, 4), 2.5f);
    EXPECT_FLOAT_EQ(c.x, 1.5f);
    EXPECT_FLOAT_EQ(c.y, 2.0f);
    EXPECT_FALSE(MathUtils::IsValidVector(Vector3(0, kNaN, 0)));
    EXPECT_FALSE(MathUtils::IsValidVector(Vector3(0, 0, INFINITY)));
    EXPECT_EQ(MathUtils::ToVector3_X0Z(Vector2(1, 2)).z, 2.0f);
}

TEST(MathUtilsVectors, RotatedVectorTurnsOppositeToAngleToVector) {
    // Turns counter-clockwise, from +x to +y. AngleToVector2 answers +x for the same 90 degrees,
    // so an angle from one must not be passed to the other without conversion.
    Vector2 r = MathUtils::RotatedVector(Vector2(1, 0), 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_NEAR(MathUtils::AngleToVector2(90.0f).x, 1.0f, 1e-6f);
    Vector2 p = MathUtils::Perpendicular(Vector2(1, 0));
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 1.0f);
}

TEST(MathUtilsVectors, MapOntoSphereAndPointInCircle) {
    Vector3 centre(1, 2, 3);
    // The centre itself has no direction to move in, so it is returned unchanged; normalising a
    // zero offset must not produce NaN.
    ExpectNear(MathUtils::MapOntoSphere(centre, centre, 5.0f), centre, 0.0f);
    // The point lies 10 above the centre and is pulled in to the radius of 5, so y becomes 2 + 5 =
    // 7.
    ExpectNear(MathUtils::MapOntoSphere(Vector3(1, 12, 3), centre, 5.0f), Vector3(1, 7, 3));

    // The larger draw is the radius, the ratio the fraction of the turn.
    double draws[] = {0.8, 0.2};
    int next = 0;
    Vector2 p = MathUtils::NextPointInCircle([&] { return draws[next++]; });
    // With draws of 0.8 and 0.2 the radius is 0.8 and the angle is 0.2 / 0.8 = 0.25 of a turn.
    EXPECT_NEAR(p.magnitude(), 0.8f, 1e-6f);
    EXPECT_NEAR(std::atan2(p.y, p.x), MathUtils::TwoPI * 0.25f, 1e-5f);
    // Two zero draws would make that ratio 0 / 0; the result must be the origin.
    EXPECT_EQ(MathUtils::NextPointInCircle([] { return 0.0; }).sqrMagnitude(), 0.0f);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    for (int i = 0; i < 200; ++i) EXPECT_LE(MathUtils::NextPointInCircle([&] { return draw(rng); }).magnitude(), 1.0f);
}

TEST(MathUtilsRects, PositionsAndFits) {
    engine::Rect r(10, 20, 100, 50);
    // The rect starts at (10, 20) and measures 100 by 50. x is (0 - 10) / 100 = -0.1, which is
    // clamped to 0 here and kept by the unclamped form; y is (45 - 20) / 50 = 0.5.
    EXPECT_EQ(MathUtils::RelativePosition(r, Vector2(0, 45)).x, 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::RelativePosition(r, Vector2(0, 45)).y, 0.5f);
    EXPECT_FLOAT_EQ(MathUtils::RelativePositionUnclamped(r, Vector2(0, 45)).x, -0.1f);
    // A rect of zero width gives 0 instead of dividing by zero.
    EXPECT_EQ(MathUtils::Normalize(engine::Rect(5, 5, 0, 10), Vector2(7, 10)).x, 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::Normalize(r, Vector2(60, 100)).x, 0.5f);
    // (100 - 20) / 50 = 1.6 is clamped to 1.
    EXPECT_EQ(MathUtils::Normalize(r, Vector2(60, 100)).y, 1.0f);

    engine::RectInt bounds(0, 0, 2, 2);
    // Shared edges count as inside. The next rect has the same size but reaches 3 on both axes,
    // past the bound of 2.
    EXPECT_TRUE(MathUtils::FitsWithin(engine::RectInt(0, 0, 2, 2), bounds));
    EXPECT_FALSE(MathUtils::FitsWithin(engine::RectInt(1, 1, 2, 2), bounds));
    EXPECT_TRUE(MathUtils::FitsWithin(engine::Vector2Int(2, 3), engine::Vector2Int(2, 3)));
    EXPECT_FALSE(MathUtils::FitsWithin(engine::Vector2Int(3, 3), engine::Vector2Int(2, 3)));
    EXPECT_EQ(MathUtils::Area(engine::RectInt(0, 0, 3, 4)), 12);
    EXPECT_EQ(MathUtils::Area(r), 5000.0f);
}

TEST(MathUtilsPlanes, PointOnPlaneAnySideAndParallel) {
    engine::Plane ground(Vector3::up, Vector3(0, 2, 0));
    ExpectNear(MathUtils::GetPointOnPlane(engine::Ray(Vector3(1, 5, 1), Vector3::down), ground), Vector3(1, 2, 1));
    // Pointing away: the meeting point behind the origin.
    ExpectNear(MathUtils::GetPointOnPlane(engine::Ray(Vector3(1, 5, 1), Vector3::up), ground), Vector3(1, 2, 1));
    // A ray parallel to the plane never meets it, and its own origin is returned. A caller cannot
    // tell this from a hit by the result alone.
    ExpectNear(MathUtils::GetPointOnPlane(engine::Ray(Vector3(1, 5, 1), Vector3::right), ground), Vector3(1, 5, 1));
    engine::Vector4 v = MathUtils::AsVector4(ground);
    EXPECT_EQ(v.y, 1.0f);
    // w is the plane's distance, minus the dot product of the normal and a point on the plane, so
    // a plane at height 2 has -2.
    EXPECT_EQ(v.w, -2.0f);
}

TEST(MathUtilsPlanes, PlaneFacesTheTransformsForward) {
    // GetPlane accepts any type with these two methods, so no scene is needed. The forward vector
    // has length 2 on purpose: without normalising, the distance would be -10 and not -5.
    struct FakeTransform {
        Vector3 position() const { return Vector3(0, 0, 5); }
        Vector3 forward() const { return Vector3(0, 0, 2); }
    };
    engine::Plane p = MathUtils::GetPlane(FakeTransform{});
    ExpectNear(p.normal, Vector3::forward, 0.0f);
    EXPECT_EQ(p.distance, -5.0f);
}

TEST(MathUtilsRotations, ValidityAndTorque) {
    // A quaternion this close to zero has no usable direction. 0.001 is still refused and 0.0011
    // passes.
    EXPECT_FALSE(MathUtils::IsValidQuaternion(Quaternion(0, 0, 0, 0.001f)));
    EXPECT_TRUE(MathUtils::IsValidQuaternion(Quaternion(0, 0, 0, 0.0011f)));
    EXPECT_FALSE(MathUtils::IsValidQuaternion(Quaternion(kNaN, 0, 0, 1)));
    Quaternion id = MathUtils::ValidOrIdentity(Quaternion(kNaN, 0, 0, 1));
    EXPECT_EQ(id.w, 1.0f);
    EXPECT_EQ(id.x, 0.0f);

    Quaternion q = Quaternion::AngleAxis(40.0f, Vector3::right);
    // Equal rotations leave no axis to turn about; the result must be exactly zero and not NaN.
    ExpectNear(MathUtils::TorqueVectorFromToRotation(q, q), Vector3::zero, 0.0f);
    // The shorter way round is taken: 270 degrees about up becomes -90.
    ExpectNear(MathUtils::TorqueVectorFromToRotation(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::up)),
               Vector3(0, -90, 0), 1e-3f);
    ExpectNear(MathUtils::TorqueVectorFromToRotation(Quaternion::identity, Quaternion::AngleAxis(30.0f, Vector3::up)),
               Vector3(0, 30, 0), 1e-3f);
    // An all-zero quaternion is no rotation, and the answer is no torque.
    ExpectNear(MathUtils::TorqueVectorFromToRotation(Quaternion(0, 0, 0, 0), Quaternion::identity), Vector3::zero, 0.0f);
    // Measured in the frame of the first rotation.
    Quaternion from = Quaternion::AngleAxis(90.0f, Vector3::up);
    Quaternion to = from * Quaternion::AngleAxis(20.0f, Vector3::right);
    // The turn was applied after the first rotation, in its own axes, so it shows up on x. Seen in
    // world axes, the same turn would lie along z.
    ExpectNear(MathUtils::TorqueVectorFromToRotation(from, to), Vector3(20, 0, 0), 1e-3f);
    Quaternion between = MathUtils::RotationBetween(from, to);
    EXPECT_TRUE(MathUtils::IsAbout(between, Quaternion::AngleAxis(20.0f, Vector3::right)));
}

TEST(MathUtilsRotations, MatrixRoundTrips) {
    Quaternion m = MathUtils::QuaternionFromMatrix(Matrix4x4::identity);
    EXPECT_TRUE(MathUtils::IsAbout(m, Quaternion::identity));
    // For a half turn w is 0, so code that finds x, y and z by dividing by w would fail on this
    // matrix.
    Quaternion half = MathUtils::QuaternionFromMatrix(Matrix4x4::Scale(Vector3(-1, 1, -1)));  // half turn about +y
    EXPECT_TRUE(MathUtils::IsAbout(half, Quaternion(0, 1, 0, 0)));

    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 50; ++i) {
        Quaternion q = Quaternion::AngleAxis(u(rng) * 180.0f, Vector3(u(rng), u(rng), u(rng)));
        // Flips the sign so that w is not negative; the rotation stays the same, and the
        // comparison below does not have to match q with -q.
        if (q.w < 0) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        EXPECT_TRUE(MathUtils::IsAbout(MathUtils::QuaternionFromMatrix(Matrix4x4::Rotate(q)), q));
        ExpectNear(MathUtils::ForwardVector(q), q * Vector3::forward, 1e-5f);

        Vector3 pos(u(rng) * 10, u(rng) * 10, u(rng) * 10);
        // Scales are positive, at least 0.5 and usually uneven. A negative one could not be told
        // apart from a different rotation, and one near zero would lose an axis.
        Vector3 scale(1.0f + std::fabs(u(rng)), 0.5f + std::fabs(u(rng)), 2.0f);
        Matrix4x4 trs = Matrix4x4::TRS(pos, q, scale);
        ExpectNear(MathUtils::GetTranslation(trs), pos, 0.0f);
        ExpectNear(MathUtils::GetScale(trs), scale);
        Quaternion r = MathUtils::GetRotation(trs);
        // The matrix may yield either sign of the quaternion, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(r, q)), 1.0f, 1e-4f);
    }
}

TEST(MathUtilsMatrices, ScaleMirrorAndDegenerate) {
    Matrix4x4 mirror = Matrix4x4::Scale(Vector3(-2, 1, 1));
    // Column lengths alone are positive and would give 2; the mirroring shows as a minus sign on
    // x.
    EXPECT_FLOAT_EQ(MathUtils::GetScale(mirror).x, -2.0f);
    // The z axis is squashed to nothing, so the matrix has no forward direction to build a
    // rotation from, and identity is the fallback.
    Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 1, 0));
    EXPECT_TRUE(MathUtils::IsAbout(MathUtils::GetRotation(flat), Quaternion::identity));

    Matrix4x4 scaled = MathUtils::ScaleAroundPoint(Matrix4x4::Translate(Vector3(1, 0, 0)), Vector3(2, 0, 0), 3.0f);
    // The origin maps to (1, 0, 0), then scales about (2, 0, 0) to (-1, 0, 0).
    ExpectNear(scaled.MultiplyPoint3x4(Vector3::zero), Vector3(-1, 0, 0));
    // A direction ignores the translation and the pivot, so up is just made three times as long.
    ExpectNear(scaled.MultiplyVector(Vector3::up), Vector3(0, 3, 0));
}

}  // namespace
}  // namespace vurn
