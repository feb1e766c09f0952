// Tests of the transform helpers and rect utilities.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/TransformUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"

using namespace engine;
using vurn::AxisFlag;
using vurn::TransformUtils;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The tests check tree walks, null-safe access, paths, child destruction and rectangle helpers on
// small hierarchies. Walks are compared as lists of object names, which shows order and omissions
// at once; this helper turns a transform into its name and a null into a visible text instead of a
// crash. The first tests share a fixture with a fixed tree and a second top-level object beside
// it, so that a walk leaving its subtree would be noticed. The rectangle tests build their own
// objects and compare with numbers worked out by hand.
std::string NameOf(Transform* t) { return t ? t->gameObject()->name() : "<null>"; }

// The walk is taken by value and run to its end, so an enumerator the caller keeps is not
// advanced.
template <class E>
std::vector<std::string> Names(E e) {
    std::vector<std::string> out;
    while (e.MoveNext()) out.push_back(NameOf(e.Current()));
    return out;
}

// The tree is root with children A and B, and A1 below A. The object named sibling has no parent
// and stands beside root, where a walk that climbs too far would find it.
class TransformUtilsTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        root = Make("root")->transform();
        a = Make("A", root)->transform();
        a1 = Make("A1", a)->transform();
        b = Make("B", root)->transform();
        sibling = Make("sibling")->transform();
    }
    Transform* root = nullptr;
    Transform* a = nullptr;
    Transform* a1 = nullptr;
    Transform* b = nullptr;
    Transform* sibling = nullptr;
};

// A parent comes before its children, and the starting transform itself is part of the walk.
TEST_F(TransformUtilsTest, SubtreeWalkIsDepthFirstAndSkipsOnRequest) {
    EXPECT_THAT(Names(TransformUtils::AllChildrenTransformsRecursive(root)), ElementsAre("root", "A", "A1", "B"));

    std::vector<std::string> skipped;
    for (auto e = TransformUtils::AllChildrenTransformsRecursive(root); e.MoveNext();) {
        skipped.push_back(NameOf(e.Current()));
        // Skipping applies to the transform the walk stands on, so it has to be asked for after A
        // is reached and before the next MoveNext. A1 then drops out, and the walk goes on with B.
        if (e.Current() == a) e.SkipChildren();
    }
    EXPECT_THAT(skipped, ElementsAre("root", "A", "B"));

    // A leaf root never reaches its siblings, with or without skipping.
    EXPECT_THAT(Names(TransformUtils::AllChildrenTransformsRecursive(a1)), ElementsAre("A1"));
    // Here the skipped transform is the walk's own root. The walk must end there and not go on to
    // B, which lies beside A and outside the subtree.
    auto leaf = TransformUtils::AllChildrenTransformsRecursive(a);
    ASSERT_TRUE(leaf.MoveNext());
    leaf.SkipChildren();
    EXPECT_FALSE(leaf.MoveNext());
    // A subtree walk stops at its root's last descendant.
    EXPECT_THAT(Names(TransformUtils::AllChildrenTransformsRecursive(a)), ElementsAre("A", "A1"));
    EXPECT_THAT(Names(TransformUtils::AllChildrenTransformsRecursive(nullptr)), IsEmpty());

    // Range-for and GetEnumerator both walk afresh.
    std::vector<std::string> looped;
    // leaf has already run to its end with its children skipped. The new walk starts over from A
    // and includes A1, so neither the position nor the skip carries over.
    for (Transform* t : leaf.GetEnumerator()) looped.push_back(NameOf(t));
    EXPECT_THAT(looped, ElementsAre("A", "A1"));
}

