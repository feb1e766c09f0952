// IQelmoGMVurn: the answers of the facade seam while no server facade is installed.
#include "progression/QelmoGMVurn.h"

#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"

namespace vurn {

void IQelmoGMVurn::ReceiveLevelReward(int level, ReceiveReason /*reason*/) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    TourData* tour = TourData::Instance;
    if (!table || !tour) return;
    for (UnlockType type :
         {UnlockType::GET_ENERGY, UnlockType::GET_REVIALITEM, UnlockType::GET_SHIELD_ITEM, UnlockType::GET_GOLD})
        tour->AddItemAmount(type, table->GetRewardedItemAmountsForLevel(level, type));
}

} // namespace vurn
