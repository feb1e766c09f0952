#pragma once
#include <functional>

namespace vurn {

// What play asks of the progression rules, installed by that subsystem. Until
// then no level grants extra health, so a play's maximum is the tuning value.
struct PlayStateHooks {
    // The maximum health of a player level: the tuning maximum plus the
    // extra health of the levels up to it.
    static inline std::function<int(int level)> currentMaxHpByLevel;

    static void Reset() { currentMaxHpByLevel = nullptr; }
};

}  // namespace vurn
