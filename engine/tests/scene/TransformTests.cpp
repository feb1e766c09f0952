// Tests of transforms: world values, parenting and refused cycles.
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/tests/scene/Recorder.h"

using namespace engine;

namespace {

// Checks the transform hierarchy, the rect layout on top of it and the component lookups that walk
// it. Most tests build a small tree, change one thing and compare positions, matrices or counts
// with values worked out by hand or from scratch. The small behaviours below count notices or act
// from inside them, so that tests can change or destroy parts of the tree while the engine is
// still walking it. World positions are compared within this tolerance, as rotation and scale
// leave rounding errors; the kept matrices are compared without one.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

using Transforms = engine::testing::SceneTest;

// Counts its parent changes; the first one may move another object.
class CountsReparents : public MonoBehaviour {
public:
    int count = 0;
    Transform* moveOnFirst = nullptr;
    Transform* moveTo = nullptr;

protected:
    void OnTransformParentChanged() override {
        // Counts before moving, so a notice that arrives during the nested move can't set off
        // another.
        if (++count == 1 && moveOnFirst) moveOnFirst->SetParent(moveTo);
    }
};

// Counts the dimension notices of its object's RectTransform.
class CountsDimensionChanges : public MonoBehaviour {
public:
    int count = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++count; }
};

// An interface a component takes on as its second base, so its pointer sits at an offset.
class TakesPokes {
public:
    virtual ~TakesPokes() = default;
    virtual int Poke() = 0;
};
// MonoBehaviour comes first, so a cast to TakesPokes has to shift the pointer. Treating a
// component's address as a TakesPokes without that shift would call through the wrong base.
class PokedBehaviour : public MonoBehaviour, public TakesPokes {
public:
    int Poke() override { return ++pokes; }
    int pokes = 0;
};

// Ends another object when its own parent changes.
class EndsOnReparent : public MonoBehaviour {
public:
    GameObject* victim = nullptr;

protected:
    // Runs while SetParent is still at work, so the victim disappears in the middle of that call.
    void OnTransformParentChanged() override { DestroyImmediate(victim); }
};

TEST_F(Transforms, WorldIsParentTimesTranslationRotationScale) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetLocalPosition(Vector3(10, 0, 0));
    parent->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::up));  // forward turns onto right
    parent->SetLocalScale(Vector3(2, 2, 2));
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition(Vector3(0, 0, 1));

    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (12, 0,
    // 0). Any other order of the three steps would give a different point.
    ExpectNear(child->position(), Vector3(12, 0, 0));
    ExpectNear(child->forward(), Vector3::right);
    ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
    ExpectNear(child->InverseTransformPoint(child->position()), Vector3::zero);
    ExpectNear(parent->TransformPoint(Vector3(0, 0, 1)), Vector3(12, 0, 0));

    child->SetPosition(Vector3(10, 4, 0));
    // The world offset from the parent is (0, 4, 0). Turning about the up axis leaves it alone,
    // and the scale of 2 halves it.
    ExpectNear(child->localPosition(), Vector3(0, 2, 0));
    child->SetRotation(Quaternion::identity);
    // SetRotation takes a world rotation, so the parent's 90 degrees are cancelled in the child's
    // local rotation.
    ExpectNear(child->forward(), Vector3::forward);
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalValues) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetLocalPosition(Vector3(5, 0, 0));
    parent->SetLocalScale(Vector3(2, 2, 2));
    Transform* a = GameObject::Create("a")->transform();
    a->SetLocalPosition(Vector3(1, 1, 1));
    Transform* b = GameObject::Create("b")->transform();
    b->SetLocalPosition(Vector3(1, 1, 1));

    ASSERT_TRUE(a->SetParent(parent, true));
    ExpectNear(a->position(), Vector3(1, 1, 1));
    // To stay at (1, 1, 1) in the world, the local x becomes (1 - 5) / 2 = -2, and y and z become
    // 1 / 2. The local scale must likewise shrink to keep the world scale at one.
    ExpectNear(a->localPosition(), Vector3(-2, 0.5f, 0.5f));
    ExpectNear(a->lossyScale(), Vector3::one);

    ASSERT_TRUE(b->SetParent(parent, false));
    ExpectNear(b->localPosition(), Vector3(1, 1, 1));
    // With local values kept, the object jumps in the world: x = 5 + 2 * 1 = 7, and y and z = 2 *
    // 1.
    ExpectNear(b->position(), Vector3(7, 2, 2));

    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(parent->GetChild(1), b);
    // An index outside the range 0 to childCount() - 1 gives null and doesn't fail.
    EXPECT_EQ(parent->GetChild(2), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);
    // Moving b to the front shifts a from 0 to 1.
    b->SetSiblingIndex(0);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(a->root(), parent);
    EXPECT_TRUE(a->IsChildOf(parent));
    EXPECT_FALSE(parent->IsChildOf(a));
}

