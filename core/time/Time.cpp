// Time: the engine clock behind the game's clock, and replacing it in tests.
#include "core/time/Time.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace vurn {

// The default clock, which `s_current` points to until another is installed. It holds no state, so
// sharing one instance is enough.
EngineTimeImplementation EngineTimeImplementation::Instance;

float EngineTimeImplementation::time() const { return engine::Time::time(); }
float EngineTimeImplementation::timeSinceLevelLoad() const { return engine::Time::timeSinceLevelLoad(); }
float EngineTimeImplementation::unscaledTime() const { return engine::Time::unscaledTime(); }
// Moves with the frame's scaled time, not in multiples of Time::fixedDeltaTime().
float EngineTimeImplementation::fixedTime() const { return engine::Time::time(); }
float EngineTimeImplementation::fixedUnscaledTime() const { return engine::Time::unscaledTime(); }
float EngineTimeImplementation::fixedUnscaledDeltaTime() const { return engine::Time::unscaledDeltaTime(); }
float EngineTimeImplementation::unscaledDeltaTime() const { return engine::Time::unscaledDeltaTime(); }
float EngineTimeImplementation::deltaTime() const { return engine::Time::deltaTime(); }
float EngineTimeImplementation::timeScale() const { return engine::Time::timeScale(); }
void EngineTimeImplementation::SetTimeScale(float value) { engine::Time::SetTimeScale(value); }

// Goes past both `scale` and `baseImplementation`, so it answers even when no base clock is set,
// where the other readings give 0.
float ScaledTime::timeScale() const { return engine::Time::timeScale(); }
void ScaledTime::SetTimeScale(float value) { engine::Time::SetTimeScale(value); }

// A constant initialiser: the facade is ready before any dynamic initialiser runs.
ITime* Time::s_current = &EngineTimeImplementation::Instance;

namespace {
// Settings in seconds, held apart from the installed clock: replacing that clock neither changes
// nor resets them.
float fixedStep = 0.02f;
float particleStep = 0.03f;
float captureStep = 0.0f;
}

float Time::fixedDeltaTime() { return fixedStep; }
void Time::SetFixedDeltaTime(float value) { fixedStep = value; }
float Time::maximumDeltaTime() { return engine::Time::maximumDeltaTime(); }
void Time::SetMaximumDeltaTime(float value) { engine::Time::SetMaximumDeltaTime(value); }
// No averaging is done: this is the engine's last frame delta, even while another clock is
// installed.
float Time::smoothDeltaTimeEngine() { return engine::Time::deltaTime(); }
float Time::maximumParticleDeltaTime() { return particleStep; }
void Time::SetMaximumParticleDeltaTime(float value) { particleStep = value; }
int Time::frameCount() { return engine::Time::frameCount(); }
int Time::renderedFrameCount() { return engine::Time::frameCount(); }
float Time::realtimeSinceStartup() { return engine::Time::realtimeSinceStartup(); }
float Time::captureDeltaTime() { return captureStep; }
// A negative step is stored as 0, which captureFramerate reports as 0.
void Time::SetCaptureDeltaTime(float value) { captureStep = std::max(0.0f, value); }
int Time::captureFramerate() {
    // The test keeps a zero step out of the division. Adding 0.5 rounds to the nearest rate, as
    // 1/value rarely survives as an exact float: a step of 0.04 gives about 25.5 and so 25. Very
    // small steps give quotients beyond int, hence the saturating conversion.
    return captureStep > 0.0f ? engine::Mathf::ToIntSaturated(1.0f / captureStep + 0.5f) : 0;
}
// Kept as a step, so the rate and captureDeltaTime share one value: 50 stores 0.02, while zero or
// less stores 0.
void Time::SetCaptureFramerate(int value) { captureStep = value > 0 ? 1.0f / static_cast<float>(value) : 0.0f; }

// Keeps the bare pointer without owning it, so the clock must outlive its installation; pass null
// before destroying it.
void Time::SetCurrentImplementationForTests(ITime* implementation) {
    s_current = implementation ? implementation : &EngineTimeImplementation::Instance;
}

} // namespace vurn
