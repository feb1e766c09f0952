#pragma once
// Frustum planes of a camera or a clip matrix, and box-against-planes tests.

#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
public:
    // Left, right, bottom, top, near, far; normals point into the frustum.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // True unless the box lies wholly outside one of the planes.
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
    // The box around the eight corners of `bounds` moved by the matrix.
    static Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& bounds);
};

} // namespace engine