// The world matrix as the hierarchy gives it, computed from scratch.
Matrix4x4 WorldFromScratch(const Transform* t) {
    Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    // Float products depend on how they are grouped, so the parents are multiplied together first
    // and the local matrix last. Another grouping could differ in the last bits and break the
    // exact comparison.
    return t->parent() ? WorldFromScratch(t->parent()) * local : local;
}

void ExpectSameBits(const Matrix4x4& a, const Matrix4x4& b, const char* after) {
    // Compares without a tolerance, so a kept matrix that is only nearly right fails.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a[i], b[i]) << after << ", element " << i;
}

// Transforms keep their world matrix between uses; every change up the
// hierarchy must still reach the answers, to the bit.
TEST_F(Transforms, KeptWorldMatricesFollowEveryChangeAboveAndBelow) {
    Transform* top = GameObject::Create("top")->transform();
    Transform* middle = GameObject::Create("middle", top)->transform();
    Transform* leaf = GameObject::Create("leaf", middle)->transform();
    Transform* other = GameObject::Create("other")->transform();
    RectTransform* canvas = MakeRect("canvas");
    other->SetLocalPosition(Vector3(-3, 2, 7));
    // Values such as 0.3 and 0.1 have no exact binary form, so a difference in how the products
    // are formed can show.
    leaf->SetLocalPosition(Vector3(0.3f, 0.1f, 1));

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on one another and their order matters: "other moved" reaches the leaf
    // only because the middle was put under it just before, and later entries move the middle away
    // again.
    const std::vector<Change> changes{
        {"top moved", [&] { top->SetLocalPosition(Vector3(10, 0, 0)); }},
        {"top turned", [&] { top->SetLocalRotation(Quaternion::AngleAxis(33, Vector3::up)); }},
        {"top scaled", [&] { top->SetLocalScale(Vector3(2, 1, 3)); }},
        {"middle set in world", [&] { middle->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30)); }},
        {"leaf set in world", [&] { leaf->SetPosition(Vector3(4, 5, 6)); }},
        {"middle under other, world kept", [&] { ASSERT_TRUE(middle->SetParent(other, true)); }},
        {"other moved", [&] { other->Translate(Vector3(0, 1, 0)); }},
        {"middle under top, local kept", [&] { ASSERT_TRUE(middle->SetParent(top, false)); }},
        {"middle a root", [&] { ASSERT_TRUE(middle->SetParent(nullptr)); }},
        {"middle under the canvas", [&] { ASSERT_TRUE(middle->SetParent(canvas, false)); }},
        {"the canvas resized", [&] {
             canvas->SetPivot(Vector2(0, 0));
             canvas->SetSizeDelta(Vector2(800, 600));
         }},
    };
    for (const Change& change : changes) {
        // Read first, so each change meets matrices already kept.
        ExpectSameBits(leaf->localToWorldMatrix(), WorldFromScratch(leaf), "before");
        change.apply();
        // Checks both the object that was changed or reparented and the leaf under it, since a
        // stale matrix may survive at either level.
        for (const Transform* t : {middle, leaf}) {
            ExpectSameBits(t->localToWorldMatrix(), WorldFromScratch(t), change.name);
            // The inverse must follow the change too, and must equal the inverse of the fresh
            // matrix exactly.
            ExpectSameBits(t->worldToLocalMatrix(), WorldFromScratch(t).inverse(), change.name);
        }
    }
}

