#pragma once
// Four corner colours of an interface gradient, with their arithmetic.
#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace vurn {

struct GradientEffectColors {
    engine::Color colorBottomLeft = engine::Color::white;
    engine::Color colorBottomRight = engine::Color::white;
    engine::Color colorTopLeft = engine::Color::white;
    engine::Color colorTopRight = engine::Color::white;

    static const GradientEffectColors AllWhite;

    // p in 0-1 across (x) and up (y); every blend clamps its amount.
    engine::Color Evaluate(engine::Vector2 p) const;
    bool IsAllWhite() const { return IsAbout(AllWhite); }
    // Every corner within 0.001 in each channel.
    bool IsAbout(const GradientEffectColors& other) const;
    GradientEffectColors FlipHorizontal() const { return {colorBottomRight, colorBottomLeft, colorTopRight, colorTopLeft}; }
    GradientEffectColors FlipVertical() const { return {colorTopLeft, colorTopRight, colorBottomLeft, colorBottomRight}; }
    static GradientEffectColors Lerp(const GradientEffectColors& a, const GradientEffectColors& b, float t);
    // Each corner's saturation (as hue, saturation and value) times t; every corner comes back opaque.
    void MultiplySaturation(float t);

    friend GradientEffectColors operator*(const GradientEffectColors& a, const GradientEffectColors& b);
    friend GradientEffectColors operator*(const GradientEffectColors& a, float d);
    friend GradientEffectColors operator+(const GradientEffectColors& a, const GradientEffectColors& b);

    static void DescribeFields(engine::FieldList<GradientEffectColors>& f);
};

} // namespace vurn
