#pragma once
// A half-line from an origin along a unit direction.

#include "engine/math/Vector3.h"

namespace engine {

// Half-line from origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3(0.0f, 0.0f, 1.0f);

    Ray() = default;
    // The direction is normalised.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
