#pragma once
// The pool of gameplay particle effects: per (effect template, note colour
// kind) a cache of ready, recoloured, inactive instances, handed out as
// handles and taken back after a kill time.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "chart/Note.h"
#include "core/collections/UnorderedArray.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "render/particles/ActiveParticle.h"

namespace engine {
class ParticleSystem;
class Transform;
}

namespace vurn {

class ParticleAssetReference;
struct ParticleColorReplacements;

class ParticlesPool : public engine::MonoBehaviour {
public:
    // In creation order; the pool owns them for its life.
    std::vector<std::shared_ptr<ParticleCache>> particleCaches;
    // Where idle instances wait: the pool's own transform once it starts.
    engine::Handle<engine::Transform> inactiveParticlesContainer;
    UnorderedArray<ActiveParticle> activeParticles{32};

    // An instance marked active, still hidden in the scene: the caller places
    // it and calls Enable. The empty handle without a cache (no reference,
    // template not loaded yet, a colour kind outside 0-6) or while particles
    // are switched off in the debug options. killAfterTime 0 or less takes the
    // cache's default, and 1 s when that is 0 too.
    ActiveParticle SpawnParticleForAssetWithColor(int layer, ParticleAssetReference* asset, NoteColorType noteColorType,
                                                  float killAfterTime = 0.0f);
    // The instance is returned removeInSeconds from now.
    void RemoveLater(const ActiveParticle& handle, float removeInSeconds);
    // Returns the instance now; nothing for a stale handle.
    void RemoveImmediately(const ActiveParticle& handle);
    void RemoveAll();

    // The cache of a template for a colour kind, made on first use; null
    // while the reference is missing or not loaded, or for a kind outside 0-6.
    ParticleCache* GetParticleCacheForAssetWithColor(ParticleAssetReference* asset, NoteColorType noteColorType);
    // Grows the cache to minimumSize, or doubles it when none is free.
    void EnsureEnoughParticlesAvailable(ParticleCache* cache, int minimumSize);

    // The system's colour over lifetime from the replacements (by its object's
    // name); nothing without replacements.
    static void ReplaceParticleColours(engine::ParticleSystem* system, const ParticleColorReplacements* replacements);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Transform* Container() const;
    void ReturnAt(int position);
    void OnNoteColorChanged(NoteColorType type);

    std::map<std::pair<int, int>, ParticleCache*> _particleCaches;
    engine::EventSubscription m_colorChanged;
};

namespace detail {
inline const engine::RegisterType<ParticlesPool, engine::MonoBehaviour> particlesPoolRegistration{"vurn::ParticlesPool"};
} // namespace detail

} // namespace vurn
