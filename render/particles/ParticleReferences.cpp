// ParticleReferences: the effects' pre-cache table and the one-a-frame filling of caches.
#include "render/particles/ParticleReferences.h"

#include "engine/content/Json.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "render/particles/ParticlesPool.h"

namespace vurn {

namespace {

using C = NoteColorType;
using Attribute = ParticleReferences::ParticleCacheAttribute;
using R = ParticleReferences;

// Lists the effects with their colour kinds and counts, and uses that one table both to describe
// the component's fields and to queue caches for filling. The first update turns the rows into
// queue entries; that call and later ones each fill at most one entry whose template has finished
// loading, through the pool. The queue points at this component's own references, so the component
// must stay where it is while entries remain.
constexpr Attribute kDefault16[] = {{C::Default, 16}};
constexpr Attribute kNotes16[] = {{C::NoteA, 16}, {C::NoteB, 16}};
constexpr Attribute kNotes4[] = {{C::NoteA, 4}, {C::NoteB, 4}};
constexpr Attribute kDefault4[] = {{C::Default, 4}};
constexpr Attribute kNotesOnly[] = {{C::NoteA, -1}, {C::NoteB, -1}};
constexpr Attribute kDefaultOnly[] = {{C::Default, -1}};
constexpr Attribute kBeat8[] = {{C::Beat, 8}};
constexpr Attribute kBeatOnly[] = {{C::Beat, -1}};
constexpr Attribute kSpinLeft4[] = {{C::SpinLeft, 4}};
constexpr Attribute kSpinRight4[] = {{C::SpinRight, 4}};
constexpr Attribute kScratchOnly[] = {{C::Scratch, -1}};

// Row order sets the order in which entries are first queued. The spans point at the arrays above,
// which last for the whole program. With an asset on each reference the table yields 23 entries.
constexpr R::Declaration kDeclarations[] = {
    {&R::invalidatedEffect, "invalidatedEffect", kDefault16},
    {&R::tutorialMiss, "tutorialMiss", kDefault16},
    {&R::colourWedgeNoteBurst, "colourWedgeNoteBurst", kNotes16},
    {&R::matchSuccess, "matchSuccess", kNotes16},
    {&R::matchFail, "matchFail", kDefault16},
    {&R::holdStartSuccess, "holdStartSuccess", kNotes4},
    {&R::holdReleaseSuccess, "holdReleaseSuccess", kNotes4},
    {&R::holdReleaseFail, "holdReleaseFail", kDefault4},
    {&R::freestyleSectionEdgeParticle, "freestyleSectionEdgeParticle", kDefault4},
    {&R::freestyleSectionParticle, "freestyleSectionParticle", kNotes4},
    {&R::tapSuccess, "tapSuccess", kNotesOnly},
    {&R::tapFail, "tapFail", kDefaultOnly},
    {&R::drumHitParticle, "drumHitParticle", kBeat8},
    {&R::drumHitHoldEndParticle, "drumHitHoldEndParticle", kBeatOnly},
    {&R::drumMissParticle, "drumMissParticle", kDefault4},
    {&R::drumHitHoldReleasedEarlyParticle, "drumHitHoldReleasedEarlyParticle", kDefaultOnly},
    {&R::drumHitHoldDidntReleaseParticle, "drumHitHoldDidntReleaseParticle", kDefaultOnly},
    {&R::spinLeftParticle, "spinLeftParticle", kSpinLeft4},
    {&R::spinTapConfirmLeft, "spinTapConfirmLeft", kSpinLeft4},
    {&R::spinLeftFailParticle, "spinLeftFailParticle", kDefault4},
    {&R::spinRightParticle, "spinRightParticle", kSpinRight4},
    {&R::spinTapConfirmRight, "spinTapConfirmRight", kSpinRight4},
    {&R::spinRightFailParticle, "spinRightFailParticle", kDefault4},
    {&R::scratchConfirm, "scratchConfirm", kScratchOnly},
    {&R::scratchSectionMiss, "scratchSectionMiss", kDefaultOnly},
};

} // namespace

std::span<const ParticleReferences::Declaration> ParticleReferences::Declarations() { return kDeclarations; }

void ParticleReferences::UpdateLoadedParticleCaches(ParticlesPool& pool) {
    if (!m_listBuilt) {
        // Set before the scan, so the list is built once even if it comes out empty; a reference
        // given its asset after the first call is not queued.
        m_listBuilt = true;
        for (const Declaration& declaration : kDeclarations) {
            ParticleAssetReference& reference = this->*declaration.field;
            if (!AssetReferenceHelpers::HasAsset(&reference)) continue;
            // A count of 16 for NoteA and NoteB becomes two entries; -1 adds none, leaving that
            // cache to be made on first use.
            for (const Attribute& cache : declaration.caches)
                if (cache.CacheSize >= 0) _particlesToLoadAndCache.Add({&reference, cache.NoteColorType, cache.CacheSize});
        }
    }
    for (int i = 0; i < _particlesToLoadAndCache.Length; ++i) {
        const CacheToInit entry = _particlesToLoadAndCache.Values[static_cast<std::size_t>(i)];
        // An entry still loading is passed over, so one slow template does not hold up the rest.
        if (!AssetReferenceHelpers::IsDoneLoading(entry.AssetRef)) continue;
        // A template that failed to load has no cache, and its entry goes all the same.
        pool.EnsureEnoughParticlesAvailable(pool.GetParticleCacheForAssetWithColor(entry.AssetRef, entry.ColorType),
                                            entry.CacheSize);
        _particlesToLoadAndCache.RemoveAt(i);
        // Stopping after one entry spreads the instantiation: up to 16 NoteA copies in this call,
        // those for NoteB in a later one.
        return;
    }
}

// A reference left out of the table is neither described nor pre-cached.
void ParticleReferences::DescribeFields(engine::FieldList<ParticleReferences>& f) {
    for (const Declaration& declaration : kDeclarations) f.Add(declaration.name, declaration.field);
}

} // namespace vurn
