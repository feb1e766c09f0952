#pragma once
// Bends the flat world onto a sphere and back.

#include "core/math/SphereSizeSettings.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vurn {

// Bends the flat world (x sideways, y up, z forward) onto a sphere centred at
// (0, -size, 0), whose top touches the flat origin, and back. Pure: safe on worker threads.
class SphereWrappingUtils {
public:
    static void WrapTransformAroundSphere(engine::Vector3& position, engine::Quaternion& rotation,
                                          SphereSizeSettings sizeSettings);
    // Forward angles come back in [-90, 270) degrees, sideways ones in (-180, 180].
    static void UnwrapTransformAroundSphere(engine::Vector3& position, engine::Quaternion& rotation,
                                            SphereSizeSettings sizeSettings);
};

}  // namespace vurn
