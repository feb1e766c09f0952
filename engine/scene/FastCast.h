#pragma once
// Type checks for the frame's paths. A dynamic_cast walks the class hierarchy
// comparing type names, and the interface asks one of every component of every
// object it walks; FastCast asks it once per exact type, keeps the answer (and
// the pointer's adjustment), and after that costs one type-info compare.
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/TypeCast.h"

namespace engine {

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
