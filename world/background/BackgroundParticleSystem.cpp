// Pre-warming and playing the particle systems of background copies.
#include "world/background/BackgroundParticleSystem.h"

#include <vector>

#include "engine/content/Json.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "world/Layers.h"
#include "world/background/BackgroundAssetInstance.h"

namespace vurn {
namespace {

// The system and every system below it.
void PlayOrStop(engine::ParticleSystem* system, bool play) {
    std::vector<engine::ParticleSystem*> systems;
    system->gameObject()->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* each : systems) {
        if (play && !each->isPlaying()) each->Play();
        else if (!play && each->isPlaying()) each->Stop();
    }
}

} // namespace

void BackgroundParticleSystem::Start() {
    // Height-map renders want the emitter's true start.
    if (Layers::IsHeightmapLayer(gameObject()->layer())) return;
    if (!particleSystem) particleSystem = GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* system = particleSystem.Get();
    if (!system) return;
    // Our systems advance only while playing, so play first and then run it on: the same end state.
    const float prewarm = engine::Random::Range(kMinPrewarmSeconds, kMaxPrewarmSeconds);
    system->Play();
    system->Simulate(prewarm);
}

void BackgroundParticleSystem::OnEnable() {
    if (engine::ParticleSystem* system = particleSystem.Get()) PlayOrStop(system, true);
}

void BackgroundParticleSystem::OnDisable() {
    if (engine::ParticleSystem* system = particleSystem.Get()) PlayOrStop(system, false);
}

void BackgroundParticleSystem::DescribeFields(engine::FieldList<BackgroundParticleSystem>& f) {
    f.Add("instance", &BackgroundParticleSystem::instance);
    f.Add("particleSystem", &BackgroundParticleSystem::particleSystem);
}

} // namespace vurn
