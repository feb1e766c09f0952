// Tests of background copies: spawning, re-spawning into held references, reclaimable lists,
// references, the creation limits, the walk of a copy and its activation states.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "world/background/BackgroundParticleSystem.h"
#include "world/tests/background/BackgroundTestSupport.h"

namespace vurn {
namespace {

using testing::BackgroundInstanceTest;
using testing::CountingBehaviour;
using State = BackgroundActivationState;

// Looks at direct children only and returns the first one with the name, or null if there is none.
// Deeper objects are reached by chaining calls, as with Ps1 and then Ps1Child.
engine::Transform* FindChild(engine::Transform* parent, const std::string& name) {
    for (engine::Transform* child : parent->Children())
        if (child->gameObject()->name() == name) return child;
    return nullptr;
}

// Two spawns of one template must give two different live copies but share one hidden copy, from
// which the live ones are cloned.
TEST_F(BackgroundInstanceTest, ASpawnClonesAHiddenCopyKeptOncePerTemplateAndLayer) {
    BackgroundAssetInstance::Reference first = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentA, At(1.0f)));
    BackgroundAssetInstance::Reference second = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentA, At(2.0f)));
    BackgroundAssetInstance* copy = first.Value();
    ASSERT_TRUE(copy && second.Value());
    EXPECT_NE(copy, second.Value());
    EXPECT_EQ(copy->transform()->parent(), parentA);
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    EXPECT_EQ(copy->activationState, State::Activated);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 1.0f);
    ASSERT_EQ(copy->behaviours.size(), 1u);
    // A clone whose list still pointed at the source's component would run the behaviour of the
    // hidden copy, so the entry has to be the component on the clone itself.
    EXPECT_EQ(copy->behaviours[0].Get(), Counter(copy)) << "the clone's list holds its own component";
    EXPECT_TRUE(copy->isActualInstance());

    engine::Transform* holder = FindChild(layer->transform(), "Background PreInstantiation");
    ASSERT_NE(holder, nullptr);
    // The holder is inactive, which keeps everything under it inactive too. The hidden copy can
    // thus exist without ever being activated, as its state and its count of 0 confirm.
    EXPECT_FALSE(holder->gameObject()->activeSelf());
    ASSERT_EQ(holder->childCount(), 1) << "one hidden copy for both spawns";
    auto* hidden = holder->GetChild(0)->gameObject()->GetComponent<BackgroundAssetInstance>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->activationState, State::NeverActivated);
    EXPECT_EQ(Counter(hidden)->activations, 0);
    EXPECT_TRUE(layer->IsUsingAsset(&rock));
}

TEST_F(BackgroundInstanceTest, ReSpawningWithTheSameTemplateAndParentKeepsTheCopyActivated) {
    BackgroundAssetInstance::Reference held;
    BackgroundAssetInstance::InstantiateBackgroundAsset(held, State(&rock, parentA, At(1.0f)));
    BackgroundAssetInstance* copy = held.Value();
    ASSERT_NE(copy, nullptr);
    // The spawn has already changed this counter, so the later checks compare with the value read
    // here and not with zero.
    const int counts = copy->createOrDeleteCount;

    // This overload reads the held reference and writes the result back into it. With an equal
    // template, parent and place, the same copy stays in it and its behaviours are not called
    // again.
    BackgroundAssetInstance::InstantiateBackgroundAsset(held, State(&rock, parentA, At(1.0f)));
    EXPECT_EQ(held.Value(), copy);
    EXPECT_EQ(Counter(copy)->activations, 1) << "the same place changes nothing";
    EXPECT_EQ(Counter(copy)->deactivations, 0);

    // Only the place differs, so the copy is moved where it stands. The unchanged counter
    // separates this from a change of parent, which adds 2.
    BackgroundAssetInstance::InstantiateBackgroundAsset(held, State(&rock, parentA, At(5.0f)));
    EXPECT_EQ(held.Value(), copy);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 5.0f);
    EXPECT_EQ(copy->createOrDeleteCount, counts) << "no re-activation of the copy";
    EXPECT_EQ(copy->activationState, State::Activated);
    EXPECT_EQ(Counter(copy)->behaviourActivationState, State::Activated);
}

