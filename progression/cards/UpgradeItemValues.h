#pragma once
// The values a level's grants show: the level bonuses at a level and the
// items a level gives. Shared by the reward cards and the level-up overlay's
// upgrade items.

#include "framework/game/UnlockType.h"

namespace vurn {

struct UpgradeItemValues {
    // Maximum health, revival health percent or gold bonus at the level for
    // kinds 1 to 3; 0 for other kinds and without a level table.
    static int GetUpgradeValueForLevel(UnlockType unlockType, int level);
    // Of the level's first grant: its energy, revival items or shields for
    // kinds 4 to 6; 0 otherwise and without a level table.
    static int GetInventoryValueForLevel(UnlockType unlockType, int level);
};

} // namespace vurn
