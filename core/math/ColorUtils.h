#pragma once
// Colour conversions between RGBA and HSLA, HSL packed into an int, and blends.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector4.h"

namespace vurn {

// Colour conversions between RGBA and HSLA (x hue, y saturation, z lightness, w alpha),
// packing of HSL into one int, and blends. Colours brighter than 1 carry their
// brightness in the whole part of the hue: hue k + f (k >= 1, 0 <= f < 1) is hue f
// with every channel multiplied by k + 1.
class ColorUtils {
public:
    using Color = engine::Color;
    using Color32 = engine::Color32;
    using Vector4 = engine::Vector4;
    using Gradient = engine::Gradient;

    static Vector4 RGBAToHSLA(float r, float g, float b, float a);
    static Vector4 ToHSLA(Color color) { return RGBAToHSLA(color.r, color.g, color.b, color.a); }
    static Vector4 ToHSLA(Color32 color) {
        return RGBAToHSLA(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    }
    static Color HSLAToRGBA(Vector4 hsla);
    // Saturation and lightness scaled without clamping; hue and alpha kept.
    static Color WithMultipliedSL(Color color, float saturationMultiplier, float lightnessMultiplier);

    // Hue in bits 16..31 (0..65535), saturation in 8..15, lightness in 0..7, each
    // clamped to [0, 1] and truncated; alpha is not stored. A packed colour always
    // decodes at brightness 1: the top hue comes back just below 1.
    static int HSLAToInt(Vector4 hsl);
    static Vector4 IntToHSLA(int hslInt);

    static constexpr Color WithA(Color col, float a) { return Color(col.r, col.g, col.b, a); }
    // r, g and b blended; the alpha of a kept.
    static Color LerpRGB(Color a, Color b, float t);
    // Hue, saturation and value blended straight (not round the circle); alpha 1.
    static Color HSVLerp(Color a, Color b, float t);
    // Each channel squared, alpha included.
    static Color LinearTosRGB(Color c) { return Color(c.r * c.r, c.g * c.g, c.b * c.b, c.a * c.a); }
    // Each channel's square root, alpha included.
    static Color sRGBtoLinear(Color c);
    // A blend with gamma 2.
    static Color sRGBLerp(Color a, Color b, float t);
    // Always a new gradient: a copy of either end, or eight keys sampled from both.
    static Gradient GradientBlend(const Gradient& gradientA, const Gradient& gradientB, float blendAmount);
    // The colour at fraction val along the list (ends clamped); (0, 0, 0, 0) for an empty list.
    static Color SampleColorArrayFloatIndex(const std::vector<Color>& colors, float val);
    // "<color=#RRGGBB>" + str + "</color>"; nothing for a missing text.
    static std::optional<std::string> ColorifyStringHTML(const std::optional<std::string>& str, Color color);
};

}  // namespace vurn
