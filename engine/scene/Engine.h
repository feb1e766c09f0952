#pragma once
// The engine: its configuration, boot, frame stepping, load hooks and shutdown.
#include <functional>
#include <string>

#include "engine/Status.h"
#include "engine/scene/Event.h"

namespace engine {

enum class ClockMode {
    // Frames advance only by the durations given to StepFrame; tests use it.
    Virtual,
    // Frames measure the monotonic clock; the application uses it.
    Real,
};

struct EngineConfig {
    // A registered scene to load at boot; empty loads an empty scene of the name "Main".
    std::string firstScene;
    ClockMode clock = ClockMode::Virtual;
    // Run the load hooks registered with LoadHooks / LoadHookRegistrar.
    bool runLoadHooks = true;
};

// When a load hook runs during boot.
enum class RuntimeInitializeLoadType {
    // As soon as the program's code is loaded, before any scene.
    AfterAssembliesLoaded,
    // Just before the first scene loads.
    BeforeSceneLoad,
    // Once the first scene has loaded.
    AfterSceneLoad,
};

// Code that the engine calls at boot. Registrations outlive boots and run in
// registration order within each kind.
class LoadHooks {
public:
    static int Register(RuntimeInitializeLoadType type, std::function<void()> hook);
    static void Unregister(int token);
};

// Registers a hook from a static object:
//     static engine::LoadHookRegistrar registrar(RuntimeInitializeLoadType::BeforeSceneLoad, &CreateThing);
// A static object in a static library is only linked when something else in its
// source file is used, so keep registrars next to code the program references.
struct LoadHookRegistrar {
    LoadHookRegistrar(RuntimeInitializeLoadType type, void (*hook)());
};

// Boot, frame loop and shut-down of the (headless) engine.
//
// One frame: time advances; Start for behaviours enabled since the last frame;
// Update for every enabled behaviour (lowest execution order first, then in
// creation order); tweens; animators and animations; routines waiting for
// the next frame resume; LateUpdate;
// onBeforeRender, onRenderFrame; routines waiting for the end of the frame resume; destroyed
// objects end; a requested scene load happens.
class Engine {
public:
    // Fresh state: clock at zero, hooks after code load and before the first
    // scene, the first scene, hooks after it. Fails (and logs why) when the
    // engine is already running or the first scene has no builder.
    static Status Boot(const EngineConfig& config = {});
    // OnApplicationQuit (unless already sent), every object destroyed, all
    // state reset. Safe to call when not running; called during a frame, it
    // happens at the frame's end, and called from game code that the engine
    // runs between frames (a callback, a hook), at the next StepFrame.
    static void Shutdown();
    static bool IsRunning();
    static ClockMode clockMode();

    // Virtual clock: real time advances by seconds, then one frame runs.
    // Real clock: the frame measures the time since the last one (seconds is
    // ignored). Negative seconds count as 0.
    static void StepFrame(double seconds);
    // Virtual: StepFrame(1/60 s). Real: one measured frame.
    static void StepFrame();
    static void StepFrames(int count, double secondsEach);
    // Real-clock loop: frames until Quit or maxFrames (negative: no limit),
    // paced by Time::targetFrameRate. Returns the frames run.
    static int Run(int maxFrames = -1);
    // Virtual clock only: real time passes within a frame (no frame runs).
    static void AdvanceRealtime(double seconds);
    // True between the start and the end of a frame.
    static bool InFrame();

    // Asks the loop to stop; OnApplicationQuit is sent at once.
    static void Quit();
    static bool IsQuitRequested();
    // The platform's pause and focus changes.
    static void SetApplicationPaused(bool paused);
    static void SetApplicationFocused(bool focused);

    // Raised every frame after LateUpdate, where rendering plugs in.
    static Event<>& onRenderFrame();
    // Raised every frame just before onRenderFrame, drawn or headless: the
    // interface lays itself out here. Kept across boots (the interface layer
    // subscribes once per process).
    static Event<>& onBeforeRender();
};

} // namespace engine
