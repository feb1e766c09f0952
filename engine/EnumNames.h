#pragma once
// One name table per enumeration whose names are printed or stored, written
// once beside the enumeration. The specialisation lives in namespace engine
// (or is qualified with it from the global namespace):
//
//     template <>
//     struct engine::EnumNames<vurn::Game::GameState> {
//         static constexpr engine::EnumEntry<vurn::Game::GameState> table[] = {
//             {vurn::Game::GameState::None, "None"}, {vurn::Game::GameState::Initialising, "Initialising"}};
//     };
//
// (std::array works as well, and is the way to name an enumeration with no values.)
// Kept apart from the content headers so that naming an enum costs no JSON.
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { std::span<const EnumEntry<E>>(EnumNames<E>::table); };

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumTable() {
    return std::span<const EnumEntry<E>>(EnumNames<E>::table);
}

// The name of the first entry with this value; empty when no entry has it.
template <NamedEnum E>
constexpr std::string_view EnumToName(E value) {
    for (const auto& entry : EnumTable<E>())
        if (entry.value == value) return entry.name;
    return {};
}

// The value named exactly (case included); false, with `out` untouched, for any other name.
template <NamedEnum E>
constexpr bool EnumFromName(std::string_view name, E& out) {
    for (const auto& entry : EnumTable<E>())
        if (entry.name == name) {
            out = entry.value;
            return true;
        }
    return false;
}

} // namespace engine
