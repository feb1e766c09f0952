// Tests of replacement sets, the chains of nested contexts and the chain a behaviour captures.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "world/background/ActiveReplacements.h"
#include "world/background/BackgroundAssetReplacementContext.h"
#include "world/background/BackgroundReplacedBackgroundObjects.h"
#include "world/tests/background/BackgroundTestSupport.h"

namespace vurn {
namespace {

using Set = BackgroundReplacedBackgroundObjects;
using testing::BackgroundInstanceTest;
using testing::CountingBehaviour;

// Loads the object it is given at once.
class ReadyReference : public AssetReference<> {
public:
    // The target is kept as a bare pointer and not owned, so it has to outlive the reference.
    ReadyReference(const char* name, engine::Object* target_) : AssetReference<>("test_b", name), target(target_) {}
    engine::Object* target;

protected:
    // Starting only reports Loading. The asset is handed over in the check that follows, so a
    // lookup has to go through both steps to obtain it.
    AssetLoadState StartLoading() override { return AssetLoadState::Loading; }
    AssetLoadState CheckIfLoaded() override {
        // Stored before Loaded is reported, so that whoever sees that state finds the asset in
        // place.
        m_loadedAsset = target;
        return AssetLoadState::Loaded;
    }
};

// Keeps the pairs in the order given and lets an original appear twice, which the last-match rule
// depends on. The set is shared because a chain link holds on to it; tests that need a plain value
// dereference it.
std::shared_ptr<Set> SetOf(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    auto set = std::make_shared<Set>();
    for (const auto& [original, replaceWith] : pairs)
        set->assetReferences.push_back({AssetReference<>("test_b", original), AssetReference<>("test_b", replaceWith)});
    return set;
}

// The name belongs to the reference passed in, so the result is good only while that reference, or
// the set holding it, is alive.
const std::string& NameOf(AssetReference<>* reference) { return reference->AssetName(); }

TEST(BackgroundReplacementSet, TheLastMatchingPairWinsAndAReferenceWithoutAnAssetIsNeverReplaced) {
    auto set = SetOf({{"Rock", "Moss Rock"}, {"Tree", "Palm"}, {"Rock", "Snow Rock"}, {"", "Anything"}});
    // A separate object from those in the set's pairs, so a match has to come from comparing
    // bundle and asset name, not addresses.
    AssetReference<> rock("test_b", "Rock");
    AssetReference<>* found = nullptr;
    EXPECT_TRUE(set->TryGetAssetReference(&rock, found));
    EXPECT_EQ(NameOf(found), "Snow Rock");

    AssetReference<> bush("test_b", "Bush");
    EXPECT_FALSE(set->TryGetAssetReference(&bush, found));
    // On a miss the output is overwritten with the key, so a caller can use it without looking at
    // the result; the \"Snow Rock\" found before must not remain.
    EXPECT_EQ(found, &bush) << "without a pair the key itself comes back";

    AssetReference<> nothing("test_b", "");
    EXPECT_FALSE(set->TryGetAssetReference(&nothing, found));
    EXPECT_EQ(found, &nothing);
    EXPECT_FALSE(set->TryGetAssetReference(nullptr, found));
}

// There are two lookups of the same name, one taking an object and one taking a reference. The
// casts choose between them, which a bare nullptr could not do.
TEST(BackgroundReplacementSet, ObjectLookupsGiveTheReplacementOrTheKeysOwnAsset) {
    engine::Material stone, marble, moss;
    Set set;
    set.assets = {{&stone, &marble}, {&stone, &moss}};
    engine::Object* found = nullptr;
    EXPECT_TRUE(set.TryGetObject(static_cast<engine::Object*>(&stone), found));
    EXPECT_EQ(found, &moss);
    // Marble appears only as a replacement, so as a key it finds nothing and comes back itself.
    EXPECT_FALSE(set.TryGetObject(static_cast<engine::Object*>(&marble), found));
    EXPECT_EQ(found, &marble);
    EXPECT_FALSE(set.TryGetObject(static_cast<engine::Object*>(nullptr), found));

    // The reference loads stone, and the set does have a pair for stone, but a lookup by reference
    // consults the reference pairs alone. The result is therefore stone itself and not moss.
    ReadyReference own("Stone", &stone);
    EXPECT_FALSE(set.TryGetObject(static_cast<AssetReference<>*>(&own), found)) << "no reference pair";
    EXPECT_EQ(found, &stone) << "the reference's own loaded asset";
}

// A lookup starts at the innermost link and goes to its parent on a miss. Rock is in both sets and
// stops at the inner one, tree is found one link out, and bush runs through to the root.
TEST(BackgroundReplacementChain, TheInnermostPairWinsAndTheOuterSetAnswersTheRest) {
    auto root = std::make_shared<ActiveReplacements>();
    auto outer = std::make_shared<ActiveReplacements>(root, SetOf({{"Rock", "Outer Rock"}, {"Tree", "Outer Tree"}}));
    ActiveReplacements inner(outer, SetOf({{"Rock", "Inner Rock"}}));
    AssetReference<> rock("test_b", "Rock"), tree("test_b", "Tree"), bush("test_b", "Bush");
    AssetReference<>* found = nullptr;
    EXPECT_TRUE(inner.TryGetAssetReference(&rock, found));
    EXPECT_EQ(NameOf(found), "Inner Rock");
    EXPECT_TRUE(inner.TryGetAssetReference(&tree, found));
    EXPECT_EQ(NameOf(found), "Outer Tree");
    EXPECT_FALSE(inner.TryGetAssetReference(&bush, found));
    EXPECT_EQ(found, nullptr) << "the root chain has no set: nothing comes back";

    // With no parent to ask, the set's own answer stands. A failed chain lookup can thus leave
    // either null or the key in the output, so code using a chain must test the returned bool
    // first.
    ActiveReplacements lone(nullptr, SetOf({{"Rock", "Lone Rock"}}));
    EXPECT_FALSE(lone.TryGetAssetReference(&bush, found));
    EXPECT_EQ(found, &bush) << "the set's failed lookup leaves the key";
}

class BackgroundReplacementContextTest : public BackgroundInstanceTest {
protected:
    // A copy with a context on a child and a counting behaviour below that.
    BackgroundAssetInstance* SpawnWithContext(const Set& replacements) {
        // Builds Walled Garden > Walls > Gate. The context sits on the middle object, so the root
        // lies above it and should take the layer's chain, while the gate lies below and should
        // take the context's.
        engine::GameObject* root = Detached("Walled Garden");
        engine::GameObject* walls = Detached("Walls", root);
        walls->AddComponent<BackgroundAssetReplacementContext>()->replacements = replacements;
        Detached("Gate", walls)->AddComponent<CountingBehaviour>();
        // The template is a fixture member, so it stays alive for as long as a test uses the copy
        // made from it.
        garden.SetRoot(root);
        return BackgroundAssetInstance::InstantiateBackgroundAsset(State(&garden, parentA)).Value();
    }
    engine::ObjectTemplate garden;
};

TEST_F(BackgroundReplacementContextTest, BehavioursBelowAContextCaptureItsLinkOverTheLayersRootChain) {
    // Has to be set before the copy is spawned, because behaviours capture their chain when they
    // are activated.
    layer->activeReplacements = std::make_shared<ActiveReplacements>();
    BackgroundAssetInstance* copy = SpawnWithContext(*SetOf({{"Rock", "Moss Rock"}}));
    ASSERT_NE(copy, nullptr);
    auto* context = copy->GetComponentInChildren<BackgroundAssetReplacementContext>(true);
    ASSERT_NE(context, nullptr);
    auto* gate = copy->GetComponentInChildren<CountingBehaviour>(true);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(copy->activeReplacements, layer->activeReplacements) << "the copy's root takes the layer's chain";
    // The field is typed as a more general interface; the cast shows that the context really put a
    // chain link there, whose parent can then be checked.
    auto* link = dynamic_cast<ActiveReplacements*>(context->activeReplacements.get());
    ASSERT_NE(link, nullptr) << "a set of only asset-reference pairs adds a link";
    EXPECT_EQ(link->parent, layer->activeReplacements);
    // The same pointer, not an equal chain: the gate shares the context's link instead of building
    // its own.
    EXPECT_EQ(gate->activeReplacements, context->activeReplacements);
    AssetReference<> rock("test_b", "Rock");
    AssetReference<>* found = nullptr;
    EXPECT_TRUE(gate->activeReplacements->TryGetAssetReference(&rock, found));
    EXPECT_EQ(NameOf(found), "Moss Rock");

    // Letting go of the chain on deactivation keeps a pooled copy from holding old replacement
    // sets alive.
    gate->DeactivateBehaviour();
    EXPECT_EQ(gate->activeReplacements, nullptr) << "a deactivated behaviour holds no chain";
}

TEST_F(BackgroundReplacementContextTest, AnEmptySetAddsNoLink) {
    layer->activeReplacements = std::make_shared<ActiveReplacements>();
    BackgroundAssetInstance* copy = SpawnWithContext(Set{});
    ASSERT_NE(copy, nullptr);
    // The context passes on the layer's own chain, so an empty set costs no extra step in later
    // lookups.
    EXPECT_EQ(copy->GetComponentInChildren<BackgroundAssetReplacementContext>(true)->activeReplacements,
              layer->activeReplacements);
    EXPECT_TRUE(BackgroundReplacedBackgroundObjectHelper::IsNullOrEmpty(nullptr));
    // The emptiness check must look at both lists. A set with only object pairs would otherwise
    // count as empty and its context would add no link.
    Set objectsOnly;
    engine::Material a, b;
    objectsOnly.assets = {{&a, &b}};
    EXPECT_FALSE(BackgroundReplacedBackgroundObjectHelper::IsNullOrEmpty(&objectsOnly));
}

} // namespace
} // namespace vurn
