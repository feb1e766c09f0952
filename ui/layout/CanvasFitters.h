#pragma once
// Canvas fitting: a panel kept inside the safe area, a reference resolution
// raised on screens narrower than 9:16, and a uniform scale from one axis.
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIBehaviour.h"

#include <limits>

namespace engine {
class CanvasScaler;
class RectTransform;
} // namespace engine

namespace vurn {

class SetCanvasBounds : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RectTransform> panel;
    engine::Rect lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};

    // The panel's anchors span the area (fractions of the screen).
    void ApplySafeArea(const engine::Rect& area);

    static void DescribeFields(engine::FieldList<SetCanvasBounds>& f);

protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

class SetCanvasScaling : public engine::MonoBehaviour {
public:
    engine::Handle<engine::CanvasScaler> canvasScaler;
    // 9:16, width over height.
    float defaultAspect = 0.5625f;
    engine::Vector2 defaultReferenceResolution{432.22f, 480.0f};
    float lastSetForAspect = std::numeric_limits<float>::lowest();

    // Sets the reference resolution for a screen aspect, unless it was the last one.
    void ApplyForAspect(float aspect);

    static void DescribeFields(engine::FieldList<SetCanvasScaling>& f);

protected:
    void Update() override;
};

class SetUniformScaling : public engine::UIBehaviour {
public:
    // 0 x, 1 y, 2 z; clamped.
    int sourceAxis = 0;

    void UpdateScale();
    void OnDidApplyAnimationProperties() override { UpdateScale(); }

    static void DescribeFields(engine::FieldList<SetUniformScaling>& f) { f.Add("sourceAxis", &SetUniformScaling::sourceAxis); }

protected:
    void Start() override { UpdateScale(); }
    void Update() override { UpdateScale(); }
    void LateUpdate() override { UpdateScale(); }
};

namespace detail {
inline const engine::RegisterType<SetCanvasBounds, engine::MonoBehaviour> setCanvasBoundsRegistration{"vurn::SetCanvasBounds"};
inline const engine::RegisterType<SetCanvasScaling, engine::MonoBehaviour> setCanvasScalingRegistration{
    "vurn::SetCanvasScaling"};
inline const engine::RegisterType<SetUniformScaling, engine::MonoBehaviour> setUniformScalingRegistration{
    "vurn::SetUniformScaling"};
} // namespace detail

} // namespace vurn
