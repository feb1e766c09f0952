// Tests of object templates: instantiating, references between copies and JSON round trips.
#include <gtest/gtest.h>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/Results.h"

namespace {

using engine::testing::Take;

using engine::GameObject;
using engine::Handle;

// Has a handle to an object, to a component, to an asset and a list of handles, so one component
// shows how each kind is treated in a copy or in JSON. The awakes counter is not among the
// described fields.
class Linker : public engine::MonoBehaviour {
public:
    Handle<GameObject> target;
    Handle<Linker> peer;
    Handle<engine::TextAsset> text;
    std::vector<Handle<engine::Transform>> chain;
    int count = 0;
    int awakes = 0;
    // Constructions minus destructions over the whole process, so a test compares it with an
    // earlier reading and not with zero.
    static inline int live = 0;

    Linker() { ++live; }
    ~Linker() override { --live; }

    static void DescribeFields(engine::FieldList<Linker>& f) {
        f.Add("target", &Linker::target);
        f.Add("peer", &Linker::peer);
        f.Add("text", &Linker::text);
        f.Add("chain", &Linker::chain);
        f.Add("count", &Linker::count);
    }

protected:
    void Awake() override { ++awakes; }
};
const engine::RegisterType<Linker, engine::MonoBehaviour> linkerType{"test::Linker"};

// Ends its copy as the copy wakes in a scene.
class EndsOnAwake : public engine::MonoBehaviour {
protected:
    // Runs while Instantiate is still bringing the copy into the scene, so the object is already
    // gone when that call is ready to return.
    void Awake() override { engine::DestroyImmediate(gameObject()); }
};
const engine::RegisterType<EndsOnAwake, engine::MonoBehaviour> endsOnAwakeType{"test::EndsOnAwake"};

class ContentTemplate : public engine::testing::SceneTest {
protected:
    // Root with children A and B; A's linker points at B, at B's linker, at an
    // outside text asset and at the root's transform.
    engine::ObjectTemplate* MakeTemplate() {
        // Detached objects belong to no scene, so the template's own behaviours do not wake while
        // the tree is built.
        auto* root = GameObject::CreateDetached("Root");
        auto* a = GameObject::CreateDetached("A");
        auto* b = GameObject::CreateDetached("B");
        // A is attached before B, which makes A child 0 and B child 1. The tests find both by
        // these indices.
        a->transform()->SetParent(root->transform(), false);
        b->transform()->SetParent(root->transform(), false);
        b->transform()->SetLocalPosition({1, 2, 3});
        auto* linkA = a->AddComponent<Linker>();
        auto* linkB = b->AddComponent<Linker>();
        // Switched off so that a copy has to carry over the enabled flag and not start with the
        // default.
        linkB->SetEnabled(false);
        linkA->target = b;
        linkA->peer = linkB;
        linkA->text = &text;
        linkA->chain = {root->transform(), b->transform()};
        linkA->count = 7;
        tmpl.SetRoot(root);
        return &tmpl;
    }

