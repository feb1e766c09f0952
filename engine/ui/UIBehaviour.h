#pragma once
// The base of interface components: the notices the interface sends besides
// the engine's own (a canvas above appeared or went, a canvas group changed).
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public MonoBehaviour {
public:
    // Active and enabled; widgets override it to add their own conditions.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    // Detached, or its object is to be destroyed.
    bool IsDestroyed() const;
    // The object's RectTransform; null on an object without one.
    RectTransform* rectTransform() const;

    // A canvas above this object was enabled, disabled or re-parented.
    virtual void OnCanvasHierarchyChanged() {}
    // A canvas group on this object or above it changed its values.
    virtual void OnCanvasGroupChanged() {}
    // An animation wrote this component's values.
    virtual void OnDidApplyAnimationProperties() {}
};

namespace detail {
// Sets a setting; true when it changed (so the caller marks what depends on it).
template <class T>
bool ChangeValue(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Sends OnCanvasHierarchyChanged / OnCanvasGroupChanged to every enabled
// interface component of the object and of its descendants.
void SendCanvasHierarchyChanged(GameObject* root);
void SendCanvasGroupChanged(GameObject* root);
} // namespace detail

} // namespace engine