TEST_F(BackgroundInstanceTest, ReSpawningUnderAnotherParentTakesTheCopyBackAndReactivatesIt) {
    BackgroundAssetInstance::Reference held;
    BackgroundAssetInstance::InstantiateBackgroundAsset(held, State(&rock, parentA));
    BackgroundAssetInstance* copy = held.Value();
    ASSERT_NE(copy, nullptr);
    const int counts = copy->createOrDeleteCount;

    // A new parent means giving the copy up and spawning again. As the copy is reclaimable by then
    // and is the next one to be taken, the spawn gets the same object back.
    BackgroundAssetInstance::InstantiateBackgroundAsset(held, State(&rock, parentB, At(3.0f)));
    EXPECT_EQ(held.Value(), copy) << "marked next-reclaimable and taken straight back";
    EXPECT_EQ(copy->transform()->parent(), parentB);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 3.0f);
    // One step for the deactivation and one for the activation. The behaviour sees the same pair:
    // 1 deactivation, and 2 activations counting the first spawn.
    EXPECT_EQ(copy->createOrDeleteCount, counts + 2) << "deactivated, then activated";
    EXPECT_EQ(copy->activationState, State::Activated);
    EXPECT_FALSE(copy->CanBeReclaimed());
    EXPECT_EQ(Counter(copy)->deactivations, 1);
    EXPECT_EQ(Counter(copy)->activations, 2);
    // The copy has been active before, so its behaviours must be told that this is a later
    // activation, not the first.
    EXPECT_FALSE(Counter(copy)->lastActivationWasFirst);
    // Giving the copy up could have left it queued for the end of the frame. A step shows that
    // taking it back also cancelled that; otherwise it would now be in the graveyard.
    Step();
    EXPECT_EQ(copy->transform()->parent(), parentB) << "nothing was left queued for the graveyard";
}

TEST_F(BackgroundInstanceTest, ReSpawningAnotherTemplateLeavesTheOldCopyReclaimableUntilTheFrameEnds) {
    BackgroundAssetInstance::Reference held;
    BackgroundAssetInstance::InstantiateBackgroundAsset(held, State(&rock, parentA));
    BackgroundAssetInstance* old = held.Value();
    ASSERT_NE(old, nullptr);

    // The held reference moves on to a copy of the other template at once, but the old copy is
    // only marked. It stays active under its parent for the rest of the frame, so that a spawn of
    // its template can still take it without a deactivation.
    BackgroundAssetInstance::InstantiateBackgroundAsset(held, State(&tree, parentA));
    ASSERT_NE(held.Value(), nullptr);
    EXPECT_NE(held.Value(), old);
    EXPECT_EQ(held.Value()->templateObject(), &tree);
    EXPECT_EQ(old->activationState, State::Activated);
    EXPECT_TRUE(old->gameObject()->activeSelf());
    EXPECT_TRUE(old->CanBeReclaimed());

    // When the frame ends with nobody having claimed the copy, it is deactivated, hidden and moved
    // to the layer's graveyard.
    Step();
    EXPECT_EQ(old->activationState, State::Deactivated);
    EXPECT_EQ(old->transform()->parent(), layer->assetInstanceGraveyard());
    EXPECT_FALSE(old->gameObject()->activeSelf());

    // The pool is not tied to a parent: the copy was given up under parentA and is reused under
    // parentB. This is its second activation, on the same object.
    BackgroundAssetInstance::Reference again = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentB));
    EXPECT_EQ(again.Value(), old) << "taken from the layer's pool";
    EXPECT_EQ(old->activationState, State::Activated);
    EXPECT_TRUE(old->gameObject()->activeSelf());
    EXPECT_EQ(Counter(old)->activations, 2);
}

