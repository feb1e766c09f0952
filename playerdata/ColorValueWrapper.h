#pragma once
// A colour kept in a per-user int as packed HSL.
#include <memory>

#include "engine/math/Vector4.h"
#include "playerdata/PlayerValues.h"

namespace vurn {

// A colour kept in a per-user int as packed HSL. The components are unpacked
// when the wrapper is made and on ResetDefault only; writes pack them back.
class ColorValueWrapper {
public:
    explicit ColorValueWrapper(PlayerValuePtr playerValue);

    float Hue() const { return hsl.x; }
    void Hue(float value);
    float Saturation() const { return hsl.y; }
    void Saturation(float value);
    float Lightness() const { return hsl.z; }
    void Lightness(float value);

    void ResetDefault();
    void UpdateValues();
    void SetValues();

    PlayerValuePtr playerValue;
    // Hue, saturation, lightness, alpha.
    engine::Vector4 hsl;
};

} // namespace vurn
