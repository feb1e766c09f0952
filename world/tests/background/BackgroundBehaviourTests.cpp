// Tests of background behaviours: their activations, the enable rules, letting go of copies
// under a transform, the claiming protocol and the particle systems' first frame.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/render/ParticleSystem.h"
#include "world/background/BackgroundParticleSystem.h"
#include "world/tests/background/BackgroundTestSupport.h"

namespace vurn {
namespace {

using testing::BackgroundInstanceTest;
using testing::CountingBehaviour;
using State = BackgroundActivationState;

TEST_F(BackgroundInstanceTest, OnlyTheFirstActivationRunsTheFirstActivationHook) {
    // The copy comes back already activated, so the counters below are read without stepping a
    // frame.
    BackgroundAssetInstance* copy = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentA)).Value();
    ASSERT_NE(copy, nullptr);
    CountingBehaviour* counter = Counter(copy);
    EXPECT_EQ(counter->firstActivations, 1);
    EXPECT_EQ(counter->activations, 1);
    EXPECT_TRUE(counter->lastActivationWasFirst);
    EXPECT_EQ(counter->behaviourActivationState, State::Activated);
    EXPECT_EQ(counter->GetBackgroundAssetInstance(), copy);
    EXPECT_EQ(counter->GetBackgroundLayer(), layer);

    copy->DeactivateAsset();
    EXPECT_EQ(counter->deactivations, 1);
    EXPECT_EQ(counter->behaviourActivationState, State::Deactivated);
    // The second activation raises the general count to 2 and leaves the first-activation count at
    // 1. The state was Deactivated, not NeverActivated, and that difference is what tells the two
    // kinds apart.
    copy->ActivateAsset();
    EXPECT_EQ(counter->firstActivations, 1);
    EXPECT_EQ(counter->activations, 2);
    EXPECT_FALSE(counter->lastActivationWasFirst);
    EXPECT_FALSE(counter->isFirstActivation());
}

TEST_F(BackgroundInstanceTest, EnablingDoesNothingWhenActivatedOrWhileACopyIsBuilt) {
    auto* standalone = Make("Standalone", parentA)->AddComponent<CountingBehaviour>();
    ASSERT_EQ(standalone->activations, 1) << "a behaviour outside any copy activates itself when enabled";
    standalone->Enable(false);
    EXPECT_EQ(standalone->deactivations, 1);
    // Activated by hand while still disabled, which brings the count to 2. The enable that follows
    // finds the state already Activated and must leave the count there.
    standalone->ActivateBehaviour();
    standalone->Enable(true);
    EXPECT_EQ(standalone->activations, 2) << "already activated: enabling adds nothing";

    CountingBehaviour* built = nullptr;
    {
        // The returned object holds the old value and puts it back when destroyed, so it needs a
        // name: an unnamed temporary would restore the switch at the end of this statement, before
        // the component is added.
        auto building = BackgroundBehaviour::AllowBehaviourActivation.SetValue(false);
        built = Make("Built", parentA)->AddComponent<CountingBehaviour>();
        EXPECT_FALSE(built->CanActivate());
    }
    EXPECT_EQ(built->activations, 0);
    // Restoring the switch does not make up for the skipped activation. The behaviour stays
    // NeverActivated until something activates it, so its first-activation hook is still to come.
    EXPECT_EQ(built->behaviourActivationState, State::NeverActivated);
    EXPECT_TRUE(built->CanActivate()) << "the switch is restored with its scope";

    // Deactivating a behaviour that is not activated keeps its replacements.
    auto chain = std::make_shared<ActiveReplacements>();
    built->activeReplacements = chain;
    // The state is NeverActivated here, so the call has to return before it touches the
    // replacements or the counter.
    built->DeactivateBehaviour();
    EXPECT_EQ(built->activeReplacements, chain);
    EXPECT_EQ(built->deactivations, 0);
}

