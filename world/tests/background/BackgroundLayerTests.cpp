// Tests of the background layers: the entry each shows, when they rebuild, the manager's layers and the pools.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/BackgroundAtTime.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/GlobalReferences.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundManager.h"
#include "world/background/BackgroundSeams.h"
#include "world/background/BackgroundTrackWorld.h"

namespace vurn {
namespace {

using CreatedForData = BackgroundActiveLayer::CreatedForData;
using State = AssetReference<>::AssetLoadState;

// Backgrounds starting at 0, 60 and 120 s; the first ends at `firstEnd`.
std::vector<BackgroundAtTime> ThreeBackgrounds(Background& a, Background& b, Background& c, float firstEnd) {
    std::vector<BackgroundAtTime> entries(3);
    // The entries only point at the caller's backgrounds, which therefore have to outlive the
    // returned vector.
    Background* assets[] = {&a, &b, &c};
    const float starts[] = {0.0f, 60.0f, 120.0f};
    const float ends[] = {firstEnd, 120.0f, 180.0f};
    for (int i = 0; i < 3; ++i) {
        entries[static_cast<std::size_t>(i)].background = assets[i];
        entries[static_cast<std::size_t>(i)].index = i;
        entries[static_cast<std::size_t>(i)].startTime = starts[i];
        entries[static_cast<std::size_t>(i)].endTime = ends[i];
    }
    return entries;
}

TEST(BackgroundEntryForLayer, EachLayerShowsItsParityOrTheNeighbourBeingLoaded) {
    Background a, b, c;
    const struct {
        float firstEnd;
        float time;
        int indexForTime;
        int parity;
        Background* shown;
    } cases[] = {
        {60.0f, 50.0f, 0, 0, &a},  {60.0f, 50.0f, 0, 1, &b},  {60.0f, 40.0f, 0, 1, nullptr},
        {60.0f, 70.0f, 1, 0, nullptr}, {80.0f, 70.0f, 1, 0, &a}, {60.0f, 70.0f, 1, 1, &b},
        {60.0f, 110.0f, 1, 0, &c}, {60.0f, 110.0f, 1, 1, &b}, {60.0f, 130.0f, 2, 1, nullptr},
    };
    // A layer shows the current entry when the index has its parity; otherwise it may show a
    // neighbour. At 50 s layer 1 already has b, 10 s before its start at 60, but at 40 s, 20 s
    // ahead, it has nothing. At 70 s layer 0 keeps a only when a ends at 80. At 110 s it has moved
    // on to c, due at 120, and at 130 s layer 1 is empty because b has ended.
    for (const auto& x : cases) {
        const std::vector<BackgroundAtTime> entries = ThreeBackgrounds(a, b, c, x.firstEnd);
        EXPECT_EQ(BackgroundActiveLayer::EntryForLayer(entries, x.indexForTime, x.time, x.parity).background.Get(),
                  x.shown)
            << "time " << x.time << " parity " << x.parity << " first end " << x.firstEnd;
    }
}

// Builds the record a layer would ask for. Fields not set here keep their defaults, so two records
// for the same asset and count differ in nothing else.
CreatedForData For(Background* background, int changeCount = 0) {
    CreatedForData record;
    record.loadedBackground.background = background;
    record.backgroundChangeCount = changeCount;
    return record;
}

TEST(BackgroundCreatedForData, OneAssetRebuildsAtMostEveryHalfSecondEvenWhenForced) {
    Background a, b;
    CreatedForData stored = CreatedForData::Default();
    bool forced = false;
    // The first request against the default record passes at once and sets the time from which the
    // throttle counts.
    ASSERT_TRUE(stored.Update(For(&a), 10.0, forced));
    CreatedForData force = For(&a);
    force.forceRecreate = true;
    // 10.4 is 0.4 s after the rebuild at 10.0, too early even for a forced request. At 10.6 the
    // gap is 0.6 s and the same request goes through.
    EXPECT_FALSE(stored.Update(force, 10.4, forced));
    EXPECT_FALSE(forced);
    EXPECT_TRUE(stored.Update(force, 10.6, forced));
    EXPECT_TRUE(forced);
    // The request's flag must not be kept in the stored record; it is reported once through the
    // out parameter.
    EXPECT_FALSE(stored.forceRecreate);
    // Only 0.1 s after the last rebuild, so the half second has to be counted per asset.
    EXPECT_TRUE(stored.Update(For(&b), 10.7, forced)) << "another asset is not throttled";
    // At 20.0 the throttle has long run out, which leaves the unchanged record as the reason for
    // the refusal.
    EXPECT_FALSE(stored.Update(For(&b), 20.0, forced)) << "nothing changed";
}

TEST(BackgroundCreatedForData, AContentChangeRebuildsOnceTwoTenthsAfterItIsFirstSeen) {
    Background a;
    CreatedForData stored = CreatedForData::Default();
    bool forced = false;
    ASSERT_TRUE(stored.Update(For(&a, 1), 10.0, forced));
    // Asked every frame with the new count; the rebuild must come, and not before 0.2 s.
    double rebuiltAt = 0.0;
    // The request at 12.0 starts the wait and sets the deadline to 12.2. Repeating it each frame
    // must not push the deadline back, or the rebuild would never come. The limit of 13.0 ends the
    // loop in that case, leaving rebuiltAt at 0 so that the next check fails.
    for (double now = 12.0; now < 13.0 && rebuiltAt == 0.0; now += 1.0 / 60.0)
        if (stored.Update(For(&a, 2), now, forced)) rebuiltAt = now;
    EXPECT_GT(rebuiltAt, 12.2);
    // Two frames of leeway: the rebuild happens on the first frame past the deadline, which rarely
    // falls exactly on it.
    EXPECT_LT(rebuiltAt, 12.2 + 1.0 / 30.0);
    EXPECT_EQ(stored.backgroundChangeCount, 2);
    // The deadline is cleared after the rebuild, so a later change starts a wait of its own.
    EXPECT_EQ(stored.updateAtTime, 0.0);
    EXPECT_FALSE(stored.Update(For(&a, 2), 14.0, forced));
}

class FakeWorldContext : public IBackgroundWorldContext {
public:
    bool IsInWorldMenu() override { return inWorldMenu; }
    bool HasBuildSettings() override { return true; }
    BackgroundAssetReference* WorldSelectBackground() override { return worldSelect; }
    bool inWorldMenu = false;
    BackgroundAssetReference* worldSelect = nullptr;
};

// A reference that loads its asset only once the test lets it.
class SlowBackgroundReference : public BackgroundAssetReference {
public:
    Background* target = nullptr;
    bool ready = false;

protected:
    // Reports Loading without finishing anything, so completion can only come through
    // CheckIfLoaded once the test sets ready.
    State StartLoading() override { return State::Loading; }
    State CheckIfLoaded() override {
        if (!ready) return State::Loading;
        // The asset is stored before Loaded is returned, so whoever sees that state can already
        // read it.
        m_loadedAsset = target;
        return State::Loaded;
    }
};

class BackgroundManagerTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Installed before the manager is made, so the manager finds this context from its very
        // first query.
        engine::ProcessInstance<IBackgroundWorldContext>::InstallSelf(&context);
        BackgroundManager::CreateInstance(&globalReferences);
        manager = BackgroundManager::Instance();
    }
    void TearDown() override {
        // The context is a member of the fixture, so it must be unregistered before it is
        // destroyed; otherwise the process-wide entry would point at a dead object in the next
        // test.
        engine::ProcessInstance<IBackgroundWorldContext>::Remove(&context);
        SceneTest::TearDown();
    }
    BackgroundActiveLayer* Layer(int i) { return manager->activeLayers()[static_cast<std::size_t>(i)].Get(); }

