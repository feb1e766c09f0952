#pragma once
// An axis-aligned box by centre and half size.
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

} // namespace engine
