#pragma once
// The track strip: the track drawn as a solid strip along the simulated track path.
#include "engine/scene/Component.h"

namespace vurn {

class Spline {
public:
    // The camera tilt the strips are built for: the tuning's wheel camera angle (35 without one).
    static float Tilt();
};

} // namespace vurn
