#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleOperation.h"
#include "engine/content/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"

namespace engine {
namespace detail {
namespace {

struct SceneData {
    std::string name;
    std::vector<GameObject*> roots;
    double loadTime = 0.0;
};

struct RoutineEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
    int endOfFrameSerial = 0;
};

struct World {
    EngineConfig config;
    // Clock.
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    double virtualNow = 0.0;
    double lastFrameReal = 0.0;
    bool inFrame = false;
    bool quitRequested = false;
    bool quitSent = false;
    bool shutdownRequested = false;
    // Game code running below an engine call (callbacks, hooks, scene builders).
    int callbackDepth = 0;

    // Objects: every GameObject the engine owns, in a scene or detached.
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    std::map<int, SceneData> scenes;
    int nextSceneHandle = 1;
    int activeScene = 0;
    int survivorScene = 0;

    // Behaviours in update order; null slots are compacted between passes.
    std::vector<Behaviour*> behaviours;
    int iterating = 0;
    bool behavioursDirty = false;
    unsigned long long nextSequence = 1;

    std::vector<Handle<Object>> pendingDestroy;
    bool hasPendingLoad = false;
    std::string pendingLoad;

    std::vector<std::unique_ptr<RoutineEntry>> routines;
    int routinesIterating = 0;
    std::uint64_t nextRoutineId = 1;
};

std::unique_ptr<World> g_world;
TimeState g_time;

struct HookEntry {
    int token;
    RuntimeInitializeLoadType type;
    std::function<void()> hook;
};
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}
int g_nextHookToken = 1;

std::map<std::string, SceneManager::SceneBuilder>& Builders() {
    static std::map<std::string, SceneManager::SceneBuilder> builders;
    return builders;
}

Event<>& RenderFrameEvent() {
    static Event<> event;
    return event;
}

double RealNow() {
    if (!g_world) return 0.0;
    if (g_world->config.clock == ClockMode::Virtual) return g_world->virtualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_world->realStart).count();
}

bool InSceneAndActive(const GameObject* go) {
    return go && !go->IsDetached() && go->activeInHierarchy();
}

template <class Fn>
void ForEachInSubtree(GameObject* go, Fn&& fn) {
    fn(go);
    for (Transform* child : go->transform()->Children()) ForEachInSubtree(child->gameObject(), fn);
}

std::vector<Handle<GameObject>> SubtreeHandles(GameObject* go) {
    std::vector<Handle<GameObject>> out;
    ForEachInSubtree(go, [&](GameObject* o) { out.emplace_back(o); });
    return out;
}

template <class T>
std::vector<Handle<T>> ComponentHandles(GameObject* go) {
    std::vector<Handle<T>> out;
    for (int i = 0; i < go->componentCount(); ++i)
        if (auto* c = dynamic_cast<T*>(go->GetComponentAtIndex(i))) out.emplace_back(c);
    return out;
}

// Marks game code running: a shutdown it asks for waits until the engine call
// that ran it has returned.
struct CallbackScope {
    CallbackScope() {
        if (g_world) ++g_world->callbackDepth;
    }
    ~CallbackScope() {
        if (g_world) --g_world->callbackDepth;
    }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

// Runs a callback, keeping an exception from reaching the frame loop.
template <class Fn>
void Guarded(const Behaviour* b, const char* what, Fn&& fn) {
    CallbackScope scope;
    // The callback may destroy its own behaviour before it throws.
    Handle<const Behaviour> alive(b);
    auto who = [&] { return alive && alive->gameObject() ? alive->name() : std::string(); };
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of '" + who() + "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of '" + who() + "' threw an unknown exception");
    }
}

} // namespace

bool SceneRuntime::Running() { return g_world != nullptr; }

// Behaviour registry and activation ----------------------------------------

void SceneRuntime::Register(Behaviour* b) {
    if (!g_world || b->m_slot >= 0) return;
    b->m_executionOrder = b->DefaultExecutionOrder();
    b->m_sequence = g_world->nextSequence++;
    b->m_slot = static_cast<int>(g_world->behaviours.size());
    g_world->behaviours.push_back(b);
    g_world->behavioursDirty = true;
}

void SceneRuntime::Unregister(Behaviour* b) {
    if (!g_world || b->m_slot < 0) return;
    auto& list = g_world->behaviours;
    if (b->m_slot < static_cast<int>(list.size()) && list[static_cast<std::size_t>(b->m_slot)] == b)
        list[static_cast<std::size_t>(b->m_slot)] = nullptr;
    b->m_slot = -1;
    g_world->behavioursDirty = true;
}

void SceneRuntime::SortBehaviours() {
    if (!g_world || !g_world->behavioursDirty || g_world->iterating > 0) return;
    auto& list = g_world->behaviours;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    std::stable_sort(list.begin(), list.end(), [](const Behaviour* a, const Behaviour* b) {
        if (a->m_executionOrder != b->m_executionOrder) return a->m_executionOrder < b->m_executionOrder;
        return a->m_sequence < b->m_sequence;
    });
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->m_slot = static_cast<int>(i);
    g_world->behavioursDirty = false;
}

