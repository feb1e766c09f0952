#pragma once
// The playable chart's scrolling speed from a track time on.

namespace vurn {

// The playable chart's scrolling speed from a track time on.
struct TrackSpeedAtTime {
    float speed = 0.0f;
    float time = 0.0f;
    // Blend linearly towards the next entry's speed by its time.
    bool interpolateToNextSpeed = false;
};

}  // namespace vurn
