#pragma once
// A colour gradient over time from colour and alpha keys.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode { Blend, Fixed };

// Colour over time in [0, 1]: colour keys give r, g, b and alpha keys give a.
// A new gradient runs from white to white, opaque throughout.
class Gradient {
public:
    Gradient();

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    // Keys are kept sorted by time; an empty list keeps the previous keys.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetColorKeys(std::vector<GradientColorKey> colorKeys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys);

    GradientMode mode = GradientMode::Blend;

    // Before the first key the first key's value, after the last the last's; between
    // two keys linear in Blend mode, the later key's value in Fixed mode.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

} // namespace engine
