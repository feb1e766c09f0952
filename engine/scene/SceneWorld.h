#pragma once
// Internal to the scene core: the world state shared by the sources of the
// scene runtime (objects and scenes, routines, the frame loop) and the facades.
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/scene/FastCast.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace engine::detail {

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
    // For each frame pass (Start, Update, LateUpdate), the slots in
    // `behaviours` of those the pass would call, in order, so a pass walks
    // only them. Whatever can bring a behaviour into a pass (a registration,
    // an enable, a start, a re-sort) marks them stale: the next pass rebuilds
    // them, and a pass under way carries on over `behaviours` itself.
    std::array<std::vector<std::size_t>, 3> passSlots;
    bool passSlotsStale = true;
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

// The running world (null when the engine is down) and the clock's values.
extern std::unique_ptr<World> g_world;
extern TimeState g_time;

// Seconds on the engine's clock: virtual in tests, monotonic in the app.
double RealNow();
std::map<std::string, SceneManager::SceneBuilder>& Builders();
bool InSceneAndActive(const GameObject* go);
std::vector<Handle<GameObject>> SubtreeHandles(GameObject* go);
// The same appended to `out`, for a caller that keeps its room.
void AppendSubtreeHandles(GameObject* go, std::vector<Handle<GameObject>>& out);
// Resumes the routines waiting for this point of the frame.
void RunRoutines(RoutinePhase phase);

template <class Fn>
void ForEachInSubtree(GameObject* go, Fn&& fn) {
    fn(go);
    for (Transform* child : go->transform()->Children()) ForEachInSubtree(child->gameObject(), fn);
}

// Appends a handle to each of the object's components that is a T.
template <class T>
void AppendComponentHandles(GameObject* go, std::vector<Handle<T>>& out) {
    for (int i = 0; i < go->componentCount(); ++i)
        if (auto* c = FastCast<T>(go->GetComponentAtIndex(i))) out.emplace_back(c);
}

template <class T>
std::vector<Handle<T>> ComponentHandles(GameObject* go) {
    std::vector<Handle<T>> out;
    AppendComponentHandles(go, out);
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

// Runs a callback, keeping an exception from reaching the frame loop. The log
// names the behaviour by `nameOf`, which must not touch it once the callback
// has destroyed it.
template <class NameOf, class Fn>
void GuardedNamed(const NameOf& nameOf, const char* what, Fn&& fn) {
    CallbackScope scope;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of '" + nameOf() + "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of '" + nameOf() + "' threw an unknown exception");
    }
}

template <class Fn>
void Guarded(const Behaviour* b, const char* what, Fn&& fn) {
    // The callback may destroy its own behaviour before it throws.
    Handle<const Behaviour> alive(b);
    GuardedNamed([&] { return alive && alive->gameObject() ? alive->name() : std::string(); }, what, fn);
}

} // namespace engine::detail
