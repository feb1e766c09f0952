#pragma once
// The game's clock, read from the installed clock and the engine's frame clock.
#include "core/time/ITime.h"

namespace vurn {

// The game's clock. Scaled, unscaled and fixed times, the frame deltas and the
// time scale come from CurrentImplementation (the engine clock); the rest is
// read from the engine's frame clock directly. Main thread only.
class Time {
public:
    static ITime* CurrentImplementation() { return s_current; }

    static float time() { return s_current->time(); }
    static float timeSinceLevelLoad() { return s_current->timeSinceLevelLoad(); }
    static float unscaledTime() { return s_current->unscaledTime(); }
    static float fixedTime() { return s_current->fixedTime(); }
    static float fixedUnscaledTime() { return s_current->fixedUnscaledTime(); }
    static float unscaledDeltaTime() { return s_current->unscaledDeltaTime(); }
    static float fixedUnscaledDeltaTime() { return s_current->fixedUnscaledDeltaTime(); }
    static float deltaTime() { return s_current->deltaTime(); }
    static float timeScale() { return s_current->timeScale(); }
    static void SetTimeScale(float value) { s_current->SetTimeScale(value); }

    // The fixed step, the particle step limit and the capture settings are kept
    // here for their readers: the engine steps neither a fixed loop nor particles
    // nor frame capture by them.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float value);
    static float smoothDeltaTimeEngine();
    static float maximumParticleDeltaTime();
    static void SetMaximumParticleDeltaTime(float value);
    static int frameCount();
    // Every frame of the engine is rendered, so this is the frame count.
    static int renderedFrameCount();
    static float realtimeSinceStartup();
    static float captureDeltaTime();
    static void SetCaptureDeltaTime(float value);
    static int captureFramerate();
    static void SetCaptureFramerate(int value);

    // Tests put a fake clock in place; null puts the engine clock back.
    static void SetCurrentImplementationForTests(ITime* implementation);

private:
    static ITime* s_current;
};

} // namespace vurn
