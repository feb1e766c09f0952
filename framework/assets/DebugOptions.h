#pragma once

namespace vurn {

// Stand-in for the debug options until the debug tools library exists: only
// the switch the asset loading reads.
struct DebugOptions {
    // Extra seconds added to every bundle load started after the first 5 s; 0 is off.
    static inline float ArtificialLoadTimes = 0.0f;
};

} // namespace vurn