TEST_F(TransformUtilsTest, ChildWalksFollowTheLiveChildCount) {
    Transform* parent = Make("parent")->transform();
    for (const char* n : {"c0", "c1", "c2", "c3"}) Make(n, parent);

    // The start is an index into the children. A start equal to the count gives an empty walk, and
    // so does a negative one, which is not raised to 0.
    EXPECT_THAT(Names(TransformUtils::EachChildTransformStartingAt(parent, 2)), ElementsAre("c2", "c3"));
    EXPECT_THAT(Names(TransformUtils::EachChildTransformStartingAt(parent, 4)), IsEmpty());
    EXPECT_THAT(Names(TransformUtils::EachChildTransformStartingAt(parent, -1)), IsEmpty());
    // Reversing does not keep the start index: the walk begins at the last child and goes down to
    // index 0.
    EXPECT_THAT(Names(TransformUtils::EachChildTransformStartingAt(parent, 2).Reversed()),
                ElementsAre("c3", "c2", "c1", "c0"));
    EXPECT_THAT(Names(TransformUtils::EachChildTransform(nullptr)), IsEmpty());

    // Destroying as it goes: forwards skips every other child, backwards removes all.
    std::vector<std::string> visited;
    // After c0 is destroyed, c1 slides down to index 0 while the walk moves on to index 1, which
    // is now c2. Destroying c2 leaves two children, so index 2 is past the end, and c1 and c3
    // survive.
    for (auto e = TransformUtils::EachChildTransform(parent); e.MoveNext();) {
        visited.push_back(NameOf(e.Current()));
        // The destruction has to be immediate, because the child count must change while the walk
        // is still running.
        DestroyImmediate(e.Current()->gameObject());
    }
    EXPECT_THAT(visited, ElementsAre("c0", "c2"));
    EXPECT_EQ(parent->childCount(), 2);
    visited.clear();
    // Going backwards, a removal only shifts children already visited, so the remaining c3 and c1
    // are both reached.
    for (auto e = TransformUtils::EachChildTransform(parent).Reversed(); e.MoveNext();) {
        visited.push_back(NameOf(e.Current()));
        DestroyImmediate(e.Current()->gameObject());
    }
    EXPECT_THAT(visited, ElementsAre("c3", "c1"));
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(TransformUtilsTest, ChildAndSiblingAccessIsNullSafe) {
    // root has two children, so 1 is the last valid index and 2 is the first one past the end.
    EXPECT_EQ(TransformUtils::GetChildOrNull(root, 1), b);
    EXPECT_EQ(TransformUtils::GetChildOrNull(root, -1), nullptr);
    EXPECT_EQ(TransformUtils::GetChildOrNull(root, 2), nullptr);
    EXPECT_EQ(TransformUtils::GetChildOrNull(nullptr, 0), nullptr);
    EXPECT_FALSE(TransformUtils::IsChildActiveAtIndex(root, -1));
    EXPECT_FALSE(TransformUtils::IsChildActiveAtIndex(nullptr, 0));
    EXPECT_TRUE(TransformUtils::IsChildActiveAtIndex(root, 0));
    // A is switched off itself, so the check at its index now fails although the index is still
    // valid.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(TransformUtils::IsChildActiveAtIndex(root, 0));

    EXPECT_EQ(TransformUtils::FindDirectChild(root, "B"), b);
    // A1 is a grandchild of root, and the search looks one level deep only.
    EXPECT_EQ(TransformUtils::FindDirectChild(root, "A1"), nullptr);
    EXPECT_EQ(TransformUtils::GetNextSibling(a), b);
    EXPECT_EQ(TransformUtils::GetNextSibling(b), nullptr);
    // root has no parent, so it has no next sibling, even though another object stands beside it
    // at the top level.
    EXPECT_EQ(TransformUtils::GetNextSibling(root), nullptr);
    EXPECT_FALSE(TransformUtils::IsLastSibling(a));
    EXPECT_TRUE(TransformUtils::IsLastSibling(b));
    // The same holds here: without a parent the answer is false, not true for lack of a later
    // sibling.
    EXPECT_FALSE(TransformUtils::IsLastSibling(root));
    EXPECT_EQ(TransformUtils::GetParent(a1), a);
    EXPECT_EQ(TransformUtils::GetParent(nullptr), nullptr);

    // The handle still exists after its object is gone. It must then behave like null, with no
    // children and an empty path.
    Handle<Transform> gone(a1);
    DestroyImmediate(a1->gameObject());
    EXPECT_EQ(TransformUtils::GetChildCountOrZero(gone), 0);
    EXPECT_EQ(TransformUtils::GetPath(gone), "");
}

TEST_F(TransformUtilsTest, PathsRunFromTheRoot) {
    EXPECT_EQ(TransformUtils::GetPath(a1), "root/A/A1");
    EXPECT_EQ(TransformUtils::GetPath(root), "root");
    EXPECT_EQ(TransformUtils::GetPath(nullptr), "");
    // The block includes the starting transform: A1, A and root make three. Null gives an empty
    // block.
    auto block = TransformUtils::GetTransformsToRoot(a1);
    EXPECT_EQ(block.Count(), 3);
    EXPECT_EQ(TransformUtils::GetTransformsToRoot(nullptr).Count(), 0);
}

// No Step is run between the call and the checks, so the children must be gone on return. A1 is
// only a grandchild, and its handle shows that whole subtrees go.
TEST_F(TransformUtilsTest, DestroyChildrenEndsThemAtOnce) {
    Handle<Transform> child(a1);
    EXPECT_TRUE(TransformUtils::DestroyChildren(root));
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_TRUE(child.IsMissing());
    // The result tells whether there was anything to destroy. root is already empty, so the answer
    // is now false.
    EXPECT_FALSE(TransformUtils::DestroyChildrenImmediate(root));
    EXPECT_FALSE(TransformUtils::DestroyChildren(nullptr));
}

using RectUtils = engine::testing::SceneTest;

// With t = 1.5 each value goes half the distance beyond b. The pivot is the exception, as it stops
// at b.
TEST_F(RectUtils, LerpOvershootsAllButThePivot) {
    RectTransform* a = MakeRect("a");
    RectTransform* b = MakeRect("b");
    RectTransform* out = MakeRect("out");
    a->SetAnchorMin(Vector2(0, 0));
    b->SetAnchorMin(Vector2(1, 0.5f));
    a->SetAnchorMax(Vector2(0, 0));
    b->SetAnchorMax(Vector2(1, 1));
    a->SetSizeDelta(Vector2(10, 10));
    b->SetSizeDelta(Vector2(20, 30));
    a->SetAnchoredPosition3D(Vector3(0, 0, 7));
    b->SetAnchoredPosition3D(Vector3(10, -10, 9));
    a->SetLocalScale(Vector3::one);
    b->SetLocalScale(Vector3(2, 2, 2));
    b->SetLocalRotation(Quaternion::AngleAxis(40, Vector3::forward));
    a->SetPivot(Vector2(0, 0));
    b->SetPivot(Vector2(1, 1));
    // The size of -1 is a marker: whichever component still holds it afterwards was not written.
    out->SetSizeDelta(Vector2(-1, -1));

    vurn::TransformUtils::LerpRectTransform(out, a, b, 1.5f, AxisFlag::X);
    // From 0 to 1 gives 1.5 on x, and from 0 to 0.5 gives 0.75 on y, so anchors are not held
    // within 0 to 1.
    EXPECT_EQ(out->anchorMin(), Vector2(1.5f, 0.75f));
    EXPECT_EQ(out->anchorMax(), Vector2(1.5f, 1.5f));
    EXPECT_EQ(out->sizeDelta(), Vector2(25, -1));  // only x is allowed
    // x and y are 1.5 times 10 and -10. The depth reads 0, not the 10 that going from 7 to 9 would
    // give, so it is not interpolated.
    EXPECT_EQ(out->anchoredPosition3D(), Vector3(15, -15, 0));
    EXPECT_EQ(out->localScale(), Vector3(2.5f, 2.5f, 2.5f));
    // a was never rotated, so 1.5 times 40 degrees gives 60. The angle between the two rotations
    // is compared, since equal rotations may differ slightly in their components.
    EXPECT_NEAR(Quaternion::Angle(out->localRotation(), Quaternion::AngleAxis(60, Vector3::forward)), 0.0f, 0.05f);
    // Unclamped, the pivot would be (1.5, 1.5).
    EXPECT_EQ(out->pivot(), b->pivot());

    // The flag now allows only y, so the width of 25 from the step before stays and the height
    // becomes 10.
    vurn::TransformUtils::ApplyRectTransform(out, a, AxisFlag::Y);
    EXPECT_EQ(out->anchorMin(), a->anchorMin());
    EXPECT_EQ(out->sizeDelta(), Vector2(25, 10));
    // Unlike the interpolation above, a plain copy does bring the depth along.
    EXPECT_EQ(out->anchoredPosition3D(), Vector3(0, 0, 7));
    EXPECT_EQ(out->localScale(), Vector3::one);
    EXPECT_EQ(out->localRotation(), Quaternion::identity);
    EXPECT_EQ(out->pivot(), a->pivot());
}

// The canvas pivot is its lower left corner, so canvas coordinates start there. The item is
// anchored at the centre, (100, 50), and moved by (50, 30).
TEST_F(RectUtils, BoundsAndScreenRectangles) {
    RectTransform* canvas = MakeRect("canvas");
    canvas->SetSizeDelta(Vector2(200, 100));
    canvas->SetPivot(Vector2(0, 0));
    RectTransform* item = MakeRect("item", canvas);
    item->SetSizeDelta(Vector2(20, 10));
    item->SetAnchoredPosition(Vector2(50, 30));  // centre anchors: pivot at (150, 80) in canvas space

    Rect bounds = TransformUtils::GetRelativeBoundsOfRectTransform(canvas, item);
    // The item extends by half its size around its pivot: 150 - 20 / 2 = 140 and 80 - 10 / 2 = 75.
    EXPECT_FLOAT_EQ(bounds.xMin(), 140);
    EXPECT_FLOAT_EQ(bounds.yMin(), 75);
    EXPECT_FLOAT_EQ(bounds.width, 20);
    EXPECT_FLOAT_EQ(bounds.height, 10);

    // Mirrored, the corners swap and the width turns negative.
    item->SetLocalScale(Vector3(-1, 1, 1));
    EXPECT_FLOAT_EQ(TransformUtils::GetRelativeBoundsOfRectTransform(canvas, item).width, -20);

    // Doubling the scale replaces the mirroring. The size becomes 40 by 20 while the pivot stays
    // at (150, 80), so the corner moves out by 20 and 10.
    item->SetLocalScale(Vector3(2, 2, 1));
    Rect screen = TransformUtils::RectTransformToScreenSpace(item);
    EXPECT_FLOAT_EQ(screen.width, 40);
    EXPECT_FLOAT_EQ(screen.height, 20);
    EXPECT_FLOAT_EQ(screen.x, 150 - 20);
    // The y value is measured upwards like the canvas coordinates; it is not flipped to count from
    // the top.
    EXPECT_FLOAT_EQ(screen.y, 80 - 10);
}

} // namespace
