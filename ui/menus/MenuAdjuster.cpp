// MenuAdjuster: the overlay's portrait scale.
#include "ui/menus/MenuAdjuster.h"

#include "engine/application/Screen.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasScaler.h"

namespace vurn {

void MenuAdjuster::Start() {
    if (engine::GameObject* display = inputsDisplay.Get()) display->SetActive(false);
}

// Laid out again each frame, so a resized or rotated screen needs no event.
void MenuAdjuster::Update() { Adjust(engine::Screen::width(), engine::Screen::height()); }

void MenuAdjuster::Adjust(int screenWidth, int screenHeight) {
    engine::RectTransform* overlay = topOverlay.Get();
    if (!overlay) return;
    // A square screen counts as landscape and keeps full size.
    const float c = screenWidth < screenHeight ? 0.5f : 1.0f;
    overlay->SetLocalScale(engine::Vector3(c, c, c));
    overlay->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    // In portrait the anchors reach 2, so the overlay spans twice its parent and the half scale
    // brings it back to the parent's size.
    overlay->SetAnchorMax(engine::Vector2(1.0f / c, 1.0f / c));
    overlay->SetOffsetMax(engine::Vector2(0.0f, 0.0f));
    // Divided by the scale so the extension below looks the same either way: -340 at half scale is
    // drawn as 170.
    overlay->SetOffsetMin(engine::Vector2(0.0f, -170.0f / c));
}

void MenuAdjuster::DescribeFields(engine::FieldList<MenuAdjuster>& f) {
    f.Add("topOverlay", &MenuAdjuster::topOverlay);
    f.Add("inputsDisplay", &MenuAdjuster::inputsDisplay);
    f.Add("rootCanvas", &MenuAdjuster::rootCanvas);
}

} // namespace vurn
