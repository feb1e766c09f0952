#pragma once
// The kinds of rewards and level grants, declared in the framework because the
// tour build settings hold a reward setting per kind.

#include <cstdint>

#include "engine/EnumNames.h"

namespace vurn {

enum class UnlockType : std::int32_t {
    NEW_TRACK = 0,
    INCREASE_MAXHP = 1,
    INCREASE_REVIAL_HP = 2,
    INCREASE_CRYSTAL_BONUS = 3,
    GET_ENERGY = 4,
    GET_REVIALITEM = 5,
    GET_SHIELD_ITEM = 6,
    GET_GOLD = 7,
    GET_CRYSTAL = 8,
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::UnlockType> {
    using U = vurn::UnlockType;
    static constexpr EnumEntry<U> table[] = {
        {U::NEW_TRACK, "NEW_TRACK"},
        {U::INCREASE_MAXHP, "INCREASE_MAXHP"},
        {U::INCREASE_REVIAL_HP, "INCREASE_REVIAL_HP"},
        {U::INCREASE_CRYSTAL_BONUS, "INCREASE_CRYSTAL_BONUS"},
        {U::GET_ENERGY, "GET_ENERGY"},
        {U::GET_REVIALITEM, "GET_REVIALITEM"},
        {U::GET_SHIELD_ITEM, "GET_SHIELD_ITEM"},
        {U::GET_GOLD, "GET_GOLD"},
        {U::GET_CRYSTAL, "GET_CRYSTAL"},
    };
};
