#pragma once
// The interface controls' state as far as game code sets it: colour, sprite
// and fill of images, whether a control takes input, a button's click
// event. Nothing draws them yet.

#include "engine/content/Sprite.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {

class Graphic : public Behaviour {
public:
    Color color = Color::white;
};

class Image : public Graphic {
public:
    Handle<Sprite> sprite;
    // The shown part, 0..1.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float value) { m_fillAmount = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

private:
    float m_fillAmount = 1.0f;
};

class Selectable : public Behaviour {
public:
    bool interactable = true;
};

class Button : public Selectable {
public:
    Event<> onClick;
    // A press of an interactable button raises its click event.
    void Press() {
        if (interactable && isActiveAndEnabled()) onClick.Raise();
    }
};

} // namespace engine