void SceneRuntime::Refresh(Behaviour* b) {
    if (!b || !b->gameObject()) return;
    Handle<Behaviour> guard(b);
    GameObject* go = b->gameObject();
    bool live = !b->m_destroying && !go->m_destroying;
    bool active = live && InSceneAndActive(go);
    if (active && !b->m_awoken) {
        b->m_awoken = true;
        Guarded(b, "Awake", [&] { b->Awake(); });
        if (!guard) return;
        active = !b->m_destroying && !go->m_destroying && InSceneAndActive(go);
    }
    bool shouldEnable = active && b->m_enabled && b->m_awoken;
    if (shouldEnable && !b->m_onEnableCalled) {
        b->m_onEnableCalled = true;
        Guarded(b, "OnEnable", [&] { b->OnEnable(); });
    } else if (!shouldEnable && b->m_onEnableCalled) {
        b->m_onEnableCalled = false;
        Guarded(b, "OnDisable", [&] { b->OnDisable(); });
    }
    if (!guard) return;
    if (!(!b->m_destroying && !go->m_destroying && InSceneAndActive(go))) SceneRuntime::StopRoutines(b);
}

void SceneRuntime::RefreshSubtree(GameObject* go) {
    for (auto& object : SubtreeHandles(go)) {
        if (!object) continue;
        for (auto& behaviour : ComponentHandles<Behaviour>(object.Get()))
            if (behaviour) Refresh(behaviour.Get());
    }
}

void SceneRuntime::SetSceneRecursive(GameObject* go, int handle) {
    ForEachInSubtree(go, [&](GameObject* o) {
        o->m_sceneHandle = handle;
        if (handle != 0)
            for (int i = 0; i < o->componentCount(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(o->GetComponentAtIndex(i))) Register(b);
    });
}

namespace {
std::vector<GameObject*>* RootsOf(int handle) {
    if (!g_world) return nullptr;
    auto it = g_world->scenes.find(handle);
    return it == g_world->scenes.end() ? nullptr : &it->second.roots;
}
} // namespace

void SceneRuntime::RemoveRoot(GameObject* go) {
    if (auto* roots = RootsOf(go->m_sceneHandle)) {
        auto it = std::find(roots->begin(), roots->end(), go);
        if (it != roots->end()) roots->erase(it);
    }
}

void SceneRuntime::AddRoot(GameObject* go, int handle) {
    if (auto* roots = RootsOf(handle)) roots->push_back(go);
}

void SceneRuntime::NotifyChildrenChanged(Transform* t) {
    if (!t || t->gameObject()->m_destroying) return;
    for (auto& b : ComponentHandles<Behaviour>(t->gameObject()))
        if (b && b->m_onEnableCalled) Guarded(b.Get(), "OnTransformChildrenChanged", [&] { b->OnTransformChildrenChanged(); });
}

// Deletes the subtree without callbacks; the caller has run them.
void SceneRuntime::DeleteSubtree(GameObject* go) {
    while (go->transform()->childCount() > 0) {
        Transform* last = go->transform()->GetChild(go->transform()->childCount() - 1);
        go->transform()->m_children.pop_back();
        last->m_parent = nullptr;
        DeleteSubtree(last->gameObject());
    }
    for (int i = 0; i < go->componentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->GetComponentAtIndex(i))) {
            Unregister(b);
            SceneRuntime::StopRoutines(b);
        }
    if (!g_world) return;
    auto it = g_world->objects.find(go);
    if (it == g_world->objects.end()) return;
    // Out of the table first: component destructors may look objects up.
    std::unique_ptr<GameObject> owned = std::move(it->second);
    g_world->objects.erase(it);
    owned.reset();
}

void SceneRuntime::SendApplicationMessage(const char* what, const std::function<void(Behaviour*)>& fn) {
    if (!g_world) return;
    g_world->iterating++;
    for (std::size_t i = 0; i < g_world->behaviours.size(); ++i) {
        Behaviour* b = g_world->behaviours[i];
        if (!b || !b->m_awoken || b->m_destroying || !InSceneAndActive(b->gameObject())) continue;
        Guarded(b, what, [&] { fn(b); });
    }
    g_world->iterating--;
    SortBehaviours();
}

// ---- Objects ----------------------------------------------------------------

