// The facade seam's offline answers: the level table's rewards and the local coin check.
#include "progression/QelmoGMVurn.h"

#include "chart/metadata/MetadataHandle.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/game/UnlockType.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "progression/offers/OtherPurchaseItemMenuManager.h"
#include "text/Strings.h"
#include "ui/messages/ToastMessageManager.h"

namespace vurn {

// The reason is ignored, so a doubling claim grants the same amounts as a base claim. No record of
// granted levels is kept here: two calls for one level grant its reward twice.
void IQelmoGMVurn::ReceiveLevelReward(int level, ReceiveReason /*reason*/) { GrantLevelRewardFromTable(level); }

void IQelmoGMVurn::GrantLevelRewardFromTable(int level) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    TourData* tour = TourData::Instance;
    if (!table || !tour) return;
    // Just these four kinds are paid out. Energy ends in AddBattery, which ignores amounts below
    // 1.
    for (UnlockType type :
         {UnlockType::GET_ENERGY, UnlockType::GET_REVIALITEM, UnlockType::GET_SHIELD_ITEM, UnlockType::GET_GOLD})
        tour->AddItemAmount(type, table->GetRewardedItemAmountsForLevel(level, type));
}

bool IQelmoGMVurn::HasCoinsToUnlockTrack(MetadataHandle& track) {
    // A track that is not loaded passes before its price is looked at.
    if (!LoadingHandleHelpers::IsLoaded(&track)) return true;
    if (auto values = track.PlayerValues(); values && PlayerValueHelper::GetValue(values->HasBeenPurchased.get(), 0))
        return true;
    const auto level = MetadataHandleHelpers::GetTourLevelData(&track);
    // A track without level data costs 0. The gold must reach the cost, not exceed it: 300 gold
    // buys a track at 300, 299 does not.
    const int cost = level ? level->coinCost : 0;
    const TourData* tour = TourData::Instance;
    const int gold = tour ? PlayerValueHelper::GetValue(tour->Gold.get(), 0) : 0;
    return gold >= cost;
}

bool IQelmoGMVurn::CheckHasCoinsToUnlockTrack(MetadataHandle& track, bool triggerCoinsRequiredMenu) {
    if (HasCoinsToUnlockTrack(track)) return true;
    if (triggerCoinsRequiredMenu) OtherPurchaseItemMenuManager::ShowCoinsRequiredMenu();
    return false;
}

void IQelmoGMVurn::UnlockCoinTrack(MetadataHandle& /*track*/, std::function<void(int)> /*gameOnSuccess*/,
                                   std::function<void()> gameOnFail) {
    // No gold is taken and the success callback is not called; the toast is shown before the
    // caller's failure handling runs.
    ToastMessageManager::ShowToast(Strings::NetworkError.Translation(), 1.0f);
    if (gameOnFail) gameOnFail();
}

} // namespace vurn
