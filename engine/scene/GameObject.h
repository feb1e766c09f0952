#pragma once
// Scene objects: their components, activity, layers, flags, creation and destruction.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeCast.h"

namespace engine {

// Editor and save flags of an object. DontSave keeps an object out of saved
// scenes; nothing here saves scenes, so the flags are only recorded.
enum class HideFlags : unsigned {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasFlag(HideFlags value, HideFlags flag) { return (value & flag) == flag; }

enum class TransformKind { Plain, Rect };

// A named object in a scene: a transform plus components. The engine owns every
// scene object; they are created with Create and ended with Destroy.
class GameObject : public Object {
public:
    // A new active object in the active scene, or under parent (in parent's scene,
    // at parent's local origin). Null, with an error logged, before the engine boots;
    // null too when the parent's callbacks destroyed it at once.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr,
                              TransformKind kind = TransformKind::Plain);
    // An object outside every scene, as object templates are: no callbacks run
    // for it and its scene is not valid. It enters a scene when parented under a
    // scene object or moved with SceneManager::MoveGameObjectToScene.
    static GameObject* CreateDetached(std::string name, TransformKind kind = TransformKind::Plain);
    // The first active object with this name in a scene (the surviving objects
    // included); null when there is none.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return GetName(); }
    Transform* transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    // This object and all of its ancestors are active.
    bool activeInHierarchy() const;
    void SetActive(bool value);

    HideFlags hideFlags() const { return m_hideFlags; }
    void SetHideFlags(HideFlags value) { m_hideFlags = value; }

    // The layer 0..31 cameras select by their culling masks.
    int layer() const { return m_layer; }
    void SetLayer(int value) { m_layer = value < 0 ? 0 : value > 31 ? 31 : value; }

    // The scene the object is in; not valid for detached objects.
    Scene scene() const;
    bool IsDetached() const { return m_sceneHandle == 0; }
    // Destroy was called and the end of the frame has not come yet.
    bool IsDestroyPending() const { return m_destroyPending; }

    // Adds a T built from args. A RectTransform replaces a plain Transform
    // (keeping its place, values and children); any other Transform fails (null).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        T* raw = nullptr;
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        raw = component.get();
        return AddComponent(std::move(component)) ? raw : nullptr;
    }
    // Adds an already built component (for factories that make components by
    // type name). Null on failure, with the component discarded, and null when
    // its Awake or OnEnable destroyed it (or its object) at once.
    Component* AddComponent(std::unique_ptr<Component> component);

    int componentCount() const { return static_cast<int>(m_components.size()); }
    // The transform is component 0. Null when index is out of range.
    Component* GetComponentAtIndex(int index) const;

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = FastCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        AppendComponents(out);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        return FindInChildren<T>(includeInactive);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        if (!includeInactive && !activeInHierarchy()) return;
        CollectInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = m_transform; t; t = ParentOf(t)) {
            GameObject* go = OwnerOf(t);
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class detail::SceneRuntime;
    friend class Transform;
    explicit GameObject(std::string name);
    // Out of line so that the lookups here need no complete Transform.
    static Transform* ParentOf(const Transform* t);
    static GameObject* OwnerOf(const Transform* t);
    static const std::vector<Transform*>& ChildrenOf(const Transform* t);

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = FastCast<T>(c.get())) out.push_back(t);
    }
    template <class T>
    T* FindInChildren(bool includeInactive) const {
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : ChildrenOf(m_transform)) {
            GameObject* go = OwnerOf(child);
            if (!includeInactive && !go->activeSelf()) continue;
            if (T* found = go->FindInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        AppendComponents(out);
        for (Transform* child : ChildrenOf(m_transform)) {
            GameObject* go = OwnerOf(child);
            if (!includeInactive && !go->activeSelf()) continue;
            go->CollectInChildren(out, includeInactive);
        }
    }

    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
    bool m_destroying = false;
    HideFlags m_hideFlags = HideFlags::None;
    int m_layer = 0;
    int m_sceneHandle = 0;
};

// Ends the object at the end of the current frame (called between frames: of
// the next frame); until then it stays alive. A Transform cannot be destroyed
// on its own (error logged).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Ends it now: OnDisable and OnDestroy run, then handles read as missing.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
template <class T>
void Destroy(const Handle<T>& handle) {
    if (T* object = handle.Get()) Destroy(object);
}
template <class T>
void DestroyImmediate(const Handle<T>& handle) {
    if (T* object = handle.Get()) DestroyImmediate(object);
}
// Moves a root object to the scene of surviving objects, which scene loads
// leave in place. A child object is refused with a warning.
void DontDestroyOnLoad(GameObject* object);
void DontDestroyOnLoad(Component* component);

namespace detail {
// Every object in a scene (the surviving objects included), roots first in
// scene order, each followed by its descendants.
void CollectSceneObjects(std::vector<GameObject*>& out);
} // namespace detail

// The first T on an object in a scene; inactive objects only with includeInactive.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    std::vector<GameObject*> objects;
    detail::CollectSceneObjects(objects);
    for (GameObject* go : objects) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<GameObject*> objects;
    detail::CollectSceneObjects(objects);
    std::vector<T*> out;
    for (GameObject* go : objects) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (T* found : go->GetComponents<T>()) out.push_back(found);
    }
    return out;
}

// Component lookups forward to the scene object.
template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    out.clear();
    if (owner) owner->GetComponents(out);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner ? owner->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner ? owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    if (owner) owner->GetComponentsInChildren(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner ? owner->GetComponentInParent<T>(includeInactive) : nullptr;
}

} // namespace engine
