// Tests of the null-safe component helpers.
#include <gtest/gtest.h>

#include "core/scene/ComponentUtils.h"
#include "core/scene/SceneObjectUtils.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"

using namespace engine;
using vurn::ComponentUtils;
using vurn::SceneObjectUtils;

namespace {

// The tests run ComponentUtils and SceneObjectUtils on small scenes built with Make, with live,
// null and destroyed objects, and check the returned pointers along with what changed in the
// scene. Counter records its enable and disable callbacks, so a test can see whether an activation
// call had any effect. Marker is a component to search for, and its registration lets it survive
// when a template is instantiated. Immediate destruction shows up at once, while destruction
// through the helpers needs a Step before handles report it.
class Counter : public MonoBehaviour {
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Marker has no data to copy, so its field description is empty; the tests care only about its
// presence and identity.
class Marker : public MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<Marker>&) {}
};
// Instantiate copies registered component types only.
const engine::RegisterType<Marker, engine::MonoBehaviour> markerType{"coretests::Marker"};

using ComponentUtilsTest = engine::testing::SceneTest;

// Every successful call must lead back to the one Counter added by the first, whichever overload
// is used.
TEST_F(ComponentUtilsTest, GetOrCreateAddsOnceAndIgnoresMissingObjects) {
    GameObject* go = Make("go");
    Counter* first = ComponentUtils::GetOrCreateComponent<Counter>(go);
    ASSERT_NE(first, nullptr);
    // Passing the transform reaches the same object, so the existing component is found instead of
    // a second one being added.
    EXPECT_EQ(ComponentUtils::GetOrCreateComponent<Counter>(go->transform()), first);
    // The three-way form writes the component to the out-parameter as well as returning it.
    Counter* out = nullptr;
    EXPECT_EQ(ComponentUtils::GetOrCreateComponent<Counter>(go, out), first);
    EXPECT_EQ(out, first);
    // The size is what proves the repeated calls added nothing, since a matching pointer alone
    // could hide a duplicate.
    EXPECT_EQ(go->GetComponents<Counter>().size(), 1u);
    // The cast gives the null a pointee type, which a bare nullptr lacks, so that an overload can
    // be chosen.
    EXPECT_EQ(ComponentUtils::GetOrCreateComponent<Counter>(static_cast<GameObject*>(nullptr)), nullptr);

    // A handle can be held past the end of its object. DestroyImmediate ends the object on the
    // spot, so no Step is needed before the checks.
    Handle<GameObject> gone(Make("gone"));
    DestroyImmediate(gone);
    EXPECT_EQ(ComponentUtils::GetOrCreateComponent<Counter>(gone), nullptr);
    // Transform is asked for because a live object has one, so false can only come from the object
    // being gone.
    EXPECT_FALSE(ComponentUtils::HasComponent<Transform>(gone));
}

