#pragma once
// Sets its root canvas's scale factor each frame: a constant one, or one
// that scales a reference resolution to the screen, blending the width and
// height ratios in log space by the match factor (0 width, 1 height), or
// expanding or shrinking to fit.
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class Canvas;

class CanvasScaler : public UIBehaviour {
public:
    static void DescribeFields(FieldList<CanvasScaler>& f);
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize.
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize.
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The scale factor for a screen of this size.
    float ScaleFactorFor(Vector2 screenSize) const;
    // Applies the settings to the canvas now (also done every frame).
    void Handle();

protected:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }
    void OnDisable() override;
};

namespace detail {
inline const RegisterType<CanvasScaler, MonoBehaviour> canvasScalerRegistration{"engine::CanvasScaler"};
} // namespace detail

} // namespace engine