TEST_F(BackgroundInstanceTest, ReclaimableCopiesAreTakenBackLastGivenUpFirst) {
    BackgroundAssetInstance* a = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentA)).Value();
    BackgroundAssetInstance* b = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentA)).Value();
    ASSERT_TRUE(a && b);
    // Copies are given up in the order a, b and come back as b, a. A third request for the same
    // template gets null, and so does a request for a template with nothing listed.
    BackgroundAssetInstance::DestroyAssetInstance(a);
    BackgroundAssetInstance::DestroyAssetInstance(b);
    EXPECT_EQ(BackgroundAssetInstance::TryGrabReclaimable(State(&rock, parentA)), b);
    EXPECT_EQ(BackgroundAssetInstance::TryGrabReclaimable(State(&rock, parentA)), a);
    EXPECT_EQ(BackgroundAssetInstance::TryGrabReclaimable(State(&rock, parentA)), nullptr);
    EXPECT_EQ(BackgroundAssetInstance::TryGrabReclaimable(State(&tree, parentA)), nullptr);

    // Listing a copy again moves it to the end.
    BackgroundAssetInstance::SetAssetReclaimable(a, true);
    BackgroundAssetInstance::SetAssetReclaimable(b, true);
    // The list was a, b. Listing a again makes it b, a, so a is handed out first, although it was
    // also the first to be listed.
    BackgroundAssetInstance::SetAssetReclaimable(a, true);
    EXPECT_EQ(BackgroundAssetInstance::TryGrabReclaimable(State(&rock, parentA)), a);
    EXPECT_EQ(BackgroundAssetInstance::TryGrabReclaimable(State(&rock, parentA)), b);

    // Unlisted copies are not handed out; nothing happens for none.
    BackgroundAssetInstance::SetAssetReclaimable(a, true);
    // By now b has been taken and a is unlisted again, so the final request must find nothing. The
    // three calls with null must not add an entry either.
    BackgroundAssetInstance::SetAssetReclaimable(a, false);
    BackgroundAssetInstance::SetAssetReclaimable(nullptr, true);
    BackgroundAssetInstance::MakeNextReclaimable(nullptr);
    BackgroundAssetInstance::DestroyAssetInstance(nullptr);
    EXPECT_EQ(BackgroundAssetInstance::TryGrabReclaimable(State(&rock, parentA)), nullptr);
}

// A reference remembers the state its copy had when the reference was made. Each change below
// makes older references read empty while the object itself lives on, so a holder can tell that
// its copy has been put to another use.
TEST_F(BackgroundInstanceTest, AReferenceReadsEmptyAfterTheCopyChangesAndAFreshOneReadsIt) {
    BackgroundAssetInstance* copy = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentA)).Value();
    ASSERT_NE(copy, nullptr);
    // The order of the cases matters, because they all act on the same copy: it is active at
    // first, is then deactivated, activated again, and finally recreated at another place.
    const struct {
        const char* what;
        void (*change)(BackgroundAssetInstance*, const BackgroundSpawnState&);
    } cases[] = {
        {"DeactivateAsset", [](BackgroundAssetInstance* c, const BackgroundSpawnState&) { c->DeactivateAsset(); }},
        {"ActivateAsset", [](BackgroundAssetInstance* c, const BackgroundSpawnState&) { c->ActivateAsset(); }},
        {"RecreateAsset moving it", [](BackgroundAssetInstance* c, const BackgroundSpawnState& s) { c->RecreateAsset(s); }},
    };
    const BackgroundSpawnState moved = State(&rock, parentA, At(9.0f), 4);
    for (const auto& x : cases) {
        // A new reference is needed in each round, since the one from the round before has gone
        // stale.
        BackgroundAssetInstance::Reference before(copy);
        ASSERT_EQ(before.Value(), copy) << x.what;
        x.change(copy, moved);
        EXPECT_EQ(before.Value(), nullptr) << x.what;
        EXPECT_TRUE(before.InstanceRecreatedOrTemplateChanged()) << x.what;
        // Instance() still returns the object after the change, whereas Value() returns it only
        // while nothing has changed.
        EXPECT_EQ(before.Instance(), copy) << x.what;
        EXPECT_EQ(BackgroundAssetInstance::Reference(copy).Value(), copy) << x.what;
    }
    EXPECT_EQ(BackgroundAssetInstance::Reference().Value(), nullptr);
}

TEST_F(BackgroundInstanceTest, AReferenceToACopyWhoseTemplateChangedReadsChanged) {
    BackgroundAssetInstance::Reference held = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentA));
    BackgroundAssetInstance* copy = held.Value();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(held.TemplateChanged());
    // The change is announced for the template, not for a copy. Both the held reference and the
    // copy spawned from that template must notice it.
    BackgroundAssetInstance::OnTemplateChanged(&rock);
    EXPECT_TRUE(held.TemplateChanged());
    EXPECT_TRUE(held.InstanceRecreatedOrTemplateChanged());
    EXPECT_TRUE(copy->TemplateChanged());

    // A held copy of a changed template is given up, not reused: without pooling it is destroyed.
    engine::Handle<engine::GameObject> oldObject = copy->gameObject();
    BackgroundAssetInstance::InstantiateBackgroundAsset(held, State(&rock, parentA));
    EXPECT_NE(held.Value(), copy);
    Step();
    EXPECT_FALSE(oldObject);
}

