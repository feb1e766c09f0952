#pragma once
// Type checks for the frame's paths. A dynamic_cast walks the class hierarchy
// comparing type names, and the interface asks one of every component of every
// object it walks; FastCast asks it once per exact type, keeps the answer (and
// the pointer's adjustment), and after that costs one type-info compare.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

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
    constexpr std::size_t kSlots = 16;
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

// The first component of type T on the object (GetComponent, by FastCast).
template <class T>
T* FindComponent(const GameObject* go) {
    for (int i = 0; i < go->componentCount(); ++i)
        if (T* found = FastCast<T>(go->GetComponentAtIndex(i))) return found;
    return nullptr;
}

inline Behaviour* AsBehaviour(Component* c) { return FastCast<Behaviour>(c); }
inline RectTransform* AsRectTransform(Transform* t) { return FastCast<RectTransform>(t); }
inline const RectTransform* AsRectTransform(const Transform* t) { return FastCast<const RectTransform>(t); }

} // namespace engine
