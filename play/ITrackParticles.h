#pragma once
// What the conductor asks of the gameplay particles.

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayState;

// The gameplay particles of the conductor's rules, installed by the rendering
// layer through engine::ProcessInstance; the base spawns none.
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
};

inline const bool kTrackParticlesSeam = engine::RegisterSeam<ITrackParticles>(
    "ITrackParticles", "play/ITrackParticles.h", "the rendering layer's gameplay particles",
    "miss and invalidation particles are not shown");

} // namespace vurn
