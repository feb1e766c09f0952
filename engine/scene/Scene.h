#pragma once
// A value naming one scene, and the registered builders that fill scenes as they load.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"

namespace engine {

class GameObject;

// A value naming one scene. The engine keeps one loaded scene at a time, plus
// the scene of surviving objects ("DontDestroyOnLoad").
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle_) : m_handle(handle_) {}

    // False for the default value and for scenes that have been unloaded.
    bool IsValid() const;
    bool isLoaded() const { return IsValid(); }
    // Empty when not valid.
    std::string name() const;
    int handle() const { return m_handle; }
    int rootCount() const;
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(Scene a, Scene b) { return a.m_handle == b.m_handle; }

private:
    int m_handle = 0;
};

enum class LoadSceneMode { Single };

// Scenes are built by code: a registered builder fills a freshly loaded scene
// with its objects. Registrations outlive engine boots.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene)>;

    // Replaces an earlier builder of the same name.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool UnregisterScene(const std::string& name);
    static bool HasScene(const std::string& name);

    static Scene GetActiveScene();
    // The loaded scene with this name (the surviving objects' scene included).
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();

    // Replaces the active scene: every object of the old scene is destroyed
    // (surviving objects stay), a new scene of that name becomes active and its
    // builder runs. During a frame this happens at the frame's end; between
    // frames at once. False (error logged) for a name with no builder or before
    // the engine boots.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    // Moves a root object (with its children) into scene; an object template
    // enters the scene this way and its callbacks begin.
    static bool MoveGameObjectToScene(GameObject* object, Scene scene);

    // Subscribers are cleared when the engine shuts down.
    static Event<Scene, LoadSceneMode> sceneLoaded;
    static Event<Scene> sceneUnloaded;
    static Event<Scene, Scene> activeSceneChanged;

    // The name of the scene of surviving objects.
    static constexpr const char* kDontDestroyOnLoadName = "DontDestroyOnLoad";
};

} // namespace engine
