#pragma once
// Marks an object whose particle system exists only for authoring.
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/game/IDeepConstruct.h"

namespace vurn {

// Destroys the particle system on its own object when it is created, and
// when a pre-pooled copy of its object is constructed.
class RemoveParticleSystemInPlayMode : public engine::MonoBehaviour, public IDeepConstruct {
public:
    void DeepConstruct() override { RemoveParticleSystem(); }

protected:
    void Awake() override { RemoveParticleSystem(); }

private:
    void RemoveParticleSystem();
};

namespace detail {
inline const engine::RegisterType<RemoveParticleSystemInPlayMode, engine::MonoBehaviour>
    removeParticleSystemInPlayModeRegistration{"vurn::RemoveParticleSystemInPlayMode"};
} // namespace detail

} // namespace vurn
