// GeometryUtility: planes from a clip matrix's rows, the box test against them, and boxes moved by a matrix.
#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {
namespace {

// Builds unit-normal planes from sums and differences of a clip matrix's rows, and tests boxes
// against them.
Plane FromRow(Vector4 row) {
    const float length = Vector3(row.x, row.y, row.z).magnitude();
    // A row without a direction would divide by zero, so it gives a default plane.
    if (length <= 0.0f) return Plane();
    Plane p;
    p.normal = Vector3(row.x / length, row.y / length, row.z / length);
    p.distance = row.w / length;
    return p;
}

} // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside when -w <= x <= w, and likewise for y and z; r3 + r0 is the test w + x >=
    // 0.
    return {FromRow(r3 + r0), FromRow(r3 - r0), FromRow(r3 + r1), FromRow(r3 - r1), FromRow(r3 + r2), FromRow(r3 - r2)};
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box's reach along the normal: extents (1, 2, 3) and normal (0, 1, 0) give 2.
        const float r = b.extents.x * std::abs(p.normal.x) + b.extents.y * std::abs(p.normal.y) +
                        b.extents.z * std::abs(p.normal.z);
        if (p.GetDistanceToPoint(b.center) < -r) return false;
    }
    // Conservative: a box outside the frustum near a corner can still pass.
    return true;
}

Bounds GeometryUtility::TransformBounds(const Matrix4x4& m, const Bounds& bounds) {
    const Vector3 lo = bounds.min(), hi = bounds.max();
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero);
    // Each bit of i picks an axis's side: 5 takes hi.x, lo.y, hi.z.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(m.MultiplyPoint3x4(Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z)));
    return out;
}

} // namespace engine
