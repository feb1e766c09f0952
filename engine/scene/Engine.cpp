// Engine: boot, load hooks, the frame loop and shutdown.
#include "engine/scene/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/animation/AnimationSystem.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleOperation.h"
#include "engine/net/HttpsClient.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"

namespace engine {

using detail::g_time;
using detail::g_world;
using detail::SceneRuntime;

namespace {

// Boot builds the one global world and clock and runs the hooks around the first scene load; Step
// then takes that world through a single frame, and Shutdown frees it. The behaviour passes walk
// slot lists cached in the world, rebuilt when a stale flag says that membership changed. A
// shutdown asked for inside a frame or a callback is only recorded and carried out later by Step,
// so running code does not lose the world under it. The hook list and both render events are
// function statics outside the world, so they outlast it.
struct HookEntry {
    int token;
    RuntimeInitializeLoadType type;
    std::function<void()> hook;
};
// Built on first use, so a static registrar in another source file can add to it before main,
// whatever order the files initialise in.
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}
// Starts at 1 because Register answers 0 for an empty hook, which makes 0 a token that matches
// nothing.
int g_nextHookToken = 1;

Event<>& RenderFrameEvent() {
    static Event<> event;
    return event;
}

Event<>& BeforeRenderEvent() {
    static Event<> event;
    return event;
}

} // namespace

// ---- Load hooks --------------------------------------------------------------

int LoadHooks::Register(RuntimeInitializeLoadType type, std::function<void()> hook) {
    if (!hook) return 0;
    int token = g_nextHookToken++;
    Hooks().push_back({token, type, std::move(hook)});
    return token;
}

void LoadHooks::Unregister(int token) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.token == token; }),
                hooks.end());
}

// The token is dropped, so a hook registered this way stays for the life of the process.
LoadHookRegistrar::LoadHookRegistrar(RuntimeInitializeLoadType type, void (*hook)()) {
    if (hook) LoadHooks::Register(type, hook);
}

// ---- Engine ------------------------------------------------------------------

