// TourWorldSpaceMenu: sliding up from one screen below.
#include "ui/menus/TourWorldSpaceMenu.h"

#include <cmath>

#include "core/scene/SceneObjectUtils.h"
#include "core/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace vurn {

// An in amount of 0 spans -1 to 0, just below the parent; 0.25 spans -0.75 to 0.25; 1 fills it.
void TourWorldSpaceMenu::PlaceAnchors() {
    if (engine::RectTransform* rect = rectT()) {
        rect->SetAnchorMin(engine::Vector2(0.0f, InAmount() - 1.0f));
        rect->SetAnchorMax(engine::Vector2(1.0f, InAmount()));
    }
}

void TourWorldSpaceMenu::OpenMenu(bool immediate) {
    engine::Handle<TourWorldSpaceMenu> self(this);
    gameObject()->SetActive(true);
    // Activation can run other code that destroys this menu, so the handle is checked before any
    // member is used.
    if (!self) return;
    SetDesiredInAmount(MenuInValue());
    SetInAmount(immediate ? MenuInValue() : MenuOutValue());
    // Placed at once, so the menu does not show at its old position until the next Update.
    PlaceAnchors();
}

void TourWorldSpaceMenu::CloseMenu(bool immediate) {
    SetDesiredInAmount(MenuOutValue());
    // An animated close only sets the target; Update eases there and deactivates the object.
    if (!immediate) return;
    engine::Handle<TourWorldSpaceMenu> self(this);
    gameObject()->SetActive(false);
    if (self) SetInAmount(DesiredInAmount());
}

void TourWorldSpaceMenu::Update() {
    const float target = DesiredInAmount();
    // Keeps 0.8 of the remaining distance per sixtieth of a second at any frame rate: 0.64 after a
    // thirtieth. Unscaled time keeps it moving while the game's time is stopped.
    SetInAmount(target + (InAmount() - target) * std::pow(0.8f, Time::unscaledDeltaTime() * 60.0f));
    if (!rectT()) return;
    engine::Handle<TourWorldSpaceMenu> self(this);
    // The ease nears its target without a snap, so a small margin decides when the menu is out.
    SceneObjectUtils::SetActiveIfNeeded(gameObject(), InAmount() > MenuOutValue() + 0.001f);
    if (self) PlaceAnchors();
}

} // namespace vurn