GameObject* SceneRuntime::CreateObject(std::string name, TransformKind kind, Transform* parent, bool detached) {
    if (!g_world) {
        Log::Error("A scene object was created before the engine booted: " + name);
        return nullptr;
    }
    if (parent && parent->gameObject()->m_destroying) {
        Log::Error("Cannot create '" + name + "' under an object that is being destroyed");
        return nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    std::unique_ptr<Transform> transform;
    if (kind == TransformKind::Rect)
        transform = std::make_unique<RectTransform>();
    else
        transform = std::make_unique<Transform>();
    transform->owner = go;
    go->m_transform = transform.get();
    go->m_components.push_back(std::move(transform));
    g_world->objects.emplace(go, std::move(owned));
    if (parent) {
        go->m_sceneHandle = parent->gameObject()->m_sceneHandle;
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
        // The parent's callbacks may end it, and the new object with it.
        Handle<GameObject> guard(go);
        NotifyChildrenChanged(parent);
        if (!guard) return nullptr;
    } else if (!detached) {
        go->m_sceneHandle = g_world->activeScene;
        AddRoot(go, go->m_sceneHandle);
    }
    return go;
}

Component* SceneRuntime::Attach(GameObject* go, std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (!g_world) {
        Log::Error("A component was added before the engine booted");
        return nullptr;
    }
    if (go->m_destroying) {
        Log::Error("Cannot add a component to '" + go->name() + "' while it is being destroyed");
        return nullptr;
    }
    if (component->owner) {
        Log::Error("A component can belong to one scene object only");
        return nullptr;
    }
    if (auto* newTransform = dynamic_cast<Transform*>(component.get())) {
        auto* rect = dynamic_cast<RectTransform*>(newTransform);
        Transform* old = go->m_transform;
        if (!rect || dynamic_cast<RectTransform*>(old)) {
            Log::Error("Cannot add another Transform to '" + go->name() + "'");
            return nullptr;
        }
        // The RectTransform takes the plain transform's place.
        Vector3 localPosition = old->localPosition();
        rect->owner = go;
        rect->m_localRotation = old->m_localRotation;
        rect->m_localScale = old->m_localScale;
        rect->m_parent = old->m_parent;
        rect->m_children = std::move(old->m_children);
        old->m_children.clear();
        for (Transform* child : rect->m_children) child->m_parent = rect;
        if (rect->m_parent) {
            auto& siblings = rect->m_parent->m_children;
            std::replace(siblings.begin(), siblings.end(), old, static_cast<Transform*>(rect));
        }
        rect->SetLocalPosition(localPosition);
        go->m_transform = rect;
        go->m_components[0] = std::move(component);
        return rect;
    }
    Component* raw = component.get();
    raw->owner = go;
    go->m_components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        if (!go->IsDetached()) {
            // Awake or OnEnable may end the behaviour or its object at once.
            Handle<Component> guard(raw);
            Register(b);
            Refresh(b);
            return guard.Get();
        }
    }
    return raw;
}

void SceneRuntime::DestroyObjectNow(GameObject* go) {
    if (!go || go->m_destroying) return;
    Handle<GameObject> root(go);
    std::vector<Handle<GameObject>> subtree = SubtreeHandles(go);
    for (auto& o : subtree) o->m_destroying = true;
    // OnDisable for the whole subtree, then OnDestroy.
    for (auto& o : subtree) {
        if (!o) continue;
        for (auto& b : ComponentHandles<Behaviour>(o.Get())) {
            if (!b) continue;
            if (b->m_onEnableCalled) {
                b->m_onEnableCalled = false;
                Guarded(b.Get(), "OnDisable", [&] { b->OnDisable(); });
            }
            if (b) StopRoutines(b.Get());
        }
    }
    for (auto& o : subtree) {
        if (!o) continue;
        for (auto& b : ComponentHandles<Behaviour>(o.Get())) {
            if (!b || !b->m_awoken || b->m_destroying) continue;
            b->m_destroying = true;
            Guarded(b.Get(), "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    if (!root) return;
    Transform* parent = go->transform()->m_parent;
    if (parent) {
        auto& siblings = parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform()), siblings.end());
        go->transform()->m_parent = nullptr;
    } else {
        RemoveRoot(go);
    }
    DeleteSubtree(go);
    if (parent) NotifyChildrenChanged(parent);
}

void SceneRuntime::DestroyComponentNow(Component* component) {
    if (!component || component->m_destroying) return;
    GameObject* go = component->owner;
    if (!go) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Cannot destroy the Transform of '" + go->name() + "'; destroy the scene object instead");
        return;
    }
    Handle<Component> guard(component);
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        if (b->m_onEnableCalled) {
            b->m_onEnableCalled = false;
            Guarded(b, "OnDisable", [&] { b->OnDisable(); });
        }
        if (!guard) return;
        StopRoutines(b);
        if (b->m_awoken && !b->m_destroying) {
            b->m_destroying = true;
            Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
        if (!guard) return;
        Unregister(b);
    }
    component->m_destroying = true;
    auto& list = go->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void SceneRuntime::RequestDestroy(Object* object) {
    if (!object || !g_world) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->m_destroyPending || go->m_destroying) return;
        go->m_destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Cannot destroy the Transform of '" + c->name() + "'; destroy the scene object instead");
            return;
        }
        if (c->m_destroying) return;
    }
    g_world->pendingDestroy.emplace_back(object);
}

void SceneRuntime::SetActive(GameObject* go, bool value) {
    if (go->m_activeSelf == value) return;
    go->m_activeSelf = value;
    if (!g_world || go->IsDetached() || go->m_destroying) return;
    RefreshSubtree(go);
}

void SceneRuntime::SetEnabled(Behaviour* b, bool value) {
    if (b->m_enabled == value) return;
    b->m_enabled = value;
    if (g_world && b->gameObject() && !b->gameObject()->IsDetached()) Refresh(b);
}

