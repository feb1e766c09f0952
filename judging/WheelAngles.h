#pragma once
// The wheel's angle arithmetic, shared by the wheel's model and its update.

#include <cmath>

#include "core/math/MathUtils.h"

namespace vurn::wheelangles {

// Signed shortest turn from a to b, in (-180, 180].
inline float DeltaAngle(float a, float b) { return MathUtils::DeltaRepeat(b, a, 360.0f); }

// Repeat into [0, 360): a value a rounding step below 0 would come back as 360.
inline float RepeatAngle(float angle) {
    const float r = MathUtils::Repeat(angle, 360.0f);
    return r >= 360.0f ? std::nextafter(360.0f, 0.0f) : r;
}

} // namespace vurn::wheelangles
