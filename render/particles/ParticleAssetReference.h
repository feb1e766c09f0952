#pragma once
// A reference to a gameplay effect template, with its default lifetime and
// the pool's caches of it by note colour kind.
#include <array>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "render/colors/GameplayColorTypes.h"

namespace vurn {

class ParticleCache;

class ParticleAssetReference : public SceneObjectAssetReference {
public:
    using SceneObjectAssetReference::SceneObjectAssetReference;

    // Seconds an instance lives when its spawner gives no time.
    float killAfterTimerDefault = 0.0f;
    // By NoteColorType, filled by the pool on first use; a cache ends with its pool.
    std::array<std::weak_ptr<ParticleCache>, kNoteColorTypeCount> cacheForNoteType;

    static void DescribeFields(engine::FieldList<ParticleAssetReference>& f);
};

namespace detail {
inline const engine::RegisterType<ParticleAssetReference, SceneObjectAssetReference> particleAssetReferenceType{
    "vurn::ParticleAssetReference"};
} // namespace detail

} // namespace vurn
