#pragma once
// What the track-load request needs of the tour menus, progression, toasts
// and adverts. Those libraries install their answers; until then no toast
// is shown, the batteries always suffice, there is no level-up overlay and
// no level-select menu, and without an advert front a trial advert is never ready.

#include <functional>
#include <string>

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

    static IAdsManager* Instance() { return s_instance; }
    // Null uninstalls.
    static void SetInstance(IAdsManager* ads) { s_instance = ads; }

    virtual void TryPlayRewardedAd(std::function<void()> onSuccess, std::function<void()> onClose,
                                   std::function<void()> onNotReady, std::function<void()> onAdShow) = 0;

private:
    static inline IAdsManager* s_instance = nullptr;
};

struct LoadRequestServices {
    // Shows or queues a toast for the given seconds.
    static std::function<void(const std::string& text, float seconds)>& ShowToast();
    // Shows the extra-energy offer when the batteries are not enough; true when shown.
    static std::function<bool()>& TryToDisplayExtraEnergyMenu();
    // The battery-use animation of the level bar (positive costs only).
    static std::function<void(int cost)>& UseBatteryAnimation();
    static std::function<bool()>& IsDisplayingLevelUp();
    static std::function<void()>& AnimateOutLevelUpOverlay();
    static std::function<ILevelSelectMenu*()>& LevelSelectMenu();
};

} // namespace vurn
