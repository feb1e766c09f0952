// Tests of the per-frame track path queries, with and without a path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "chart/IPlayStateModifiers.h"
#include "chart/NotePlayStateQueries.h"
#include "chart/SplineTractDataHelper.h"
#include "core/collections/ListPool.h"
#include "core/math/MathUtils.h"
#include "engine/testing/SceneTest.h"

namespace vurn {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Helper = SplineTractDataHelper;

// A failure is reported at the line in this helper and not at the caller's, so the two printed
// vectors are what tells one call from another.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_TRUE(MathUtils::IsAbout(actual, expected))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

// q and -q are the same rotation and have a dot product near -1, hence the absolute value. For
// unit quaternions the dot is the cosine of half the angle between them, so 0.9999 lets through a
// difference of about 1.6 degrees.
bool SameRotation(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 0.9999f; }

struct FakeModifiers : IPlayStateModifiers {
    bool allow = true;
    // The default is a callable that gives no offset. An empty std::function would throw when
    // TrackRealignment calls it.
    std::function<Vector3(float)> realignment = [](float) { return Vector3(); };
    float roll = 0.0f;
    std::vector<float> leadIns;
    bool AllowSplineRealignment() override { return allow; }
    Vector3 TrackRealignment(PlayState&, float forTime, float leadInTime) override {
        // Logged before the answer is worked out, so the list keeps the order of the calls and its
        // front is the first lead-in asked for.
        leadIns.push_back(leadInTime);
        return realignment(forTime);
    }
    float TrackRollOffset(PlayState&, float, float) override { return roll; }
};

// A play as the path sees it. The modifiers above never look into the play
// they are handed, so a stand-in address serves for it.
struct FakePlay : INotePlayStateQueries {
    // Not owned: the test's FakeModifiers must outlive the play. Null stands for a play without
    // modifiers.
    FakeModifiers* modifiers = nullptr;
    bool IsNoteRenderable(int) const override { return true; }
    bool IsNoteInvalidated(int) const override { return false; }
    // The address is not null but has no PlayState behind it. An override in FakeModifiers that
    // began to read its PlayState would be undefined behaviour and would need a real play here.
    PlayState* QueriedPlayState() override { return reinterpret_cast<PlayState*>(this); }
    IPlayStateModifiers* PlayModifiers() const override { return modifiers; }
    // Kept apart from the 3 s at which the tests query the path, so the play's time and the
    // queried time are different inputs.
    float PlayTrackTime() const override { return 4.0f; }
};

TEST(SplineTractDataHelperTest, ThePointFollowsTheRealignmentOnlyWhenTheModifiersAllowIt) {
    FakeModifiers modifiers;
    modifiers.realignment = [](float) { return Vector3(1.0f, 2.0f, 0.0f); };
    FakePlay play;
    play.modifiers = &modifiers;

    // The missing path runs straight along forward: (0, 0, 3) at 3 s.
    ExpectNear(Helper::GetPoint(nullptr, 3.0f, nullptr).position, Vector3(0.0f, 0.0f, 3.0f));
    // The offset is added to the path's point: (0, 0, 3) + (1, 2, 0) = (1, 2, 3).
    const OrientedPoint moved = Helper::GetPoint(nullptr, 3.0f, &play);
    ExpectNear(moved.position, Vector3(1.0f, 2.0f, 3.0f));
    // An offset that is the same at every time shifts the path without bending it, so the heading
    // stays straight along forward.
    EXPECT_TRUE(SameRotation(moved.rotation, Quaternion::identity));
    // The lead-in is asked for the play's own time (2 on the missing path).
    ASSERT_FALSE(modifiers.leadIns.empty());
    // Just the first call is checked, so the test does not depend on how often the realignment is
    // sampled for one point.
    EXPECT_FLOAT_EQ(modifiers.leadIns.front(), 2.0f);

    // The same play is queried again, so the permission has to be read anew on each query.
    modifiers.allow = false;
    ExpectNear(Helper::GetPoint(nullptr, 3.0f, &play).position, Vector3(0.0f, 0.0f, 3.0f));
    // The offset itself is the modifiers' answer whether or not the point uses it.
    ExpectNear(Helper::GetPositionRealignment(nullptr, 3.0f, &play), Vector3(1.0f, 2.0f, 0.0f));
    // Without modifiers the offset is zero and the realignment turns nothing; neither query may
    // reach through the null pointer.
    play.modifiers = nullptr;
    ExpectNear(Helper::GetPositionRealignment(nullptr, 3.0f, &play), Vector3());
    EXPECT_TRUE(SameRotation(Helper::GetPointRealignment(nullptr, 3.0f, &play).rotation, Quaternion::identity));
}

TEST(SplineTractDataHelperTest, ARealignmentThatDriftsSidewaysTurnsThePointAndRollsIt) {
    FakeModifiers modifiers;
    // One unit sideways per unit forward: the realigned path heads 45 degrees off forward.
    modifiers.realignment = [](float forTime) { return Vector3(forTime, 0.0f, 0.0f); };
    FakePlay play;
    play.modifiers = &modifiers;
    // With the offset (t, 0, 0) the point at time t is (t, 0, t), which moves along (1, 0, 1). At
    // 3 s that gives the position (3, 0, 3) below.
    const Quaternion heading = Quaternion::LookRotation(Vector3(1.0f, 0.0f, 1.0f));

    const OrientedPoint point = Helper::GetPoint(nullptr, 3.0f, &play);
    ExpectNear(point.position, Vector3(3.0f, 0.0f, 3.0f));
    EXPECT_TRUE(SameRotation(point.rotation, heading));

    modifiers.roll = 90.0f;
    const OrientedPoint rolled = Helper::GetPointRealignment(nullptr, 3.0f, &play);
    // The roll stands on the right of the product, so it turns about the path's own heading. In
    // the other order it would turn about the world's forward axis and give another rotation.
    EXPECT_TRUE(SameRotation(rolled.rotation, heading * Quaternion::AngleAxis(90.0f, Vector3::forward)));
}

// Builds the chain root > A > A1 > A2, with "other" standing outside it. The turns are about
// different axes, so a product taken in the wrong order gives a visibly different pose.
class TransformPointsTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        root = Make("root")->transform();
        a = Make("A", root)->transform();
        a1 = Make("A1", a)->transform();
        a2 = Make("A2", a1)->transform();
        other = Make("other")->transform();
        root->SetLocalPositionAndRotation(Vector3(1.0f, 0.0f, 0.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));
        // An even scale above the turned children causes no shear, so A2's world scale is a clean
        // product: 2 * (1, 3, 1) = (2, 6, 2).
        root->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
        a->SetLocalPositionAndRotation(Vector3(0.0f, 1.0f, 0.0f), Quaternion::Euler(30.0f, 0.0f, 0.0f));
        a1->SetLocalPositionAndRotation(Vector3(0.0f, 0.0f, 2.0f), Quaternion::Euler(0.0f, 0.0f, 45.0f));
        a2->SetLocalPositionAndRotation(Vector3(1.0f, 1.0f, 1.0f), Quaternion::Euler(0.0f, 10.0f, 0.0f));
        // The uneven scale sits on the last transform of the chain, where no child is skewed by
        // it, and shows up axes that get mixed.
        a2->SetLocalScale(Vector3(1.0f, 3.0f, 1.0f));
    }
    Transform* root = nullptr;
    Transform* a = nullptr;
    Transform* a1 = nullptr;
    Transform* a2 = nullptr;
    Transform* other = nullptr;
};

