// SceneObjectUtils: activation, scene membership and template children by index.
#include "core/scene/SceneObjectUtils.h"

#include "core/threading/ProfilerBlock.h"
#include "engine/content/ObjectTemplate.h"

namespace vurn {

void SceneObjectUtils::SetActiveIfNeeded(const ObjectRef& sceneObject, bool active) {
    auto block = ProfilerBlock::Start("SetActiveIfNeeded");
    engine::GameObject* go = sceneObject.Get();
    if (go && go->activeSelf() != active) go->SetActive(active);
}

bool SceneObjectUtils::IsPartOfScene(const ObjectRef& sceneObject) {
    engine::GameObject* go = sceneObject.Get();
    if (!go) return false;
    engine::Scene scene = go->scene();
    return scene.IsValid() && !scene.name().empty();
}

engine::GameObject* SceneObjectUtils::GetOrInstantiateTemplateChildAtIndex(
    const engine::Handle<engine::Transform>& parent, const ObjectRef& templateObject, int childIndex) {
    engine::Transform* p = parent.Get();
    const engine::GameObject* tmpl = templateObject.Get();
    if (childIndex < 0 || !p || !tmpl) return nullptr;
    if (p->childCount() > childIndex) return p->GetChild(childIndex)->gameObject();
    engine::GameObject* made = nullptr;
    while (parent && parent->childCount() <= childIndex) {
        made = engine::Instantiate(tmpl, parent.Get(), false);
        if (!made) return nullptr;
        // An instance that did not land under parent would never fill the index.
        if (made->transform()->parent() != parent.Get()) return nullptr;
    }
    return made;
}

} // namespace vurn
