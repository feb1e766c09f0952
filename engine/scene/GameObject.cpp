// GameObject: creating, finding, activating objects and adding components.
#include "engine/scene/GameObject.h"

#include "engine/scene/SceneWorld.h"

namespace engine {

using detail::SceneRuntime;

// Hands creation, activation, attachment and destruction to SceneRuntime and answers questions
// about the object itself here. Activity and name lookups are worked out afresh on each call by
// walking transforms or collecting the scene's objects, so no cached answer can go stale.
GameObject::GameObject(std::string name) : Object(std::move(name)) {}

Transform* GameObject::ParentOf(const Transform* t) { return t->parent(); }
GameObject* GameObject::OwnerOf(const Transform* t) { return t->gameObject(); }
const std::vector<Transform*>& GameObject::ChildrenOf(const Transform* t) { return t->Children(); }

// The loop is needed because a vector's own destructor promises no order.
GameObject::~GameObject() {
    // Components go last-added first, the transform last.
    while (!m_components.empty()) m_components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent, TransformKind kind) {
    return SceneRuntime::CreateObject(std::move(name), kind, parent, false);
}

GameObject* GameObject::CreateDetached(std::string name, TransformKind kind) {
    return SceneRuntime::CreateObject(std::move(name), kind, nullptr, true);
}

// Gathers every scene object on each call, so its cost grows with the scene. An object waiting for
// the end of the frame to be destroyed is still found; one already being torn down is skipped.
GameObject* GameObject::Find(std::string_view name) {
    std::vector<GameObject*> objects;
    SceneRuntime::CollectSceneObjects(objects);
    for (GameObject* go : objects)
        if (go->name() == name && go->activeInHierarchy() && !go->m_destroying) return go;
    return nullptr;
}

// Starts at the object's own transform, so its own flag counts as well as those of its ancestors.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (!t->gameObject()->m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) { SceneRuntime::SetActive(this, value); }

Scene GameObject::scene() const { return Scene(m_sceneHandle); }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    return SceneRuntime::Attach(this, std::move(component));
}

Component* GameObject::GetComponentAtIndex(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return m_components[static_cast<std::size_t>(index)].get();
}

void Destroy(GameObject* object) { SceneRuntime::RequestDestroy(object); }
void Destroy(Component* component) { SceneRuntime::RequestDestroy(component); }
void DestroyImmediate(GameObject* object) { SceneRuntime::DestroyObjectNow(object); }
void DestroyImmediate(Component* component) { SceneRuntime::DestroyComponentNow(component); }
void DontDestroyOnLoad(GameObject* object) { SceneRuntime::MakeSurvivor(object); }
// The whole object survives, with all its components, not just the one given; null is ignored.
void DontDestroyOnLoad(Component* component) {
    if (component) SceneRuntime::MakeSurvivor(component->gameObject());
}

namespace detail {
void CollectSceneObjects(std::vector<GameObject*>& out) { SceneRuntime::CollectSceneObjects(out); }
} // namespace detail

} // namespace engine
