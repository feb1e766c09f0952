// Gradient: setting its keys and evaluating colour and alpha.
#include "engine/math/Gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Get get) {
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& hi = keys[i];
        if (time > hi.time) continue;
        const Key& lo = keys[i - 1];
        if (mode == GradientMode::Fixed) return get(hi);
        float span = hi.time - lo.time;
        float t = span > 0.0f ? (time - lo.time) / span : 1.0f;
        return get(lo) + (get(hi) - get(lo)) * t;
    }
    return get(keys.back());
}

} // namespace

Gradient::Gradient()
    : colorKeys_{GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::white, 1.0f)},
      alphaKeys_{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
    if (colorKeys.empty()) return;
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys) {
    if (alphaKeys.empty()) return;
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample<GradientColorKey, Color>(colorKeys_, time, mode,
                                                [](const GradientColorKey& k) { return k.color; });
    float a = Sample<GradientAlphaKey, float>(alphaKeys_, time, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color(rgb.r, rgb.g, rgb.b, a);
}

} // namespace engine
