#pragma once
// FastCast: dynamic_cast by a kept answer per exact type. A dynamic_cast walks
// the class hierarchy comparing type names; FastCast asks it once per exact
// type, keeps the answer (and the pointer's adjustment), and after that costs
// one type-info compare. Apart from FastCast.h so GameObject's lookups use it.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// dynamic_cast<To*>(from), for polymorphic From; null stays null.
template <class To, class From>
To* FastCast(From* from) {
    if (!from) return nullptr;
    // No member initialisers: zeroed thread storage needs no set-up on each use.
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    // Indexed by the exact type; two types sharing a slot only cost casts.
    constexpr std::size_t kSlots = 32;
    thread_local Known known[kSlots];
    const std::type_info* type = &typeid(*from);
    Known& k = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    const char* bytes = reinterpret_cast<const char*>(from);
    if (k.type != type) {
        To* to = dynamic_cast<To*>(from);
        k.type = type;
        k.is = to != nullptr;
        k.offset = to ? reinterpret_cast<const char*>(to) - bytes : 0;
        return to;
    }
    return k.is ? reinterpret_cast<To*>(const_cast<char*>(bytes + k.offset)) : nullptr;
}

} // namespace engine
