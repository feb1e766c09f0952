// Section visual helpers: colour slots and particles spawned at the wheel.
#include "render/visuals/VisualStateHelpers.h"

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/particles/ParticlesPool.h"
#include "render/visuals/TrackGameplayVisuals.h"

namespace vurn::visuals {

// Gives the section visuals their colours and their wheel effects. SpawnAtWheel takes a particle
// from the pool, attaches it to the wheel and only then enables it, returning an empty handle if
// any piece is absent. StopEmission later ends such an effect softly.
engine::Color Color(NoteColorType type, GameplayColorType slot) {
    const GameplayColorBlender* blender = GameplayColorBlender::ColorBlenderForNoteColorType(type);
    return blender ? blender->colorBlend.GetColor(slot) : engine::Color::white;
}

ActiveParticle SpawnAtWheel(PlayState& playState, Effect effect, NoteColorType color, float angle,
                            float killAfterTime) {
    if (!TrackGameplayVisuals::ParticlesAllowed(playState)) return {};
    ParticlesPool* pool = TrackGameplayVisuals::GetParticlesPool(playState);
    ParticleReferences* references = TrackGameplayVisuals::Particles();
    Wheel* wheel = playState.wheel.Get();
    if (!pool || !references || !wheel) return {};
    const ActiveParticle handle =
        pool->SpawnParticleForAssetWithColor(playState.particleLayer(), &(references->*effect), color, killAfterTime);
    // The handle is tested before its particle is read, since an empty one has no instance to look
    // at.
    engine::GameObject* instance = handle.IsEmpty() ? nullptr : handle.particle().instance.Get();
    if (!instance) return {};
    const float radians = angle * 3.14159265f / 180.0f;
    instance->transform()->SetParent(wheel->transform(), false);
    // Angle 0 is the top, and positive angles go counterclockwise: 90 gives (-1, 0), the left
    // side.
    instance->transform()->SetLocalPosition(engine::Vector3(-std::sin(radians), std::cos(radians), 0.0f));
    // Enabled last, so the effect first appears at its place on the wheel.
    handle.Enable();
    return handle;
}

void StopEmission(const ActiveParticle& particle) {
    if (particle.IsEmpty()) return;
    // Only new particles are stopped; those already out live on. Systems that no longer exist are
    // skipped.
    for (const auto& system : particle.particle().systems)
        if (engine::ParticleSystem* s = system.Get()) s->emission.enabled = false;
}

} // namespace vurn::visuals
