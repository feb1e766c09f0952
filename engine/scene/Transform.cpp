// Transform: local and world position, rotation and scale, and parenting.
#include "engine/scene/Transform.h"

#include <cstring>

#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {
// Zero is no computation's: a fresh transform's parent stamp never matches.
std::uint64_t s_lastWorldMatrixStamp = 0;

// Exact, unlike the vectors' ==: a value set to what it is changes nothing (no recomputed matrices below),
// any other value is stored.
template <class T>
bool SameBits(const T& a, const T& b) {
    // By bits, 0.0 and -0.0 differ and so are stored, while a NaN with an identical pattern counts
    // as unchanged.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

// An unchanged value returns before LocalValuesChanged, so it leaves hasChanged and the kept
// matrix alone.
void Transform::SetLocalPosition(Vector3 value) {
    if (SameBits(value, m_localPosition)) return;
    m_localPosition = value;
    LocalValuesChanged();
}

void Transform::SetLocalRotation(Quaternion value) {
    if (SameBits(value, m_localRotation)) return;
    m_localRotation = value;
    LocalValuesChanged();
}

void Transform::SetLocalScale(Vector3 value) {
    if (SameBits(value, m_localScale)) return;
    m_localScale = value;
    LocalValuesChanged();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
}

// Goes through the virtual localPosition(), so an override counts, and needs only the parent's
// matrix, not this transform's own.
Vector3 Transform::position() const {
    return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint3x4(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 value) {
    // Brings the world point into the parent's space. Under an unrotated parent at x = 10 with
    // scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(m_parent ? m_parent->worldToLocalMatrix().MultiplyPoint3x4(value) : value);
}

// Multiplies the local rotations up to the root, parent on the left; scale never enters.
Quaternion Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion value) {
    // World rotation is parent * local, so the parent's inverse must stand on the left to leave
    // the local part.
    SetLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const { return localToWorldMatrix().lossyScale(); }

// Changes are not pushed down to children; each call instead walks up to the root and compares
// stamps. If a child's matrix was built from parent stamp 5 and the parent has since been
// recomputed as 8, the mismatch makes the child recompute and take a new stamp, which its own
// children notice in turn. The returned reference is to the kept matrix, which a later call may
// overwrite.
const Matrix4x4& Transform::WorldMatrix() const {
    // The parent's answer first: it may be computed afresh, with a new stamp.
    std::uint64_t parentStamp = 0;
    if (m_parent) {
        m_parent->WorldMatrix();
        parentStamp = m_parent->m_worldMatrixStamp;
    }
    // The flag covers local changes, the pointer a new parent, and the stamp any change further
    // up. A root compares 0 with 0. A transform that keeps no matrix takes a new stamp on every
    // call, so its descendants recompute as well.
    if (m_keepsWorldMatrix && m_worldMatrixValid && m_worldMatrixParent == m_parent &&
        m_worldMatrixParentStamp == parentStamp)
        return m_worldMatrix;
    Matrix4x4 local = Matrix4x4::TRS(localPosition(), m_localRotation, m_localScale);
    // The parent's field can be read directly because the call above has just brought it up to
    // date.
    m_worldMatrix = m_parent ? m_parent->m_worldMatrix * local : local;
    m_worldMatrixValid = true;
    m_worldInverseValid = false;
    m_worldMatrixStamp = ++s_lastWorldMatrixStamp;
    m_worldMatrixParent = m_parent;
    m_worldMatrixParentStamp = parentStamp;
    return m_worldMatrix;
}

Matrix4x4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Each new world matrix clears the inverse kept for the one before.
    const Matrix4x4& world = WorldMatrix();
    // Inverted only on demand, so transforms that are never asked for it skip the cost.
    if (!m_worldInverseValid) {
        m_worldInverse = world.inverse();
        m_worldInverseValid = true;
    }
    return m_worldInverse;
}

Vector3 Transform::TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::TransformDirection(Vector3 direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // The direction is rotated but not scaled: moving by (0, 0, 1) in Self space covers one world
    // unit whatever the scale.
    if (relativeTo == Space::Self)
        SetPosition(position() + TransformDirection(translation));
    else
        SetPosition(position() + translation);
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulers);
    // A turn on the right is about the transform's own axes; on the left, about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // A target practically at this position gives no direction to face, so the rotation stays.
    if (direction.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    return detail::SceneRuntime::SetParent(this, newParent, worldPositionStays);
}

std::uint64_t Transform::hierarchyStamp() { return detail::SceneRuntime::HierarchyStamp(); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const { return detail::SceneRuntime::GetSiblingIndex(this); }

void Transform::SetSiblingIndex(int index) { detail::SceneRuntime::SetSiblingIndex(this, index); }

// An index far above any real sibling count stands for the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* parent) const {
    if (!parent) return false;
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == parent) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (!path.empty()) {
        // For "Arm/Hand" the first pass looks for "Arm" and leaves "Hand"; the second finds no
        // slash, takes the rest and empties the path. Among children of the same name the first in
        // sibling order is taken, without going back to try another if the rest of the path fails
        // below it.
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    while (!m_children.empty()) {
        // A successful call shortens m_children, which ends the loop; a refused one would leave it
        // unchanged, so stop there instead of looping forever.
        if (!m_children.back()->SetParent(nullptr, true)) break;
    }
}

} // namespace engine