TEST_F(BackgroundInstanceTest, ABehaviourOutsideAnyCopyUsesItsOwnTransformAndTheLayerAboveIt) {
    auto* standalone = Make("Standalone", parentA)->AddComponent<CountingBehaviour>();
    EXPECT_EQ(standalone->GetBackgroundAssetInstance(), nullptr);
    EXPECT_EQ(standalone->GetBackgroundLayer(), layer);
    // Without a copy above it there is no instance transform to borrow, so the behaviour's own
    // transform takes that place.
    EXPECT_EQ(standalone->instanceValues.assetInstanceTransform.Get(), standalone->transform());
    EXPECT_TRUE(standalone->holdOntoInstances());
    {
        // Holding on to copies depends on the layer's current pooling switch, which is asked on
        // each call and not remembered from activation.
        auto off = layer->AllowPooling.SetValue(false);
        EXPECT_FALSE(standalone->holdOntoInstances());
    }
    auto* outside = Make("Outside")->AddComponent<CountingBehaviour>();
    EXPECT_EQ(outside->GetBackgroundLayer(), nullptr);
    EXPECT_FALSE(outside->holdOntoInstances()) << "no layer: copies are given up at once";

    // A null reference still yields a filled-in state: layer, creator, parent and local index come
    // from the behaviour and the arguments, and only the template is left empty.
    const BackgroundSpawnState state = standalone->GetSpawnState(nullptr, At(1.0f), 3, false, 2.0f);
    EXPECT_EQ(state.activeLayer.Get(), layer);
    EXPECT_EQ(state.createdInBehaviour.Get(), standalone);
    EXPECT_EQ(state.parentTransform.Get(), standalone->transform());
    EXPECT_EQ(state.localIndex, 3);
    EXPECT_FALSE(state.templateObject) << "an unloaded reference gives no template";
}

// A loader-like behaviour with two rock copies directly under it.
class BackgroundClaimTest : public BackgroundInstanceTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since the loader is placed under its parentA
        // and the copies are made from its rock.
        BackgroundInstanceTest::SetUp();
        loader = Make("Loader", parentA)->AddComponent<CountingBehaviour>();
        for (int i = 0; i < 2; ++i) {
            BackgroundAssetInstance* copy = BackgroundAssetInstance::InstantiateBackgroundAsset(Under(i)).Value();
            ASSERT_NE(copy, nullptr);
            copies.insert(copy);
        }
    }
    // The index serves as both the position and the local index, so calling this twice with the
    // same number describes the same spawn. The respawning tests rely on that to get their earlier
    // copies back.
    BackgroundSpawnState Under(int index) { return State(&rock, loader->transform(), At(float(index)), index); }

    CountingBehaviour* loader = nullptr;
    // A set, because the tests care which copies exist and not in which order they are returned.
    std::set<BackgroundAssetInstance*> copies;
};

TEST_F(BackgroundClaimTest, WithoutPoolingLettingGoGivesEachCopyUpAtOnce) {
    auto off = layer->AllowPooling.SetValue(false);
    // Taken after both copies were activated, so giving them up has to lower it by exactly 2.
    const int activated = BackgroundAssetInstance::CurrentCreationCount;
    loader->DeactivateAssetsInTransform(loader->transform());
    for (BackgroundAssetInstance* copy : copies) {
        EXPECT_TRUE(copy->gameObject()->IsDestroyPending());
        EXPECT_EQ(copy->activationState, State::Deactivated);
    }
    EXPECT_EQ(BackgroundAssetInstance::CurrentCreationCount, activated - 2);
    // Until the frame ends the copies are only marked for destruction and remain children of the
    // loader.
    Step();
    EXPECT_EQ(loader->transform()->childCount(), 0);
}

