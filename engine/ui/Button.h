#pragma once
// A control that raises its click event when pressed.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;
    // A press of an interactable button raises its click event.
    void Press() {
        if (interactable && isActiveAndEnabled()) onClick.Raise();
    }
};

} // namespace engine
