#pragma once
// The atmosphere's effects of the game scene: normal and hard mode, fever-time dust and golden fogs.
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class ParticleSystem;
}

namespace vurn {

class AtmosphereController : public engine::MonoBehaviour {
public:
    engine::Handle<engine::ParticleSystem> normalModeAtmosphereEffect;
    engine::Handle<engine::GameObject> hardModeAtmosphereEffect;
    engine::Handle<engine::ParticleSystem> feverTimeEffect_dust;
    engine::Handle<engine::ParticleSystem> feverTimeEffect_goldenFog_normal;
    engine::Handle<engine::ParticleSystem> feverTimeEffect_goldenFog_hard;

    // The scene's controller (the last one started), or null.
    static AtmosphereController* Instance();

    static void DescribeFields(engine::FieldList<AtmosphereController>& f);

protected:
    void Start() override;
    void OnDestroy() override;
};

inline const engine::RegisterType<AtmosphereController, engine::MonoBehaviour> atmosphereControllerRegistration{
    "vurn::AtmosphereController"};

} // namespace vurn