    FakeWorldContext context;
    GlobalReferences globalReferences;
    BackgroundManager* manager = nullptr;
};

TEST_F(BackgroundManagerTest, TheManagerIsMadeOnceWithTwoLayersOnTheBackgroundRenderLayers) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "Background Manager");
    // A second call must keep the existing manager and not stack another pair of layers on top.
    BackgroundManager::CreateInstance(&globalReferences);
    EXPECT_EQ(BackgroundManager::Instance(), manager);
    ASSERT_EQ(manager->activeLayers().size(), 2u);
    const Layers::Layer* renderLayers[] = {&Layers::Background(), &Layers::Background2()};
    for (int i = 0; i < 2; ++i) {
        BackgroundActiveLayer* layer = Layer(i);
        EXPECT_EQ(layer->gameObject()->name(), "Active Layer " + std::to_string(i));
        EXPECT_EQ(layer->gameObject()->layer(), renderLayers[i]->Index());
        EXPECT_EQ(layer->layerMask(), renderLayers[i]->Mask());
        ASSERT_NE(layer->assetInstanceGraveyard(), nullptr);
        // The graveyard is inactive, so a copy parked under it goes inactive with its parent,
        // while copies in the container stay live.
        EXPECT_FALSE(layer->assetInstanceGraveyard()->gameObject()->activeSelf());
        EXPECT_TRUE(layer->instancesContainer()->gameObject()->activeSelf());
    }
    engine::Destroy(manager->gameObject());
    // Destruction takes effect at the end of the frame, and only then does Instance() return null.
    Step();
    EXPECT_EQ(BackgroundManager::Instance(), nullptr);
}

