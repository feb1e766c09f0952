// ParticleAssetReference: read with its references, so its field readers are made here.
#include "render/particles/ParticleAssetReference.h"

#include "engine/content/Json.h"

namespace vurn {

void ParticleAssetReference::DescribeFields(engine::FieldList<ParticleAssetReference>& f) {
    f.Base<SceneObjectAssetReference>();
    f.Add("killAfterTimerDefault", &ParticleAssetReference::killAfterTimerDefault);
}

} // namespace vurn
