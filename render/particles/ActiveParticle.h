#pragma once
// The handle of one spawned effect.
#include "render/particles/ParticleCache.h"

namespace vurn {

// A three-word handle to a pool slot. It resolves while the slot's activation
// is the handle's (a returned slot still resolves, inactive, until it is handed
// out again); afterwards it reads a shared empty entry, so stale handles are
// harmless. Valid while its pool lives.
struct ActiveParticle {
    int activeId = 0;
    ParticleCache* fromCache = nullptr;
    int indexInCache = 0;

    bool IsEmpty() const { return fromCache == nullptr; }
    // The slot while the handle is current, else the shared empty entry (reset on every access).
    ParticleCache::CachedParticle& particle() const;
    // Shows the instance once the spawner has placed it.
    void Enable() const;

    friend bool operator==(const ActiveParticle&, const ActiveParticle&) = default;
};

} // namespace vurn
