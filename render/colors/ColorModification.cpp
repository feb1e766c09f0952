// ColorModification: a palette colour moved round the colour circle, pulled and brightened.
#include "render/colors/ColorModification.h"

#include <cmath>

#include "core/math/ColorUtils.h"
#include "core/math/MathUtils.h"
#include "engine/content/Json.h"
#include "render/colors/HueWrap.h"

namespace vurn {

engine::Color ColorModification::ApplyToColor(engine::Color baseColor, engine::Color pretendingColor) const {
    const engine::Color source = modifyFromColor == ModifyFromColor::Pretend ? pretendingColor : baseColor;
    const engine::Vector4 hsla = ColorUtils::ToHSLA(source);
    // The whole part of the hue is brightness; only the fraction turns.
    const float fraction = std::fmod(hsla.x, 1.0f);
    // Hue 2.25 with an offset of 90 degrees: the fraction 0.25 becomes 0.5, the whole part 2 is
    // added back, and the result is 2.5.
    const float hue = (hsla.x - fraction) +
                      RepeatHue(fraction + static_cast<float>(hueOffset) / 360.0f);
    const float saturation = MathUtils::Clamp01(hsla.y + saturationOffset);
    const float lightness = MathUtils::Clamp01(hsla.z + lightnessOffset);
    engine::Color c = ColorUtils::HSLAToRGBA(engine::Vector4(hue, saturation, lightness, hsla.w));
    // Intensity 0 gives a scale of 1, 1 doubles and -1 halves; one scale for all three channels
    // keeps their proportions.
    const float scale = std::exp2(intensity);
    return engine::Color(c.r * scale, c.g * scale, c.b * scale, MathUtils::Clamp01(c.a + alphaOffset));
}

void ColorModification::DescribeFields(engine::FieldList<ColorModification>& f) {
    f.Add("hueOffset", &ColorModification::hueOffset);
    f.Add("saturationOffset", &ColorModification::saturationOffset);
    f.Add("lightnessOffset", &ColorModification::lightnessOffset);
    f.Add("alphaOffset", &ColorModification::alphaOffset);
    f.Add("intensity", &ColorModification::intensity);
    f.Add("modifyFromColor", &ColorModification::modifyFromColor);
}

} // namespace vurn