void SceneRuntime::NotifyParentChanged(Transform* t) {
    for (auto& o : SubtreeHandles(t->gameObject())) {
        if (!o) continue;
        for (auto& b : ComponentHandles<Behaviour>(o.Get()))
            if (b && b->m_onEnableCalled) Guarded(b.Get(), "OnTransformParentChanged", [&] { b->OnTransformParentChanged(); });
    }
}

bool SceneRuntime::SetParent(Transform* t, Transform* newParent, bool worldPositionStays) {
    if (newParent == t->m_parent) return true;
    GameObject* go = t->gameObject();
    if (newParent && newParent->IsChildOf(t)) {
        Log::Error("Cannot parent '" + go->name() + "' under itself or one of its children");
        return false;
    }
    if (go->m_destroying || (newParent && newParent->gameObject()->m_destroying)) {
        Log::Error("Cannot change the parent of '" + go->name() + "' while it or the new parent is being destroyed");
        return false;
    }
    Vector3 worldPosition = t->position();
    Quaternion worldRotation = t->rotation();
    Vector3 worldScale = t->lossyScale();

    Transform* oldParent = t->m_parent;
    if (oldParent) {
        auto& siblings = oldParent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    } else {
        RemoveRoot(go);
    }
    t->m_parent = newParent;
    int sceneHandle = go->m_sceneHandle;
    if (newParent) {
        newParent->m_children.push_back(t);
        sceneHandle = newParent->gameObject()->m_sceneHandle;
    } else {
        AddRoot(go, sceneHandle);
    }

    if (worldPositionStays) {
        Quaternion parentRotation = newParent ? newParent->rotation() : Quaternion::identity;
        t->m_localRotation = Quaternion::Inverse(parentRotation) * worldRotation;
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one;
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        t->m_localScale = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z));
        t->SetPosition(worldPosition);
    }
    t->hasChanged = true;
    t->ParentChanged();

    if (sceneHandle != go->m_sceneHandle) SetSceneRecursive(go, sceneHandle);
    // The callbacks below may destroy any of the three.
    Handle<Transform> guard(t), oldGuard(oldParent), newGuard(newParent);
    RefreshSubtree(go);
    if (guard) NotifyParentChanged(t);
    NotifyChildrenChanged(oldGuard.Get());
    NotifyChildrenChanged(newGuard.Get());
    return true;
}

int SceneRuntime::GetSiblingIndex(const Transform* t) {
    const std::vector<GameObject*>* roots = nullptr;
    if (t->m_parent) {
        auto& siblings = t->m_parent->m_children;
        auto it = std::find(siblings.begin(), siblings.end(), t);
        return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
    }
    roots = RootsOf(t->gameObject()->m_sceneHandle);
    if (!roots) return 0;
    auto it = std::find(roots->begin(), roots->end(), t->gameObject());
    return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
}

namespace {
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
} // namespace

void SceneRuntime::SetSiblingIndex(Transform* t, int index) {
    if (t->m_parent) {
        MoveWithin(t->m_parent->m_children, t, index);
        NotifyChildrenChanged(t->m_parent);
    } else if (auto* roots = RootsOf(t->gameObject()->m_sceneHandle)) {
        MoveWithin(*roots, t->gameObject(), index);
    }
}

bool SceneRuntime::MoveToScene(GameObject* go, int sceneHandle) {
    if (!go || !g_world) return false;
    if (!SceneValid(sceneHandle)) {
        Log::Error("Cannot move '" + go->name() + "' to a scene that is not loaded");
        return false;
    }
    if (go->transform()->parent()) {
        Log::Error("Only a root object can move to another scene: " + go->name());
        return false;
    }
    if (go->m_destroying) return false;
    if (go->m_sceneHandle == sceneHandle) return true;
    RemoveRoot(go);
    AddRoot(go, sceneHandle);
    SetSceneRecursive(go, sceneHandle);
    RefreshSubtree(go);
    return true;
}

void SceneRuntime::MakeSurvivor(GameObject* go) {
    if (!go || !g_world) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + go->name());
        return;
    }
    MoveToScene(go, g_world->survivorScene);
}

void SceneRuntime::Forget(Behaviour* b) {
    Unregister(b);
    StopRoutines(b);
}

void SceneRuntime::CollectSceneObjects(std::vector<GameObject*>& out) {
    out.clear();
    if (!g_world) return;
    for (auto& [handle, scene] : g_world->scenes)
        for (GameObject* root : scene.roots) ForEachInSubtree(root, [&](GameObject* o) { out.push_back(o); });
}

// ---- Scenes -----------------------------------------------------------------

bool SceneRuntime::SceneValid(int handle) { return g_world && g_world->scenes.count(handle) > 0; }

std::string SceneRuntime::SceneName(int handle) {
    if (!g_world) return {};
    auto it = g_world->scenes.find(handle);
    return it == g_world->scenes.end() ? std::string() : it->second.name;
}

const std::vector<GameObject*>* SceneRuntime::SceneRoots(int handle) { return RootsOf(handle); }

int SceneRuntime::ActiveScene() { return g_world ? g_world->activeScene : 0; }

