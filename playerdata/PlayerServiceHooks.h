#pragma once
// What the player services need from subsystems that are built on top of them
// (controller input mapping, debug tools) and from the platform (the
// tamper-resistant clock). Those subsystems install their answers here at
// start-up; until then the defaults below apply.

#include <functional>

#include "playerdata/DateTime.h"

namespace vurn {

struct PlayerServiceHooks {
    // Whether controller command input is enabled (the input mapping's switch);
    // no controllers are handed out while it is off. Default: enabled.
    static std::function<bool()>& InputMappingIsEnabled();
    // The current local time of the tamper-resistant clock. Default: the device clock.
    static std::function<DateTime()>& TamperResistantLocalNow();
    // The debug switch that allows background cameras. Default: on.
    static std::function<bool()>& EnableBackgroundCameras();
};

} // namespace vurn
