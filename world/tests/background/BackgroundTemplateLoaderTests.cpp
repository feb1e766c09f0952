// Tests of the template loaders: one copy in place, one per child slot, and repetitions along the track.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "framework/bundles/AssetBundleManager.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "world/background/BackgroundTemplateLoader.h"
#include "world/background/RepeatedBackgroundTemplateLoader.h"
#include "world/tests/background/BackgroundPlacementTestSupport.h"
#include "world/tests/background/BackgroundTestSupport.h"

namespace vurn {
namespace {

using testing::BackgroundInstanceTest;
using testing::CountingBehaviour;
using Reference = BackgroundAssetInstance::Reference;

// A bundle load that has finished with the given asset.
class ReadyOperation : public AssetBundleLoadAssetOperation {
public:
    // Stands in for a finished bundle load: IsDone is true from the start, so the first check that
    // finds it in a shared counter can take the asset.
    explicit ReadyOperation(engine::Object* asset_) : asset(asset_) {}
    bool Update() override { return false; }
    bool IsDone() override { return true; }
    engine::Object* GetAsset() override { return asset.Get(); }
    void ClearBundleError() override {}
    void Unload() override {}
    engine::Handle<engine::Object> asset;
};

class BackgroundLoaderTest : public BackgroundInstanceTest {
protected:
    void SetUp() override {
        BackgroundInstanceTest::SetUp();
        file = std::make_shared<testing::TemplateFile>();
        // The counting behaviour on the flower's root lets tests tell a copy that was kept from
        // one that was activated again.
        file->Add("Flower")->Root()->AddComponent<CountingBehaviour>();
    }
    void TearDown() override {
        // Some tests switch repeated elements off in the static settings; the reset keeps that
        // from reaching the next test.
        GraphicsQualitySettings::ResetActiveSettings();
        BackgroundInstanceTest::TearDown();
    }
    // A bundle reference whose shared load has finished, as the chart leaves the templates it
    // depends on; a loader's copy of it (made field by field in a clone) loads at once.
    SceneObjectAssetReference Ref(const std::string& name) {
        // A reference into the map, so filling it also stores the entry. Each name is thus
        // prepared once per test, and the held reference stays until the fixture goes.
        std::unique_ptr<SceneObjectAssetReference>& held = loads[name];
        if (!held) {
            held = std::make_unique<SceneObjectAssetReference>("test_b", name);
            // The shared load may outlive an earlier test: it is made over for this one's template.
            std::shared_ptr<AssetReference<>::Counter> counter =
                AssetReference<>::GetCounter(held->GenerateAssetReferenceIdentifier(), held->assetType());
            // at() throws if no template of that name was added to the file.
            counter->loadOperation = std::make_shared<ReadyOperation>(file->templates.at(name).get());
            // The flag and the asset are cleared together with the new operation, so that
            // AttemptLoad below takes this test's template and not one left from an earlier test.
            counter->hasLoadedAsset = false;
            counter->loadedAsset.Reset();
            AssetReference<>::LoadsSinceFrameStart = 0;  // set-up loads do not spend a frame's budget
            EXPECT_TRUE(held->AttemptLoad());
        }
        // Returned as a new reference with the same bundle and name. It leads to the same shared
        // counter, which is why it loads without waiting.
        return SceneObjectAssetReference("test_b", name);
    }
    // The copies directly under a transform, by local index.
    static std::map<int, BackgroundAssetInstance*> CopiesUnder(engine::Transform* parent) {
        // Looks only at direct children and passes over those without the component. Copies
        // already given up may stay under the parent for a while, so reclaimable ones are left
        // out. Two copies with the same index would share one entry, which the size checks in the
        // tests would reveal.
        std::map<int, BackgroundAssetInstance*> copies;
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* copy = parent->GetChild(i)->gameObject()->GetComponent<BackgroundAssetInstance>())
                if (!copy->CanBeReclaimed()) copies[copy->localIndex()] = copy;
        return copies;
    }

