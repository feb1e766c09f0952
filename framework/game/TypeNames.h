#pragma once
// A type's name as the game shows it in messages.
#include <string>
#include <typeinfo>

namespace vurn {

// A type's name as the game shows it in messages: the C++ name without the
// "vurn::" namespace ("SoundEffectAssets::LoadSystem").
std::string GameTypeName(const std::type_info& type);

template <class T>
const std::string& GameTypeName() {
    static const std::string name = GameTypeName(typeid(T));
    return name;
}

} // namespace vurn
