#pragma once
// What the home tab bar asks of the tour menus not built yet: the level-select
// and career menus' re-centring when their active tab is pressed, the career's
// unseen unlocks, the shop's goods list and the world menu's camera.
// Installed once through engine::ProcessInstance by those menus; the base does nothing.

#include "engine/SeamRegistry.h"

namespace vurn {

class IHomeBarMenus {
public:
    virtual ~IHomeBarMenus() = default;
    virtual void SelectHighestUnlockedTrackIfNotOnTrack() {}
    virtual void SelectNextCareerItemThatNeedsAction() {}
    virtual bool CareerHasUnlocksToShow() { return false; }
    virtual void LoadShopGoodsListIfPossible() {}
    // Keeps `changeAmount` of the world camera's distance to its state's camera (0 snaps).
    virtual void UpdateWorldCameraTransform(float /*changeAmount*/) {}
};

inline const bool kHomeBarMenusSeam = engine::RegisterSeam<IHomeBarMenus>(
    "IHomeBarMenus", "tour/menu/home/HomeBarMenus.h",
    "the level-select, career, shop and world menus the home tab bar drives",
    "pressing an active tab moves nothing, the career tab shows no badge, the shop loads no goods and the "
    "world camera stays");

} // namespace vurn
