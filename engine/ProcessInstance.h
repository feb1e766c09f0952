#pragma once
// The one way to reach a process-wide instance (the game, its systems, the
// installed settings singletons, the player service manager, the analytics
// front). The owner installs it; readers get null while none is installed and
// once it is gone, never a dangling pointer: engine objects are held through a
// weak handle, other instances through a weak pointer to their shared owner.
// Main thread only.

#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <class T>
class ProcessInstance {
    static constexpr bool kIsObject = std::is_base_of_v<Object, T>;
    using Owner = std::conditional_t<kIsObject, T*, std::shared_ptr<T>>;
    using Slot = std::conditional_t<kIsObject, Handle<T>, std::weak_ptr<T>>;

public:
    // The installed instance; null when none is installed or it has ended.
    static T* Get() {
        if constexpr (kIsObject) return slot.Get();
        else return slot.lock().get();
    }
    // Installs `instance` in place of any other; a missing one is ignored.
    static void Install(const Owner& instance) {
        if (instance) slot = instance;
    }
    // Empties the slot when it holds `instance` (an owner leaving says who it is).
    static void Remove(const T* instance) {
        if (instance && Get() == instance) slot = Slot();
    }
    static void Clear() { slot = Slot(); }

private:
    static inline Slot slot;
};

} // namespace engine