TEST_F(TransformPointsTest, PointsReadAndWriteTheTransformsPose) {
    const OrientedScaledPoint world = Helper::GetWorldOrientedPoint(a2);
    ExpectNear(world.position(), a2->position());
    EXPECT_TRUE(SameRotation(world.rotation(), a2->rotation()));
    ExpectNear(world.scale, a2->lossyScale());
    ExpectNear(Helper::GetWorldOrientedPointNoScale(a2).position, a2->position());
    const OrientedScaledPoint local = Helper::GetLocalOrientedPoint(a2);
    ExpectNear(local.position(), Vector3(1.0f, 1.0f, 1.0f));
    ExpectNear(local.scale, Vector3(1.0f, 3.0f, 1.0f));
    // A null transform reads as the default point in both spaces, so callers need no check of
    // their own.
    EXPECT_TRUE(Helper::GetWorldOrientedPoint(nullptr).IsAbout(OrientedScaledPoint::Default()));
    EXPECT_TRUE(Helper::GetLocalOrientedPoint(nullptr).IsAbout(OrientedScaledPoint::Default()));

    // A world pose written back under the scaled parents lands where it was read.
    a2->SetLocalScale(Vector3(5.0f, 5.0f, 5.0f));
    a2->SetLocalPositionAndRotation(Vector3(), Quaternion::identity);
    // Position, rotation and scale were all overwritten above, so each must come back from the
    // point. The world scale (2, 6, 2) has to be divided by the parents' 2 to give the local (1,
    // 3, 1) again.
    Helper::SetWorldOrientedPoint(a2, world);
    EXPECT_TRUE(Helper::GetWorldOrientedPoint(a2).IsAbout(world));
    Helper::SetLocalOrientedPoint(a2, local);
    EXPECT_TRUE(Helper::GetLocalOrientedPoint(a2).IsAbout(local));
    Helper::SetLocalOrientedPoint(a2, OrientedPoint(Vector3(0.0f, 0.0f, 7.0f), Quaternion::identity));
    ExpectNear(a2->localPosition(), Vector3(0.0f, 0.0f, 7.0f));
    ExpectNear(a2->localScale(), local.scale);  // the pose alone leaves the scale
    Helper::SetWorldOrientedPoint(nullptr, world);  // nothing to move
}

