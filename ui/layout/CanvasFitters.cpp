// SetCanvasBounds, SetCanvasScaling and SetUniformScaling.
#include "ui/layout/CanvasFitters.h"

#include <algorithm>

#include "core/platform/PlatformUtils.h"
#include "engine/application/Screen.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasScaler.h"

namespace vurn {

// Keeps canvas elements fitted to the screen by checking for changes on every update. The safe
// area and the screen aspect are each compared with the value last applied, so anchors and
// reference resolution are written only when something differs. The uniform scale has no such
// memory and is simply written again.
void SetCanvasBounds::Refresh() {
    const engine::Rect area = PlatformUtils::GetRelativeSafeArea();
    if (area.x != lastSafeArea.x || area.y != lastSafeArea.y || area.width != lastSafeArea.width ||
        area.height != lastSafeArea.height)
        ApplySafeArea(area);
}

// An area at (0, 0.05) sized 1 by 0.9 gives anchors (0, 0.05) and (1, 0.95).
void SetCanvasBounds::ApplySafeArea(const engine::Rect& area) {
    if (engine::RectTransform* target = panel.Get()) {
        target->SetAnchorMin(engine::Vector2(area.x, area.y));
        target->SetAnchorMax(engine::Vector2(area.x + area.width, area.y + area.height));
    }
    lastSafeArea = area;
}

void SetCanvasBounds::DescribeFields(engine::FieldList<SetCanvasBounds>& f) {
    f.Add("panel", &SetCanvasBounds::panel);
    f.Add("lastSafeArea", &SetCanvasBounds::lastSafeArea);
}

void SetCanvasScaling::Update() {
    ApplyForAspect(static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()));
}

void SetCanvasScaling::ApplyForAspect(float aspect) {
    if (aspect == lastSetForAspect) return;
    lastSetForAspect = aspect;
    engine::CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) return;
    // A narrower screen raises the height in proportion: an aspect of 0.45 gives 480 * 0.5625 /
    // 0.45 = 600. Wider screens keep the default, and the width never changes.
    const float y = aspect < defaultAspect ? defaultReferenceResolution.y * defaultAspect / aspect
                                           : defaultReferenceResolution.y;
    scaler->referenceResolution = engine::Vector2(defaultReferenceResolution.x, y);
}

void SetCanvasScaling::DescribeFields(engine::FieldList<SetCanvasScaling>& f) {
    f.Add("canvasScaler", &SetCanvasScaling::canvasScaler);
    f.Add("defaultAspect", &SetCanvasScaling::defaultAspect);
    f.Add("defaultReferenceResolution", &SetCanvasScaling::defaultReferenceResolution);
    f.Add("lastSetForAspect", &SetCanvasScaling::lastSetForAspect);
}

// Copies one axis to all three: with sourceAxis 1, a scale of (1, 2, 3) becomes (2, 2, 2). The
// source axis keeps its value, so calling this several times a frame changes nothing more.
void SetUniformScaling::UpdateScale() {
    const engine::Vector3 scale = transform()->localScale();
    const int axis = std::clamp(sourceAxis, 0, 2);
    const float s = axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z);
    transform()->SetLocalScale(engine::Vector3(s, s, s));
}

} // namespace vurn