TEST_F(BackgroundInstanceTest, CanCreateRefusesScalesAboutZero) {
    // A scale is refused when no axis is larger than 0.001 in size. The second row is refused
    // although its z is exactly 0.001, while a single axis of 0.002 or -0.0011 is enough for a
    // copy to be made.
    const struct {
        engine::Vector3 scale;
        bool created;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, false},
        {{0.0009f, -0.0009f, 0.001f}, false},
        {{0.0f, 0.002f, 0.0f}, true},
        {{-0.0011f, 0.0f, 0.0f}, true},
    };
    for (const auto& x : cases) {
        OrientedScaledPoint point;
        point.scale = x.scale;
        const BackgroundSpawnState state = State(&rock, parentA, point);
        EXPECT_EQ(state.CanCreate(), x.created) << x.scale.x << " " << x.scale.y << " " << x.scale.z;
        // The spawn itself must follow the same rule as CanCreate(), returning an empty reference
        // when the scale is refused.
        EXPECT_EQ(BackgroundAssetInstance::InstantiateBackgroundAsset(state).Value() != nullptr, x.created);
    }
}

TEST_F(BackgroundInstanceTest, AtMostFiveCopiesOfOneTemplateNest) {
    BackgroundAssetInstance* outer = nullptr;
    engine::Transform* under = parentA;
    // The depth starts at -1 for a copy with no outer copy and grows by one per nesting, so the
    // values -1, 0, 1, 2 and 3 make five copies.
    for (int expectedDepth = -1; expectedDepth <= 3; ++expectedDepth) {
        BackgroundAssetInstance* copy =
            BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, under, At(0.0f), 0, outer)).Value();
        ASSERT_NE(copy, nullptr) << "depth " << expectedDepth;
        EXPECT_EQ(copy->recursionDepth(), expectedDepth);
        // Each copy becomes both the outer instance and the parent of the next, which is how the
        // depth builds up.
        outer = copy;
        under = copy->transform();
    }
    // The sixth copy would be at depth 4. The state can still be built and reports that depth; it
    // is the spawn that refuses it.
    const BackgroundSpawnState fifthNested = State(&rock, under, At(0.0f), 0, outer);
    EXPECT_EQ(fifthNested.recursionDepth, 4);
    EXPECT_FALSE(BackgroundAssetInstance::InstantiateBackgroundAsset(fifthNested).Value());
    // Another template inside counts from the start.
    EXPECT_EQ(State(&tree, under, At(0.0f), 0, outer).recursionDepth, -1);
}

TEST_F(BackgroundInstanceTest, ActivatedCopiesAreCappedAndCountedPerActivation) {
    // The counter is static and shared by all tests, so the checks work from its value at the
    // start and do not assume zero.
    const int start = BackgroundAssetInstance::CurrentCreationCount;
    BackgroundAssetInstance* copy = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&rock, parentA)).Value();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(BackgroundAssetInstance::CurrentCreationCount, start + 1);

    // Stand in for the other 9999 copies.
    const int others = BackgroundAssetInstance::MaxInstanceCount - BackgroundAssetInstance::CurrentCreationCount;
    BackgroundAssetInstance::CurrentCreationCount += others;
    EXPECT_FALSE(BackgroundAssetInstance::InstantiateBackgroundAsset(State(&tree, parentA)).Value());
    // Deactivating is enough to free a place, even though the copy still exists. The tree that was
    // refused a moment ago can now be spawned and brings the count back to the maximum.
    copy->DeactivateAsset();
    EXPECT_EQ(BackgroundAssetInstance::CurrentCreationCount, BackgroundAssetInstance::MaxInstanceCount - 1);
    EXPECT_TRUE(BackgroundAssetInstance::InstantiateBackgroundAsset(State(&tree, parentA)).Value());
    EXPECT_EQ(BackgroundAssetInstance::CurrentCreationCount, BackgroundAssetInstance::MaxInstanceCount);
    // The added amount has to come off again, or later tests would start next to the limit. Only
    // EXPECTs stand between the two changes, so a failed check cannot skip this line.
    BackgroundAssetInstance::CurrentCreationCount -= others;
}

