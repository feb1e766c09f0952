// Scene and SceneManager: scene names, root objects and registered scenes.
#include "engine/scene/Scene.h"

#include "engine/scene/SceneWorld.h"

namespace engine {

using detail::SceneRuntime;

// A scene load raises these in a fixed order: sceneUnloaded once the old roots are destroyed,
// activeSceneChanged when the new scene exists but its builder has not run, and sceneLoaded after
// the builder. With no old scene (handle 0) sceneUnloaded is skipped.
Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene> SceneManager::sceneUnloaded;
Event<Scene, Scene> SceneManager::activeSceneChanged;

bool Scene::IsValid() const { return SceneRuntime::SceneValid(m_handle); }
std::string Scene::name() const { return SceneRuntime::SceneName(m_handle); }
int Scene::rootCount() const {
    auto* roots = SceneRuntime::SceneRoots(m_handle);
    return roots ? static_cast<int>(roots->size()) : 0;
}
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    // Copies the list, so a caller may destroy or move roots while walking out without disturbing
    // the walk; the copied pointers can still dangle afterwards.
    if (auto* roots = SceneRuntime::SceneRoots(m_handle)) out = *roots;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    // The table lives outside the world, so registering works before the engine boots.
    detail::Builders()[name] = std::move(builder);
}
bool SceneManager::UnregisterScene(const std::string& name) { return detail::Builders().erase(name) > 0; }
bool SceneManager::HasScene(const std::string& name) { return detail::Builders().count(name) > 0; }
Scene SceneManager::GetActiveScene() { return Scene(SceneRuntime::ActiveScene()); }
Scene SceneManager::GetSceneByName(const std::string& name) { return Scene(SceneRuntime::SceneByName(name)); }
int SceneManager::sceneCount() { return SceneRuntime::SceneCount(); }
// The mode is dropped because Single is its one value.
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode) { return SceneRuntime::RequestLoad(name); }
bool SceneManager::MoveGameObjectToScene(GameObject* object, Scene scene) {
    return SceneRuntime::MoveToScene(object, scene.handle());
}

} // namespace engine
