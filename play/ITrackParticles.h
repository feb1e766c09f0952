#pragma once
// What the conductor asks of the gameplay particles.

#include "engine/Fwd.h"
#include "engine/SeamRegistry.h"

namespace engine {
class GameObject;
}

namespace vurn {

class PlayState;

// The gameplay particles and feedback pools of the conductor's rules,
// installed by the rendering layer through engine::ProcessInstance; the base
// spawns and pools none.
class ITrackParticles {
public:
    virtual ~ITrackParticles() = default;

    enum class Particle { DrumMiss, SpinLeftFail, SpinRightFail, TutorialMiss, InvalidatedNote };
    // A particle at the note (at wheel angle 0 for misses).
    virtual void SpawnParticle(PlayState& /*playState*/, Particle /*particle*/, int /*noteIndex*/) {}
    // Every live gameplay particle removed.
    virtual void RemoveAllParticles() {}
    // The conductor's first frame: the pool of live particles is made.
    virtual void CreatePool() {}
    // Every frame: the caches of effects that have finished loading are filled ahead of play.
    virtual void UpdateLoadedParticleCaches() {}
    // Copies of a feedback animation made ahead of play, under parentOverride when given.
    virtual void PrepoolFeedbackAnimation(engine::Object* /*feedbackTemplate*/, engine::Transform* /*parentOverride*/,
                                          int /*desiredCount*/) {}
    // The timing feedback template of the play state's track canvases; none without its render.
    virtual engine::GameObject* TrackTimingFeedbackObject(const PlayState& /*playState*/) { return nullptr; }
};

inline const bool kTrackParticlesSeam = engine::RegisterSeam<ITrackParticles>(
    "ITrackParticles", "play/ITrackParticles.h", "the rendering layer's gameplay particles",
    "miss and invalidation particles are not shown");

} // namespace vurn
