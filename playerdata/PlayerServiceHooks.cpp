/*
 * Holds each hook in a function-local static, built on first call and returned by reference, so a
 * subsystem installs its answer by assigning to the result.
 */
#include "playerdata/PlayerServiceHooks.h"

namespace vurn {

std::function<bool()>& PlayerServiceHooks::InputMappingIsEnabled() {
    static std::function<bool()> hook = [] { return true; };
    return hook;
}

std::function<DateTime()>& PlayerServiceHooks::TamperResistantLocalNow() {
    static std::function<DateTime()> hook = [] { return DateTime::LocalNow(); };
    return hook;
}

std::function<bool()>& PlayerServiceHooks::EnableBackgroundCameras() {
    static std::function<bool()> hook = [] { return true; };
    return hook;
}

} // namespace vurn
