#pragma once
// The engine's frame clock: scaled, unscaled and real times and the frame deltas.

namespace engine {

// The engine's frame clock. Values change only between frames, except the
// real time since start-up, which follows the clock at every read. All zero
// before the first frame.
class Time {
public:
    // Scaled time at the start of this frame.
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble();
    static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
    static double unscaledTimeAsDouble();
    // Scaled duration of the last frame: the real one, limited to
    // maximumDeltaTime, times timeScale.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // Negative values count as 0.
    static void SetTimeScale(float value);
    // Frames begun since boot; the first frame's updates read 1.
    static int frameCount();
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    // Scaled time since the active scene was loaded.
    static float timeSinceLevelLoad();
    // Frames per second the real-clock loop aims at; -1 runs as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int value);
    // The longest frame the scaled clock counts (default 1/3 s).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float value);
};

} // namespace engine
