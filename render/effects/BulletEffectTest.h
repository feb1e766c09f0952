#pragma once
// A test emitter: the L key plays its own particle system.
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace vurn {

class BulletEffectTest : public engine::MonoBehaviour {
public:
    engine::Handle<engine::ParticleSystem> bulletPS;

protected:
    void Start() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<BulletEffectTest, engine::MonoBehaviour> bulletEffectTestRegistration{
    "vurn::BulletEffectTest"};
} // namespace detail

} // namespace vurn
