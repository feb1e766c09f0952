// CanvasScaler: the root canvas's scale factor from the screen's size.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes away from the divisions and logarithms below, as with a
    // minimized window.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        // For a 1600 by 600 screen and an 800 by 600 reference the ratios are 2 and 1. Expand
        // takes 1, so the canvas is at least the reference in both directions; Shrink takes 2,
        // giving 800 by 300, at most the reference.
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at match 0.5 have logarithms 1 and -1, which blend to 0 and so to scale 1.
    // A plain average would give 1.25.
    const float logBlend = std::log2(widthRatio) + (std::log2(heightRatio) - std::log2(widthRatio)) * match;
    return std::exp2(logBlend);
}

void CanvasScaler::Handle() {
    Canvas* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
    // Nested canvases report their root's scale, and a world-space one is not sized by the screen,
    // so both are left alone.
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
    const Rect pixels = canvas->pixelRect();
    canvas->SetScaleFactor(ScaleFactorFor(Vector2(pixels.width, pixels.height)));
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) {
        // Returns the canvas to the defaults it is declared with, so the last computed scale does
        // not linger.
        canvas->SetScaleFactor(1.0f);
        canvas->SetReferencePixelsPerUnit(100.0f);
    }
}

void CanvasScaler::DescribeFields(FieldList<CanvasScaler>& f) {
    f.Add("uiScaleMode", &CanvasScaler::uiScaleMode);
    f.Add("scaleFactor", &CanvasScaler::scaleFactor);
    f.Add("referenceResolution", &CanvasScaler::referenceResolution);
    f.Add("screenMatchMode", &CanvasScaler::screenMatchMode);
    f.Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    f.Add("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

} // namespace engine
