#pragma once
// What the server facade asks of layers above it (the tour menus' update
// prompt, the ads layer, the analytics front), each installed once through
// engine::ProcessInstance; the bases answer as if those layers did nothing.
#include <string>

#include "engine/SeamRegistry.h"
#include "progression/offers/OtherPurchaseItemMenuManager.h"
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
    // The offers' coins-required menu, when a coin track costs more than the gold.
    virtual void OpenCoinsRequiredMenu() { OtherPurchaseItemMenuManager::ShowCoinsRequiredMenu(); }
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
    // An event for the attribution manager ("level_up").
    virtual void TrackAttributionEvent(const std::string& /*name*/) {}
};

inline const bool kServerFacadeMenusSeam = engine::RegisterSeam<IServerFacadeMenus>(
    "IServerFacadeMenus", "server/facade/FacadeSeams.h",
    "the tour menus' update prompt, mailbox menu, toasts, item counters and the coins-required menu",
    "no update prompt, no mail items, no toasts, item counters not told; the offers' own coins-required menu");
inline const bool kServerFacadeAdsSeam = engine::RegisterSeam<IServerFacadeAds>(
    "IServerFacadeAds", "server/facade/FacadeSeams.h", "the ads layer's start and watching flag, the analytics login steps and attribution events",
    "the ads layer is not started, no advert is ever being watched, login steps and attribution events are not logged");

} // namespace vurn
