// RemoveParticleSystemInPlayMode: the authoring-only particle system goes at once.
#include "render/particles/RemoveParticleSystemInPlayMode.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace vurn {

void RemoveParticleSystemInPlayMode::RemoveParticleSystem() {
    if (engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>()) engine::DestroyImmediate(system);
}

} // namespace vurn
