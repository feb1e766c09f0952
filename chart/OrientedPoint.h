#pragma once
// Poses passed between the track path, the notes, the camera and the
// backgrounds: a position with a rotation, and the same with a per-axis scale.
// Plain values; nothing here allocates.

#include "core/math/SphereSizeSettings.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace vurn {

struct OrientedPoint {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;

    constexpr OrientedPoint() = default;
    constexpr OrientedPoint(engine::Vector3 position_, engine::Quaternion rotation_)
        : position(position_), rotation(rotation_) {}
    // The transform's world pose; Default for none.
    explicit OrientedPoint(const engine::Transform* transform);

    static OrientedPoint Default() { return OrientedPoint(); }

    engine::Matrix4x4 transform() const;
    engine::Vector3 LocalToWorld(engine::Vector3 point) const { return position + rotation * point; }
    engine::Vector3 LocalToWorldDirection(engine::Vector3 dir) const { return rotation * dir; }
    engine::Vector3 WorldToLocalDirection(engine::Vector3 dir) const {
        return engine::Quaternion::Inverse(rotation) * dir;
    }
    // The local pose placed in this pose's space.
    OrientedPoint TransformPoint(const OrientedPoint& localPoint) const {
        return OrientedPoint(position + rotation * localPoint.position, rotation * localPoint.rotation);
    }
    // This pose in the space of a scene transform (its scale included); unchanged for none.
    OrientedPoint WorldToLocalForTransform(const engine::Transform* transform) const;

    // t is not clamped; callers pass 0..1.
    static OrientedPoint Lerp(const OrientedPoint& a, const OrientedPoint& b, float t);

    // Component by component, so a rotation and its negation differ.
    bool IsAbout(const OrientedPoint& other) const;
    bool IsAboutDisregardingZ(const OrientedPoint& other) const;
    OrientedPoint WithZ(float z) const { return OrientedPoint(engine::Vector3(position.x, position.y, z), rotation); }

    // The flat track space bent onto the world sphere, and back.
    OrientedPoint WrappedAroundSphere(SphereSizeSettings settings) const;
    OrientedPoint UnwrappedAroundSphere(SphereSizeSettings settings) const;
};

struct OrientedScaledPoint {
    OrientedPoint point;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};

    constexpr OrientedScaledPoint() = default;
    constexpr OrientedScaledPoint(engine::Vector3 position_, engine::Quaternion rotation_)
        : point(position_, rotation_) {}
    constexpr OrientedScaledPoint(OrientedPoint point_, engine::Vector3 scale_) : point(point_), scale(scale_) {}

    static OrientedScaledPoint Default() { return OrientedScaledPoint(); }

    engine::Vector3 position() const { return point.position; }
    void position(engine::Vector3 value) { point.position = value; }
    engine::Quaternion rotation() const { return point.rotation; }
    void rotation(engine::Quaternion value) { point.rotation = value; }

    // An invalid rotation draws as the identity.
    engine::Matrix4x4 transform() const;
    // Decomposes a matrix; a mirrored one (negative determinant) gets a negative x scale.
    void transform(const engine::Matrix4x4& matrix);

    // The scale applies to the offset after this pose's rotation, per parent axis.
    OrientedScaledPoint TransformPoint(const OrientedScaledPoint& localPoint) const;
    // The other pose in this pose's space.
    OrientedScaledPoint InverseTransformPoint(const OrientedScaledPoint& otherPoint) const;

    bool IsAbout(const OrientedScaledPoint& other) const;
    bool IsAboutDisregardingZ(const OrientedScaledPoint& other) const;
    OrientedScaledPoint WithZ(float z) const { return OrientedScaledPoint(point.WithZ(z), scale); }

    OrientedScaledPoint WrappedAroundSphere(SphereSizeSettings settings) const {
        return OrientedScaledPoint(point.WrappedAroundSphere(settings), scale);
    }
    OrientedScaledPoint UnwrappedAroundSphere(SphereSizeSettings settings) const {
        return OrientedScaledPoint(point.UnwrappedAroundSphere(settings), scale);
    }
};

}  // namespace vurn
