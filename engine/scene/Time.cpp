// Time: the frame clock's values, time scale and target frame rate.
#include "engine/scene/Time.h"

#include "engine/scene/SceneWorld.h"

namespace engine {

using detail::g_time;
using detail::g_world;

// Reads and sets the clock values in g_time, a global apart from World, so these calls need no
// running world, except that the time since level load returns 0 without one. Real time is asked
// of RealNow at each call instead of being stored.
double Time::timeAsDouble() { return g_time.time; }
double Time::unscaledTimeAsDouble() { return g_time.unscaledTime; }
float Time::deltaTime() { return g_time.deltaTime; }
float Time::unscaledDeltaTime() { return g_time.unscaledDeltaTime; }
float Time::timeScale() { return g_time.timeScale; }
// NaN fails the comparison too, so it is stored as 0.
void Time::SetTimeScale(float value) { g_time.timeScale = value > 0.0f ? value : 0.0f; }
int Time::frameCount() { return g_time.frameCount; }
double Time::realtimeSinceStartupAsDouble() { return detail::RealNow(); }
float Time::timeSinceLevelLoad() {
    if (!g_world) return 0.0f;
    auto it = g_world->scenes.find(g_world->activeScene);
    // With no entry for the active scene, the whole scaled time is returned.
    double loaded = it == g_world->scenes.end() ? 0.0 : it->second.loadTime;
    return static_cast<float>(g_time.time - loaded);
}
int Time::targetFrameRate() { return g_time.targetFrameRate; }
void Time::SetTargetFrameRate(int value) { g_time.targetFrameRate = value > 0 ? value : -1; }
float Time::maximumDeltaTime() { return g_time.maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float value) {
    // Zero, negative and NaN limits are ignored and the previous one stays.
    if (value > 0.0f) g_time.maximumDeltaTime = value;
}

} // namespace engine
