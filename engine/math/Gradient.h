#pragma once
// A colour gradient over time from colour and alpha keys.
#include <vector>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}

    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;

    static void DescribeFields(FieldList<GradientColorKey>& f) {
        f.Add("color", &GradientColorKey::color);
        f.Add("time", &GradientColorKey::time);
    }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}

    friend constexpr bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;

    static void DescribeFields(FieldList<GradientAlphaKey>& f) {
        f.Add("alpha", &GradientAlphaKey::alpha);
        f.Add("time", &GradientAlphaKey::time);
    }
};

// Blend: linear between keys. Fixed: each key's value holds until the next key.
enum class GradientMode { Blend = 0, Fixed = 1 };

template <>
struct EnumNames<GradientMode> {
    static constexpr EnumEntry<GradientMode> table[] = {{GradientMode::Blend, "Blend"},
                                                        {GradientMode::Fixed, "Fixed"}};
};

// Colour over time in [0, 1]: colour keys give r, g, b and alpha keys give a.
// A new gradient runs from white to white, opaque throughout.
class Gradient {
public:
    // Each kind of key is limited to this many.
    static constexpr int kMaxKeys = 8;

    Gradient();

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    // Keys are kept sorted by time; an empty list keeps the previous keys, and
    // keys past the first kMaxKeys in time order are dropped (a read from data
    // refuses them instead).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetColorKeys(std::vector<GradientColorKey> colorKeys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys);

    GradientMode mode = GradientMode::Blend;

    // Before the first key the first key's value, after the last the last's.
    // Allocates nothing: a binary search over each kind of key.
    Color Evaluate(float time) const;

    friend bool operator==(const Gradient&, const Gradient&) = default;

    // Refuses empty key lists and more than kMaxKeys of a kind; sorts after a read.
    Status CheckAfterDeserialize() const;
    void OnAfterDeserialize();
    static void DescribeFields(FieldList<Gradient>& f) {
        f.Add("colorKeys", &Gradient::colorKeys_);
        f.Add("alphaKeys", &Gradient::alphaKeys_);
        f.Add("mode", &Gradient::mode);
    }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

} // namespace engine