    std::shared_ptr<testing::TemplateFile> file;
    std::map<std::string, std::unique_ptr<SceneObjectAssetReference>> loads;
};

TEST_F(BackgroundLoaderTest, TheSingleLoaderPlacesOneCopyAtItsOwnPlaceAndEveryLoaderNamesItsTemplate) {
    engine::GameObject* shrine = Detached("Shrine");
    // The shrine's own z of 4 must not show up in the flower's local position, which is checked to
    // be 0 below.
    shrine->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 4.0f));
    shrine->AddComponent<BackgroundTemplateLoader>()->templateReference = Ref("Flower");
    engine::ObjectTemplate shrineTemplate;
    shrineTemplate.SetRoot(shrine);
    Reference copy = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&shrineTemplate, parentA));
    ASSERT_NE(copy.Value(), nullptr);
    auto* loader = copy.Value()->GetComponent<BackgroundTemplateLoader>();
    // Filled during the instantiation above: activating the outer copy also activates the loader,
    // which places its flower.
    BackgroundAssetInstance* flower = loader->instance.Value();
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->transform()->parent(), loader->transform());
    EXPECT_EQ(flower->localIndex(), 0);
    EXPECT_FLOAT_EQ(flower->transform()->localPosition().z, 0.0f);
    EXPECT_EQ(Counter(flower)->activations, 1);

    // Deactivating the outer asset reaches the loader, which gives up the flower. The flower
    // object itself still exists, so its pointer can be asked afterwards.
    copy.Value()->DeactivateAsset();
    EXPECT_TRUE(flower->CanBeReclaimed()) << "a deactivated loader lets its copy go to the pool";

    // These two are not attached to any object and were not activated, so naming the dependant
    // asset may rely on nothing but the field.
    BackgroundTemplateLoadInChildren inChildren;
    RepeatedBackgroundTemplateLoader repeated;
    BackgroundBehaviour* loaders[] = {loader, &inChildren, &repeated};
    AssetReference<>* templates[] = {&loader->templateReference, &inChildren.templateReference,
                                     &repeated.templateReference};
    for (int i = 0; i < 3; ++i) {
        std::vector<AssetReference<>*> dependants;
        loaders[i]->GetDependantAssets(dependants);
        // Compares addresses: exactly one entry, and it is the loader's own field and not a copy
        // of it.
        EXPECT_EQ(dependants, std::vector<AssetReference<>*>{templates[i]}) << i;
    }
}

// A bed with three slots at x = 1, 2 and 3, instantiated in SetUp, so each test starts with three
// flowers already placed.
class ChildSlotLoaderTest : public BackgroundLoaderTest {
protected:
    void SetUp() override {
        BackgroundLoaderTest::SetUp();
        engine::GameObject* bed = Detached("Bed");
        bed->AddComponent<BackgroundTemplateLoadInChildren>()->templateReference = Ref("Flower");
        for (float x : {1.0f, 2.0f, 3.0f})
            Detached("Slot", bed)->transform()->SetLocalPosition(engine::Vector3(x, 0.5f, 0.0f));
        // The slots are added before the template is instantiated, since the loader counts its
        // children when it is activated.
        bedTemplate.SetRoot(bed);
        bedCopy = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&bedTemplate, parentA));
        ASSERT_NE(bedCopy.Value(), nullptr);
        loader = bedCopy.Value()->GetComponent<BackgroundTemplateLoadInChildren>();
        ASSERT_NE(loader->instancesContainer.Get(), nullptr);
    }
    std::map<int, BackgroundAssetInstance*> Flowers() const { return CopiesUnder(loader->instancesContainer.Get()); }
    // Only asks the question and spawns nothing. The flag starts false, so a true result was set
    // by the loader.
    bool FullReactivationAt(engine::Vector3 position) {
        bool full = false;
        loader->ShouldDoFullReactivationForAssetSpawn(State(&bedTemplate, parentA, At(position.x, position.y, position.z)),
                                                      full);
        return full;
    }

    // Declared before bedCopy, so it is destroyed after the reference to the copy made from it.
    engine::ObjectTemplate bedTemplate;
    Reference bedCopy;
    // Points into the bed's copy and is not owned here; it must not be used once the component is
    // destroyed.
    BackgroundTemplateLoadInChildren* loader = nullptr;
};