// Root (behaviour) > Nested copy (behaviour, particles, UI layer) | Ps1 > Ps1Child | Ps2 | Hm2 (HeightMap2).
class BackgroundWalkTest : public BackgroundInstanceTest {
protected:
    void SetUp() override {
        BackgroundInstanceTest::SetUp();
        engine::GameObject* root = Detached("Scenery");
        root->AddComponent<CountingBehaviour>();
        engine::GameObject* nested = Detached("Nested", root);
        // Having its own instance component is what makes this child a nested copy, and the walk
        // of the outer copy has to stop there.
        nested->AddComponent<BackgroundAssetInstance>();
        nested->AddComponent<CountingBehaviour>();
        NoPlay(nested->AddComponent<engine::ParticleSystem>());
        // A layer other than the background's makes it visible whether the outer walk has
        // rewritten the nested copy.
        nested->SetLayer(Layers::UI());
        engine::GameObject* ps1 = Detached("Ps1", root);
        NoPlay(ps1->AddComponent<engine::ParticleSystem>());
        // This system sits below another particle system, so the walk should leave it out and
        // register only Ps1.
        NoPlay(Detached("Ps1Child", ps1)->AddComponent<engine::ParticleSystem>());
        NoPlay(Detached("Ps2", root)->AddComponent<engine::ParticleSystem>());
        Detached("Hm2", root)->SetLayer(Layers::HeightMap2());
        // The template gets its root only after the whole tree has been built.
        scenery.SetRoot(root);
    }
    // Keeps a system from starting by itself when its object wakes.
    static void NoPlay(engine::ParticleSystem* system) { system->main.playOnAwake = false; }

    engine::ObjectTemplate scenery;
};

TEST_F(BackgroundWalkTest, NestedCopiesKeepTheirSubtreeAndOnlyTopMostParticleSystemsRegister) {
    BackgroundAssetInstance* copy = BackgroundAssetInstance::InstantiateBackgroundAsset(State(&scenery, parentA)).Value();
    ASSERT_NE(copy, nullptr);
    engine::Transform* root = copy->transform();
    engine::Transform* nested = FindChild(root, "Nested");
    engine::Transform* ps1 = FindChild(root, "Ps1");
    engine::Transform* ps2 = FindChild(root, "Ps2");
    ASSERT_TRUE(nested && ps1 && ps2);

    // The tree holds two counting behaviours, one on the root and one on the nested copy. The
    // outer copy may list only its own.
    ASSERT_EQ(copy->behaviours.size(), 1u);
    EXPECT_EQ(copy->behaviours[0].Get(), root->gameObject()->GetComponent<CountingBehaviour>());
    // Four particle systems are in the tree, but two are listed: the one on Nested belongs to the
    // nested copy, and Ps1Child is covered by Ps1. The two follow the order of the children.
    ASSERT_EQ(copy->particleSystems.size(), 2u);
    EXPECT_EQ(copy->particleSystems[0].Get(), ps1->gameObject()->GetComponent<engine::ParticleSystem>());
    EXPECT_EQ(copy->particleSystems[1].Get(), ps2->gameObject()->GetComponent<engine::ParticleSystem>());

    auto* marker = ps1->gameObject()->GetComponent<BackgroundParticleSystem>();
    ASSERT_NE(marker, nullptr);
    // The marker on the clone must name the clone as its instance, not the hidden copy it was
    // cloned from.
    EXPECT_EQ(marker->instance.Get(), copy) << "re-pointed at the clone";
    EXPECT_EQ(FindChild(ps1, "Ps1Child")->gameObject()->GetComponent<BackgroundParticleSystem>(), nullptr);
    // Enabled with the outer copy, the nested copy walks its own tree.
    auto* nestedMarker = nested->gameObject()->GetComponent<BackgroundParticleSystem>();
    // The marker may be absent, and that is accepted. If it is there, it has to belong to the
    // nested copy and not to the outer one.
    if (nestedMarker) {
        EXPECT_EQ(nestedMarker->instance.Get(), nested->gameObject()->GetComponent<BackgroundAssetInstance>());
    }

    // The hidden copy shows what the outer walk alone did.
    engine::Transform* hidden = FindChild(layer->transform(), "Background PreInstantiation")->GetChild(0);
    engine::GameObject* hiddenNested = FindChild(hidden, "Nested")->gameObject();
    EXPECT_EQ(hiddenNested->layer(), Layers::UI().Index()) << "the outer walk leaves a nested copy's layers";
    EXPECT_EQ(hiddenNested->GetComponent<BackgroundParticleSystem>(), nullptr);
    // An object on the second height map layer is moved to the first, so it remains a height map
    // object. The ordinary objects checked below all end up on the background layer.
    EXPECT_EQ(FindChild(root, "Hm2")->gameObject()->layer(), Layers::HeightMap().Index());
    EXPECT_EQ(root->gameObject()->layer(), Layers::Background().Index());
    EXPECT_EQ(ps1->gameObject()->layer(), Layers::Background().Index());
    EXPECT_EQ(FindChild(ps1, "Ps1Child")->gameObject()->layer(), Layers::Background().Index());
    EXPECT_EQ(nested->gameObject()->GetComponent<CountingBehaviour>()->activations, 0)
        << "the nested copy's behaviours are not the outer copy's";
}

