// DisabledInputModule: points itself at its object's inert input source.
#include "input/DisabledInput.h"

#include "engine/scene/GameObject.h"

namespace vurn {

void DisabledInputModule::Awake() {
    engine::BaseInputModule::Awake();
    DisabledInput* inert = gameObject()->GetComponent<DisabledInput>();
    if (!inert) inert = gameObject()->AddComponent<DisabledInput>();
    SetInputOverride(inert);
}

} // namespace vurn
