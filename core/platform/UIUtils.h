#pragma once
// Setters for interface controls that do nothing when the control is missing.
#include <functional>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace vurn {

// Setters for interface controls that do nothing when the control is missing.
class UIUtils {
public:
    static void SetSprite(const engine::Handle<engine::Image>& image, engine::Sprite* sprite) {
        if (engine::Image* i = image.Get()) i->SetSprite(sprite);
    }
    static void SetFillAmount(const engine::Handle<engine::Image>& image, float fillAmount) {
        if (engine::Image* i = image.Get()) i->SetFillAmount(fillAmount);
    }
    static void SetColor(const engine::Handle<engine::Graphic>& graphic, engine::Color color) {
        if (engine::Graphic* g = graphic.Get()) g->SetColor(color);
    }
    static void SetInteractable(const engine::Handle<engine::Selectable>& selectable, bool interactable) {
        if (engine::Selectable* s = selectable.Get()) s->SetInteractable(interactable);
    }
    static void AddButtonOnClickListener(const engine::Handle<engine::Button>& button, std::function<void()> call) {
        if (engine::Button* b = button.Get()) b->onClick.Subscribe(std::move(call));
    }
};

} // namespace vurn
