/*
 * Provides a float colour for arithmetic and an 8-bit colour for compact storage, with conversions
 * between them. Going to bytes clamps and rounds, so values above 1 are lost, while bytes turned
 * into floats come back unchanged. Neither direction applies the sRGB curve; a caller who needs it
 * calls linear() or gamma() on the float colour as a separate step. Float arithmetic treats alpha
 * like the other channels and clamps nothing. Float colours compare approximately, byte colours
 * exactly.
 */
#pragma once
// Linear float colours and 32-bit colours.
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Linear float colour; channels may exceed 1 (high dynamic range).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is fully transparent, unlike one made from three channels, which is opaque.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    // Maps x, y, z, w to r, g, b, a. Explicit both ways, so a vector is never taken for a colour
    // unnoticed.
    explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return Vector4(r, g, b, a); }

    // Only declared here, because the class is still incomplete at this point; the constexpr
    // definitions follow it.
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color white;
    static const Color black;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // An index other than 0, 1 or 2 reaches alpha; the range is not checked.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // The weights add up to 1, so a grey keeps its value: (0.5, 0.5, 0.5) gives 0.5. They apply to
    // the channels as stored, and alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // sRGB transfer curve on r, g, b; alpha unchanged.
    Color linear() const;
    // The inverse of linear(), up to float rounding.
    Color gamma() const;

    // A t outside [0, 1] extrapolates: 0.2 to 0.6 at 1.5 gives 0.8. Alpha is blended on its own
    // and does not weight the colour.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue, saturation and value; h and s in [0, 1], v is the largest channel (may exceed 1).
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Alpha 1. With hdr false the channels are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Alpha takes part in all of these operators: white + white has alpha 2, and an opaque colour
    // times 0.5 has alpha 0.5. Code that wants to change brightness alone must restore alpha
    // afterwards.
    friend constexpr Color operator+(Color x, Color y) { return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
    friend constexpr Color operator-(Color x, Color y) { return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
    friend constexpr Color operator*(Color x, Color y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
    friend constexpr Color operator*(Color x, float d) { return Color(x.r * d, x.g * d, x.b * d, x.a * d); }
    friend constexpr Color operator*(float d, Color x) { return Color(x.r * d, x.g * d, x.b * d, x.a * d); }
    friend constexpr Color operator/(Color x, float d) { return Color(x.r / d, x.g / d, x.b / d, x.a / d); }
    Color& operator+=(Color o) { *this = *this + o; return *this; }
    Color& operator-=(Color o) { *this = *this - o; return *this; }
    Color& operator*=(Color o) { *this = *this * o; return *this; }
    Color& operator*=(float d) { *this = *this * d; return *this; }
    // Approximate, as vectors compare.
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    friend bool operator!=(Color x, Color y) { return !(x == y); }
};

// Being inline, these definitions can sit in a header included by many source files and still name
// one object each.
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Not the pure (1, 1, 0): as bytes it is 255, 235, 4.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// The same value as a default-constructed Color.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// 8-bit colour; packs with r in the lowest byte.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], times 255, rounded (halves to even).
    explicit Color32(Color c);
    // Dividing by 255 maps 255 to exactly 1, and converting the result back gives the same bytes.
    explicit constexpr operator Color() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
    constexpr Color ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

    // Each byte is widened to unsigned before its shift; otherwise it would be promoted to int,
    // and an alpha of 128 or more would reach the sign bit. The bytes 1, 2, 3, 4 pack to
    // 0x04030201.
    constexpr std::uint32_t Packed() const {
        return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | (std::uint32_t(a) << 24);
    }
    // The inverse of Packed: each cast keeps just the low 8 bits of the shifted value.
    static constexpr Color32 FromPacked(std::uint32_t v) {
        return Color32(std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24));
    }

    static Color32 Lerp(Color32 x, Color32 y, float t);

    // Equal packed values mean all four bytes are equal, so there is no tolerance here.
    friend constexpr bool operator==(Color32 x, Color32 y) { return x.Packed() == y.Packed(); }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

} // namespace engine
