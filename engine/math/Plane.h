#pragma once
// A plane by unit normal and distance, with point and ray tests.
#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The points p with dot(normal, p) + distance = 0; normal is a unit vector.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points, facing the side from which a, b, c run clockwise.
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

    Plane flipped() const { return Plane(-normal, -distance); }

    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }
    void Flip() { *this = flipped(); }
    void Translate(Vector3 translation) { distance += Vector3::Dot(normal, translation); }

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(Vector3 a, Vector3 b) const {
        float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }

    // Distance along the ray to the plane in `enter`. False when the ray is parallel
    // (enter 0) or meets the plane behind its origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const {
        float denom = Vector3::Dot(ray.direction, normal);
        float num = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(denom) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = num / denom;
        return enter > 0.0f;
    }
};

} // namespace engine
