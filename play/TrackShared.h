#pragma once
// Small helpers the conductor's source files share.

#include <limits>
#include <string>

#include "play/TrackSceneHooks.h"

namespace vurn {

class PlayState;

namespace trackshared {

// An analytics event of the play, when the analytics hook is installed.
inline void Analytics(const char* event, const PlayState* playState, const std::string& endType = {},
                      const std::string& scene = {}) {
    if (TrackSceneHooks::analytics) TrackSceneHooks::analytics(event, playState, endType, scene);
}

// A time before every other: "never" for error and invalidation times.
inline constexpr float kLowest = -std::numeric_limits<float>::max();

} // namespace trackshared
} // namespace vurn