int SceneRuntime::SceneByName(const std::string& name) {
    if (!g_world) return 0;
    for (auto& [handle, scene] : g_world->scenes)
        if (scene.name == name) return handle;
    return 0;
}

int SceneRuntime::SceneCount() {
    // The scene of surviving objects is not counted, as it is not a loaded scene of the build.
    return g_world ? static_cast<int>(g_world->scenes.size()) - 1 : 0;
}

int SceneRuntime::NewScene(const std::string& name) {
    int handle = g_world->nextSceneHandle++;
    SceneData data;
    data.name = name;
    data.loadTime = g_time.time;
    g_world->scenes.emplace(handle, std::move(data));
    return handle;
}

void SceneRuntime::DestroyRootsOf(int handle) {
    // Objects that the destroyed ones create meanwhile land in the same scene; keep going.
    for (int pass = 0; pass < 64; ++pass) {
        auto* roots = RootsOf(handle);
        if (!roots || roots->empty()) return;
        std::vector<Handle<GameObject>> copy;
        for (GameObject* go : *roots) copy.emplace_back(go);
        for (auto& go : copy)
            if (go) DestroyObjectNow(go.Get());
    }
    Log::Error("Scene objects kept creating objects while their scene was unloaded");
}

void SceneRuntime::LoadSceneNow(const std::string& name) {
    CallbackScope scope;
    SceneManager::SceneBuilder builder;
    auto found = Builders().find(name);
    if (found != Builders().end()) builder = found->second;
    int oldHandle = g_world->activeScene;
    if (oldHandle != 0) {
        DestroyRootsOf(oldHandle);
        SceneManager::sceneUnloaded.Raise(Scene(oldHandle));
        DestroyRootsOf(oldHandle);  // whatever the handlers made there
        // Objects that kept making objects while being destroyed go without callbacks.
        if (auto* roots = RootsOf(oldHandle))
            while (!roots->empty()) {
                GameObject* go = roots->back();
                roots->pop_back();
                DeleteSubtree(go);
            }
        g_world->scenes.erase(oldHandle);
    }
    int handle = NewScene(name);
    g_world->activeScene = handle;
    SceneManager::activeSceneChanged.Raise(Scene(oldHandle), Scene(handle));
    if (builder) {
        try {
            builder(Scene(handle));
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + name + "' threw: " + e.what());
        } catch (...) {
            Log::Error("Building scene '" + name + "' threw an unknown exception");
        }
    }
    SceneManager::sceneLoaded.Raise(Scene(handle), LoadSceneMode::Single);
}

bool SceneRuntime::RequestLoad(const std::string& name) {
    if (!g_world) {
        Log::Error("Scene '" + name + "' cannot load before the engine boots");
        return false;
    }
    if (!Builders().count(name)) {
        Log::Error("Scene '" + name + "' cannot load: no scene of that name is registered");
        return false;
    }
    if (g_world->inFrame) {
        g_world->hasPendingLoad = true;
        g_world->pendingLoad = name;
    } else {
        LoadSceneNow(name);
    }
    return true;
}

// ---- Routines ---------------------------------------------------------------

namespace {

bool Ready(Routine::promise_type& p, RoutinePhase phase) {
    using W = Routine::Wait;
    bool afterUpdate = phase == RoutinePhase::AfterUpdate && g_time.frameCount > p.frame;
    switch (p.wait) {
    case W::None: return true;
    case W::NextFrame: return afterUpdate;
    case W::EndOfFrame: return phase == RoutinePhase::EndOfFrame && g_time.endOfFrameSerial > p.frame;
    case W::Seconds: return afterUpdate && g_time.time >= p.until;
    case W::SecondsRealtime: return afterUpdate && RealNow() >= p.until;
    case W::Until: return afterUpdate && (!p.predicate || p.predicate());
    case W::While: return afterUpdate && (!p.predicate || !p.predicate());
    case W::Child: return !p.child;
    }
    return false;
}

void Advance(RoutineEntry& entry, RoutinePhase phase) {
    entry.running = true;
    while (!entry.stopped) {
        Routine::Handle leaf = entry.root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        auto& p = leaf.promise();
        if (!Ready(p, phase)) break;
        // A wait's predicate may have destroyed the owner.
        if (entry.stopped) break;
        p.wait = Routine::Wait::None;
        p.predicate = nullptr;
        leaf.resume();
        if (entry.stopped) break;
        if (leaf.done()) {
            if (p.failed || leaf == entry.root) {
                entry.finished = true;
                break;
            }
            Routine::Handle parent = entry.root;
            while (parent.promise().child != leaf) parent = parent.promise().child;
            parent.promise().child = {};
            leaf.destroy();
            parent.promise().wait = Routine::Wait::None;
            continue;
        }
        if (p.wait == Routine::Wait::Child) continue;
        break;
    }
    entry.running = false;
    if ((entry.stopped || entry.finished) && entry.root) {
        Routine::Handle root = std::exchange(entry.root, {});
        entry.finished = true;
        root.destroy();
    }
}

void CompactRoutines() {
    if (!g_world || g_world->routinesIterating > 0) return;
    auto& list = g_world->routines;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return !e || e->finished; }), list.end());
}

