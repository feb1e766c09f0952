#pragma once
// Bursts of particles that animation events ask for.
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace vurn {

// Each trigger is groups of particle systems with a burst size range; the
// clip event "SpawnParticles" with a trigger's index fires it.
class TriggerParticles : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    struct ParticlesToTrigger {
        struct Group {
            std::vector<engine::Handle<engine::ParticleSystem>> systems;
            // A burst is minCount up to but not including maxCount particles.
            int minCount = 1;
            int maxCount = 1;

            static void DescribeFields(engine::FieldList<Group>& f);
        };
        std::vector<Group> systems;

        static void DescribeFields(engine::FieldList<ParticlesToTrigger>& f);
    };

    std::vector<ParticlesToTrigger> triggers;

    // Nothing for a trigger outside the list.
    void SpawnParticles(int trigger);

    bool OnAnimationEvent(std::string_view function, int value) override;
    static void DescribeFields(engine::FieldList<TriggerParticles>& f);
};

namespace detail {
inline const engine::RegisterType<TriggerParticles, engine::MonoBehaviour> triggerParticlesRegistration{
    "vurn::TriggerParticles"};
} // namespace detail

} // namespace vurn
