#pragma once
// Enumeration names and parsing with defaults, from the engine's name tables.
#include "core/collections/BasicEnumerators.h"
#include "engine/EnumNames.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vurn {

// Enumeration names come from the engine's one table per enumeration
// (engine/EnumNames.h), specialised in namespace engine.
using engine::EnumEntry;
using engine::NamedEnum;

// Enumeration names and parsing with defaults.
struct EnumUtils {
    template <NamedEnum E>
    static std::span<const EnumEntry<E>> Table() {
        return engine::EnumTable<E>();
    }

    // The declared name of the value; nullopt when no member has it.
    template <NamedEnum E>
    static std::optional<std::string_view> GetNameForEnumValue(E value) {
        for (const auto& entry : Table<E>())
            if (entry.value == value) return entry.name;
        return std::nullopt;
    }

    // A member name, matched exactly (case included), or the decimal text of a
    // value of the enumeration's underlying type. On failure `val` = defaultValue.
    template <NamedEnum E>
    static bool GetEnumValueForName(std::string_view name, E& val, E defaultValue) {
        if (!name.empty()) {
            for (const auto& entry : Table<E>()) {
                if (entry.name == name) {
                    val = entry.value;
                    return true;
                }
            }
            using U = std::underlying_type_t<E>;
            std::string_view digits = name;
            const bool plus = digits.front() == '+';
            if (plus) digits.remove_prefix(1);
            U number{};
            if (!digits.empty() && !(plus && digits.front() == '-')) {
                auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
                if (error == std::errc() && end == digits.data() + digits.size()) {
                    val = static_cast<E>(number);
                    return true;
                }
            }
        }
        val = defaultValue;
        return false;
    }

    template <NamedEnum E>
    static E AsEnum(std::string_view name, E defaultValue) {
        E value = defaultValue;
        GetEnumValueForName(name, value, defaultValue);
        return value;
    }

    // The largest value as a signed 32-bit integer; INT_MIN for an empty enumeration.
    template <NamedEnum E>
    static int GetMaxValue() {
        std::int32_t max = INT32_MIN;
        for (const auto& entry : Table<E>()) {
            const auto v = static_cast<std::int32_t>(static_cast<std::underlying_type_t<E>>(entry.value));
            if (v > max) max = v;
        }
        return max;
    }

    // A forward walk over the declared values (set-up copies the value list).
    template <NamedEnum E>
    static EnumEnumerator<E> GetEnumerator() {
        std::vector<E> values;
        for (const auto& entry : Table<E>()) values.push_back(entry.value);
        return EnumEnumerator<E>(std::move(values), false);
    }
};

} // namespace vurn