TEST_F(BackgroundClaimTest, WithPoolingLettingGoOnlyMarksAndARespawnTakesThemBack) {
    loader->DeactivateAssetsInTransform(loader->transform());
    for (BackgroundAssetInstance* copy : copies) {
        EXPECT_TRUE(copy->CanBeReclaimed());
        EXPECT_FALSE(copy->gameObject()->IsDestroyPending());
        // A marked copy is still running. Deactivation waits until it is really given up, so
        // taking it back in the same frame does not interrupt it.
        EXPECT_EQ(copy->activationState, State::Activated);
    }
    std::set<BackgroundAssetInstance*> again;
    for (int i = 0; i < 2; ++i) again.insert(BackgroundAssetInstance::InstantiateBackgroundAsset(Under(i)).Value());
    // The same two objects come back: had the spawns built new copies, the pointers would differ.
    EXPECT_EQ(again, copies);
    for (BackgroundAssetInstance* copy : copies) EXPECT_FALSE(copy->CanBeReclaimed());
    // A full frame passes to show that the claimed copies are no longer on the list of those to be
    // parked.
    Step();
    EXPECT_EQ(loader->transform()->childCount(), 2);
}

TEST_F(BackgroundClaimTest, TheClaimingProtocolGivesUpOnlyTheCopiesNotSpawnedAgain) {
    // The protocol has three steps in a fixed order: mark what lies under the transform, spawn
    // what is still wanted, which claims matching copies, then give up whatever remains marked.
    // Spawning before the marking would leave the wanted copy marked and give it up as well.
    BackgroundBehaviour::UnclaimedAssetsInTransforms(loader->transform());
    BackgroundAssetInstance* kept = BackgroundAssetInstance::InstantiateBackgroundAsset(Under(0)).Value();
    ASSERT_TRUE(copies.count(kept));
    BackgroundBehaviour::DestroyUnclaimedAssetsInTransform(loader->transform());
    Step();
    ASSERT_EQ(loader->transform()->childCount(), 1);
    EXPECT_EQ(loader->transform()->GetChild(0), kept->transform());
    EXPECT_EQ(kept->activationState, State::Activated);
    EXPECT_EQ(layer->pooledCount(&rock), 1) << "the other copy was parked";
}

TEST_F(BackgroundInstanceTest, AParticleSystemIsPreAdvancedAndPlayedExceptOnAHeightMapLayer) {
    engine::ObjectTemplate sparks, heightSparks;
    for (engine::ObjectTemplate* t : {&sparks, &heightSparks}) {
        t->SetRoot(Detached("Sparks"));
        // Playing on awake is switched off so that a running system below can be put down to the
        // background's own start and not to the engine's.
        t->Root()->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
    }
    // Set on the template's root before the copy is made; the copy has to keep this layer,
    // although the background layer applies its own to ordinary copies.
    heightSparks.Root()->SetLayer(Layers::HeightMap());
    BackgroundAssetInstance* shown = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&sparks, parentA)).Value();
    BackgroundAssetInstance* height =
        BackgroundAssetInstance::InstantiateBackgroundAsset(State(&heightSparks, parentA)).Value();
    ASSERT_TRUE(shown && height);
    // The particle systems are advanced and started on their first frame, not when the copy is
    // made.
    Step();

    auto* system = shown->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_GE(system->time(), BackgroundParticleSystem::kMinPrewarmSeconds);
    // The 0.1 s of slack covers the time the system plays during the step, on top of the advance.
    EXPECT_LE(system->time(), BackgroundParticleSystem::kMaxPrewarmSeconds + 0.1f);
    // The test put only the engine's particle system on the template, so this component was added
    // along the way and found the system by itself.
    EXPECT_EQ(shown->GetComponent<BackgroundParticleSystem>()->particleSystem.Get(), system);

    auto* still = height->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(height->gameObject()->layer(), Layers::HeightMap().Index());
    EXPECT_FALSE(still->isPlaying());
    EXPECT_FLOAT_EQ(still->time(), 0.0f);

    shown->gameObject()->SetActive(false);
    EXPECT_FALSE(system->isPlaying()) << "stopped with its object";
    EXPECT_EQ(shown->activationState, State::Deactivated);
}

} // namespace
} // namespace vurn
