// ParticleCache: showing and hiding cached instances, and resolving handles to them.
#include "render/particles/ParticleCache.h"

#include "render/particles/ActiveParticle.h"

namespace vurn {

// Switches cached instances on and off, and turns a handle into its slot. An instance with a clip
// animation is switched through its direct children and the clip, leaving the root's own active
// flag alone; without one the root itself is switched. The pool hides an entry on creation and on
// return, and Enable is reached through the handle.
void ParticleCache::CachedParticle::Enable() {
    engine::GameObject* object = instance.Get();
    if (!object) return;
    if (engine::Animation* clip = animation.Get()) {
        for (const auto& child : children)
            if (engine::GameObject* c = child.Get()) c->SetActive(true);
        clip->SetEnabled(true);
        clip->Play();
    } else {
        object->SetActive(true);
    }
}

void ParticleCache::CachedParticle::Disable() {
    if (engine::GameObject* object = instance.Get()) {
        if (engine::Animation* clip = animation.Get()) {
            for (const auto& child : children)
                if (engine::GameObject* c = child.Get()) c->SetActive(false);
            clip->SetEnabled(false);
            clip->Stop();
        } else {
            object->SetActive(false);
        }
    }
    // Cleared even when the instance is gone.
    active = false;
}

ParticleCache::CachedParticle& ActiveParticle::particle() const {
    static ParticleCache::CachedParticle empty;
    if (fromCache && indexInCache >= 0 && indexInCache < fromCache->Count()) {
        auto& slot = fromCache->particles[static_cast<std::size_t>(indexInCache)];
        // Each spawn gives the slot a new id: a handle with id 3 reads the empty entry once the
        // slot is reused as id 8.
        if (slot.activeId == activeId) return slot;
    }
    // Whatever a stale handle wrote last time is gone.
    empty.instance = {};
    empty.animation = {};
    empty.activeId = 0;
    empty.active = false;
    empty.spawnedAtTime = empty.killAtTime = 0.0f;
    return empty;
}

void ActiveParticle::Enable() const { particle().Enable(); }

} // namespace vurn
