// Tests of rotations: axis conventions, Euler angles, look rotations and slerp.
#include <gtest/gtest.h>

#include <random>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Pins down the conventions of the rotation maths: left-handed axes, Euler order, angle ranges,
// and the agreement of Quaternion with Matrix4x4. ExpectNear compares vectors by component, while
// ExpectSameRotation compares quaternions through their dot product. Conventions are tested with
// hand-picked angles; the RandomRotations fixture feeds fifty generated cases to each matrix test.
// Tolerances are wider than the default where results are in degrees or rounding adds up over
// several products.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation: q and -q both count.
void ExpectSameRotation(Quaternion a, Quaternion b, float tol = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations.
    // One degree apart gives cos(0.5°) = 0.99996, already outside the default tolerance;
    // differences under about half a degree pass.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, tol) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

// gtest builds a new fixture for each test, so the generator restarts from the same seed and a
// failure repeats whichever tests run before it.
struct RandomRotations : ::testing::Test {
    std::mt19937 rng{12345};
    std::uniform_real_distribution<float> unit{-1.0f, 1.0f};

    Quaternion NextRotation() {
        // The axis has an arbitrary length, so the tests also rely on AngleAxis turning it into a
        // unit rotation. The angle lies between -360 and 360 degrees.
        Vector3 axis(unit(rng), unit(rng), unit(rng));
        return Quaternion::AngleAxis(unit(rng) * 360.0f, axis);
    }
    Vector3 NextVector(float scale) { return Vector3(unit(rng), unit(rng), unit(rng)) * scale; }
};

TEST(MathRotation, AxisConventionsAreLeftHanded) {
    // Each line turns one axis by 90 degrees onto another, which fixes the sign of a positive
    // angle. The last one turns about back, the reverse of forward, so up goes to right instead of
    // right to up.
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::up) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::right) * Vector3::up, Vector3::forward);
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::forward) * Vector3::right, Vector3::up);
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::back) * Vector3::up, Vector3::right);
}

TEST(MathRotation, EulerAppliesZThenXThenY) {
    Quaternion e = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    // In a product the rightmost rotation acts first: 50 degrees about z, then 30 about x, then 40
    // about y.
    Quaternion manual = Quaternion::AngleAxis(40.0f, Vector3::up) * Quaternion::AngleAxis(30.0f, Vector3::right) *
                        Quaternion::AngleAxis(50.0f, Vector3::forward);
    ExpectSameRotation(e, manual);
    // The x angle is well away from 90 degrees, where y and z turn about the same line and could
    // not be read back separately.
    ExpectNear(e.eulerAngles(), Vector3(30.0f, 40.0f, 50.0f), 1e-3f);
    // Negative angles come back in [0, 360).
    ExpectNear(Quaternion::Euler(-10.0f, 0.0f, 0.0f).eulerAngles(), Vector3(350.0f, 0.0f, 0.0f), 1e-3f);
}

TEST(MathRotation, LookRotationTurnsForwardAndKeepsUp) {
    // A rotation keeps length, so the direction must have length 1 to be comparable with the
    // turned forward axis.
    Vector3 forward = Vector3(1.0f, 0.5f, -2.0f).normalized();
    Quaternion q = Quaternion::LookRotation(forward, Vector3::up);
    ExpectNear(q * Vector3::forward, forward);
    // Right staying level means there is no roll. An upside-down result would pass this as well,
    // so the next check asks for up to point upwards.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-5f);
    EXPECT_GT((q * Vector3::up).y, 0.0f);
    // A zero direction has no heading, and the answer is no rotation rather than NaN.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Up parallel to forward still turns +z onto forward.
    ExpectNear(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up);
}

