#pragma once
// Put by a background copy on each of its top-most particle systems: pre-warms the
// system on its first frame and plays or stops it with its object.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace vurn {

class BackgroundAssetInstance;

class BackgroundParticleSystem : public engine::MonoBehaviour {
public:
    static constexpr float kMinPrewarmSeconds = 1.0f;
    static constexpr float kMaxPrewarmSeconds = 3.0f;

    engine::Handle<BackgroundAssetInstance> instance;
    engine::Handle<engine::ParticleSystem> particleSystem;

    static void DescribeFields(engine::FieldList<BackgroundParticleSystem>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

inline const engine::RegisterType<BackgroundParticleSystem, engine::MonoBehaviour> backgroundParticleSystemType{
    "vurn::BackgroundParticleSystem"};

} // namespace vurn
