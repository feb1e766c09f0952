#pragma once
// What the track-load request needs of progression, the tour menus and the
// adverts, installed by those libraries through `engine::ProcessInstance`.
// Each method's base body is what the request does while none is installed:
// the batteries always suffice, there is no level-up overlay and no
// level-select menu, and without an advert front a trial advert is never ready.

#include <functional>

#include "engine/SeamRegistry.h"

namespace vurn {

class LoadingHandle;

// The level-select menu of the `LevelSelect` state.
class ILevelSelectMenu {
public:
    virtual ~ILevelSelectMenu() = default;
    virtual float InAmount() const = 0;
    virtual void SelectTrack(const LoadingHandle* metadataHandle) = 0;
    // The unlocked track of the closest level item once it is fully in; else null.
    virtual const LoadingHandle* GetCurrentFullySelectedTrack() const = 0;
};

// The advert front; its callbacks arrive on the main thread.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual void TryPlayRewardedAd(std::function<void()> onSuccess, std::function<void()> onClose,
                                   std::function<void()> onNotReady, std::function<void()> onAdShow) = 0;
    // Whether the first rewarded-advert adapter has an advert loaded. Base: none is.
    virtual bool IsRewardedAdLoaded() { return false; }
};

// Progression: the batteries, the level bar and the tour game's level-up overlay.
class ILoadRequestProgression {
public:
    virtual ~ILoadRequestProgression() = default;
    // Shows the extra-energy offer when the batteries are not enough; true when shown. Base: enough.
    virtual bool TryToDisplayExtraEnergyMenu() { return false; }
    // The battery-use animation of the level bar (positive costs only). Base: none.
    virtual void UseBatteryAnimation(int /*cost*/) {}
    // Base: no overlay is displayed.
    virtual bool IsDisplayingLevelUp() { return false; }
    virtual void AnimateOutLevelUpOverlay() {}
};

// The tour menus.
class ILoadRequestTourMenus {
public:
    virtual ~ILoadRequestTourMenus() = default;
    // The level-select menu; base: none.
    virtual ILevelSelectMenu* LevelSelectMenu() { return nullptr; }
};

inline const bool kAdsManagerSeam = engine::RegisterSeam<IAdsManager>(
    "IAdsManager", "framework/states/LoadRequestServices.h", "the ads library's advert front",
    "a trial advert is never ready, so a play asking for one fails with a download error");
inline const bool kLoadRequestProgressionSeam = engine::RegisterSeam<ILoadRequestProgression>(
    "ILoadRequestProgression", "framework/states/LoadRequestServices.h",
    "progression's extra-energy offer, battery animation and level-up overlay",
    "the batteries always suffice, no battery animation plays and no level-up overlay is displayed");
inline const bool kLoadRequestTourMenusSeam = engine::RegisterSeam<ILoadRequestTourMenus>(
    "ILoadRequestTourMenus", "framework/states/LoadRequestServices.h", "the tour menus' level-select menu",
    "there is no level-select menu, so a track is not highlighted before its play");

} // namespace vurn
