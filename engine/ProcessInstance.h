#pragma once
// The one way to reach a process-wide instance (the game, its systems, the
// installed settings singletons, the player service manager and data stores,
// the analytics front). The owner installs it; readers get null while none is
// installed and once it is gone, never a dangling pointer: engine objects are
// held through a weak handle, shared instances through a weak pointer, and an
// instance owned any other way installs itself and removes itself in its
// destructor (InstallSelf). Main thread only.

#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <class T>
class ProcessInstance {
    static constexpr bool kIsObject = std::is_base_of_v<Object, T>;
    using Owner = std::conditional_t<kIsObject, T*, std::shared_ptr<T>>;
    struct Shared {
        std::weak_ptr<T> shared;
        T* installed = nullptr;  // what `shared` points at, read while it has not expired
        T* self = nullptr;
    };
    using Slot = std::conditional_t<kIsObject, Handle<T>, Shared>;

public:
    // The installed instance; null when none is installed or it has ended.
    static T* Get() {
        if constexpr (kIsObject) return slot.Get();
        // Expiry is a plain read of the count; locking would step it twice.
        else return slot.self ? slot.self : slot.shared.expired() ? nullptr : slot.installed;
    }
    // The installed instance, or while none is, one default-made T of the
    // process: a seam's own base answers (made only once it is needed).
    static T& GetOrBase()
        requires(!kIsObject && std::is_default_constructible_v<T>)
    {
        if (T* installed = Get()) return *installed;
        static T base;
        return base;
    }
    // Installs `instance` in place of any other; a missing one is ignored.
    static void Install(const Owner& instance) {
        if (!instance) return;
        if constexpr (kIsObject) slot = instance;
        else slot = Shared{instance, instance.get(), nullptr};
    }
    // For an instance that is neither an engine object nor shared: its
    // destructor must Remove it.
    static void InstallSelf(T* instance)
        requires(!kIsObject)
    {
        if (instance) slot = Shared{{}, nullptr, instance};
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
