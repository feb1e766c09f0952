#pragma once
// Null-safe helpers over scene objects: activation, scene membership and children made from templates.
#include "core/scene/ComponentUtils.h"
#include "engine/Object.h"
#include "engine/scene/GameObject.h"

namespace vurn {

// Null-safe helpers over scene objects; a missing (null or destroyed) object
// gives null, false or no effect.
class SceneObjectUtils {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    // Sets the own active flag only when it differs, so no activation callbacks run for nothing.
    static void SetActiveIfNeeded(const ObjectRef& sceneObject, bool active);
    // Alive and in a valid scene with a name (object templates belong to none).
    static bool IsPartOfScene(const ObjectRef& sceneObject);
    // The child at childIndex, made from template under parent (in parent's
    // local space) as often as needed; null for a negative index, a missing
    // parent or template, or when an instantiation yields nothing.
    static engine::GameObject* GetOrInstantiateTemplateChildAtIndex(const engine::Handle<engine::Transform>& parent,
                                                                    const ObjectRef& templateObject, int childIndex);

    template <class T>
    static T* GetOrInstantiateChildAtIndex(const engine::Handle<engine::Transform>& parent,
                                           const ObjectRef& templateObject, int childIndex) {
        T* found = nullptr;
        ComponentUtils::TryGetComponentInChildren<T>(
            ObjectRef(GetOrInstantiateTemplateChildAtIndex(parent, templateObject, childIndex)), found);
        return found;
    }
    template <class T>
    static T* GetOrInstantiateChildAtIndex(const engine::Handle<engine::Transform>& parent,
                                           const engine::Handle<engine::Component>& templateComponent,
                                           int childIndex) {
        engine::Component* c = templateComponent.Get();
        if (!c) return nullptr;
        return GetOrInstantiateChildAtIndex<T>(parent, ObjectRef(c->gameObject()), childIndex);
    }
};

} // namespace vurn
