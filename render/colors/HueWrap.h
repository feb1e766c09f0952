#pragma once
// Hues wrapped onto the colour circle.
#include "core/math/MathUtils.h"

namespace vurn {

// value wrapped into [0, 1). A rounding step onto 1 gives 0: the whole part of
// a hue is brightness, so 1 would read as red at double brightness.
inline float RepeatHue(float value) {
    const float wrapped = MathUtils::Repeat(value, 1.0f);
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

} // namespace vurn
