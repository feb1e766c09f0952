#pragma once
// The debug switches that asset loading, charts, the audio clock, the wheel and the conductor read.

namespace vurn {

// Stand-in for the debug options until the debug tools library exists: only
// the switches the asset loading, the chart model, the audio clock, the
// wheel's input, the track conductor and the particle pool read.
struct DebugOptions {
    // Extra seconds added to every bundle load started after the first 5 s; 0 is off.
    static inline float ArtificialLoadTimes = 0.0f;
    // Distance added to the start of the track path along forward; also the
    // reference of its corkscrew phase.
    static inline float DebugTrackOffset = 0.0f;
    // Factor on every track speed of a chart.
    static inline float DebugTrackSpeed = 1.0f;
    // The least lead the smoothed audio clock may keep over a DSP report, in seconds.
    static inline float DspSyncThreshold = 0.034f;
    // Frame-time simulation on the audio clock's update: n > 0 holds frames to
    // n per second, -2 adds 0 to 99 ms at random, anything else is off.
    static inline int SimulateFPS = -1;
    // Seconds of track time added to what is drawn, times the base pitch.
    static inline float VideoLatency = 0.0f;
    // Whether the wheel's scene object is shown.
    static inline bool EnableWheelObject = true;
    // The wheel records its merged input into the play state every update.
    static inline bool RecordInput = false;
    // A wheel grab also taps the drums, and a drum tap also taps the wheel.
    static inline bool AllowDrumTapsWithWheel = false;
    // A player whose health runs out fails the song.
    static inline bool AllowFailure = true;
    // The computer takes over after idle time and replays the track (exhibitions).
    static inline bool AllowAttractMode = false;
    // Note particles are spawned.
    static inline bool EnableNoteParticles = true;
    // The music spectrum is analysed for the world's spectrum visuals.
    static inline bool EnableSpectrumProcessor = true;
    // While on, the particle pool hands out no effects.
    static inline bool DisableParticles = false;
    // Factor on the relative (drag) touch turn.
    static inline float RelativeInputSensitivity = 1.0f;
    // The computer takes over a running play after TimeUntilCPUTakesOver seconds without input.
    static inline bool AllowCPUToTakeOver = false;
    static inline float TimeUntilCPUTakesOver = 10.0f;
    // A multiplier rise plays its sound.
    static inline bool AllowMultiplierSounds = false;
    // The background layers place their chunks; off gives every placed chunk up.
    static inline bool EnableBackgroundChunks = true;
    // Two players on one screen, each with a wheel.
    static inline bool EnableSplitScreenMultiplayer = false;
    // Judged notes show their timing grade on the track and in the scene.
    static inline bool EnableTimingFeedback = true;
    // The in-play HUD (the track strip's health bar among it) is hidden.
    static inline bool HideHud = false;
};

} // namespace vurn
