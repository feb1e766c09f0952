#pragma once
// The player's track speed override, as the tuning values read it. The
// player settings store installs its reader here once it exists; until then
// the override is off.

#include <functional>
#include <optional>

namespace vurn {

struct PlayerTrackSpeedSetting {
    // The override speed when the player has switched it on, else nothing.
    static std::function<std::optional<float>()>& TrackSpeedOverride();
};

} // namespace vurn