TEST_F(ComponentUtilsTest, LookupsReportLiveResults) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent->transform());
    Marker* marker = child->AddComponent<Marker>();
    Counter* counter = parent->AddComponent<Counter>();

    EXPECT_TRUE(ComponentUtils::HasComponent<Marker>(child));
    EXPECT_TRUE(ComponentUtils::HasComponent<Marker>(child->transform()));
    // The plain lookup stays on the object itself; the Marker one level down does not count for
    // the parent.
    EXPECT_FALSE(ComponentUtils::HasComponent<Marker>(parent));

    Marker* found = nullptr;
    EXPECT_TRUE(ComponentUtils::TryGetComponentInChildren(parent, found));
    EXPECT_EQ(found, marker);
    // The upward search starts from a component, not an object, and takes the type to look for
    // from the out-parameter.
    Counter* up = nullptr;
    EXPECT_TRUE(ComponentUtils::TryGetComponentInParent(marker, up));
    EXPECT_EQ(up, counter);
    // found still points at marker from the search above. A failed lookup must clear it, or the
    // caller would go on with a stale result.
    EXPECT_FALSE(ComponentUtils::TryGetComponentOrNull(parent, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(ComponentUtils::TryGetComponentOrNull(marker, found));
    EXPECT_FALSE(ComponentUtils::TryGetComponentInChildren(static_cast<GameObject*>(nullptr), found));

    // An empty handle makes the call look the component up on the given object, which is the child
    // that carries marker.
    Handle<Marker> held;
    EXPECT_EQ(ComponentUtils::SetComponentIfNull(child->transform(), held), marker);
    // The parent has no Marker, so getting marker back here can only mean that the handle's own
    // value was used.
    Handle<Marker> other(marker);
    EXPECT_EQ(ComponentUtils::SetComponentIfNull(parent->transform(), other), marker);  // kept: not missing

    EXPECT_EQ(ComponentUtils::GetSceneObjectOrNull(marker), child);
    EXPECT_EQ(ComponentUtils::GetTransformOrNull(child), child->transform());
    EXPECT_EQ(ComponentUtils::GetTransformOrNull(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_TRUE(ComponentUtils::IsSceneObjectActiveInHierarchy(marker));
    // Only the parent is switched off. The child's own flag is untouched, yet it counts as
    // inactive because the whole chain above it is considered.
    parent->SetActive(false);
    EXPECT_FALSE(ComponentUtils::IsSceneObjectActiveInHierarchy(marker));

    // Destroying through a component takes its whole object, but not until the step: the handle is
    // still live right after the call and missing once Step has run.
    Handle<GameObject> childHandle(child);
    ComponentUtils::DestroySceneObject(marker);
    EXPECT_TRUE(childHandle);
    Step();
    EXPECT_TRUE(childHandle.IsMissing());
    // held refers to a marker that went with its object, and the empty component handle offers
    // nowhere to look for another, so the result is null.
    EXPECT_EQ(ComponentUtils::SetComponentIfNull(Handle<Component>(), held), nullptr);
}

// Adding the Counter to an active object already gives one enable, so both calls with true must
// leave the count at 1. Of the two calls with false, the first switches the object off and the
// second finds nothing to do.
TEST_F(ComponentUtilsTest, ActivationOnlyWhenItDiffers) {
    GameObject* go = Make("go");
    Counter* c = go->AddComponent<Counter>();
    SceneObjectUtils::SetActiveIfNeeded(go, true);
    ComponentUtils::SetSceneObjectActiveIfNeeded(c, true);
    EXPECT_EQ(c->enables, 1);
    SceneObjectUtils::SetActiveIfNeeded(go, false);
    ComponentUtils::SetSceneObjectActiveIfNeeded(c, false);
    EXPECT_EQ(c->disables, 1);
    EXPECT_FALSE(go->activeSelf());
    // There is nothing to check afterwards; the call only has to return when given null.
    SceneObjectUtils::SetActiveIfNeeded(nullptr, true);
}

// A detached object is a full GameObject with a transform, but it belongs to no scene. That is how
// a template is told from a placed object, and null counts as not placed.
TEST_F(ComponentUtilsTest, TemplatesAreNotPartOfAScene) {
    GameObject* inScene = Make("in scene");
    GameObject* tmpl = GameObject::CreateDetached("template");
    EXPECT_TRUE(SceneObjectUtils::IsPartOfScene(inScene));
    EXPECT_TRUE(ComponentUtils::IsPartOfScene(inScene->transform()));
    EXPECT_FALSE(SceneObjectUtils::IsPartOfScene(tmpl));
    EXPECT_FALSE(ComponentUtils::IsPartOfScene(tmpl->transform()));
    EXPECT_FALSE(SceneObjectUtils::IsPartOfScene(nullptr));
}

// The parent starts with one child, and the calls below grow it to four. The order matters,
// because each expected index rests on the children made before it.
TEST_F(ComponentUtilsTest, TemplateChildrenAreMadeUpToTheIndex) {
    GameObject* parent = Make("parent");
    Make("existing", parent->transform());
    GameObject* tmpl = GameObject::CreateDetached("item");
    tmpl->AddComponent<Marker>();

    // Index 0 is already taken, so the present child comes back as it is, although it was not made
    // from the template.
    EXPECT_EQ(SceneObjectUtils::GetOrInstantiateTemplateChildAtIndex(parent->transform(), tmpl, 0)->name(),
              "existing");
    // With one child present, index 2 needs two copies, at 1 and 2. The last one is returned and
    // the count becomes 3.
    GameObject* made = SceneObjectUtils::GetOrInstantiateTemplateChildAtIndex(parent->transform(), tmpl, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 3);
    EXPECT_EQ(parent->transform()->GetChild(2)->gameObject(), made);
    EXPECT_NE(parent->transform()->GetChild(1)->gameObject(), made);
    // The template is detached, but its copy under the parent belongs to the parent's scene.
    EXPECT_TRUE(SceneObjectUtils::IsPartOfScene(made));

    // The typed form makes the child at index 3 and returns the Marker on it, which is there
    // because the template's Marker was copied.
    Marker* marker = SceneObjectUtils::GetOrInstantiateChildAtIndex<Marker>(parent->transform(), tmpl, 3);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->parent(), parent->transform());
    // The template may also be given by one of its components. Index 3 exists by now, so the same
    // marker comes back and no copy is made.
    EXPECT_EQ(SceneObjectUtils::GetOrInstantiateChildAtIndex<Marker>(
                  parent->transform(), tmpl->GetComponent<Marker>(), 3),
              marker);
    // The existing child has no Marker.
    EXPECT_EQ(SceneObjectUtils::GetOrInstantiateChildAtIndex<Marker>(parent->transform(), tmpl, 0), nullptr);

    EXPECT_EQ(SceneObjectUtils::GetOrInstantiateTemplateChildAtIndex(parent->transform(), tmpl, -1), nullptr);
    // Index 5 lies beyond the four children, so a copy would be needed and there is no template to
    // make it from.
    EXPECT_EQ(SceneObjectUtils::GetOrInstantiateTemplateChildAtIndex(parent->transform(), nullptr, 5), nullptr);
    EXPECT_EQ(SceneObjectUtils::GetOrInstantiateTemplateChildAtIndex(nullptr, tmpl, 0), nullptr);
    // Four is the count from before the bad calls: a refused request must not leave children
    // behind.
    EXPECT_EQ(parent->transform()->childCount(), 4);
}

} // namespace
