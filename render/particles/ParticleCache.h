#pragma once
// The ready instances of one effect template coloured for one note colour kind.
#include <vector>

#include "chart/Note.h"
#include "core/collections/UnorderedArray.h"
#include "engine/Object.h"
#include "engine/animation/Animation.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/ParticleSystem.h"

namespace vurn {

// Instances of one template for one NoteColorType, made inactive under the
// pool and recoloured ahead of use. Owned by the pool; caches only grow.
class ParticleCache {
public:
    struct CachedParticle {
        engine::Handle<engine::GameObject> instance;
        // Every particle system in the instance, inactive children included.
        std::vector<engine::Handle<engine::ParticleSystem>> systems;
        // The instance's clip animation, when it has one.
        engine::Handle<engine::Animation> animation;
        // The instance's direct children as made.
        std::vector<engine::Handle<engine::GameObject>> children;
        int activeId = 0;
        bool active = false;
        // Game clock seconds.
        float spawnedAtTime = 0.0f;
        float killAtTime = 0.0f;

        // With a clip animation its children and animation are switched,
        // otherwise the instance itself.
        void Enable();
        void Disable();
    };

    engine::Handle<engine::ObjectTemplate> asset;
    // An inactive copy of the template under the pool: the reference settings
    // of its particle systems.
    engine::Handle<engine::GameObject> spawnedAsset;
    std::vector<engine::Handle<engine::ParticleSystem>> assetSystems;
    NoteColorType forColor = NoteColorType::Default;
    // The longest default lifetime of the references that use this cache.
    float defaultKillTime = 0.0f;
    int currentActiveCount = 0;
    int maxActiveCount = 0;
    int nextActiveId = 1;
    std::vector<CachedParticle> particles;
    // Indexes into `particles` of free instances.
    UnorderedArray<int> availableParticles;

    int Count() const { return static_cast<int>(particles.size()); }
};

} // namespace vurn
