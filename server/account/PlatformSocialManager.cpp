// PlatformSocialManager: the platform sign-in, its result and the failed sign-in count.
#include "server/account/PlatformSocialManager.h"

#include "engine/prefs/PlayerPrefs.h"

namespace vurn {

PlatformSocialManager::AuthStateChanged& PlatformSocialManager::OnAuthStateChanged() {
    static AuthStateChanged event;
    return event;
}

void PlatformSocialManager::Connect() {
    // The social services of the mobile platforms and the authoring editor's
    // stand-in do not exist on this platform, so nothing is signed in or raised.
    isInitialized = true;
}

void PlatformSocialManager::OnAuthenticate(bool succeeded, const std::string& /*error*/) {
    _isAuthenticated = succeeded;
    const SocialLocalUser* user = localUser ? &*localUser : nullptr;
    checkGameCenterStatus(succeeded, user);
    if (!_isAuthenticated) {
        OnAuthStateChanged().Raise(false, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    OnAuthStateChanged().Raise(true, user ? std::optional<std::string>(user->id) : std::nullopt,
                               user ? std::optional<std::string>(user->userName) : std::nullopt, std::nullopt,
                               std::nullopt);
}

void PlatformSocialManager::checkGameCenterStatus(bool succeeded, const SocialLocalUser* user) {
    if (succeeded || (user && !user->id.empty()))
        engine::PlayerPrefs::SetInt(KEY_DISABLE_GAMECENTER, 0);
    else
        engine::PlayerPrefs::SetInt(KEY_DISABLE_GAMECENTER, engine::PlayerPrefs::GetInt(KEY_DISABLE_GAMECENTER, 0) + 1);
}

bool PlatformSocialManager::isGameCenterEnabled() const {
    return engine::PlayerPrefs::GetInt(KEY_DISABLE_GAMECENTER, 0) < 3;
}

} // namespace vurn
