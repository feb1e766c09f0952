#pragma once
// Internal to the scene core: the state behind GameObject, Transform,
// Behaviour, Scene, Time, routines and the frame loop. Its members are defined
// by area: objects, hierarchy and scenes in SceneRuntime.cpp, routines in
// Routine.cpp, the frame loop in Engine.cpp; the world they share is in
// SceneWorld.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace engine::detail {

enum class RoutinePhase { Start, AfterUpdate, EndOfFrame };

class SceneRuntime {
public:
    static bool Running();

    // Objects.
    static GameObject* CreateObject(std::string name, TransformKind kind, Transform* parent, bool detached);
    static Component* Attach(GameObject* go, std::unique_ptr<Component> component);
    static void DestroyObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* component);
    static void RequestDestroy(Object* object);
    static void SetActive(GameObject* go, bool value);
    static void SetEnabled(Behaviour* b, bool value);
    static bool SetParent(Transform* t, Transform* newParent, bool worldPositionStays);
    static int GetSiblingIndex(const Transform* t);
    static void SetSiblingIndex(Transform* t, int index);
    static bool MoveToScene(GameObject* go, int sceneHandle);
    static void MakeSurvivor(GameObject* go);
    static void Forget(Behaviour* b);
    static void CollectSceneObjects(std::vector<GameObject*>& out);
    static void NotifyParentChanged(Transform* t);
    // OnRectTransformDimensionsChange for the enabled behaviours of the object.
    static void NotifyRectDimensionsChanged(GameObject* go);
    // Grows whenever a parent or a sibling order changes anywhere.
    static std::uint64_t HierarchyStamp();

    // Scenes.
    static bool SceneValid(int handle);
    static std::string SceneName(int handle);
    static const std::vector<GameObject*>* SceneRoots(int handle);
    static int ActiveScene();
    static int SceneByName(const std::string& name);
    static int SceneCount();
    static bool RequestLoad(const std::string& name);

    // Routines.
    static Coroutine StartRoutine(Behaviour* owner, Routine routine);
    static void StopRoutine(Behaviour* owner, Coroutine routine);
    static void StopRoutines(Behaviour* owner);
    static bool RoutineRunning(std::uint64_t id);

    // Frame loop.
    static Status Boot(const EngineConfig& config);
    static void Shutdown();
    static void Step(double seconds);
    static void SendQuit();
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendApplicationMessage(const char* what, const std::function<void(Behaviour*)>& fn);

private:
    static void Register(Behaviour* b);
    static void Unregister(Behaviour* b);
    static void SortBehaviours();
    static void Refresh(Behaviour* b);
    static void RefreshSubtree(GameObject* go);
    static void SetSceneRecursive(GameObject* go, int handle);
    static void RemoveRoot(GameObject* go);
    static void AddRoot(GameObject* go, int handle);
    static void NotifyChildrenChanged(Transform* t);
    static void DeleteSubtree(GameObject* go);
    static int NewScene(const std::string& name);
    static void DestroyRootsOf(int handle);
    static void LoadSceneNow(const std::string& name);
    static void ProcessDestroys();
    // The pass is a template argument: the walk runs every frame, so it
    // decides nothing per behaviour that it knew before it started.
    template <int Pass>
    static void RunPass();
    template <int Pass>
    static bool PassCalls(const Behaviour* b);
    template <int Pass>
    static void CallInPass(Behaviour* b);
    static void RebuildPassSlots();
};

} // namespace engine::detail
