#pragma once
// An image: a sprite drawn in its rectangle.
#include "engine/content/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    Sprite* sprite() const { return m_sprite.Get(); }
    void SetSprite(Sprite* value) {
        m_sprite = value;
        SetAllDirty();
    }
    // The shown part, 0..1.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float value) {
        m_fillAmount = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
        SetVerticesDirty();
    }

private:
    Handle<Sprite> m_sprite;
    float m_fillAmount = 1.0f;
};

} // namespace engine
