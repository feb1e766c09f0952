// CameraShakeStyle: a named set of shake curves and its length.
#include "render/track/CameraShakeStyle.h"

#include <algorithm>

#include "engine/content/Json.h"

namespace vurn {

// Looks up shake styles by name and works out how long one lasts, from the last keys of its curves
// and the lengths of its flashes. The field descriptions name the members for the type registry.
float CameraShakeStyle::EndTime(const engine::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

// The longest part wins: curves ending at 0.4 and 0.7 with a flash of 0.5 give 0.7. A style with
// no parts gives 0.
float CameraShakeStyle::totalLength() const {
    float length = 0.0f;
    for (const Shake& shake : shakes) length = std::max(length, EndTime(shake.curve));
    for (const ScreenFlash& flash : screenFlashes) length = std::max(length, flash.length);
    return length;
}

void CameraShakeStyle::Shake::DescribeFields(engine::FieldList<Shake>& f) {
    f.Add("direction", &Shake::direction);
    f.Add("curve", &Shake::curve);
}

void CameraShakeStyle::ScreenFlash::DescribeFields(engine::FieldList<ScreenFlash>& f) {
    f.Add("gradient", &ScreenFlash::gradient);
    f.Add("length", &ScreenFlash::length);
}

void CameraShakeStyle::DescribeFields(engine::FieldList<CameraShakeStyle>& f) {
    f.Add("name", &CameraShakeStyle::name);
    f.Add("shakes", &CameraShakeStyle::shakes);
    f.Add("screenFlashes", &CameraShakeStyle::screenFlashes);
}

// The first match wins when names repeat. The pointer leads into the vector, so changing the list
// can invalidate it.
const CameraShakeStyle* CameraShakeStyles::Find(std::string_view name) const {
    for (const CameraShakeStyle& style : cameraShakeStyles)
        if (style.name == name) return &style;
    return nullptr;
}

void CameraShakeStyles::DescribeFields(engine::FieldList<CameraShakeStyles>& f) {
    f.Base<engine::Asset>();
    f.Add("cameraShakeStyles", &CameraShakeStyles::cameraShakeStyles);
}

} // namespace vurn
