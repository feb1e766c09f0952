// ColorUtils: RGBA and HSLA conversions, HSL packing and colour blends.
#include "core/math/ColorUtils.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/collections/CollectionUtils.h"
#include "core/math/MathUtils.h"

namespace vurn {

using engine::Color;
using engine::Gradient;
using engine::Vector4;

Vector4 ColorUtils::RGBAToHSLA(float r, float g, float b, float a) {
    float mx = MathUtils::Max(MathUtils::Max(r, g), b);
    float mn = MathUtils::Min(MathUtils::Min(r, g), b);
    // The brightness factor: 1 up to a brightest channel of 1, 2 in (1, 2], ...
    float e = std::ceil(MathUtils::Max(0.0f, mx - 1.0f)) + 1.0f;
    float M = mx / e, m = mn / e;
    float L = (M + m) * 0.5f;
    float C = M - m;
    float H = 0.0f, S = 0.0f;
    if (C != 0.0f) {
        float rr = r / e, gg = g / e, bb = b / e;
        float h6;
        if (rr == M) {
            h6 = std::fmod((gg - bb) / C, 6.0f);
        } else if (gg == M) {
            h6 = (bb - rr) / C + 2.0f;
        } else {
            h6 = (rr - gg) / C + 4.0f;
        }
        H = h6 / 6.0f;
        if (H < 0.0f) H += 1.0f;
        // A hue of exactly 1 is red again; leaving it at 1 would read back as twice as bright.
        if (H >= 1.0f) H -= 1.0f;
        S = C / (1.0f - std::fabs(2.0f * L - 1.0f));
    }
    return Vector4(H + MathUtils::Max(0.0f, e - 1.0f), S, L, a);
}

Color ColorUtils::HSLAToRGBA(Vector4 hsla) {
    float h = hsla.x, s = hsla.y, l = hsla.z;
    // The whole part of a hue of at least 1 is the brightness factor less one, exactly
    // as RGBAToHSLA adds it, so bright colours come back as they went in.
    float factor = h >= 1.0f ? std::floor(h) + 1.0f : 1.0f;
    float hf = std::fmod(h, 1.0f);
    float C = (1.0f - std::fabs(2.0f * l - 1.0f)) * s;
    float X = C * (1.0f - std::fabs(std::fmod(hf / 0.16666667f, 2.0f) - 1.0f));
    float m = l - C * 0.5f;
    float r, g, b;
    if (hf < 0.16666667f) {
        r = C, g = X, b = 0.0f;
    } else if (hf < 0.33333334f) {
        r = X, g = C, b = 0.0f;
    } else if (hf < 0.5f) {
        r = 0.0f, g = C, b = X;
    } else if (hf < 0.6666667f) {
        r = 0.0f, g = X, b = C;
    } else if (hf < 0.8333334f) {
        r = X, g = 0.0f, b = C;
    } else {
        r = C, g = 0.0f, b = X;
    }
    return Color((r + m) * factor, (g + m) * factor, (b + m) * factor, hsla.w);
}

Color ColorUtils::WithMultipliedSL(Color color, float saturationMultiplier, float lightnessMultiplier) {
    Vector4 hsla = ToHSLA(color);
    hsla.y *= saturationMultiplier;
    hsla.z *= lightnessMultiplier;
    return HSLAToRGBA(hsla);
}

int ColorUtils::HSLAToInt(Vector4 hsl) {
    auto h = std::uint32_t(MathUtils::Clamp01(hsl.x) * 65535.0f);
    auto s = std::uint32_t(MathUtils::Clamp01(hsl.y) * 255.0f);
    auto l = std::uint32_t(MathUtils::Clamp01(hsl.z) * 255.0f);
    return std::bit_cast<int>((h << 16) | (s << 8) | l);
}

Vector4 ColorUtils::IntToHSLA(int hslInt) {
    auto v = std::bit_cast<std::uint32_t>(hslInt);
    // Packed colours are never brighter than 1, but a hue of exactly 1 would read as
    // twice as bright (its whole part is the brightness factor): the top of the hue
    // range decodes just below a full turn, the same red.
    static constexpr float topHue = 1.0f - std::numeric_limits<float>::epsilon() / 2.0f;
    return Vector4(MathUtils::Min(float(v >> 16) / 65535.0f, topHue), float((v >> 8) & 0xFFu) / 255.0f, float(v & 0xFFu) / 255.0f, 1.0f);
}

Color ColorUtils::LerpRGB(Color a, Color b, float t) {
    Color c = Color::Lerp(a, b, t);
    return Color(c.r, c.g, c.b, a.a);
}

Color ColorUtils::HSVLerp(Color a, Color b, float t) {
    float ha, sa, va, hb, sb, vb;
    Color::RGBToHSV(a, ha, sa, va);
    Color::RGBToHSV(b, hb, sb, vb);
    return Color::HSVToRGB(MathUtils::Lerp(ha, hb, t), MathUtils::Lerp(sa, sb, t), MathUtils::Lerp(va, vb, t));
}

Color ColorUtils::sRGBtoLinear(Color c) {
    return Color(std::sqrt(c.r), std::sqrt(c.g), std::sqrt(c.b), std::sqrt(c.a));
}

Color ColorUtils::sRGBLerp(Color a, Color b, float t) {
    return sRGBtoLinear(Color::Lerp(LinearTosRGB(a), LinearTosRGB(b), t));
}

Gradient ColorUtils::GradientBlend(const Gradient& gradientA, const Gradient& gradientB, float blendAmount) {
    Gradient result;
    if (blendAmount <= 0.0f) {
        result.SetKeys(gradientA.colorKeys(), gradientA.alphaKeys());
        return result;
    }
    if (blendAmount >= 1.0f) {
        result.SetKeys(gradientB.colorKeys(), gradientB.alphaKeys());
        return result;
    }
    std::vector<engine::GradientColorKey> colorKeys;
    std::vector<engine::GradientAlphaKey> alphaKeys;
    colorKeys.reserve(8);
    alphaKeys.reserve(8);
    for (int i = 0; i < 8; ++i) {
        float time = float(i) / 7.0f;
        Color c = Color::Lerp(gradientA.Evaluate(time), gradientB.Evaluate(time), blendAmount);
        colorKeys.emplace_back(Color(c.r, c.g, c.b, 1.0f), time);
        alphaKeys.emplace_back(c.a, time);
    }
    result.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    return result;
}

Color ColorUtils::SampleColorArrayFloatIndex(const std::vector<Color>& colors, float val) {
    float p = float(int(colors.size()) - 1) * val;
    int hi = MathUtils::CeilToInt(p);
    int lo = MathUtils::FloorToInt(p);
    Color clo = CollectionUtils::GetClampedElementOrDefault(colors, lo);
    Color chi = CollectionUtils::GetClampedElementOrDefault(colors, hi);
    return chi + (clo - chi) * MathUtils::Clamp01(float(hi) - p);
}

std::optional<std::string> ColorUtils::ColorifyStringHTML(const std::optional<std::string>& str, Color color) {
    if (!str) return std::nullopt;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    for (float channel : {color.r, color.g, color.b}) {
        int v = MathUtils::Clamp(MathUtils::RoundToInt(channel * 255.0f), 0, 255);
        digits += kHex[v >> 4];
        digits += kHex[v & 15];
    }
    return "<color=#" + digits + ">" + *str + "</color>";
}

}  // namespace vurn
