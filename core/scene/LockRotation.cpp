// LockRotation: the grandparent's world rotation on its own transform.
#include "core/scene/LockRotation.h"
#include "engine/content/JsonTraits.h"

#include "engine/scene/Transform.h"

namespace vurn {

void LockRotation::OnEnable() {
    UIBehaviour::OnEnable();
    Lock();
}

void LockRotation::Lock() {
    engine::Transform* own = transform();
    engine::Transform* parent = own ? own->parent() : nullptr;
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent) return;
    own->SetRotation(grandparent->rotation());
}

} // namespace vurn
