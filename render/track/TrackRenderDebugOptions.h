#pragma once
// The debug switches the track renderer reads, until the debug tools hold them.

namespace vurn {

struct TrackRenderDebugOptions {
    // Track cameras active and states prepared at camera time.
    static inline bool EnableTrackCamera = true;
    static inline bool DisableCameraShake = false;
};

} // namespace vurn
