#pragma once
// The base of interface controls that take input.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Selectable : public UIBehaviour {
public:
    bool interactable = true;
};

} // namespace engine
