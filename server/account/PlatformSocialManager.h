#pragma once
// The sign-in to the platform's social service after the server login, its
// announcement, and the count of failed sign-ins.
#include <optional>
#include <string>

#include "core/singletons/SingletonScript.h"
#include "engine/scene/Event.h"

namespace vurn {

// The social service's signed-in player.
struct SocialLocalUser {
    std::string id;
    std::string userName;
};

// Main thread only. This platform has no social service: Connect signs no one in.
class PlatformSocialManager : public SingletonScript<PlatformSocialManager> {
public:
    static constexpr const char* KEY_DISABLE_GAMECENTER = "_qm_disable_gc";

    // authed, uid, name, gcGameId, gcTeamId; none where the sign-in gave nothing.
    using AuthStateChanged = engine::Event<bool, std::optional<std::string>, std::optional<std::string>,
                                           std::optional<std::string>, std::optional<std::string>>;
    static AuthStateChanged& OnAuthStateChanged();

    void Connect();
    void OnAuthenticate(bool succeeded, const std::string& error);
    void checkGameCenterStatus(bool succeeded, const SocialLocalUser* user);
    // True while fewer than 3 sign-ins in a row failed.
    bool isGameCenterEnabled() const;

    bool isInitialized = false;
    bool _isAuthenticated = false;
    std::string playerId;
    bool isConnected = false;
    bool achievementInitialized = false;

    // The social service's local user; none on this platform.
    std::optional<SocialLocalUser> localUser;
};

} // namespace vurn
