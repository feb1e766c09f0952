#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, and its place in the
// hierarchy. Every scene object has exactly one. World values are
// parent * translation * rotation * scale, left-handed, +y up, +z forward.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    // Local values, relative to the parent.
    virtual Vector3 localPosition() const { return m_localPosition; }
    virtual void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 value) { SetLocalRotation(Quaternion::Euler(value)); }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 value) { SetRotation(Quaternion::Euler(value)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale as far as a scale can describe it (skew is lost).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Rotation only.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Rotation and scale.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // A null parent makes the object a root of its scene. With worldPositionStays
    // the world position, rotation and (as far as possible) scale are kept;
    // otherwise the local values are. Fails (false, error logged) when the new
    // parent is this transform or one of its descendants, or is being destroyed.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    // Null when index is out of range.
    Transform* GetChild(int index) const;
    // The children in sibling order. Changes when children are added or removed.
    const std::vector<Transform*>& Children() const { return m_children; }
    // Room for at least count children, so adding that many later allocates nothing.
    void ReserveChildren(int count) { m_children.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
    // Index among the parent's children, or among the scene's roots.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when this is parent or lies below it.
    bool IsChildOf(const Transform* parent) const;
    // A direct child by name, or a path of names joined by "/".
    Transform* Find(std::string_view path) const;
    // Makes every child a root of the scene.
    void DetachChildren();

    // Grows whenever any transform's parent or sibling order changes, so a
    // reader that keeps an order of objects knows when to walk them again.
    static std::uint64_t hierarchyStamp();

    // Set whenever a local value changes; cleared only by its reader.
    bool hasChanged = false;

protected:
    // For a transform whose local values follow its parent in ways the
    // transform does not see change (a RectTransform's parent rectangle):
    // its world matrix is then computed on every use.
    explicit Transform(bool keepsWorldMatrix) : m_keepsWorldMatrix(keepsWorldMatrix) {}
    // Called after the parent changed, before behaviours hear of it.
    virtual void ParentChanged() {}

private:
    friend class GameObject;
    friend class detail::SceneRuntime;
    // The world matrix, computed afresh when this transform's local values
    // or parent changed, or its parent's world matrix was computed afresh
    // since (each computation gets a stamp no other one has).
    const Matrix4x4& WorldMatrix() const;
    void LocalValuesChanged() {
        m_worldMatrixValid = false;
        hasChanged = true;
    }

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    bool m_keepsWorldMatrix = true;
    mutable bool m_worldMatrixValid = false;
    mutable bool m_worldInverseValid = false;
    mutable std::uint64_t m_worldMatrixStamp = 0;
    // What the kept matrix was computed from.
    mutable const Transform* m_worldMatrixParent = nullptr;
    mutable std::uint64_t m_worldMatrixParentStamp = 0;
    mutable Matrix4x4 m_worldMatrix;
    mutable Matrix4x4 m_worldInverse;
};

} // namespace engine