void RunRoutines(RoutinePhase phase) {
    if (!g_world) return;
    g_world->routinesIterating++;
    for (std::size_t i = 0; i < g_world->routines.size(); ++i) {
        RoutineEntry* e = g_world->routines[i].get();
        if (e && !e->finished && !e->stopped && !e->running) Advance(*e, phase);
    }
    g_world->routinesIterating--;
    CompactRoutines();
}

void StopEntry(RoutineEntry& e) {
    if (e.finished) return;
    e.stopped = true;
    if (!e.running && e.root) {
        Routine::Handle root = std::exchange(e.root, {});
        e.finished = true;
        root.destroy();
    }
}

} // namespace

Coroutine SceneRuntime::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    GameObject* go = owner->gameObject();
    if (!g_world || !go || go->IsDetached() || !go->activeInHierarchy() || go->m_destroying || owner->m_destroying) {
        Log::Error("Coroutine couldn't be started because the game object '" + (go ? go->name() : std::string()) +
                   "' is inactive or not in a scene");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = g_world->nextRoutineId++;
    entry->owner = owner;
    entry->root = routine.Take();
    RoutineEntry* raw = entry.get();
    std::uint64_t id = raw->id;
    g_world->routines.push_back(std::move(entry));
    g_world->routinesIterating++;
    Advance(*raw, RoutinePhase::Start);
    g_world->routinesIterating--;
    CompactRoutines();
    return Coroutine(id);
}

void SceneRuntime::StopRoutine(Behaviour* owner, Coroutine routine) {
    if (!g_world || !routine) return;
    for (auto& e : g_world->routines)
        if (e && e->id == routine.Id() && e->owner == owner) StopEntry(*e);
    CompactRoutines();
}

void SceneRuntime::StopRoutines(Behaviour* owner) {
    if (!g_world) return;
    for (auto& e : g_world->routines)
        if (e && e->owner == owner) StopEntry(*e);
    CompactRoutines();
}

bool SceneRuntime::RoutineRunning(std::uint64_t id) {
    if (!g_world || id == 0) return false;
    for (auto& e : g_world->routines)
        if (e && e->id == id) return !e->finished && !e->stopped;
    return false;
}

int RoutineFrameStamp() { return g_time.frameCount; }
int RoutineEndOfFrameStamp() { return g_time.endOfFrameSerial; }
double RoutineScaledTime() { return g_time.time; }
double RoutineRealTime() { return RealNow(); }

} // namespace detail

using detail::g_time;
using detail::g_world;
using detail::SceneRuntime;

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine threw: ") + e.what());
    } catch (...) {
        Log::Error("A routine threw an unknown exception");
    }
}

bool Coroutine::IsRunning() const { return SceneRuntime::RoutineRunning(id); }

// ---- Component, Behaviour, GameObject ------------------------------------

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return owner ? owner->name() : empty;
}

Behaviour::~Behaviour() { SceneRuntime::Forget(this); }

void Behaviour::SetEnabled(bool value) { SceneRuntime::SetEnabled(this, value); }

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && !m_destroying && gameObject() && !gameObject()->IsDetached() &&
           gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return SceneRuntime::StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(Coroutine routine) { SceneRuntime::StopRoutine(this, routine); }
void Behaviour::StopAllCoroutines() { SceneRuntime::StopRoutines(this); }

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

Transform* GameObject::ParentOf(const Transform* t) { return t->parent(); }
GameObject* GameObject::OwnerOf(const Transform* t) { return t->gameObject(); }
const std::vector<Transform*>& GameObject::ChildrenOf(const Transform* t) { return t->Children(); }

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

GameObject* GameObject::Find(std::string_view name) {
    std::vector<GameObject*> objects;
    SceneRuntime::CollectSceneObjects(objects);
    for (GameObject* go : objects)
        if (go->name() == name && go->activeInHierarchy() && !go->m_destroying) return go;
    return nullptr;
}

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
void DontDestroyOnLoad(Component* component) {
    if (component) SceneRuntime::MakeSurvivor(component->gameObject());
}

namespace detail {
void CollectSceneObjects(std::vector<GameObject*>& out) { SceneRuntime::CollectSceneObjects(out); }
} // namespace detail

// ---- Scene and SceneManager --------------------------------------------------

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
    if (auto* roots = SceneRuntime::SceneRoots(m_handle)) out = *roots;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    detail::Builders()[name] = std::move(builder);
}
bool SceneManager::UnregisterScene(const std::string& name) { return detail::Builders().erase(name) > 0; }
bool SceneManager::HasScene(const std::string& name) { return detail::Builders().count(name) > 0; }
Scene SceneManager::GetActiveScene() { return Scene(SceneRuntime::ActiveScene()); }
Scene SceneManager::GetSceneByName(const std::string& name) { return Scene(SceneRuntime::SceneByName(name)); }
int SceneManager::sceneCount() { return SceneRuntime::SceneCount(); }
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode) { return SceneRuntime::RequestLoad(name); }
bool SceneManager::MoveGameObjectToScene(GameObject* object, Scene scene) {
    return SceneRuntime::MoveToScene(object, scene.handle());
}