TEST_F(TransformPointsTest, AVanishingScaleAxisLeavesAZeroScale) {
    const OrientedScaledPoint point(OrientedPoint(Vector3(1.0f, 2.0f, 3.0f), Quaternion::identity),
                                    Vector3(2.0f, 2.0f, 2.0f));
    // A1's parent now has no extent along y, so no local scale could reach the wanted world scale
    // of 2 there. The whole scale becomes zero, not just the y axis, and no division by zero leaks
    // out as infinity.
    a->SetLocalScale(Vector3(1.0f, 0.0f, 1.0f));
    Helper::SetWorldOrientedPoint(a1, point);
    ExpectNear(a1->localScale(), Vector3());
    a->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    // Here the parents are sound and the wanted scale itself is the one that nearly vanishes, on
    // one axis. The result is again zero on all three.
    Helper::SetWorldOrientedPoint(a1, OrientedScaledPoint(point.point, Vector3(1.0f, 0.000001f, 1.0f)));
    ExpectNear(a1->localScale(), Vector3());
    // Without a parent the scale is taken as it is.
    Helper::SetWorldOrientedPoint(other, point);
    ExpectNear(other->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    ExpectNear(other->position(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TransformPointsTest, TransformsBetweenRunFromTheChildsParentUp) {
    // The list comes from ListPool and is the caller's to give back. It leaves out both ends and
    // starts next to the child: A1, then A.
    std::vector<Transform*>* between = Helper::GetTransformsBetweenParentAndChild(root, a2);
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(*between, (std::vector<Transform*>{a1, a}));
    // Handed back after the comparison, since the contents are no longer the test's to read once
    // the pool has the list.
    ListPool<Transform*>::Return(between);
    between = Helper::GetTransformsBetweenParentAndChild(a2, root);  // roles swapped
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(*between, (std::vector<Transform*>{a1, a}));
    ListPool<Transform*>::Return(between);
    // Null covers several cases: a direct parent and child with nothing between them, unrelated
    // transforms, the same transform twice, and either end missing. No list is handed out, so
    // there is none to return.
    for (auto [parent, child] : {std::pair<Transform*, Transform*>{a, a1}, {a, other}, {a, a}, {nullptr, a2}, {a, nullptr}})
        EXPECT_EQ(Helper::GetTransformsBetweenParentAndChild(parent, child), nullptr);

    // The child's pose in the parent's space, as the scene places it.
    const OrientedScaledPoint inRoot = Helper::GetLocalPointOfChild(root, a2);
    ExpectNear(root->TransformPoint(inRoot.position()), a2->position());
    EXPECT_TRUE(SameRotation(root->rotation() * inRoot.rotation(), a2->rotation()));
    // The root's own scale of 2 is not part of the result; TransformPoint applies it above. With
    // it the scale would be the world's (2, 6, 2).
    ExpectNear(inRoot.scale, Vector3(1.0f, 3.0f, 1.0f));
    // A direct child gets its plain local pose, even though the list between the two is null in
    // that case.
    EXPECT_TRUE(Helper::GetLocalPointOfChild(a1, a2).IsAbout(Helper::GetLocalOrientedPoint(a2)));
    EXPECT_TRUE(Helper::GetLocalPointOfChild(a2, a2).IsAbout(OrientedScaledPoint::Default()));
}

}  // namespace
}  // namespace vurn
