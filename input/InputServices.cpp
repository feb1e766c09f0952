// InputServices: the service types added to the player service manager's lists.
#include "input/InputServices.h"

#include <algorithm>

#include "input/DJHeroInputService.h"
#include "input/GamePadInputService.h"
#include "input/KeyboardInputService.h"
#include "input/MidiInputService.h"
#include "input/MouseInputService.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

namespace {

// Adds service types to two lists of the player service manager, where a repeated registration
// changes nothing. AddOnce matches on fullName alone, so an entry already present stays and the
// new one is dropped, even if it differs otherwise. MIDI goes to the common list; the keyboard,
// mouse, turntable and game pad go to the platform list in that order.
void AddOnce(std::vector<PlayerServiceManager::ServiceType>& types, PlayerServiceManager::ServiceType type) {
    const bool present = std::any_of(types.begin(), types.end(), [&](const auto& t) { return t.fullName == type.fullName; });
    if (!present) types.push_back(std::move(type));
}

} // namespace

void InputServices::RegisterDesktop() {
    using T = PlayerServiceManager::ServiceType;
    // The driver check is handed over as a function, not called here.
    AddOnce(PlayerServiceManager::CommonServiceTypes(),
            T::Of<MidiInputService>("vurn::MidiInputService", &MidiInputService::DriverAvailable));
    auto& platform = PlayerServiceManager::PlatformServiceTypes();
    AddOnce(platform, T::Of<KeyboardInputService>("vurn::KeyboardInputService"));
    AddOnce(platform, T::Of<MouseInputService>("vurn::MouseInputService"));
    AddOnce(platform, T::Of<DJHeroInputService>("vurn::DJHeroInputService"));
    AddOnce(platform, T::Of<GamePadInputService>("vurn::GamePadInputService"));
}

} // namespace vurn