TEST_F(BackgroundInstanceTest, ACopyNotSpawnedBySpawningNeverActivates) {
    // Taken before the object is made, so that the last check can show that the refused activation
    // used up no place under the limit.
    const int activated = BackgroundAssetInstance::CurrentCreationCount;
    engine::GameObject* placed = Make("Placed", parentA);
    auto* instance = placed->AddComponent<BackgroundAssetInstance>();
    auto* counter = placed->AddComponent<CountingBehaviour>();
    EXPECT_EQ(counter->behaviourActivationState, State::NeverActivated) << "its behaviours may not act for it";
    // The call must do nothing, because the component was added by hand and not made by a spawn.
    // State, behaviour count and creation count all stay as they were.
    instance->ActivateAsset();
    EXPECT_FALSE(instance->isActualInstance());
    EXPECT_EQ(instance->activationState, State::NeverActivated);
    EXPECT_EQ(counter->activations, 0);
    EXPECT_EQ(BackgroundAssetInstance::CurrentCreationCount, activated);
}

TEST(BackgroundAssetInstanceHelper, NextActivationStateAndPredicates) {
    using H = BackgroundAssetInstanceHelper;
    // A first activation can follow only NeverActivated; other states lead to
    // SubsequentActivation, except Activated, which has no next activation and gives Unknown.
    // Unknown itself leads on to SubsequentActivation although it does not count as activated
    // once.
    const struct {
        State state;
        State next;
        bool activatedOrActivating;
        bool activatedOnce;
    } cases[] = {
        {State::NeverActivated, State::FirstActivation, false, false},
        {State::FirstActivation, State::SubsequentActivation, true, true},
        {State::SubsequentActivation, State::SubsequentActivation, true, true},
        {State::Activated, State::Unknown, true, true},
        {State::Deactivating, State::SubsequentActivation, false, true},
        {State::Deactivated, State::SubsequentActivation, false, true},
        {State::Unknown, State::SubsequentActivation, false, false},
    };
    for (const auto& x : cases) {
        const std::string_view name = engine::EnumToName(x.state);
        EXPECT_EQ(H::NextActivationState(x.state), x.next) << name;
        EXPECT_EQ(H::IsActivatedOrIsActivating(x.state), x.activatedOrActivating) << name;
        EXPECT_EQ(H::HasActivatedOnce(x.state), x.activatedOnce) << name;
        // Only a fully activated copy can be deactivated, and any other state can be activated.
        // The two answers are therefore opposites in every row, including the states that are
        // halfway through a change.
        EXPECT_EQ(H::CanDeactivate(x.state), x.state == State::Activated) << name;
        EXPECT_EQ(H::CanActivate(x.state), x.state != State::Activated) << name;
    }
}

TEST(BackgroundTemplateHandleRef, ChangedComparesTheSeenCountWithTheHandles) {
    auto handle = std::make_shared<TemplateHandle>(nullptr);
    // The reference copies the handle's count when it is made, here 0, and shares the handle
    // itself.
    TemplateHandleRef seen(handle);
    EXPECT_FALSE(seen.Changed());
    // Raising the count on the shared handle leaves the reference's own copy at 0, so the two
    // differ and it reads changed. HandleChangeCount() reads the handle and therefore gives 1.
    ++handle->changeCount;
    EXPECT_TRUE(seen.Changed());
    EXPECT_EQ(seen.HandleChangeCount(), 1);
    EXPECT_FALSE(TemplateHandleRef().Changed());
    TemplateHandleRef orphan;
    // With no handle the current count is taken as 0, so an empty reference reads unchanged at 0
    // and changed at 2.
    orphan.changeCount = 2;
    EXPECT_TRUE(orphan.Changed()) << "without a handle, any seen count but 0 reads changed";
    EXPECT_EQ(orphan.HandleChangeCount(), 0);
}

} // namespace
} // namespace vurn
