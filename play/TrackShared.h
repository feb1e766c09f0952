#pragma once
// Small helpers the conductor's source files share.

#include <limits>
#include <string>

#include "engine/ProcessInstance.h"
#include "play/ITrackAnalytics.h"

namespace vurn {

class PlayState;

namespace trackshared {

// The installed layer behind a seam, or the seam's own base answers while none is.
template <class I>
I& Layer() {
    return engine::ProcessInstance<I>::GetOrBase();
}

// An analytics event of the play, when the analytics front is installed.
inline void Analytics(const char* event, const PlayState* playState, const std::string& endType = {},
                      const std::string& scene = {}) {
    if (ITrackAnalytics* front = engine::ProcessInstance<ITrackAnalytics>::Get())
        front->Analytics(event, playState, endType, scene);
}

// A time before every other: "never" for error and invalidation times.
inline constexpr float kLowest = -std::numeric_limits<float>::max();

} // namespace trackshared
} // namespace vurn
