// GradientEffectColors: evaluating, comparing, flipping and combining corner colours.
#include "render/colors/GradientEffectColors.h"

#include "core/math/MathUtils.h"
#include "engine/content/Json.h"

namespace vurn {

using engine::Color;

// Treats four corner colours as one gradient value that can be sampled at a point, compared,
// mixed, scaled and added. Each operation but the sampling works corner by corner, so no corner
// influences another. The operators and Lerp return new values, while MultiplySaturation changes
// the object in place.
const GradientEffectColors GradientEffectColors::AllWhite{};

// Mixes along x on both edges, then along y between them: (0, 0) is bottom left, (1, 1) top right,
// and (0.5, 0) halfway along the bottom edge.
Color GradientEffectColors::Evaluate(engine::Vector2 p) const {
    const Color bottom = Color::Lerp(colorBottomLeft, colorBottomRight, p.x);
    const Color top = Color::Lerp(colorTopLeft, colorTopRight, p.x);
    return Color::Lerp(bottom, top, p.y);
}

bool GradientEffectColors::IsAbout(const GradientEffectColors& other) const {
    return MathUtils::IsAbout(colorBottomLeft, other.colorBottomLeft) &&
           MathUtils::IsAbout(colorBottomRight, other.colorBottomRight) &&
           MathUtils::IsAbout(colorTopLeft, other.colorTopLeft) && MathUtils::IsAbout(colorTopRight, other.colorTopRight);
}

// The braces fill corners by position, bottom before top and left before right; swapping two would
// still compile but exchange their colours.
GradientEffectColors GradientEffectColors::Lerp(const GradientEffectColors& a, const GradientEffectColors& b, float t) {
    return {Color::Lerp(a.colorBottomLeft, b.colorBottomLeft, t), Color::Lerp(a.colorBottomRight, b.colorBottomRight, t),
            Color::Lerp(a.colorTopLeft, b.colorTopLeft, t), Color::Lerp(a.colorTopRight, b.colorTopRight, t)};
}

void GradientEffectColors::MultiplySaturation(float t) {
    for (Color* corner : {&colorBottomLeft, &colorBottomRight, &colorTopLeft, &colorTopRight}) {
        float h = 0.0f, s = 0.0f, v = 0.0f;
        // Hue and value pass through unchanged: a saturation of 0.8 with t 0.5 becomes 0.4. A grey
        // corner has saturation 0 and stays grey for any t.
        Color::RGBToHSV(*corner, h, s, v);
        *corner = Color::HSVToRGB(h, s * t, v);
    }
}

GradientEffectColors operator*(const GradientEffectColors& a, const GradientEffectColors& b) {
    return {a.colorBottomLeft * b.colorBottomLeft, a.colorBottomRight * b.colorBottomRight,
            a.colorTopLeft * b.colorTopLeft, a.colorTopRight * b.colorTopRight};
}

GradientEffectColors operator*(const GradientEffectColors& a, float d) {
    return {a.colorBottomLeft * d, a.colorBottomRight * d, a.colorTopLeft * d, a.colorTopRight * d};
}

GradientEffectColors operator+(const GradientEffectColors& a, const GradientEffectColors& b) {
    return {a.colorBottomLeft + b.colorBottomLeft, a.colorBottomRight + b.colorBottomRight,
            a.colorTopLeft + b.colorTopLeft, a.colorTopRight + b.colorTopRight};
}

// The strings are the field names content is read by, so renaming one breaks the match with
// existing data.
void GradientEffectColors::DescribeFields(engine::FieldList<GradientEffectColors>& f) {
    f.Add("colorBottomLeft", &GradientEffectColors::colorBottomLeft);
    f.Add("colorBottomRight", &GradientEffectColors::colorBottomRight);
    f.Add("colorTopLeft", &GradientEffectColors::colorTopLeft);
    f.Add("colorTopRight", &GradientEffectColors::colorTopRight);
}

} // namespace vurn