TEST_F(Transforms, ACallbackMayDestroyTheOldOrNewParentDuringSetParent) {
    // The child moves from one parent to the other in both rounds; the flag picks which of the two
    // its callback destroys.
    for (bool oldOne : {true, false}) {
        GameObject* from = GameObject::Create("from");
        GameObject* to = GameObject::Create("to");
        GameObject* child = GameObject::Create("child", from->transform());
        child->AddComponent<EndsOnReparent>()->victim = oldOne ? from : to;
        if (oldOne) {
            // The child has already left the old parent when the callback runs, so it survives,
            // and the call still reports success.
            EXPECT_TRUE(child->transform()->SetParent(to->transform(), true));
            EXPECT_EQ(GameObject::Find("from"), nullptr);
            // Removes the new parent and the child under it, so the next round starts without
            // them.
            DestroyImmediate(to);
        } else {
            // The child goes with its new parent.
            Handle<GameObject> handle(child);
            // Success is reported even though the child no longer exists on return. A caller with
            // such callbacks can't take true to mean that its pointer is still good.
            EXPECT_TRUE(child->transform()->SetParent(to->transform(), true));
            EXPECT_TRUE(handle.IsMissing());
            DestroyImmediate(from);
        }
    }
}

TEST_F(Transforms, AParentChangeFromInsideANotificationReachesBothSubtreesOnce) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    GameObject* first = GameObject::Create("first", a);
    GameObject* firstLeaf = GameObject::Create("first leaf", first->transform());
    GameObject* second = GameObject::Create("second", a);
    CountsReparents* top = first->AddComponent<CountsReparents>();
    CountsReparents* leaf = firstLeaf->AddComponent<CountsReparents>();
    CountsReparents* other = second->AddComponent<CountsReparents>();
    // When the first object is told of its move, it moves its sibling out of the same old parent,
    // so a second SetParent runs inside the first.
    top->moveOnFirst = second->transform();
    top->moveTo = b;
    ASSERT_TRUE(first->transform()->SetParent(b));
    // The nested move doesn't notify the first object again, although both now share the parent b.
    EXPECT_EQ(top->count, 1);
    // The leaf's own parent is unchanged; the notice goes down the whole moved subtree.
    EXPECT_EQ(leaf->count, 1) << "the outer walk goes on after the nested one";
    // The second object is told by its own nested move and not again by the outer one.
    EXPECT_EQ(other->count, 1);
    EXPECT_EQ(second->transform()->parent(), b);
}

TEST_F(Transforms, CyclesAreRefused) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    engine::testing::LogCapture log;
    // Here b is a child of a, so this would close a loop and leave both without a root.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    // The refused calls left the tree as it was.
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Transforms, FindWalksNamesAndPaths) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* menu = GameObject::Create("Menu", root)->transform();
    Transform* button = GameObject::Create("Button", menu)->transform();
    EXPECT_EQ(root->Find("Menu"), menu);
    EXPECT_EQ(root->Find("Menu/Button"), button);
    // A plain name is matched against direct children and not searched for deeper down; the button
    // needs its full path from here.
    EXPECT_EQ(root->Find("Button"), nullptr);
    EXPECT_EQ(root->Find("Menu/Nope"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
}

TEST_F(Transforms, DeactivatingAnAncestorHidesComponentsFromDefaultLookups) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    auto* r = leaf->AddComponent<scenetest::Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<scenetest::Recorder>(), r);
    // The search upwards starts at the component's own object, so it finds the leaf's transform
    // before any parent's.
    EXPECT_EQ(r->GetComponentInParent<Transform>(), leaf->transform());
    // The leaf's own flag isn't touched, but it counts as inactive because an object above it is.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<scenetest::Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<scenetest::Recorder>(true), r);
    // Inactive objects on the way up are passed over.
    EXPECT_EQ(r->GetComponentInParent<Transform>(), root->transform());
    EXPECT_EQ(r->GetComponentInParent<Transform>(true), leaf->transform());
    // This leaves just the root's own transform, as the search includes the object it starts from.
    // With inactive objects it is root, mid and leaf.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_EQ(FindObjectOfType<scenetest::Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<scenetest::Recorder>(true), r);
}

