#pragma once
// The conductor's gameplay particles: pooled effects spawned on the wheel for
// judged notes, misses and invalidated notes.
#include <memory>

#include "chart/Note.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/Object.h"
#include "play/ITrackParticles.h"
#include "render/particles/ActiveParticle.h"
#include "render/particles/ParticleReferences.h"

namespace engine {
class Transform;
}

namespace vurn {

class ParticleAssetReference;
class ParticlesPool;
class PlayState;
class PlayableTrackData;
struct NoteState;

class TrackParticles : public ITrackParticles {
public:
    // Seconds a "don't kill" particle lives.
    static constexpr float kDontKillTime = 500.0f;

    // Where spawns are taken from; nothing spawns without them.
    engine::Handle<ParticlesPool> particlesPool;
    engine::Handle<ParticleReferences> particles;

    // Places, enables and parents a pooled particle; does not ask whether
    // particles are allowed. The empty handle when the pool gives none.
    ActiveParticle SpawnParticleTRS(int layer, ParticleAssetReference* effect, engine::Transform* parentTransform,
                                    engine::Vector3 localPos, engine::Quaternion localRotation,
                                    engine::Vector3 localScale, NoteColorType noteColorType, float killAfterTimer);
    ActiveParticle SpawnParticle(int layer, ParticleAssetReference* effect, engine::Transform* parentTransform,
                                 NoteColorType noteColorType, bool dontKill);
    ActiveParticle SpawnParticleDontKill(int layer, ParticleAssetReference* effect,
                                         engine::Transform* parentTransform, NoteColorType noteColorType);
    // On the play state's wheel at an angle in degrees; empty while particles
    // are not allowed (just after a re-timing, or switched off).
    ActiveParticle SpawnParticleAtWheelAngle(PlayState& playState, ParticleAssetReference* effect,
                                             NoteColorType colorType, float angle, float killAfterTime);
    // The particle of a note that has just been judged, with the colour
    // wedge's burst and bounce-back for a coloured note that was not failed.
    ActiveParticle SpawnCachedParticleForNote(PlayState& playState, int noteIndex, const PlayableTrackData* trackData);

    // What a judged note shows, decided from the note and its state alone.
    struct NoteParticle {
        ParticleAssetReference ParticleReferences::*effect = nullptr;
        NoteColorType color = NoteColorType::Default;
        bool wedgeBurst = false;
        float bounceStrength = 0.0f;
    };
    static NoteParticle ChooseNoteParticle(const Note& note, const NoteState& state);

    // ITrackParticles.
    void SpawnParticle(PlayState& playState, Particle particle, int noteIndex) override;
    void RemoveAllParticles() override;
    // The timing feedback template of the play state's track canvases.
    engine::GameObject* TrackTimingFeedbackObject(const PlayState& playState) override;
    // A "ParticlesPool" scene object, once.
    void CreatePool() override;
    // Takes the references from the build settings' template once it is loaded;
    // then, one a frame, gives the effects the references do not pre-cache
    // their first copies, so a play's first spawns make nothing.
    void UpdateLoadedParticleCaches() override;
    static constexpr int kUncachedEffectCopies = 8;
    static constexpr int kParticleRoom = 256;
    // The wheel's own objects and every live particle parented to it.
    static constexpr int kWheelChildRoom = 512;

    // The installed one, or null.
    static TrackParticles* Installed();
    // Installs a shared instance at boot.
    static void Install();

private:
    void SpawnInvalidatedNote(PlayState& playState, ParticleAssetReference* effect, int noteIndex);
    // True once every effect without a pre-cache has its copies in this pool.
    bool WarmUncachedEffects(ParticlesPool& pool, ParticleReferences& references);

    engine::Handle<ParticlesPool> m_warmedPool;
    std::size_t m_nextUncached = 0;
};

} // namespace vurn