namespace {

// Since the walk uses a copy, a hook removed by an earlier one in the same run is still called,
// and a newly added one waits for a later run. A hook that throws is logged and the next one still
// runs.
void RunHooks(RuntimeInitializeLoadType type) {
    if (!g_world || !g_world->config.runLoadHooks) return;
    detail::CallbackScope scope;
    // A copy: a hook may register or remove hooks.
    auto hooks = Hooks();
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
    // Set before sending, so a handler that calls Quit does not start a second round, and a
    // Shutdown after Quit sends nothing more.
    g_world->quitSent = true;
    SendApplicationMessage("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

void detail::SceneRuntime::SendPause(bool paused) {
    SendApplicationMessage("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void detail::SceneRuntime::SendFocus(bool focused) {
    SendApplicationMessage("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

// Each pass takes the whole queue, so destroys requested by callbacks land in a fresh one for the
// next pass. The limit of 64 keeps callbacks that queue more every time from hanging the frame;
// what remains waits for the next call.
void detail::SceneRuntime::ProcessDestroys() {
    for (int pass = 0; pass < 64 && g_world && !g_world->pendingDestroy.empty(); ++pass) {
        std::vector<Handle<Object>> pending;
        pending.swap(g_world->pendingDestroy);
        for (auto& h : pending) {
            Object* o = h.Get();
            // Empty when something earlier already ended it, for example a component queued
            // together with its own object.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                SceneRuntime::DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                SceneRuntime::DestroyComponentNow(c);
        }
    }
}

namespace {
// These values also index the world's passSlots.
constexpr int kStartPass = 0;
constexpr int kUpdatePass = 1;
constexpr int kLateUpdatePass = 2;
} // namespace

// The m_started flag splits membership: a behaviour is due for Start or for the update passes,
// never both. One that is enabled and started, with an empty Update but a real LateUpdate, is in
// the LateUpdate pass alone. Null is accepted because destroyed behaviours leave empty slots.
template <int Pass>
bool detail::SceneRuntime::PassCalls(const Behaviour* b) {
    if (!b || !b->m_onEnableCalled) return false;
    if constexpr (Pass == kStartPass) return !b->m_started;
    else if constexpr (Pass == kUpdatePass) return b->m_started && !b->m_updateIsEmpty;
    else return b->m_started && !b->m_lateUpdateIsEmpty;
}

template <int Pass>
void detail::SceneRuntime::CallInPass(Behaviour* b) {
    // A walk never reorders the list and a destroyed behaviour leaves its slot
    // empty, so the slot tells whether the callback outlived `b` without a
    // handle (whose count is an atomic step) per call.
    const auto slot = static_cast<std::size_t>(b->m_slot);
    // The callback may have destroyed `b`, so the slot is compared first and `b` is dereferenced
    // only on a match; otherwise the name is empty.
    auto nameOf = [b, slot] {
        const std::vector<Behaviour*>* list = g_world ? &g_world->behaviours : nullptr;
        const bool alive = list && slot < list->size() && (*list)[slot] == b && b->gameObject();
        return alive ? b->name() : std::string();
    };
    if constexpr (Pass == kStartPass) {
        // Written before the call because Start may destroy `b`, after which its fields must not
        // be touched.
        b->m_started = true;
        // It now belongs to the update passes.
        g_world->passSlotsStale = true;
        detail::GuardedNamed(nameOf, "Start", [&] { b->Start(); });
    } else if constexpr (Pass == kUpdatePass) {
        detail::GuardedNamed(nameOf, "Update", [&] { b->Update(); });
    } else {
        detail::GuardedNamed(nameOf, "LateUpdate", [&] { b->LateUpdate(); });
    }
}

// Slots are gathered in ascending order, so each pass keeps the order of the behaviour list. With
// three enabled behaviours of which only slot 1 has not started, Start gets {1} and Update gets
// {0, 2}, less any with an empty Update.
void detail::SceneRuntime::RebuildPassSlots() {
    auto& w = *g_world;
    for (auto& slots : w.passSlots) slots.clear();
    for (std::size_t i = 0; i < w.behaviours.size(); ++i) {
        const Behaviour* b = w.behaviours[i];
        if (PassCalls<kStartPass>(b)) w.passSlots[kStartPass].push_back(i);
        if (PassCalls<kUpdatePass>(b)) w.passSlots[kUpdatePass].push_back(i);
        if (PassCalls<kLateUpdatePass>(b)) w.passSlots[kLateUpdatePass].push_back(i);
    }
    w.passSlotsStale = false;
}

// Calls, in order, every behaviour the pass calls as it is reached: one that
// joins the pass during the walk is called when it comes after the one whose
// callback brought it in, as a walk of every behaviour would.
template <int Pass>
void detail::SceneRuntime::RunPass() {
    auto& w = *g_world;
    // Only rebuilt here, outside any walk, so the list below stays put.
    if (w.passSlotsStale) RebuildPassSlots();
    w.iterating++;
    const std::vector<std::size_t>& slots = w.passSlots[Pass];
    // Starts at the end, so the second loop has nothing to do unless the first one breaks off.
    std::size_t rest = w.behaviours.size();
    for (std::size_t slot : slots) {
        Behaviour* b = w.behaviours[slot];
        // Checked again at the call, since an earlier callback may have disabled or destroyed this
        // behaviour after the list was built.
        if (PassCalls<Pass>(b)) CallInPass<Pass>(b);
        if (w.passSlotsStale) {
            // With slots {1, 4, 7} and a callback at 4 that changes membership, the walk goes on
            // at 5 and tests every slot from there. In the Start pass the first Start sets the
            // flag itself.
            rest = slot + 1;
            break;
        }
    }
    // Left stale by a callback: the rest of the walk checks every behaviour.
    if (w.passSlotsStale)
        for (std::size_t i = rest; i < w.behaviours.size(); ++i) {
            // The size is read anew at each step, so behaviours appended by a callback are reached
            // too.
            Behaviour* b = w.behaviours[i];
            if (PassCalls<Pass>(b)) CallInPass<Pass>(b);
        }
    w.iterating--;
}

Status detail::SceneRuntime::Boot(const EngineConfig& config) {
    auto refused = [](ErrorCode code, std::string message) {
        Log::Error(message);
        return Status::Failure(code, std::move(message));
    };
    // Both refusals come before any state is touched, so a failed boot leaves a running engine as
    // it was.
    if (g_world) return refused(ErrorCode::Failed, "The engine is already running");
    if (!config.firstScene.empty() && !detail::Builders().count(config.firstScene))
        return refused(ErrorCode::NotFound, "The first scene '" + config.firstScene + "' is not registered");
    g_time = detail::TimeState{};
    g_world = std::make_unique<detail::World>();
    g_world->config = config;
    g_world->survivorScene = NewScene(SceneManager::kDontDestroyOnLoadName);
    // Objects made by the early hooks land in a nameless scene that the first
    // scene replaces, unless they were made to survive.
    g_world->activeScene = NewScene(std::string());
    // Hooks run only now because RunHooks does nothing without a world and reads its config.
    RunHooks(RuntimeInitializeLoadType::AfterAssembliesLoaded);
    RunHooks(RuntimeInitializeLoadType::BeforeSceneLoad);
    std::string first = config.firstScene.empty() ? std::string("Main") : config.firstScene;
    LoadSceneNow(first);
    RunHooks(RuntimeInitializeLoadType::AfterSceneLoad);
    return {};
}

Status Engine::Boot(const EngineConfig& config) { return SceneRuntime::Boot(config); }

void detail::SceneRuntime::Shutdown() {
    if (!g_world) return;
    if (g_world->inFrame || g_world->callbackDepth > 0) {
        // Tearing down under a running callback would free it: a frame finishes
        // first; outside a frame the next StepFrame shuts down.
        g_world->shutdownRequested = true;
        return;
    }
    SendQuit();
    // Every object is about to go anyway, so queued destroys and a requested scene load are
    // dropped.
    g_world->pendingDestroy.clear();
    g_world->hasPendingLoad = false;
    for (int handle : {g_world->activeScene, g_world->survivorScene}) DestroyRootsOf(handle);
    // Whatever is left (object templates, stragglers) goes without callbacks.
    while (!g_world->objects.empty()) {
        // Climbs to the root so that the whole tree is deleted from the top, not a child from
        // under its parent.
        GameObject* go = g_world->objects.begin()->second.get();
        while (go->transform()->parent()) go = go->transform()->parent()->gameObject();
        DeleteSubtree(go);
    }
    for (auto& e : g_world->routines)
        if (e && e->root) std::exchange(e->root, {}).destroy();
    g_world->routines.clear();
    Tween::KillAll();
    // Bundles and loaded resources belong to the engine too: the next boot starts with none.
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
    Resources::UnloadAll();
    // Comes after the steps that read the world; from here IsRunning is false.
    g_world.reset();
    g_time = detail::TimeState{};
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    RenderFrameEvent().Clear();
}

void Engine::Shutdown() { SceneRuntime::Shutdown(); }

bool Engine::IsRunning() { return g_world != nullptr; }

// Without a world this gives the same clock as a default EngineConfig.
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
    // Carries out a shutdown left over from code that ran between frames; no frame runs then.
    if (w.shutdownRequested) {
        Shutdown();
        return;
    }
    // Must precede the reading of the clock below, or this frame would miss its own duration.
    if (w.config.clock == ClockMode::Virtual) w.virtualNow += seconds > 0.0 ? seconds : 0.0;
    double now = detail::RealNow();
    double dt = now - w.lastFrameReal;
    if (dt < 0.0) dt = 0.0;
    w.lastFrameReal = now;
    g_time.unscaledDeltaTime = static_cast<float>(dt);
    g_time.unscaledTime += dt;
    // Caps long gaps for scaled time only. With a maximum of 0.1 and a timeScale of 0.5, a gap of
    // 0.4 s gives a deltaTime of 0.05, while unscaledDeltaTime stays 0.4.
    double counted = dt < g_time.maximumDeltaTime ? dt : static_cast<double>(g_time.maximumDeltaTime);
    g_time.deltaTime = static_cast<float>(counted * g_time.timeScale);
    g_time.time += counted * g_time.timeScale;
    g_time.frameCount++;

    // From here a Shutdown is deferred and a nested StepFrame refused, which keeps `w` valid
    // through the frame.
    w.inFrame = true;
    // Bundle opens, asset loads and downloads advance before game code polls them.
    BundleOperation::UpdateAll();
    // HTTPS completions run before game code, on this thread.
    HttpsClient::UpdateAll();
    SortBehaviours();
    // Running Start first lets a behaviour get its first Update in the same frame.
    RunPass<kStartPass>();
    RunPass<kUpdatePass>();
    // The tweening library's update, after the behaviours'.
    Tween::UpdateAll(g_time.deltaTime, g_time.unscaledDeltaTime);
    AnimationSystem::UpdateAll(g_time.deltaTime, g_time.unscaledDeltaTime);
    detail::RunRoutines(detail::RoutinePhase::AfterUpdate);
    RunPass<kLateUpdatePass>();
    BeforeRenderEvent().Raise();
    RenderFrameEvent().Raise();
    g_time.endOfFrameSerial++;
    detail::RunRoutines(detail::RoutinePhase::EndOfFrame);
    ProcessDestroys();
    if (g_world && g_world->hasPendingLoad) {
        // Cleared before loading, so a load requested by this load's own callbacks is kept for the
        // next frame.
        g_world->hasPendingLoad = false;
        LoadSceneNow(g_world->pendingLoad);
        ProcessDestroys();
    }
    if (g_world) {
        // Has to be false before the Shutdown below, which would otherwise only record the request
        // again. `w` must not be used after that call.
        g_world->inFrame = false;
        SortBehaviours();
        if (g_world->shutdownRequested) Shutdown();
    }
}

void Engine::StepFrame(double seconds) { SceneRuntime::Step(seconds); }

void Engine::StepFrame() { StepFrame(1.0 / 60.0); }

void Engine::StepFrames(int count, double secondsEach) {
    // Stops early once a shutdown has freed the world; a quit request alone does not end it.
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
        // The duration matters to the virtual clock only.
        StepFrame(1.0 / 60.0);
        ++frames;
        // Read after the frame, so a rate changed by game code applies at once. A target of 50
        // spaces frame starts 20 ms apart; a frame that overran its slot does not sleep.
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

// The world stays up: Run finishes the current frame and then stops, and freeing everything is
// left to Shutdown.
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

Event<>& Engine::onRenderFrame() { return RenderFrameEvent(); }
Event<>& Engine::onBeforeRender() { return BeforeRenderEvent(); }


} // namespace engine