using Rects = engine::testing::SceneTest;

TEST_F(Rects, RectFollowsAnchorsOfTheParentRect) {
    RectTransform* canvas = MakeRect("canvas");
    canvas->SetSizeDelta(Vector2(800, 600));
    EXPECT_EQ(canvas->rect().size(), Vector2(800, 600));
    // The rect's position is its lower corner measured from the pivot. With the pivot in the
    // centre, that is half the size to the left and down.
    EXPECT_EQ(canvas->rect().position(), Vector2(-400, -300));

    RectTransform* panel = MakeRect("panel", canvas);
    // Stretched over the right half, 10 units in from every edge.
    panel->SetAnchorMin(Vector2(0.5f, 0.0f));
    panel->SetAnchorMax(Vector2(1.0f, 1.0f));
    panel->SetPivot(Vector2(0.5f, 0.5f));
    panel->SetSizeDelta(Vector2(-20, -20));
    panel->SetAnchoredPosition(Vector2::zero);
    // The anchors span half of 800 and all of 600, which gives 400 by 600. A size delta of -20 on
    // each axis leaves 380 by 580.
    EXPECT_EQ(panel->rect().size(), Vector2(380, 580));
    // The anchored area runs from x = 0 to 400 in the canvas's centred space, so its middle, where
    // the pivot sits, is at 200.
    ExpectNear(panel->localPosition(), Vector3(200, 0, 0));
    // Offsets run from an anchor to the matching corner, so an inset is positive at the lower
    // corner and negative at the upper one.
    EXPECT_EQ(panel->offsetMin(), Vector2(10, 10));
    EXPECT_EQ(panel->offsetMax(), Vector2(-10, -10));

    Vector3 corners[4];
    panel->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right: x = 200 - 190 and 200 + 190, y =
    // -290 and 290.
    ExpectNear(corners[0], Vector3(10, -290, 0));
    ExpectNear(corners[2], Vector3(390, 290, 0));

    // The layout follows the parent's size.
    canvas->SetSizeDelta(Vector2(400, 600));
    // The right half is now 200 wide: 200 - 20 = 180, with its middle at 100. The panel itself was
    // not set again.
    EXPECT_EQ(panel->rect().size(), Vector2(180, 580));
    ExpectNear(panel->localPosition(), Vector3(100, 0, 0));

    panel->SetOffsetMin(Vector2(0, 0));
    EXPECT_EQ(panel->offsetMin(), Vector2(0, 0));
    // Setting one offset moves that corner alone; the size and the anchored position both change
    // to hold the other corner still.
    EXPECT_EQ(panel->offsetMax(), Vector2(-10, -10));
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    // The width given is the final one. The anchors still span 200, so the size delta has to make
    // up the difference, 50 - 200 = -150.
    EXPECT_FLOAT_EQ(panel->rect().width, 50);

    panel->SetLocalPosition(Vector3(0, 0, 5));
    ExpectNear(panel->localPosition(), Vector3(0, 0, 5));
    // A local position set directly is carried back into the anchored position, so the two stay in
    // step.
    EXPECT_FLOAT_EQ(panel->anchoredPosition3D().z, 5);
}