using BackgroundManagerCreationTest = engine::testing::SceneTest;

TEST_F(BackgroundManagerCreationTest, NothingIsMadeWithoutGlobalReferences) {
    BackgroundManager::CreateInstance(nullptr);
    EXPECT_EQ(BackgroundManager::Instance(), nullptr);
}

TEST_F(BackgroundManagerCreationTest, TheConductorsWorldMakesTheManagerFromTheGlobalReferences) {
    std::shared_ptr<BackgroundTrackWorld> world = BackgroundTrackWorld::Install();
    ITrackWorld& seam = engine::ProcessInstance<ITrackWorld>::GetOrBase();
    // Nothing has been installed yet, so the call has to leave quietly without making a manager.
    // The same call succeeds further down once the references are in place.
    seam.CreateBackgroundManager();
    EXPECT_FALSE(seam.BackgroundManagerExists()) << "no global references installed";
    GlobalReferences globalReferences;
    engine::ProcessInstance<GlobalReferences>::Install(&globalReferences);
    seam.CreateBackgroundManager();
    EXPECT_TRUE(seam.BackgroundManagerExists());
    // No path data and no background: the call has to cope with both being null.
    seam.UpdateBackgroundChunks(nullptr, nullptr);
    // The installed pointer refers to a local of this test, so it has to be cleared before the
    // function returns.
    engine::ProcessInstance<GlobalReferences>::Clear();
    engine::ProcessInstance<ITrackWorld>::Clear();
}

