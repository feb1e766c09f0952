#pragma once
// What play asks of the progression rules, installed by that subsystem
// through `engine::ProcessInstance`.

#include "engine/SeamRegistry.h"

namespace vurn {

class IPlayerLevelHealth {
public:
    virtual ~IPlayerLevelHealth() = default;
    // The maximum health of a player level: the tuning maximum plus the extra
    // health of the levels up to it. With none installed a play's maximum is
    // the tuning value.
    virtual int CurrentMaxHpByLevel(int level) = 0;
};

inline const bool kPlayerLevelHealthSeam = engine::RegisterSeam<IPlayerLevelHealth>(
    "IPlayerLevelHealth", "play/PlayStateLevelHealth.h", "progression's level table",
    "no level grants extra health: a play's maximum is the tuning value");

} // namespace vurn
