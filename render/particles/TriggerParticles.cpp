// TriggerParticles: random-sized bursts from groups of systems.
#include "render/particles/TriggerParticles.h"

#include "engine/content/Json.h"
#include "engine/math/Random.h"

namespace vurn {

// Fires particle bursts when a clip event names a trigger by its index. OnAnimationEvent routes
// the event to SpawnParticles, which visits the trigger's groups; each group settles on one count
// and has its live systems emit it.
void TriggerParticles::SpawnParticles(int trigger) {
    if (trigger < 0 || trigger >= static_cast<int>(triggers.size())) return;
    for (const auto& group : triggers[static_cast<std::size_t>(trigger)].systems) {
        // The count is drawn once per group: 3 to 6 may give 4, and two systems then emit 4 each.
        // Equal bounds skip the draw, since the upper bound is excluded and 5 to 5 would be an
        // empty range.
        const int count = group.minCount == group.maxCount ? group.minCount
                                                           : engine::Random::Range(group.minCount, group.maxCount);
        for (const auto& handle : group.systems)
            if (engine::ParticleSystem* system = handle.Get()) system->Emit(count);
    }
}

bool TriggerParticles::OnAnimationEvent(std::string_view function, int value) {
    static constexpr engine::AnimationEventMethod<TriggerParticles> methods[] = {
        {"SpawnParticles", &TriggerParticles::SpawnParticles}};
    return engine::DispatchAnimationEvent(*this, methods, function, value);
}

void TriggerParticles::ParticlesToTrigger::Group::DescribeFields(engine::FieldList<Group>& f) {
    f.Add("systems", &Group::systems);
    f.Add("minCount", &Group::minCount);
    f.Add("maxCount", &Group::maxCount);
}

void TriggerParticles::ParticlesToTrigger::DescribeFields(engine::FieldList<ParticlesToTrigger>& f) {
    f.Add("systems", &ParticlesToTrigger::systems);
}

void TriggerParticles::DescribeFields(engine::FieldList<TriggerParticles>& f) {
    f.Add("triggers", &TriggerParticles::triggers);
}

} // namespace vurn
