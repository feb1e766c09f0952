// ComponentUtils: destroying scene objects and null-safe object and transform lookups.
#include "core/scene/ComponentUtils.h"

#include "core/scene/SceneObjectUtils.h"

namespace vurn {

std::vector<engine::Component*>& ComponentUtils::s_getComponentArray() {
    static std::vector<engine::Component*> list = [] {
        std::vector<engine::Component*> v;
        v.reserve(32);
        return v;
    }();
    return list;
}

void ComponentUtils::DestroySceneObject(const ComponentRef& component) {
    if (engine::Component* c = component.Get()) engine::Destroy(c->gameObject());
}

void ComponentUtils::DestroySceneObject(const ObjectRef& sceneObject) {
    if (engine::GameObject* go = sceneObject.Get()) engine::Destroy(go);
}

engine::GameObject* ComponentUtils::GetSceneObjectOrNull(const ComponentRef& component) {
    engine::Component* c = component.Get();
    return c ? c->gameObject() : nullptr;
}

engine::Transform* ComponentUtils::GetTransformOrNull(const ComponentRef& component) {
    engine::Component* c = component.Get();
    return c ? c->transform() : nullptr;
}

engine::Transform* ComponentUtils::GetTransformOrNull(const ObjectRef& sceneObject) {
    engine::GameObject* go = sceneObject.Get();
    return go ? go->transform() : nullptr;
}

bool ComponentUtils::IsSceneObjectActiveInHierarchy(const ComponentRef& component) {
    engine::Component* c = component.Get();
    return c && c->gameObject()->activeInHierarchy();
}

void ComponentUtils::SetSceneObjectActiveIfNeeded(const ComponentRef& component, bool active) {
    if (engine::Component* c = component.Get()) SceneObjectUtils::SetActiveIfNeeded(c->gameObject(), active);
}

bool ComponentUtils::IsPartOfScene(const ComponentRef& component) {
    engine::Component* c = component.Get();
    return c && SceneObjectUtils::IsPartOfScene(c->gameObject());
}

} // namespace vurn