TEST_F(BackgroundManagerTest, TheWorldMenuShowsItsBackgroundOnTheFirstLayerOnly) {
    Background worldSelect;
    SlowBackgroundReference reference;
    reference.target = &worldSelect;
    context.inWorldMenu = true;
    context.worldSelect = &reference;
    // Starts on the second layer, so that the later check for 0 shows the world menu moving it to
    // the first.
    manager->mainLayerIndex = 1;
    Step(40);  // past the first rebuild's throttle

    // Leaving the empty starting record is a change of path data: debounced by 0.2 s.
    manager->UpdateBackgroundChunks(nullptr, nullptr);
    Step(15);
    // The same call twice: the first notices the change and starts the wait, and this one, made
    // after the wait, carries it out.
    manager->UpdateBackgroundChunks(nullptr, nullptr);
    EXPECT_EQ(manager->mainLayerIndex, 0);
    EXPECT_TRUE(Layer(0)->isStillLoadingBackgroundAsset());
    EXPECT_FALSE(manager->IsLoaded()) << "the override asset is still loading";

    reference.ready = true;
    Step(40);  // past the rebuild throttle
    manager->UpdateBackgroundChunks(nullptr, nullptr);
    EXPECT_EQ(Layer(0)->background(), &worldSelect);
    // The second layer stays empty, which is also why only one background counts as active.
    EXPECT_EQ(Layer(1)->background(), nullptr);
    EXPECT_FALSE(manager->MultipleBackgroundsActive());
    EXPECT_EQ(BackgroundManager::LoadedBackground().background.Get(), &worldSelect);
    EXPECT_TRUE(manager->IsLoaded()) << "the chunk and object passes have run";
}

TEST_F(BackgroundManagerTest, ALayerIsNotLoadedBetweenARebuildAndItsPasses) {
    BackgroundActiveLayer* layer = Layer(0);
    // Both passes are run before the first check, because a layer counts as loaded only after the
    // chunk pass and the object pass.
    layer->CreateRequiredChunksForBackgroundOnLayer();
    layer->CreateRequiredObjects();
    ASSERT_TRUE(layer->AllInstancesLoaded());
    // The rebuild takes back both marks. After the chunk pass alone the layer still reads as not
    // loaded, so nobody can take a half-filled layer for a finished one.
    layer->Recreate(false);
    EXPECT_FALSE(layer->AllInstancesLoaded());
    layer->CreateRequiredChunksForBackgroundOnLayer();
    EXPECT_FALSE(layer->AllInstancesLoaded());
    layer->CreateRequiredObjects();
    EXPECT_TRUE(layer->AllInstancesLoaded());
}

// Copies of one template placed under a layer's container, as the spawner leaves them.
class BackgroundPoolTest : public BackgroundManagerTest {
protected:
    BackgroundAssetInstance* Spawn(engine::Object* templateObject) {
        engine::GameObject* object = engine::GameObject::Create("Copy", Layer(0)->instancesContainer());
        auto* instance = object->AddComponent<BackgroundAssetInstance>();
        // Comes before the activation, since it ties the copy to its layer and template, and
        // activation works on the behaviours found here. The template is also the key under which
        // the copy is pooled.
        instance->FindBehavioursAndApplyLayer(Layer(0), true, true, templateObject);
        instance->ActivateAsset();
        return instance;
    }
    BackgroundAssetInstance::SpawnState StateFor(engine::Object* templateObject) {
        BackgroundAssetInstance::SpawnState state;
        state.activeLayer = Layer(0);
        state.templateObject = templateObject;
        return state;
    }
    void TearDown() override {
        // The copies go first, while the manager's layers and the rock template they refer to
        // still exist.
        BackgroundAssetInstance::DestroyAllInstances();
        BackgroundManagerTest::TearDown();
    }

    engine::ObjectTemplate rock;
};

// Gives its copy up in its own update, as a placed object leaving the range does.
class GivesUpInUpdate : public engine::Behaviour {
public:
    engine::Handle<BackgroundAssetInstance> instance;
    engine::Handle<BackgroundActiveLayer> layer;
    // Starts at -1 so that a 0 read later proves that Update ran and found the graveyard empty.
    int pooledSeenInUpdate = -1;

protected:
    void Update() override {
        BackgroundAssetInstance::DestroyAssetInstance(instance.Get());
        instance.Reset();
        // Read straight after giving the copy up, in the same update: the copy must not have moved
        // to the graveyard yet.
        pooledSeenInUpdate = layer->assetInstanceGraveyard()->childCount();
    }
};

