#pragma once
// Null-safe component helpers: finding, adding, enabling and destroying components.
#include <vector>

#include "engine/Object.h"
#include "engine/scene/GameObject.h"

namespace vurn {

// Null-safe component helpers: a missing (null or destroyed) component or
// scene object gives null, false or no effect. Main thread only.
class ComponentUtils {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;
    using ComponentRef = engine::Handle<engine::Component>;

    // The object's T, added when it has none; null for a missing object.
    template <class T>
    static T* GetOrCreateComponent(const ObjectRef& sceneObject) {
        engine::GameObject* go = sceneObject.Get();
        if (!go) return nullptr;
        if (T* found = go->GetComponent<T>()) return found;
        return go->AddComponent<T>();
    }
    template <class T>
    static T* GetOrCreateComponent(const ComponentRef& component) {
        engine::Component* c = component.Get();
        return c ? GetOrCreateComponent<T>(ObjectRef(c->gameObject())) : nullptr;
    }
    template <class T>
    static T* GetOrCreateComponent(const ObjectRef& sceneObject, T*& result) {
        return result = GetOrCreateComponent<T>(sceneObject);
    }
    template <class T>
    static T* GetOrCreateComponent(const ComponentRef& component, T*& result) {
        return result = GetOrCreateComponent<T>(component);
    }

    template <class T>
    static bool HasComponent(const ComponentRef& component) {
        engine::Component* c = component.Get();
        return c && c->gameObject()->GetComponent<T>() != nullptr;
    }
    // Lists the components into one reused list.
    template <class T>
    static bool HasComponent(const ObjectRef& sceneObject) {
        engine::GameObject* go = sceneObject.Get();
        if (!go) return false;
        auto& list = s_getComponentArray();
        go->GetComponents<engine::Component>(list);
        bool found = false;
        for (engine::Component* c : list)
            if (dynamic_cast<T*>(c)) {
                found = true;
                break;
            }
        list.clear();
        return found;
    }

    // Looks the component's T up into outComponent when that is missing.
    template <class T>
    static T* SetComponentIfNull(const ComponentRef& component, engine::Handle<T>& outComponent) {
        if (outComponent.IsMissing()) {
            if (engine::Component* c = component.Get()) outComponent = c->GetComponent<T>();
        }
        return outComponent.Get();
    }

    // The object and its descendants (active ones, as the engine searches).
    template <class T>
    static bool TryGetComponentInChildren(const ObjectRef& sceneObject, T*& outComponent) {
        engine::GameObject* go = sceneObject.Get();
        outComponent = go ? go->GetComponentInChildren<T>() : nullptr;
        return outComponent != nullptr;
    }
    template <class T>
    static bool TryGetComponentInChildren(const ComponentRef& component, T*& outComponent) {
        engine::Component* c = component.Get();
        return TryGetComponentInChildren<T>(ObjectRef(c ? c->gameObject() : nullptr), outComponent);
    }
    // The object and its ancestors.
    template <class T>
    static bool TryGetComponentInParent(const ObjectRef& sceneObject, T*& outComponent) {
        engine::GameObject* go = sceneObject.Get();
        outComponent = go ? go->GetComponentInParent<T>() : nullptr;
        return outComponent != nullptr;
    }
    template <class T>
    static bool TryGetComponentInParent(const ComponentRef& component, T*& outComponent) {
        engine::Component* c = component.Get();
        return TryGetComponentInParent<T>(ObjectRef(c ? c->gameObject() : nullptr), outComponent);
    }
    // The T on the object itself.
    template <class T>
    static bool TryGetComponentOrNull(const ObjectRef& sceneObject, T*& outComponent) {
        engine::GameObject* go = sceneObject.Get();
        outComponent = go ? go->GetComponent<T>() : nullptr;
        return outComponent != nullptr;
    }
    template <class T>
    static bool TryGetComponentOrNull(const ComponentRef& component, T*& outComponent) {
        engine::Component* c = component.Get();
        return TryGetComponentOrNull<T>(ObjectRef(c ? c->gameObject() : nullptr), outComponent);
    }

    // End-of-frame destruction of the scene object.
    static void DestroySceneObject(const ComponentRef& component);
    static void DestroySceneObject(const ObjectRef& sceneObject);
    static engine::GameObject* GetSceneObjectOrNull(const ComponentRef& component);
    static engine::Transform* GetTransformOrNull(const ComponentRef& component);
    static engine::Transform* GetTransformOrNull(const ObjectRef& sceneObject);
    static bool IsSceneObjectActiveInHierarchy(const ComponentRef& component);
    static void SetSceneObjectActiveIfNeeded(const ComponentRef& component, bool active);
    static bool IsPartOfScene(const ComponentRef& component);

private:
    static std::vector<engine::Component*>& s_getComponentArray();
};

} // namespace vurn
