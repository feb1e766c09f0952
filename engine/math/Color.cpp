// Color: gamma and linear conversions, HSV and 32-bit colour blends.
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

// A straight piece near zero, a power curve above it; 0.5 becomes about 0.214. Negative channels
// take the straight piece, so pow never sees a negative base.
float ToLinear(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToGamma(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// NaN would pass Clamp01 unchanged, and converting it to a byte is undefined.
std::uint8_t ToByte(float c) { return std::isnan(c) ? 0 : std::uint8_t(std::nearbyint(Mathf::Clamp01(c) * 255.0f)); }

} // namespace

Color Color::linear() const { return Color(ToLinear(r), ToLinear(g), ToLinear(b), a); }

Color Color::gamma() const { return Color(ToGamma(r), ToGamma(g), ToGamma(b), a); }

// Hue is found in sixths of the circle, counted from the largest channel: red at 0, green at 2,
// blue at 4. For (0.2, 0.4, 0.8), delta is 0.6, s is 0.75 and h6 is 4 - 0.333, so h is about
// 0.611.
void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float mx = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    float mn = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = mx - mn;
    v = mx;
    if (delta <= 0.0f || mx <= 0.0f) {
        // Greys carry no hue or saturation.
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / mx;
    float h6;
    if (rgb.r >= mx) {
        h6 = (rgb.g - rgb.b) / delta;
    } else if (rgb.g >= mx) {
        h6 = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        h6 = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = h6 / 6.0f;
    // Red largest with more blue than green gives a negative hue: magenta comes out at -1/6 and
    // becomes 5/6. A tiny negative hue can round to exactly 1 here, which the next line turns into
    // 0.
    if (h < 0.0f) h += 1.0f;
    if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    // The grey of brightness v is the answer when there is no saturation or the hue is not finite.
    Color out(v, v, v, 1.0f);
    if (s > 0.0f && std::isfinite(h)) {
        // Hue wraps, so -0.25 is the same as 0.75.
        float hue = h - std::floor(h);
        float h6 = hue * 6.0f;
        int sector = int(std::floor(h6));
        float f = h6 - float(sector);
        // p is the lowest channel, q falls and t rises across the sector. For h = 0.25, s = 1, v =
        // 1, h6 is 1.5, so sector 1 with f = 0.5 gives (0.5, 1, 0).
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // A hue just below zero can round up to 1 and give sector 6; the remainder takes it back
        // to red.
        switch (sector % 6) {
            case 0: out = Color(v, t, p, 1.0f); break;
            case 1: out = Color(q, v, p, 1.0f); break;
            case 2: out = Color(p, v, t, 1.0f); break;
            case 3: out = Color(p, q, v, 1.0f); break;
            case 4: out = Color(t, p, v, 1.0f); break;
            default: out = Color(v, p, q, 1.0f); break;
        }
    }
    if (!hdr) {
        out.r = Mathf::Clamp01(out.r);
        out.g = Mathf::Clamp01(out.g);
        out.b = Mathf::Clamp01(out.b);
    }
    return out;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

// Works on the bytes directly. q - p is an int and may be negative: 200 to 100 at 0.25 gives 175.
// The result is truncated, not rounded, so 0 to 255 at 0.5 gives 127.
Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
    auto mix = [t](std::uint8_t p, std::uint8_t q) { return std::uint8_t(float(p) + float(q - p) * t); };
    return Color32(mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a));
}

} // namespace engine
