// The start-up's hooks into the layers above, empty until each layer installs its own.
#include "framework/game/StartupServices.h"

namespace vurn {

std::function<bool()>& StartupServices::PrimaryTrackListExists() {
    static std::function<bool()> hook;
    return hook;
}

std::function<bool()>& StartupServices::PrimaryTrackListHandlesLoaded() {
    static std::function<bool()> hook;
    return hook;
}

std::function<SceneObjectAssetReference*()>& StartupServices::CreateGameplayVariables() {
    static std::function<SceneObjectAssetReference*()> hook;
    return hook;
}

std::function<void(engine::GameObject*)>& StartupServices::GameSceneInstantiated() {
    static std::function<void(engine::GameObject*)> hook;
    return hook;
}

} // namespace vurn