TEST(MathRotation, ToAngleAxisStaysBelowFullTurn) {
    // Starts at a value the call must not return, so the 0 below proves that it was written.
    float angle = -1.0f;
    Vector3 axis;
    // This is the identity with its sign flipped. Taking twice the arc cosine of w = -1 would give
    // 360 degrees; the expected angle is 0.
    Quaternion(0.0f, 0.0f, 0.0f, -1.0f).ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // An angle above 180 is kept, not turned into 90 degrees about the opposite axis.
    Quaternion::AngleAxis(270.0f, Vector3::up).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 270.0f, 1e-3f);
    ExpectNear(axis, Vector3::up);
}

TEST(MathRotation, SlerpUnclampedExtrapolates) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::AngleAxis(40.0f, Vector3::up);
    // Half of 40 degrees is 20, and a factor of 2 carries on to 80. The clamped Slerp treats 2 as
    // 1 and stops at b.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 0.5f), Quaternion::AngleAxis(20.0f, Vector3::up));
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(80.0f, Vector3::up));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
}

TEST_F(RandomRotations, QuaternionAndMatrixAgree) {
    for (int i = 0; i < 50; ++i) {
        Quaternion q = NextRotation();
        Vector3 v = NextVector(10.0f);
        Matrix4x4 r = Matrix4x4::Rotate(q);
        ExpectNear(r.MultiplyVector(v), q * v, 1e-4f);
        ExpectSameRotation(r.rotation(), q);
        // Composition: matrix product matches quaternion product.
        Quaternion p = NextRotation();
        // Both products apply q first and then p, so the matrix and quaternion orders must match.
        ExpectNear((Matrix4x4::Rotate(p) * r).MultiplyVector(v), (p * q) * v, 1e-4f);
        // Inverse rotation undoes the rotation.
        ExpectNear(Quaternion::Inverse(q) * (q * v), v, 1e-4f);
        // Euler angles read back the same rotation.
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-4f);
        float angle;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        // The axis and angle may describe -q instead of q, which the comparison accepts.
        ExpectSameRotation(Quaternion::AngleAxis(angle, axis), q);
    }
}

TEST_F(RandomRotations, TrsThenInverseIsIdentity) {
    for (int i = 0; i < 50; ++i) {
        Vector3 position = NextVector(20.0f);
        Quaternion q = NextRotation();
        // Sizes between 0.5 and 1.5 keep the matrix invertible. The negative z scale adds a
        // mirroring, which a rotation alone cannot produce.
        Vector3 scale(0.5f + std::fabs(unit(rng)), 0.5f + std::fabs(unit(rng)), -(0.5f + std::fabs(unit(rng))));
        Matrix4x4 m = Matrix4x4::TRS(position, q, scale);
        Matrix4x4 product = m * m.inverse();
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(product[k], Matrix4x4::identity[k], 1e-5f) << "element " << k;
        // A rotation has determinant 1 and a translation changes nothing, so the product of the
        // scales remains. It is negative here because of z.
        EXPECT_NEAR(m.determinant(), scale.x * scale.y * scale.z, 1e-4f);

        Vector3 p = NextVector(5.0f);
        // A point is scaled first, then turned, then moved. MultiplyVector below does the same
        // without the move.
        ExpectNear(m.MultiplyPoint3x4(p), position + q * Vector3::Scale(scale, p), 1e-4f);
        // The bottom row of such a matrix is 0, 0, 0, 1, so the divide of the full point transform
        // is by 1.
        ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-4f);
        ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
        ExpectNear(m.MultiplyVector(p), q * Vector3::Scale(scale, p), 1e-4f);
        ExpectNear(m.GetPosition(), position);
    }
}

TEST(MathMatrix, SingularMatrixInvertsToZero) {
    // Flattening y loses information, so no inverse exists: the determinant is 1 * 0 * 1 = 0. The
    // result is a matrix of zeros instead of infinities from dividing by it.
    Matrix4x4 m = Matrix4x4::Scale(Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.determinant(), 0.0f);
    Matrix4x4 inv = m.inverse();
    for (int k = 0; k < 16; ++k) EXPECT_EQ(inv[k], 0.0f);
}

} // namespace
} // namespace engine
