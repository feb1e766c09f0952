#pragma once

namespace vurn {

// Stand-in for the debug options until the debug tools library exists: only
// the switches the asset loading and the chart model read.
struct DebugOptions {
    // Extra seconds added to every bundle load started after the first 5 s; 0 is off.
    static inline float ArtificialLoadTimes = 0.0f;
    // Distance added to the start of the track path along forward; also the
    // reference of its corkscrew phase.
    static inline float DebugTrackOffset = 0.0f;
    // Factor on every track speed of a chart.
    static inline float DebugTrackSpeed = 1.0f;
};

} // namespace vurn
