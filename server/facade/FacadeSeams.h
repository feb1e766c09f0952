#pragma once
// What the server facade asks of layers above it (the tour menus' update
// prompt, the ads layer, the analytics front), each installed once through
// engine::ProcessInstance; the bases answer as if those layers did nothing.
#include <string>

#include "engine/SeamRegistry.h"
#include "server/session/QelmoConfig.h"

namespace vurn {

class IServerFacadeMenus {
public:
    virtual ~IServerFacadeMenus() = default;
    // The app-update prompt; None only marks the check as done.
    virtual void ShowUpgradePopup(QelmoConfig::UpgradeType /*type*/, const std::string& /*uri*/) {}
    // The mailbox menu, when the game-state tree has one: its items from the mailbox.
    virtual bool HasMailboxMenu() { return false; }
    virtual void CreateMailItems() {}
    // A toast of the translation of `key` for `seconds`.
    virtual void ShowToast(const std::string& /*key*/, float /*seconds*/) {}
    // The item counters of the tour menus count up to the new amount.
    virtual void RewardReceived(int /*unlockType*/, int /*amount*/) {}
};

class IServerFacadeAds {
public:
    enum class LoginType { Normal, Relogin };
    enum class LoginStep { Start, Success, Failed };
    virtual ~IServerFacadeAds() = default;
    virtual void InitAds() {}
    // A rewarded advert is being watched.
    virtual bool IsWatchingAd() { return false; }
    virtual void LogAccountLogin(LoginType /*type*/, LoginStep /*step*/) {}
};

inline const bool kServerFacadeMenusSeam = engine::RegisterSeam<IServerFacadeMenus>(
    "IServerFacadeMenus", "server/facade/FacadeSeams.h", "the tour menus' update prompt, mailbox menu, toasts and item counters",
    "no update prompt, no mail items, no toasts, item counters not told");
inline const bool kServerFacadeAdsSeam = engine::RegisterSeam<IServerFacadeAds>(
    "IServerFacadeAds", "server/facade/FacadeSeams.h", "the ads layer's start and watching flag, the analytics login steps",
    "the ads layer is not started, no advert is ever being watched, login steps are not logged");

} // namespace vurn
