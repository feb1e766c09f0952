// AndroidBackButton: the back key pressing an uncovered back button.
#include "ui/input/AndroidBackButton.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

namespace vurn {

// Turns a back key press into a click on the button this component sits on or under. Awake finds
// the button and canvas among the parents, and Update checks the key and the button's state before
// Uncovered casts a ray at the button's screen point. A successful press raises the button's
// click, then the shared event, then records the frame. That record is shared by all instances, so
// one key press triggers one button at most.
engine::Event<>& AndroidBackButton::onBackButtonActivatedOnButton() {
    static engine::Event<> event;
    return event;
}

// The record starts at -1, which no frame number equals, so this is false until the first press.
bool AndroidBackButton::InvokedThisFrame() { return s_lastFrameInvoked == engine::Time::frameCount(); }

void AndroidBackButton::Awake() {
    button = GetComponentInParent<engine::Button>();
    rt = GetComponentInParent<engine::RectTransform>();
    canvas = GetComponentInParent<engine::Canvas>();
}

// Reads the button without a null check, so the caller has to make sure that it exists.
bool AndroidBackButton::Uncovered() const {
    engine::Button* pressed = button.Get();
    engine::EventSystem* system = engine::EventSystem::current();
    if (!system) return false;
    engine::Canvas* onCanvas = canvas.Get();
    // An overlay canvas is drawn straight to the screen, so its point is converted without a
    // camera.
    const engine::Camera* camera = onCanvas && onCanvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay
                                       ? onCanvas->worldCamera()
                                       : nullptr;
    const engine::Vector2 point =
        engine::RectTransformUtility::WorldToScreenPoint(camera, pressed->transform()->position());
    // Kept between frames: a back key press should not allocate.
    static std::vector<engine::RaycastResult> hits;
    system->RaycastAll(point, hits);
    if (hits.empty() || !hits.front().gameObject) return false;
    // The first hit may be a label or icon inside the button, so the climb through its parents
    // counts any descendant as the button itself.
    for (const engine::Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
        if (t == pressed->transform()) return true;
    return false;
}

void AndroidBackButton::Update() {
    engine::Button* pressed = button.Get();
    // The cheap tests come first, so the ray is cast only in a frame where the key went down and
    // no other back button has used it.
    if (InvokedThisFrame() || !engine::Input::backKeyDown() || !pressed || !pressed->enabled() ||
        !pressed->IsInteractable())
        return;
    if (!Uncovered()) return;
    pressed->onClick.Raise();
    onBackButtonActivatedOnButton().Raise();
    // Written after both events, so their handlers do not yet see this press through
    // InvokedThisFrame.
    s_lastFrameInvoked = engine::Time::frameCount();
}

} // namespace vurn
