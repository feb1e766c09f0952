#pragma once
// The gameplay effects by name, with how many instances of each to make ahead of play.
#include <span>

#include "chart/Note.h"
#include "core/collections/UnorderedArray.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "render/particles/ParticleAssetReference.h"

namespace vurn {

class ParticlesPool;

// Every gameplay effect the conductor spawns. Each reference declares the
// colour kinds it is used for and how many instances of each are made ahead
// of play (a count of -1 declares the kind without making any).
class ParticleReferences : public engine::MonoBehaviour {
public:
    // One pre-cache declaration on a reference.
    struct ParticleCacheAttribute {
        vurn::NoteColorType NoteColorType;
        int CacheSize;
    };
    struct CacheToInit {
        ParticleAssetReference* AssetRef = nullptr;
        vurn::NoteColorType ColorType = vurn::NoteColorType::Default;
        int CacheSize = 0;

        friend bool operator==(const CacheToInit&, const CacheToInit&) = default;
    };
    struct Declaration {
        ParticleAssetReference ParticleReferences::*field;
        const char* name;
        std::span<const ParticleCacheAttribute> caches;
    };

    ParticleAssetReference invalidatedEffect;
    ParticleAssetReference tutorialMiss;
    ParticleAssetReference colourWedgeNoteBurst;
    ParticleAssetReference matchSuccess;
    ParticleAssetReference matchFail;
    ParticleAssetReference holdStartSuccess;
    ParticleAssetReference holdReleaseSuccess;
    ParticleAssetReference holdReleaseFail;
    ParticleAssetReference freestyleSectionEdgeParticle;
    ParticleAssetReference freestyleSectionParticle;
    ParticleAssetReference tapSuccess;
    ParticleAssetReference tapFail;
    ParticleAssetReference drumHitParticle;
    ParticleAssetReference drumHitHoldEndParticle;
    ParticleAssetReference drumMissParticle;
    ParticleAssetReference drumHitHoldReleasedEarlyParticle;
    ParticleAssetReference drumHitHoldDidntReleaseParticle;
    ParticleAssetReference spinLeftParticle;
    ParticleAssetReference spinTapConfirmLeft;
    ParticleAssetReference spinLeftFailParticle;
    ParticleAssetReference spinRightParticle;
    ParticleAssetReference spinTapConfirmRight;
    ParticleAssetReference spinRightFailParticle;
    ParticleAssetReference scratchConfirm;
    ParticleAssetReference scratchSectionMiss;

    // The 25 references in declaration order with their pre-cache declarations.
    static std::span<const Declaration> Declarations();

    // One step of pre-caching, called every frame: fills the cache of the
    // first declaration whose reference is done loading, at most one a frame.
    void UpdateLoadedParticleCaches(ParticlesPool& pool);
    // Declarations not filled yet (built on the first step).
    const UnorderedArray<CacheToInit>& particlesToLoadAndCache() const { return _particlesToLoadAndCache; }

    static void DescribeFields(engine::FieldList<ParticleReferences>& f);

private:
    UnorderedArray<CacheToInit> _particlesToLoadAndCache{32};
    bool m_listBuilt = false;
};

namespace detail {
inline const engine::RegisterType<ParticleReferences, engine::MonoBehaviour> particleReferencesRegistration{
    "vurn::ParticleReferences"};
} // namespace detail

} // namespace vurn