    // Declared before the template, so it is destroyed after it, and the template's linker never
    // outlives the asset it points at.
    engine::TextAsset text{"outside", "hello"};
    engine::ObjectTemplate tmpl{"Menu"};
};

TEST_F(ContentTemplate, CopyReferencesPointAtTheCopysOwnObjects) {
    MakeTemplate();
    GameObject* copy = engine::Instantiate(&tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_TRUE(copy->scene().IsValid());
    EXPECT_FALSE(tmpl.Root()->scene().IsValid());
    ASSERT_EQ(copy->transform()->childCount(), 2);
    // The children are found by index and not through the handles, so the checks below compare
    // each handle with a pointer obtained another way.
    GameObject* a = copy->transform()->GetChild(0)->gameObject();
    GameObject* b = copy->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(b->name(), "B");
    EXPECT_EQ(b->transform()->localPosition(), engine::Vector3(1, 2, 3));

    auto* linkA = a->GetComponent<Linker>();
    auto* linkB = b->GetComponent<Linker>();
    ASSERT_NE(linkA, nullptr);
    ASSERT_NE(linkB, nullptr);
    EXPECT_EQ(linkA->target.Get(), b);
    EXPECT_EQ(linkA->peer.Get(), linkB);
    EXPECT_EQ(linkA->text.Get(), &text);  // outside the tree: unchanged
    ASSERT_EQ(linkA->chain.size(), 2u);
    EXPECT_EQ(linkA->chain[0].Get(), copy->transform());
    EXPECT_EQ(linkA->chain[1].Get(), b->transform());
    EXPECT_EQ(linkA->count, 7);
    EXPECT_FALSE(linkB->enabled());
    // Only the copy entered a scene, so only its behaviours woke up.
    EXPECT_EQ(linkA->awakes, 1);
    EXPECT_EQ(tmpl.Root()->transform()->GetChild(0)->gameObject()->GetComponent<Linker>()->awakes, 0);
}

TEST_F(ContentTemplate, ComponentInstantiateReturnsTheCopysComponentAndPlacesIt) {
    MakeTemplate();
    GameObject* parent = Make("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    // B's linker inside the template. Instantiating a component clones its whole game object and
    // returns the clone's component of the same kind.
    auto* templateLinker = tmpl.Root()->transform()->GetChild(1)->gameObject()->GetComponent<Linker>();

    Linker* local = engine::Instantiate(templateLinker, parent->transform());
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local, templateLinker);
    EXPECT_EQ(local->gameObject()->name(), "B(Clone)");
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    // Without the third argument B's position (1, 2, 3) is kept as local, and the parent stands at
    // (10, 0, 0), so the world x is 10 + 1 = 11.
    EXPECT_EQ(local->transform()->position(), engine::Vector3(11, 2, 3));

    // With true the world position is kept instead: it stays (1, 2, 3) under the same parent,
    // which means a local x of 1 - 10 = -9.
    GameObject* world = engine::Instantiate(tmpl.Root()->transform()->GetChild(1)->gameObject(), parent->transform(), true);
    EXPECT_EQ(world->transform()->position(), engine::Vector3(1, 2, 3));

    GameObject* posed = engine::Instantiate(&tmpl, engine::Vector3(0, 5, 0), engine::Quaternion::identity);
    EXPECT_EQ(posed->transform()->position(), engine::Vector3(0, 5, 0));
    EXPECT_EQ(posed->transform()->parent(), nullptr);
}

TEST_F(ContentTemplate, ALiveHierarchyClonedUnderAParentAtAPoseLinksIntoTheClone) {
    GameObject* root = Make("Pool Item");
    GameObject* a = Make("A", root->transform());
    GameObject* b = Make("B", root->transform());
    GameObject* outside = Make("Outside");
    auto* link = a->AddComponent<Linker>();
    link->target = b;
    // Outside is not below the root, so this handle must stay as it is in the clone, while the
    // target, B, must be swapped for the clone's own B.
    link->chain = {outside->transform()};
    GameObject* parent = Make("Layer");
    parent->transform()->SetLocalPosition({0, 0, 100});

    // The position is in world space even though a parent is given: the parent is at z 100, so a
    // world z of 120 means a local z of 20.
    GameObject* clone = engine::Instantiate(root, engine::Vector3(0, 0, 120), engine::Quaternion::identity,
                                            parent->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_EQ(clone->transform()->position(), engine::Vector3(0, 0, 120));
    auto* cloneLink = clone->transform()->GetChild(0)->gameObject()->GetComponent<Linker>();
    ASSERT_NE(cloneLink, nullptr);
    EXPECT_EQ(cloneLink->target.Get(), clone->transform()->GetChild(1)->gameObject());
    EXPECT_EQ(cloneLink->chain[0].Get(), outside->transform());
    // The original is untouched and the clone's handles die with the clone.
    EXPECT_EQ(link->target.Get(), b);
    // Copied into a local because cloneLink dies with the clone and its fields cannot be read
    // afterwards.
    engine::Handle<GameObject> cloneB = cloneLink->target;
    engine::DestroyImmediate(clone);
    EXPECT_TRUE(cloneB.WasDestroyed());
    EXPECT_EQ(link->target.Get(), b);
}

TEST_F(ContentTemplate, AClonedHierarchyKeepsEachObjectsRenderLayer) {
    GameObject* root = Make("Scenery");
    root->SetLayer(9);
    Make("Plain", root->transform());
    Make("Height", root->transform())->SetLayer(12);

    GameObject* clone = engine::Instantiate(root);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->layer(), 9);
    // Plain was never given a layer, so 0 here, beside 9 for the root and 12 for Height, shows
    // that the root's layer is not spread over its children.
    EXPECT_EQ(clone->transform()->GetChild(0)->gameObject()->layer(), 0);
    EXPECT_EQ(clone->transform()->GetChild(1)->gameObject()->layer(), 12);
}

TEST_F(ContentTemplate, ComponentJsonFindsSceneObjectsAndAssetsByInstanceId) {
    GameObject* holder = Make("Holder");
    GameObject* other = Make("Other");
    auto* link = holder->AddComponent<Linker>();
    link->target = other;
    link->text = &text;
    std::string json = engine::ToJson(*link);
    // Both handles are cleared after writing, so the values checked at the end can only have come
    // from the JSON.
    link->target = nullptr;
    link->text = nullptr;
    std::string error;
    ASSERT_TRUE(Take(engine::FromJsonOverwrite(json, *link), error)) << error;
    EXPECT_EQ(link->target.Get(), other);
    EXPECT_EQ(link->text.Get(), &text);
}

TEST_F(ContentTemplate, TemplateAssetJsonRoundTripsThroughTheCodec) {
    MakeTemplate();
    std::string text = engine::WriteAssetJson(tmpl);
    std::string error;
    auto read = Take(engine::ReadAssetJson<engine::ObjectTemplate>(text), error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->GetName(), "Menu");
    // Writing what was read must give the same text to the letter, so names, order, ids and field
    // values all have to survive the trip.
    EXPECT_EQ(engine::WriteAssetJson(*read), text);
    GameObject* copy = engine::Instantiate(read.get());
    auto* linkA = copy->transform()->GetChild(0)->gameObject()->GetComponent<Linker>();
    // The links must also work after the trip, not just look the same: A's target has to be the B
    // of this new copy.
    EXPECT_EQ(linkA->target.Get(), copy->transform()->GetChild(1)->gameObject());
}

TEST_F(ContentTemplate, BadTemplateTextBuildsNothing) {
    struct Case {
        const char* root;
        const char* error;
    };
    // The second type is registered but is no component. The third gives the child the root's id.
    // The last fails inside a child's component, so its error must name the object, the type and
    // the field; it is also the one case that could leave a Linker behind.
    const Case cases[] = {
        {R"({"fileID":1,"name":"R","components":[{"type":"test::Nope"}]})", "unknown type 'test::Nope'"},
        {R"({"fileID":1,"name":"R","components":[{"type":"engine::TextAsset"}]})",
         "type 'engine::TextAsset' is not allowed here"},
        {R"({"fileID":1,"name":"R","children":[{"fileID":1,"name":"C"}]})", "fileID 1 used twice"},
        {R"({"fileID":1,"name":"R","children":[{"fileID":2,"name":"C","components":[{"type":"test::Linker","data":{"count":"x"}}]}]})",
         "object 'C' (test::Linker): 'count': expected an integer, found string"},
    };
    // Read before the first case, so the comparison after the loop covers all of them together.
    const int liveBefore = Linker::live;
    for (const auto& c : cases) {
        std::string text = std::string(R"({"type":"engine::ObjectTemplate","name":"T","data":{"root":)") + c.root + "}}";
        std::string error;
        auto read = Take(engine::ReadAssetJson<engine::ObjectTemplate>(text), error);
        EXPECT_EQ(read, nullptr) << c.root;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Nothing half-built is left behind.
    EXPECT_EQ(Linker::live, liveBefore);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(ContentTemplate, ACopyThatEndsItselfOnEnteringTheSceneIsNotHandedBack) {
    auto* root = GameObject::CreateDetached("Root");
    root->AddComponent<EndsOnAwake>();
    tmpl.SetRoot(root);
    EXPECT_EQ(engine::Instantiate(&tmpl), nullptr);
    EXPECT_EQ(engine::Instantiate(&tmpl, Make("Parent")->transform()), nullptr);
    // The one root is Parent, made by the test itself. A copy left at the top level by the first
    // call would make it 2.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), 1);
}

TEST_F(ContentTemplate, TooDeeplyNestedTemplateTextBuildsNothing) {
    // The tree's own bound, and far past it the bound of every JSON text.
    const std::pair<int, const char*> cases[] = {{600, "the tree is nested more than 512 levels deep"},
                                                 {100000, "JSON nested deeper than 2048 levels"}};
    for (const auto& [depth, expected] : cases) {
        std::string root;
        // Each level opens an object and a list. A depth of 600 gives about 1200 levels of JSON,
        // below 2048, so the tree's bound of 512 is the one that answers; 100000 gives about
        // 200000 and meets the JSON bound.
        for (int i = 0; i < depth; ++i) root += R"({"name":"N","children":[)";
        for (int i = 0; i < depth; ++i) root += "]}";
        std::string text = std::string(R"({"type":"engine::ObjectTemplate","name":"T","data":{"root":)") + root + "}}";
        std::string error;
        EXPECT_EQ(Take(engine::ReadAssetJson<engine::ObjectTemplate>(text), error), nullptr);
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        // Checked for each depth, since a tree refused halfway must not leave its upper objects in
        // the scene.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), 0);
    }
}

} // namespace
