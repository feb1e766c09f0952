// The track-load request's hooks into the tour menus, progression and toasts, empty until installed.
#include "framework/states/LoadRequestServices.h"

namespace vurn {

// Each accessor returns a reference to its own function-local static, created empty on the first
// call, so whoever installs a hook assigns through the same reference that callers read. Calling
// an empty std::function throws std::bad_function_call, so a caller has to test the hook first.
std::function<void(const std::string&, float)>& LoadRequestServices::ShowToast() {
    static std::function<void(const std::string&, float)> hook;
    return hook;
}

std::function<bool()>& LoadRequestServices::TryToDisplayExtraEnergyMenu() {
    static std::function<bool()> hook;
    return hook;
}

std::function<void(int)>& LoadRequestServices::UseBatteryAnimation() {
    static std::function<void(int)> hook;
    return hook;
}

std::function<bool()>& LoadRequestServices::IsDisplayingLevelUp() {
    static std::function<bool()> hook;
    return hook;
}

std::function<void()>& LoadRequestServices::AnimateOutLevelUpOverlay() {
    static std::function<void()> hook;
    return hook;
}

std::function<ILevelSelectMenu*()>& LoadRequestServices::LevelSelectMenu() {
    static std::function<ILevelSelectMenu*()> hook;
    return hook;
}

} // namespace vurn
