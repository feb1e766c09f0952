// Component and Behaviour: the transform, name, enabled flag and routines.
#include "engine/scene/Component.h"

#include "engine/scene/SceneWorld.h"

namespace engine {

using detail::SceneRuntime;

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

// The result is a reference, so an unattached component needs a string that outlives the call; the
// static one serves them all.
const std::string& Component::name() const {
    static const std::string empty;
    return owner ? owner->name() : empty;
}

// The derived part is already gone when this runs, so a virtual call on the behaviour from here
// would reach only the base versions.
Behaviour::~Behaviour() { SceneRuntime::Forget(this); }

// An override that calls this base version sets the flag too, and so marks itself as empty.
void Behaviour::Update() { m_updateIsEmpty = true; }
void Behaviour::LateUpdate() { m_lateUpdateIsEmpty = true; }

void Behaviour::SetEnabled(bool value) { SceneRuntime::SetEnabled(this, value); }

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && !m_destroying && gameObject() && !gameObject()->IsDetached() &&
           gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return SceneRuntime::StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(Coroutine routine) { SceneRuntime::StopRoutine(this, routine); }
void Behaviour::StopAllCoroutines() { SceneRuntime::StopRoutines(this); }

} // namespace engine