TEST_F(ChildSlotLoaderTest, EachSlotGetsACopyInChildOrderAndANewSlotAddsOne) {
    engine::Transform* container = loader->instancesContainer.Get();
    EXPECT_EQ(container->gameObject()->name(), "Instances Container");
    // The container is itself a child of the loader and comes first, so the bed has four children
    // but three slots. Counting it as a slot would put a flower in the wrong place.
    EXPECT_EQ(loader->transform()->GetChild(0), container);
    EXPECT_EQ(loader->ShouldBeCount(), 3);
    std::map<int, BackgroundAssetInstance*> flowers = Flowers();
    ASSERT_EQ(flowers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Each flower lies under the container, not under its slot, and so has to take over the
        // slot's local position.
        EXPECT_FLOAT_EQ(flowers[i]->transform()->localPosition().x, static_cast<float>(i + 1)) << "slot " << i;
        EXPECT_FLOAT_EQ(flowers[i]->transform()->localPosition().y, 0.5f) << "slot " << i;
    }

    // The new slot comes after the old ones and gets index 3. The re-activation has to match
    // existing copies to their slots by index, which leaves the first three pointers unchanged.
    Make("Slot", loader->transform())->transform()->SetLocalPosition(engine::Vector3(4.0f, 0.0f, 0.0f));
    loader->ReactivateBehaviour();
    std::map<int, BackgroundAssetInstance*> more = Flowers();
    ASSERT_EQ(more.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(more[i], flowers[i]) << "slot " << i << " keeps its copy";
    EXPECT_FLOAT_EQ(more[3]->transform()->localPosition().x, 4.0f);
}

TEST_F(ChildSlotLoaderTest, ARespawnAlongTheTrackKeepsTheCopiesAndMovesOnlyTheContainer) {
    // Only a change in x or y asks for the full re-activation, even one as small as 0.01. A move
    // along z, or none at all, can be met by shifting the container.
    const struct {
        engine::Vector3 at;
        bool full;
    } cases[] = {{{0.0f, 0.0f, 7.0f}, false}, {{0.0f, 0.0f, 0.0f}, false}, {{0.5f, 0.0f, 7.0f}, true},
                 {{0.0f, 0.01f, 0.0f}, true}};
    for (const auto& c : cases) EXPECT_EQ(FullReactivationAt(c.at), c.full) << c.at.x << " " << c.at.y << " " << c.at.z;

    const std::map<int, BackgroundAssetInstance*> before = Flowers();
    // Spawns through the reference that already holds the bed, so this is a respawn in place. The
    // activation counts staying at 1 show that the flowers were not touched.
    BackgroundAssetInstance::InstantiateBackgroundAsset(bedCopy, State(&bedTemplate, parentA, At(0.0f, 0.0f, 7.0f)));
    EXPECT_EQ(Flowers(), before);
    for (const auto& [slot, flower] : before) EXPECT_EQ(Counter(flower)->activations, 1) << "slot " << slot;
    EXPECT_FLOAT_EQ(loader->instancesContainer->position().z, 7.0f);
    EXPECT_FLOAT_EQ(loader->createdForUnwrappedPoint.position().z, 7.0f);

    // A slot copy that was taken away (given up, then parked) asks for the full re-activation.
    BackgroundAssetInstance::DestroyAssetInstance(before.at(1));
    // This frame parks the copy that was given up.
    Step();
    // A move along z alone gives false in the table above, so the true here comes from the missing
    // flower.
    EXPECT_TRUE(FullReactivationAt({0.0f, 0.0f, 9.0f}));
}

TEST_F(ChildSlotLoaderTest, WithoutChildrenEveryCopyIsGivenUp) {
    const std::map<int, BackgroundAssetInstance*> flowers = Flowers();
    // Runs backwards, so removing a child cannot shift one that has not been visited. The
    // container is spared because the loader still needs it.
    for (int i = loader->transform()->childCount() - 1; i >= 0; --i)
        if (loader->transform()->GetChild(i) != loader->instancesContainer.Get())
            engine::Destroy(loader->transform()->GetChild(i)->gameObject());
    // Lets the destruction take effect, so that the loader finds no slots when it is re-activated.
    Step();
    loader->ReactivateBehaviour();
    EXPECT_EQ(loader->instances.Count(), 0);
    // Giving up and parking are separate steps: the flowers are reclaimable now, and it takes one
    // more frame for them to leave the container.
    EXPECT_TRUE(Flowers().empty());
    Step();
    EXPECT_EQ(loader->instancesContainer->childCount(), 0) << "parked in the graveyard";
}

TEST_F(ChildSlotLoaderTest, DestroyingTheLoaderStillLetsGoOfItsCopies) {
    // Taken beforehand because Flowers goes through the loader, which is gone by the time of the
    // last check.
    const std::map<int, BackgroundAssetInstance*> flowers = Flowers();
    ASSERT_EQ(flowers.size(), 3u);
    // Activated while its object is inactive, so its destruction comes without a disable first.
    loader->gameObject()->SetActive(false);
    loader->ActivateBehaviour();
    // Confirms the starting point: active as a behaviour and still holding its flowers. Otherwise
    // the final check could pass without the destruction having done anything.
    ASSERT_EQ(loader->behaviourActivationState, BackgroundActivationState::Activated);
    for (const auto& [slot, flower] : flowers) ASSERT_FALSE(flower->CanBeReclaimed()) << "slot " << slot;
    // Destroys the component only; the bed's object and the flowers remain, so it is the loader's
    // own clean-up that has to release them.
    engine::Destroy(loader);
    Step();
    for (const auto& [slot, flower] : flowers) EXPECT_TRUE(flower->CanBeReclaimed()) << "slot " << slot;
}

class RepeatedLoaderTest : public BackgroundLoaderTest {
protected:
    // Leaves the template unset, which is enough for the window arithmetic. Tests that want copies
    // set one and then call CreateRequiredInstances themselves.
    RepeatedBackgroundTemplateLoader* Repeater(float timePerInstance, engine::Vector3 offset = {}) {
        auto* repeater = Make("Repeater", parentA)->AddComponent<RepeatedBackgroundTemplateLoader>();
        repeater->timePerInstance = timePerInstance;
        repeater->offsetPerInstance = offset;
        return repeater;
    }
};

TEST_F(RepeatedLoaderTest, TheIndexWindowFollowsTheTimeOrDistance) {
    // The maximum is exclusive, so {47, 59} means twelve indices. With 2 s spacing the window runs
    // from 3 indices before the current one to 9 after it: 100 / 2 = 50 gives 47 and 59. Halves
    // round to the even index: 0.5 becomes 0 and gives {-3, 9}, 1.5 becomes 2 and gives {-1, 11}.
    const struct {
        float time;
        engine::Vector3 offset;
        float trackTime, distance;
        IntRange window;
    } cases[] = {
        {2.0f, {}, 100.0f, 0.0f, {47, 59}},          {0.0f, {0.0f, 0.0f, 5.0f}, 0.0f, 100.0f, {18, 26}},
        {0.0f, {1.0f, 0.0f, 0.0f}, 50.0f, 50.0f, {-10, 11}}, {0.01f, {}, 0.0f, 0.0f, {-100, 100}},
        {0.01f, {}, 1.0f, 0.0f, {0, 200}},           {0.0f, {0.0f, 0.0f, -5.0f}, 0.0f, 0.0f, {2, -4}},
        {2.0f, {}, 1.0f, 0.0f, {-3, 9}},             {2.0f, {}, 3.0f, 0.0f, {-1, 11}},
    };
    for (const auto& c : cases) {
        RepeatedBackgroundTemplateLoader* repeater = Repeater(c.time, c.offset);
        // The window is worked out from the layer's current time and distance, so these have to be
        // set first.
        layer->SetTrackTimeAndPosition(c.trackTime, c.distance);
        const IntRange window = repeater->GetIndexRangeToCreateIn();
        EXPECT_EQ(window.min, c.window.min) << c.time << " at " << c.trackTime << "/" << c.distance;
        EXPECT_EQ(window.max, c.window.max) << c.time << " at " << c.trackTime << "/" << c.distance;
    }
    RepeatedBackgroundTemplateLoader* timed = Repeater(2.0f);
    EXPECT_FLOAT_EQ(timed->GetSpawnStateForIndex(47).trackTime, 94.0f) << "2 s per index plus the loader copy's 0";
    // With repeated elements disabled the window is {0, 0}, which is empty because the maximum is
    // exclusive.
    GraphicsQualitySettings::ActiveSettings.disableRepeatedBackgroundElements = true;
    EXPECT_TRUE(timed->GetIndexRangeToCreateIn() == IntRange(0, 0));
}

TEST_F(RepeatedLoaderTest, AMovingWindowReusesTheCopiesThatLeftIt) {
    RepeatedBackgroundTemplateLoader* repeater = Repeater(2.0f);
    repeater->templateReference = Ref("Flower");
    layer->SetTrackTimeAndPosition(100.0f, 0.0f);
    repeater->CreateRequiredInstances();
    std::map<int, BackgroundAssetInstance*> copies = CopiesUnder(repeater->transform());
    ASSERT_EQ(copies.size(), 12u);
    // The map is sorted by index, so its first entry is the window's minimum.
    EXPECT_EQ(copies.begin()->first, 47);
    // Index 50 stands for 50 * 2 = 100 s, which lies at z = 100 on this track.
    EXPECT_FLOAT_EQ(copies[50]->transform()->localPosition().z, 100.0f);

    // 102 / 2 = 51 moves the window to {48, 60}: index 47 leaves and 59 enters.
    layer->SetTrackTimeAndPosition(102.0f, 0.0f);
    repeater->CreateRequiredInstances();
    std::map<int, BackgroundAssetInstance*> moved = CopiesUnder(repeater->transform());
    ASSERT_EQ(moved.size(), 12u);
    EXPECT_EQ(moved[59], copies[47]) << "the copy that left is the one that entered: none instantiated";
    // Counts all children, including any that CopiesUnder would leave out, so a spare or newly
    // made copy would show here.
    EXPECT_EQ(repeater->transform()->childCount(), 12);
    EXPECT_EQ(repeater->unclaimedInstances.Length, 0);

    // Switched off: all twelve let go, three kept for re-use.
    GraphicsQualitySettings::ActiveSettings.disableRepeatedBackgroundElements = true;
    // The window is empty now, so each copy leaves it. The later checks show which three were
    // kept: 48, 49 and 50.
    repeater->CreateRequiredInstances();
    EXPECT_TRUE(CopiesUnder(repeater->transform()).empty());
    ASSERT_EQ(repeater->unclaimedInstances.Length, 3);

    // Back on two indices later: each index takes the kept copy of its own index first.
    GraphicsQualitySettings::ActiveSettings.disableRepeatedBackgroundElements = false;
    // 104 / 2 = 52 gives {49, 61}. Indices 49 and 50 find their own copies among the three, 51
    // takes the remaining one from 48, and the other nine need new copies. If each index just took
    // the first one kept, 49 would get the copy of 48.
    layer->SetTrackTimeAndPosition(104.0f, 0.0f);
    repeater->CreateRequiredInstances();
    std::map<int, BackgroundAssetInstance*> back = CopiesUnder(repeater->transform());
    ASSERT_EQ(back.size(), 12u);
    EXPECT_EQ(back[49], moved[49]);
    EXPECT_EQ(back[50], moved[50]);
    EXPECT_EQ(back[51], moved[48]) << "no copy of its own index: the first one kept";
    EXPECT_EQ(repeater->unclaimedInstances.Length, 0);
}

TEST_F(RepeatedLoaderTest, NoSpacingCreatesNothing) {
    // Both spacings are above zero but too small to count as any. Without such a limit the window
    // would fill with copies lying practically on top of each other.
    RepeatedBackgroundTemplateLoader* repeater = Repeater(0.0005f, {0.0f, 0.0009f, 0.0f});
    // Set so that a missing template cannot be the reason why nothing is created.
    repeater->templateReference = Ref("Flower");
    repeater->CreateRequiredInstances();
    EXPECT_EQ(repeater->transform()->childCount(), 0);
    EXPECT_TRUE(repeater->createdInMinimumRange == IntRange(0, 0));
}

} // namespace
} // namespace vurn