// ---- Time --------------------------------------------------------------------

double Time::timeAsDouble() { return g_time.time; }
double Time::unscaledTimeAsDouble() { return g_time.unscaledTime; }
float Time::deltaTime() { return g_time.deltaTime; }
float Time::unscaledDeltaTime() { return g_time.unscaledDeltaTime; }
float Time::timeScale() { return g_time.timeScale; }
void Time::SetTimeScale(float value) { g_time.timeScale = value > 0.0f ? value : 0.0f; }
int Time::frameCount() { return g_time.frameCount; }
double Time::realtimeSinceStartupAsDouble() { return detail::RealNow(); }
float Time::timeSinceLevelLoad() {
    if (!g_world) return 0.0f;
    auto it = g_world->scenes.find(g_world->activeScene);
    double loaded = it == g_world->scenes.end() ? 0.0 : it->second.loadTime;
    return static_cast<float>(g_time.time - loaded);
}
int Time::targetFrameRate() { return g_time.targetFrameRate; }
void Time::SetTargetFrameRate(int value) { g_time.targetFrameRate = value > 0 ? value : -1; }
float Time::maximumDeltaTime() { return g_time.maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float value) {
    if (value > 0.0f) g_time.maximumDeltaTime = value;
}

// ---- Load hooks --------------------------------------------------------------

int LoadHooks::Register(RuntimeInitializeLoadType type, std::function<void()> hook) {
    if (!hook) return 0;
    int token = detail::g_nextHookToken++;
    detail::Hooks().push_back({token, type, std::move(hook)});
    return token;
}

void LoadHooks::Unregister(int token) {
    auto& hooks = detail::Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.token == token; }),
                hooks.end());
}

LoadHookRegistrar::LoadHookRegistrar(RuntimeInitializeLoadType type, void (*hook)()) {
    if (hook) LoadHooks::Register(type, hook);
}

// ---- Engine ------------------------------------------------------------------

namespace {

void RunHooks(RuntimeInitializeLoadType type) {
    if (!g_world || !g_world->config.runLoadHooks) return;
    detail::CallbackScope scope;
    // A copy: a hook may register or remove hooks.
    auto hooks = detail::Hooks();
    for (auto& h : hooks) {
        if (h.type != type) continue;
        try {
            h.hook();
        } catch (const std::exception& e) {
            Log::Error(std::string("A load hook threw: ") + e.what());
        } catch (...) {
            Log::Error("A load hook threw an unknown exception");
        }
    }
}

} // namespace