TEST_F(BackgroundPoolTest, ACopyGivenUpInAFrameIsParkedOnlyAfterEveryUpdate) {
    BackgroundAssetInstance* copy = Spawn(&rock);
    auto* giver = engine::GameObject::Create("Giver")->AddComponent<GivesUpInUpdate>();
    giver->instance = copy;
    giver->layer = Layer(0);

    Step();
    EXPECT_EQ(giver->pooledSeenInUpdate, 0) << "still listed as reclaimable during the frame";
    EXPECT_EQ(copy->transform()->parent(), Layer(0)->assetInstanceGraveyard());
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_EQ(copy->activationState, BackgroundActivationState::Deactivated);
    EXPECT_EQ(Layer(0)->pooledCount(&rock), 1);
    // Grabbing takes the copy out of the pool, so an identical second request finds nothing.
    EXPECT_EQ(Layer(0)->GrabFromPool(StateFor(&rock)), copy);
    EXPECT_EQ(Layer(0)->GrabFromPool(StateFor(&rock)), nullptr);
}

TEST_F(BackgroundPoolTest, APooledCopyWhoseTemplateChangedIsDestroyedAndTheNextTaken) {
    BackgroundAssetInstance* older = Spawn(&rock);
    BackgroundAssetInstance* newer = Spawn(&rock);
    engine::ObjectTemplate olderRock;  // its own handle, edited below
    // Both copies were spawned from rock and share its pool, but the older one now follows another
    // template's handle. A change to olderRock therefore makes only that copy stale.
    older->readOnlyValues.templateHandle = TemplateHandleRef::ForTemplate(&olderRock);
    BackgroundAssetInstance::DestroyAssetInstance(older);
    BackgroundAssetInstance::DestroyAssetInstance(newer);
    Layer(0)->ClearTheGraveyard();  // parks the last given up first: the older copy is on top
    ASSERT_EQ(Layer(0)->pooledCount(&rock), 2);

    BackgroundAssetInstance::OnTemplateChanged(&olderRock);  // edited after the older copy was parked
    // The older copy is destroyed by the grab below, so its object is watched through a handle and
    // not a raw pointer.
    engine::Handle<engine::GameObject> olderObject = older->gameObject();
    // The grab meets the stale copy on top, discards it and goes on to the next one. Stopping at
    // the first would return null although a usable copy remains.
    EXPECT_EQ(Layer(0)->GrabFromPool(StateFor(&rock)), newer);
    Step();
    EXPECT_FALSE(olderObject) << "the stale copy is destroyed, not handed out";
    EXPECT_EQ(Layer(0)->GrabFromPool(StateFor(&rock)), nullptr);
    EXPECT_EQ(Layer(0)->GrabFromPool(StateFor(nullptr)), nullptr);
}

TEST_F(BackgroundPoolTest, WithoutPoolingOrAfterTemplateChangeAGivenUpCopyIsDestroyed) {
    BackgroundAssetInstance* stale = Spawn(&rock);
    // The template changes while the copy is still in use, so it is already stale when it is given
    // up.
    BackgroundAssetInstance::OnTemplateChanged(&rock);
    engine::Handle<engine::GameObject> staleObject = stale->gameObject();
    BackgroundAssetInstance::DestroyAssetInstance(stale);
    {
        auto off = Layer(0)->AllowPooling.SetValue(false);
        // Spawned after the template change, so it is not stale: its destruction can only come
        // from pooling being off.
        BackgroundAssetInstance* unpooled = Spawn(&rock);
        engine::Handle<engine::GameObject> unpooledObject = unpooled->gameObject();
        BackgroundAssetInstance::DestroyAssetInstance(unpooled);
        // The step stays inside the scope because given-up copies are dealt with during the frame,
        // and the switch has to be off at that moment.
        Step();
        EXPECT_FALSE(unpooledObject);
    }
    EXPECT_FALSE(staleObject);
    EXPECT_EQ(Layer(0)->pooledCount(&rock), 0);
}

} // namespace
} // namespace vurn
