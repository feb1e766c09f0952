// Tests of poses: transforms, blends and wrapping around a sphere.
#include <gtest/gtest.h>

#include "chart/OrientedPoint.h"
#include "core/math/MathUtils.h"

namespace vurn {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// Compares within the tolerance of MathUtils::IsAbout and prints both vectors on failure, which a
// bare EXPECT_TRUE would not show.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_TRUE(MathUtils::IsAbout(actual, expected))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

// Equal rotations up to the sign of the quaternion.
bool SameRotation(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 0.9999f; }

// Each coordinate and angle is different and none is zero, so swapped axes or a dropped component
// would show.
const OrientedPoint kPose(Vector3(1.0f, 2.0f, 3.0f), Quaternion::Euler(10.0f, 70.0f, -20.0f));

TEST(OrientedPointTest, PosesComposeWithDefaultAsIdentity) {
    // Default must be neutral on both sides, as parent here and as child on the next line.
    EXPECT_TRUE(OrientedPoint::Default().TransformPoint(kPose).IsAbout(kPose));
    EXPECT_TRUE(kPose.TransformPoint(OrientedPoint::Default()).IsAbout(kPose));
    const OrientedPoint local(Vector3(0.0f, 0.0f, 1.0f), Quaternion::identity);
    // Composing with a child pose must place it where LocalToWorld puts the same bare point.
    ExpectNear(kPose.TransformPoint(local).position, kPose.LocalToWorld(Vector3(0.0f, 0.0f, 1.0f)));
    ExpectNear(kPose.WorldToLocalDirection(kPose.LocalToWorldDirection(Vector3(0.3f, -2.0f, 5.0f))),
               Vector3(0.3f, -2.0f, 5.0f));

    const OrientedPoint half = OrientedPoint::Lerp(OrientedPoint::Default(), kPose, 0.5f);
    // Half of (1, 2, 3). The blend's rotation is checked only at the far end, where the whole pose
    // must be reached.
    ExpectNear(half.position, Vector3(0.5f, 1.0f, 1.5f));
    EXPECT_TRUE(OrientedPoint::Lerp(OrientedPoint::Default(), kPose, 1.0f).IsAbout(kPose));
}

TEST(OrientedPointTest, ANegatedQuaternionIsNotAbout) {
    // Negating all four components gives the same rotation, yet IsAbout rejects it because it
    // compares the stored values. Code that wants equal orientations needs a test like
    // SameRotation, which ignores the sign.
    const Quaternion q = kPose.rotation;
    const OrientedPoint negated(kPose.position, Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_FALSE(kPose.IsAbout(negated));
    EXPECT_TRUE(kPose.IsAboutDisregardingZ(kPose.WithZ(40.0f)));
    EXPECT_FALSE(kPose.IsAbout(kPose.WithZ(40.0f)));
}

TEST(OrientedPointTest, ScaleAppliesToTheRotatedOffset) {
    OrientedScaledPoint pose(OrientedPoint(Vector3(), Quaternion::AngleAxis(90.0f, Vector3(0.0f, 1.0f, 0.0f))),
                             Vector3(2.0f, 1.0f, 1.0f));
    // Undoing the parent's rotation beforehand makes the rotated offsets land exactly on world
    // forward and right. Forward stays at length 1 and right doubles, so the scale of 2 acts on x
    // after the rotation. Scaling first would give (0, 0, 2) for forward.
    const Quaternion inverse = Quaternion::Inverse(pose.rotation());
    const OrientedScaledPoint toForward(inverse * Vector3(0.0f, 0.0f, 1.0f), Quaternion::identity);
    const OrientedScaledPoint toRight(inverse * Vector3(1.0f, 0.0f, 0.0f), Quaternion::identity);
    ExpectNear(pose.TransformPoint(toForward).position(), Vector3(0.0f, 0.0f, 1.0f));
    ExpectNear(pose.TransformPoint(toRight).position(), Vector3(2.0f, 0.0f, 0.0f));
    ExpectNear(pose.TransformPoint(toRight).scale, Vector3(2.0f, 1.0f, 1.0f));
}

TEST(OrientedPointTest, MatricesDecomposeAndAMirrorNegatesX) {
    const Quaternion rotation = Quaternion::Euler(30.0f, 45.0f, 0.0f);
    OrientedScaledPoint mirrored;
    // A matrix shows that it mirrors but not along which axis. The decomposition puts the sign on
    // x, so only a scale that is negative in x alone comes back as it was given.
    mirrored.transform(Matrix4x4::TRS(Vector3(1.0f, 2.0f, 3.0f), rotation, Vector3(-2.0f, 3.0f, 4.0f)));
    ExpectNear(mirrored.scale, Vector3(-2.0f, 3.0f, 4.0f));
    ExpectNear(mirrored.position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(SameRotation(mirrored.rotation(), rotation));

    // An invalid rotation draws as the identity.
    OrientedScaledPoint broken(Vector3(), Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(MathUtils::IsAbout(broken.transform(), Matrix4x4::identity));
}

TEST(OrientedPointTest, InverseTransformUndoesTransformForUniformScale) {
    // The scale is the same on all axes and so commutes with rotation, which lets the inverse
    // restore the child exactly.
    const OrientedScaledPoint parent(OrientedPoint(Vector3(4.0f, -1.0f, 2.0f), Quaternion::Euler(0.0f, 35.0f, 10.0f)),
                                     Vector3(2.0f, 2.0f, 2.0f));
    const OrientedScaledPoint local(OrientedPoint(Vector3(0.5f, 1.5f, -3.0f), Quaternion::Euler(20.0f, 0.0f, 5.0f)),
                                    Vector3(1.0f, 1.0f, 1.0f));
    const OrientedScaledPoint back = parent.InverseTransformPoint(parent.TransformPoint(local));
    ExpectNear(back.position(), local.position());
    ExpectNear(back.scale, local.scale);
    EXPECT_TRUE(SameRotation(back.rotation(), local.rotation()));
}

TEST(OrientedPointTest, PosesWrapAroundTheWorldSphereAndBack) {
    // With 0 as the first setting wrapping leaves the pose alone, and unwrapping does the same for
    // a value as small as 0.0004.
    EXPECT_TRUE(kPose.WrappedAroundSphere(SphereSizeSettings{0.0f, 1.0f}).IsAbout(kPose));
    EXPECT_TRUE(kPose.UnwrappedAroundSphere(SphereSizeSettings{0.0004f, 1.0f}).IsAbout(kPose));

    const OrientedPoint flat(Vector3(2.0f, 0.5f, 30.0f), Quaternion::Euler(0.0f, 15.0f, 0.0f));
    const OrientedPoint wrapped = flat.WrappedAroundSphere(SphereSizeSettings::Default);
    // Without this check the round trip below would also pass if both directions did nothing.
    EXPECT_FALSE(wrapped.IsAbout(flat));
    const OrientedPoint back = wrapped.UnwrappedAroundSphere(SphereSizeSettings::Default);
    ExpectNear(back.position, flat.position);
    EXPECT_TRUE(SameRotation(back.rotation, flat.rotation));

    const OrientedScaledPoint scaled(flat, Vector3(3.0f, 1.0f, 1.0f));
    // Wrapping moves and turns the pose but leaves its scale as it was.
    ExpectNear(scaled.WrappedAroundSphere(SphereSizeSettings::Default).scale, Vector3(3.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace vurn