void detail::SceneRuntime::SendQuit() {
    if (!g_world || g_world->quitSent) return;
    g_world->quitSent = true;
    SendApplicationMessage("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

void detail::SceneRuntime::SendPause(bool paused) {
    SendApplicationMessage("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void detail::SceneRuntime::SendFocus(bool focused) {
    SendApplicationMessage("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void detail::SceneRuntime::ProcessDestroys() {
    for (int pass = 0; pass < 64 && g_world && !g_world->pendingDestroy.empty(); ++pass) {
        std::vector<Handle<Object>> pending;
        pending.swap(g_world->pendingDestroy);
        for (auto& h : pending) {
            Object* o = h.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                SceneRuntime::DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                SceneRuntime::DestroyComponentNow(c);
        }
    }
}

void detail::SceneRuntime::RunPass(int which) {
    enum class Pass { Start, Update, LateUpdate };
    Pass pass = static_cast<Pass>(which);
    auto& w = *g_world;
    w.iterating++;
    for (std::size_t i = 0; i < w.behaviours.size(); ++i) {
        Behaviour* b = w.behaviours[i];
        if (!b || !b->m_onEnableCalled) continue;
        switch (pass) {
        case Pass::Start:
            if (!b->m_started) {
                b->m_started = true;
                detail::Guarded(b, "Start", [&] { b->Start(); });
            }
            break;
        case Pass::Update:
            if (b->m_started) detail::Guarded(b, "Update", [&] { b->Update(); });
            break;
        case Pass::LateUpdate:
            if (b->m_started) detail::Guarded(b, "LateUpdate", [&] { b->LateUpdate(); });
            break;
        }
    }
    w.iterating--;
}

bool detail::SceneRuntime::Boot(const EngineConfig& config) {
    if (g_world) {
        Log::Error("The engine is already running");
        return false;
    }
    if (!config.firstScene.empty() && !detail::Builders().count(config.firstScene)) {
        Log::Error("The first scene '" + config.firstScene + "' is not registered");
        return false;
    }
    g_time = detail::TimeState{};
    g_world = std::make_unique<detail::World>();
    g_world->config = config;
    g_world->survivorScene = NewScene(SceneManager::kDontDestroyOnLoadName);
    // Objects made by the early hooks land in a nameless scene that the first
    // scene replaces, unless they were made to survive.
    g_world->activeScene = NewScene(std::string());
    RunHooks(RuntimeInitializeLoadType::AfterAssembliesLoaded);
    RunHooks(RuntimeInitializeLoadType::BeforeSceneLoad);
    std::string first = config.firstScene.empty() ? std::string("Main") : config.firstScene;
    LoadSceneNow(first);
    RunHooks(RuntimeInitializeLoadType::AfterSceneLoad);
    return true;
}

bool Engine::Boot(const EngineConfig& config) { return SceneRuntime::Boot(config); }

void detail::SceneRuntime::Shutdown() {
    if (!g_world) return;
    if (g_world->inFrame || g_world->callbackDepth > 0) {
        // Tearing down under a running callback would free it: a frame finishes
        // first; outside a frame the next StepFrame shuts down.
        g_world->shutdownRequested = true;
        return;
    }
    SendQuit();
    g_world->pendingDestroy.clear();
    g_world->hasPendingLoad = false;
    for (int handle : {g_world->activeScene, g_world->survivorScene}) DestroyRootsOf(handle);
    // Whatever is left (object templates, stragglers) goes without callbacks.
    while (!g_world->objects.empty()) {
        GameObject* go = g_world->objects.begin()->second.get();
        while (go->transform()->parent()) go = go->transform()->parent()->gameObject();
        DeleteSubtree(go);
    }
    for (auto& e : g_world->routines)
        if (e && e->root) std::exchange(e->root, {}).destroy();
    g_world->routines.clear();
    // Bundles and loaded resources belong to the engine too: the next boot starts with none.
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
    Resources::UnloadAll();
    g_world.reset();
    g_time = detail::TimeState{};
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    detail::RenderFrameEvent().Clear();
}

void Engine::Shutdown() { SceneRuntime::Shutdown(); }

bool Engine::IsRunning() { return g_world != nullptr; }

ClockMode Engine::clockMode() { return g_world ? g_world->config.clock : ClockMode::Virtual; }

void detail::SceneRuntime::Step(double seconds) {
    if (!g_world) {
        Log::Error("StepFrame needs a booted engine");
        return;
    }
    auto& w = *g_world;
    if (w.inFrame) {
        Log::Error("StepFrame was called from inside a frame");
        return;
    }
    if (w.shutdownRequested) {
        Shutdown();
        return;
    }
    if (w.config.clock == ClockMode::Virtual) w.virtualNow += seconds > 0.0 ? seconds : 0.0;
    double now = detail::RealNow();
    double dt = now - w.lastFrameReal;
    if (dt < 0.0) dt = 0.0;
    w.lastFrameReal = now;
    g_time.unscaledDeltaTime = static_cast<float>(dt);
    g_time.unscaledTime += dt;
    double counted = dt < g_time.maximumDeltaTime ? dt : static_cast<double>(g_time.maximumDeltaTime);
    g_time.deltaTime = static_cast<float>(counted * g_time.timeScale);
    g_time.time += counted * g_time.timeScale;
    g_time.frameCount++;

    w.inFrame = true;
    // Bundle opens, asset loads and downloads advance before game code polls them.
    BundleOperation::UpdateAll();
    SortBehaviours();
    RunPass(0);
    RunPass(1);
    detail::RunRoutines(detail::RoutinePhase::AfterUpdate);
    RunPass(2);
    detail::RenderFrameEvent().Raise();
    g_time.endOfFrameSerial++;
    detail::RunRoutines(detail::RoutinePhase::EndOfFrame);
    ProcessDestroys();
    if (g_world && g_world->hasPendingLoad) {
        g_world->hasPendingLoad = false;
        LoadSceneNow(g_world->pendingLoad);
        ProcessDestroys();
    }
    if (g_world) {
        g_world->inFrame = false;
        SortBehaviours();
        if (g_world->shutdownRequested) Shutdown();
    }
}

void Engine::StepFrame(double seconds) { SceneRuntime::Step(seconds); }

void Engine::StepFrame() { StepFrame(1.0 / 60.0); }

void Engine::StepFrames(int count, double secondsEach) {
    for (int i = 0; i < count && g_world; ++i) StepFrame(secondsEach);
}

int Engine::Run(int maxFrames) {
    if (!g_world) {
        Log::Error("Run needs a booted engine");
        return 0;
    }
    int frames = 0;
    while (g_world && !g_world->quitRequested && (maxFrames < 0 || frames < maxFrames)) {
        auto frameStart = std::chrono::steady_clock::now();
        StepFrame(1.0 / 60.0);
        ++frames;
        int target = g_time.targetFrameRate;
        if (target > 0 && g_world && g_world->config.clock == ClockMode::Real)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / target));
    }
    return frames;
}

void Engine::AdvanceRealtime(double seconds) {
    if (g_world && g_world->config.clock == ClockMode::Virtual && seconds > 0.0) g_world->virtualNow += seconds;
}

bool Engine::InFrame() { return g_world && g_world->inFrame; }

void Engine::Quit() {
    if (!g_world) return;
    g_world->quitRequested = true;
    SceneRuntime::SendQuit();
}

bool Engine::IsQuitRequested() { return g_world && g_world->quitRequested; }

void Engine::SetApplicationPaused(bool paused) {
    SceneRuntime::SendPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
    SceneRuntime::SendFocus(focused);
}

Event<>& Engine::onRenderFrame() { return detail::RenderFrameEvent(); }

} // namespace engine
