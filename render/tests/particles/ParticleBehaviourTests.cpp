// Tests of animation-driven particle bursts and authoring-only particle systems.
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/SceneTest.h"
#include "render/particles/RemoveParticleSystemInPlayMode.h"
#include "render/particles/TriggerParticles.h"

namespace vurn::rendertest {
namespace {

// Drives two small particle components directly in a test scene. For TriggerParticles the tests
// call SpawnParticles by index and through an animation event, reading the effect from each
// system's particleCount. For RemoveParticleSystemInPlayMode they compare a detached template,
// which keeps its system, with a made copy and a DeepConstruct call, which both lose it.
class ParticleBehaviourTest : public engine::testing::SceneTest {
protected:
    engine::ParticleSystem* Stopped(const char* name) {
        auto* system = Make(name)->AddComponent<engine::ParticleSystem>();
        // Stopped so that no emission of its own adds to particleCount; the exact 3 * round checks
        // depend on that.
        system->Stop(true);
        return system;
    }
};

TEST_F(ParticleBehaviourTest, ATriggerBurstsEachGroupBetweenItsCounts) {
    auto* trigger = Make("Trigger")->AddComponent<TriggerParticles>();
    engine::ParticleSystem* a = Stopped("A");
    engine::ParticleSystem* b = Stopped("B");
    engine::ParticleSystem* c = Stopped("C");
    TriggerParticles::ParticlesToTrigger first;
    // Each group is its systems, a minimum and a maximum. Equal counts need their own handling
    // because the maximum is excluded: 3 to 3 would otherwise leave no value to pick.
    first.systems.push_back({{a, b}, 3, 3});
    // 2 to 5 gives 2, 3 or 4 per burst, so 20 rounds add up to between 40 and 80.
    first.systems.push_back({{c}, 2, 5});
    trigger->triggers = {first};
    for (int round = 1; round <= 20; ++round) {
        trigger->SpawnParticles(0);
        EXPECT_EQ(a->particleCount(), 3 * round) << "equal counts burst exactly that many";
        EXPECT_EQ(b->particleCount(), 3 * round);
    }
    EXPECT_GE(c->particleCount(), 2 * 20);
    EXPECT_LE(c->particleCount(), 4 * 20) << "up to but not including the maximum";
    const int before = a->particleCount();
    // The list has one entry, so 1 is just past its end and -1 is before its start.
    trigger->SpawnParticles(1);
    trigger->SpawnParticles(-1);
    EXPECT_EQ(a->particleCount(), before) << "outside the list: nothing";

    engine::AnimationEvent event;
    // The event names the method as text and carries the index as its int parameter, so renaming
    // SpawnParticles would break clips that call it. Here a goes from 60 to 63.
    event.functionName = "SpawnParticles";
    event.intParameter = 0;
    EXPECT_TRUE(engine::SendAnimationEvent(*trigger->gameObject(), event));
    EXPECT_EQ(a->particleCount(), before + 3) << "a clip event fires it";
}

TEST_F(ParticleBehaviourTest, AnAuthoringOnlySystemIsGoneFromMadeAndPrePooledCopies) {
    // Building the template outside the scene keeps the marker from acting on it; otherwise there
    // would be no system left to copy and the check on the copy would prove nothing.
    engine::GameObject* detached = engine::GameObject::CreateDetached("Preview");
    detached->AddComponent<engine::ParticleSystem>();
    detached->AddComponent<RemoveParticleSystemInPlayMode>();
    auto tmpl = std::make_unique<engine::ObjectTemplate>("Preview");
    tmpl->SetRoot(detached);
    ASSERT_NE(detached->GetComponent<engine::ParticleSystem>(), nullptr) << "a template is never created in play";
    engine::GameObject* copy = engine::Instantiate(tmpl.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<engine::ParticleSystem>(), nullptr);
    // Only the particle system goes; the marker itself stays on the copy.
    ASSERT_NE(copy->GetComponent<RemoveParticleSystemInPlayMode>(), nullptr);

    engine::GameObject* pooled = Make("Pooled");
    // The marker is added before the system, so there is nothing to remove at that moment and the
    // removal is left to the DeepConstruct call.
    auto* marker = pooled->AddComponent<RemoveParticleSystemInPlayMode>();
    pooled->AddComponent<engine::ParticleSystem>();
    static_cast<IDeepConstruct*>(marker)->DeepConstruct();
    EXPECT_EQ(pooled->GetComponent<engine::ParticleSystem>(), nullptr);
    // A second call finds no system and must simply do nothing.
    static_cast<IDeepConstruct*>(marker)->DeepConstruct();
}

} // namespace
} // namespace vurn::rendertest
