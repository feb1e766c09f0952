#pragma once
// The debug switches the track renderer reads, until the debug tools hold them.

namespace vurn {

struct TrackRenderDebugOptions {
    // Track cameras active and states prepared at camera time.
    static inline bool EnableTrackCamera = true;
    static inline bool DisableCameraShake = false;
    // Overlays on the track texture: the wheel's spin feedback and its shake.
    static inline bool ShowWheelSpinFeedbackOnTrack = false;
    static inline bool ShowWheelShakeOnTrack = false;
};

} // namespace vurn