TEST_F(Transforms, AValueSetToWhatItIsChangesNothing) {
    Transform* parent = Make("parent")->transform();
    Transform* child = Make("child", parent)->transform();
    parent->SetLocalPosition(Vector3(1, 2, 3));
    parent->SetLocalRotation(Quaternion::Euler(Vector3(0, 30, 0)));
    parent->SetLocalScale(Vector3(2, 2, 2));
    // Reads the matrix once before the repeated sets, as the value that must come out unchanged.
    const Matrix4x4 world = child->localToWorldMatrix();
    // The sets above were real changes, so the flag has to be lowered before the repeated ones are
    // tried.
    parent->hasChanged = false;
    parent->SetLocalPosition(Vector3(1, 2, 3));
    parent->SetLocalRotation(parent->localRotation());
    parent->SetLocalScale(Vector3(2, 2, 2));
    EXPECT_FALSE(parent->hasChanged);
    EXPECT_EQ(child->localToWorldMatrix(), world);
    // Any other value is stored, however near (the vectors' == would call it equal).
    parent->SetLocalPosition(Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(parent->hasChanged);
    // The value lies a few float steps above 3, so the setter has to compare the components
    // exactly; a tolerance would swallow such small moves.
    EXPECT_EQ(parent->localPosition().z, 3.000001f);
}

TEST_F(Rects, OffsetsSetToWhatTheyAreSendNoDimensionNotice) {
    RectTransform* canvas = MakeRect("canvas");
    canvas->SetSizeDelta(Vector2(800, 600));
    RectTransform* span = MakeRect("span", canvas);
    span->SetAnchorMin(Vector2(0, 0));
    // Both anchors have y = 0, so the span stretches with the canvas in width but has a fixed
    // height, the upper offset's y minus the lower one's.
    span->SetAnchorMax(Vector2(1, 0));
    RectTransform* fill = MakeRect("fill", span);
    fill->SetAnchorMin(Vector2(0, 0));
    // Anchored to all of the span, so a change in the span's size changes this one's size too.
    fill->SetAnchorMax(Vector2(1, 1));
    auto* spanNotices = span->gameObject()->AddComponent<CountsDimensionChanges>();
    auto* fillNotices = fill->gameObject()->AddComponent<CountsDimensionChanges>();
    // Both corners go in together, giving a height of 150 - 100 = 50 and one notice, not one for
    // each corner.
    span->SetOffsets(Vector2(0, 100), Vector2(0, 150));
    EXPECT_EQ(spanNotices->count, 1);
    EXPECT_EQ(fillNotices->count, 1);  // it stretches with its parent

    struct Case {
        const char* what;
        std::function<void()> set;
        int notices;
    };
    // The cases run in order on the same span, each from where the last one left it. The height
    // goes from 50, kept while the span moves to 120..170, to 80 at 120..200 and 90 at 110..200.
    const Case cases[] = {
        {"the same offsets", [&] { span->SetOffsets(span->offsetMin(), span->offsetMax()); }, 0},
        {"the same lower corner", [&] { span->SetOffsetMin(span->offsetMin()); }, 0},
        {"the same upper corner", [&] { span->SetOffsetMax(span->offsetMax()); }, 0},
        {"the same anchored position", [&] { span->SetAnchoredPosition(span->anchoredPosition()); }, 0},
        {"the span moved, its size kept", [&] { span->SetOffsets(Vector2(0, 120), Vector2(0, 170)); }, 0},
        {"the span grown", [&] { span->SetOffsets(Vector2(0, 120), Vector2(0, 200)); }, 1},
        {"the lower corner alone", [&] { span->SetOffsetMin(Vector2(0, 110)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the counts so that each case is judged on its own notices.
        spanNotices->count = fillNotices->count = 0;
        span->hasChanged = false;
        const Vector2 size = span->rect().size();
        c.set();
        EXPECT_EQ(spanNotices->count, c.notices);
        EXPECT_EQ(fillNotices->count, c.notices);
        // Ties the notice to the size itself: it is sent when the size differs afterwards, and a
        // mere move sends none.
        EXPECT_EQ(span->rect().size() != size, c.notices > 0);
    }
    EXPECT_EQ(span->offsetMin(), Vector2(0, 110));
    EXPECT_EQ(span->offsetMax(), Vector2(0, 200));
    // Unchanged values leave the transform unchanged too.
    span->hasChanged = false;
    span->SetOffsets(span->offsetMin(), span->offsetMax());
    EXPECT_FALSE(span->hasChanged);
}

TEST_F(Transforms, FastCastAnswersAsDynamicCastDoes) {
    GameObject* go = Make("object");
    auto* counter = go->AddComponent<CountsReparents>();
    auto* ender = go->AddComponent<EndsOnReparent>();
    RectTransform* rect = MakeRect("rect");
    // Twice each: the first answer is learnt, the second read back.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(AsBehaviour(counter), static_cast<Behaviour*>(counter));
        EXPECT_EQ(AsBehaviour(ender), static_cast<Behaviour*>(ender));
        EXPECT_EQ(AsBehaviour(go->transform()), nullptr);
        // The component is of another type, so the answer is null, although the object does hold a
        // CountsReparents as well.
        EXPECT_EQ(FastCast<CountsReparents>(static_cast<Component*>(ender)), nullptr);
        EXPECT_EQ(FastCast<EndsOnReparent>(static_cast<Component*>(ender)), ender);
        EXPECT_EQ(AsRectTransform(static_cast<Transform*>(rect)), rect);
        EXPECT_EQ(AsRectTransform(go->transform()), nullptr);
        // A null pointer is accepted and gives null.
        EXPECT_EQ(AsRectTransform(static_cast<Transform*>(nullptr)), nullptr);
        EXPECT_EQ(FindComponent<EndsOnReparent>(go), ender);
        EXPECT_EQ(FindComponent<RectTransform>(go), nullptr);
    }
}

TEST_F(Transforms, ComponentLookupsFindInterfacesAtTheirOffset) {
    GameObject* plain = Make("plain");
    plain->AddComponent<CountsReparents>();
    GameObject* poked = Make("poked", plain->transform());
    auto* behaviour = poked->AddComponent<PokedBehaviour>();
    // A second component of the same type shows that a single lookup returns the first one added,
    // while the list returns both in the order they were added.
    auto* second = poked->AddComponent<PokedBehaviour>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(plain->GetComponent<TakesPokes>(), nullptr);
        TakesPokes* found = poked->GetComponent<TakesPokes>();
        // The cast gives the address of the TakesPokes part, so equality here means that the
        // lookup shifted the pointer too.
        ASSERT_EQ(found, static_cast<TakesPokes*>(behaviour));
        // The call goes through the interface pointer. The first component is poked once a round
        // and keeps its count, so it returns 1, then 2.
        EXPECT_EQ(found->Poke(), round + 1);
        EXPECT_EQ(poked->GetComponents<TakesPokes>(),
                  (std::vector<TakesPokes*>{static_cast<TakesPokes*>(behaviour), static_cast<TakesPokes*>(second)}));
        // The parent has no such component of its own, so the search goes on to its child and must
        // return the shifted pointer from there.
        EXPECT_EQ(plain->GetComponentInChildren<TakesPokes>(), static_cast<TakesPokes*>(behaviour));
        // The same in the other direction: the poked object has none of this type, so the search
        // climbs to its parent.
        EXPECT_EQ(poked->GetComponentInParent<CountsReparents>(), plain->GetComponent<CountsReparents>());
        EXPECT_EQ(poked->GetComponent<Transform>(), poked->transform());
    }
}

} // namespace
