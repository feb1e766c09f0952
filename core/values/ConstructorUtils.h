#pragma once
// Create-when-missing helpers for fields that hold lazily made objects.
#include "engine/Object.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace vurn {

namespace detail {

// How a field holds a lazily made plain object; the create-when-missing helpers
// accept any of these.
template <class P>
struct LazyHolder;

template <class T>
struct LazyHolder<std::shared_ptr<T>> {
    static bool Present(const std::shared_ptr<T>& held) { return held != nullptr; }
    static T& Make(std::shared_ptr<T>& held) { return *(held = std::make_shared<T>()); }
};
template <class T>
struct LazyHolder<std::unique_ptr<T>> {
    static bool Present(const std::unique_ptr<T>& held) { return held != nullptr; }
    static T& Make(std::unique_ptr<T>& held) { return *(held = std::make_unique<T>()); }
};
template <class T>
struct LazyHolder<std::optional<T>> {
    static bool Present(const std::optional<T>& held) { return held.has_value(); }
    static T& Make(std::optional<T>& held) { return held.emplace(); }
};

template <class P>
concept Lazy = requires(P& held) { LazyHolder<P>::Make(held); };

// Engine objects are held through handles; a raw pointer to one cannot tell
// whether the engine destroyed it, so the null tests refuse it.
template <class T>
concept PlainPointee = !std::is_base_of_v<engine::Object, std::remove_cv_t<T>>;

} // namespace detail

// Null tests that respect engine liveness, and create-when-missing for lazily
// made plain objects (caches, lists, maps held in fields).
struct ConstructorUtils {
    template <detail::Lazy P>
    static void DefaultNew(P& setToValue) {
        detail::LazyHolder<P>::Make(setToValue);
    }

    // The held object, made first when missing.
    template <detail::Lazy P>
    static auto& DefaultNewIfNull(P& setToValue) {
        if (detail::LazyHolder<P>::Present(setToValue)) return *setToValue;
        return detail::LazyHolder<P>::Make(setToValue);
    }

    template <detail::Lazy P>
    static bool TryCreateIfNull(P& val) {
        if (detail::LazyHolder<P>::Present(val)) return false;
        detail::LazyHolder<P>::Make(val);
        return true;
    }

    // Engine objects: alive, or missing (outValue cleared).
    template <class T>
    static bool IsNotNull(const engine::Handle<T>& value, engine::Handle<T>& outValue) {
        return IsNotNullObject(value, outValue);
    }
    template <detail::PlainPointee T>
    static bool IsNotNull(const std::shared_ptr<T>& value, std::shared_ptr<T>& outValue) {
        outValue = value;
        return value != nullptr;
    }
    template <detail::PlainPointee T>
    static bool IsNotNull(T* value, T*& outValue) {
        outValue = value;
        return value != nullptr;
    }

    template <class V, class O>
    static bool IsNull(const V& value, O& outValue) {
        return !IsNotNull(value, outValue);
    }

    // The plain reference test: a handle to a destroyed object is still present.
    template <class T>
    static bool IsNotNullClass(const engine::Handle<T>& value, engine::Handle<T>& outValue) {
        outValue = value;
        return value.Get() != nullptr || value.WasDestroyed();
    }
    template <class T>
    static bool IsNotNullClass(const std::shared_ptr<T>& value, std::shared_ptr<T>& outValue) {
        outValue = value;
        return value != nullptr;
    }
    template <class T>
    static bool IsNotNullClass(T* value, T*& outValue) {
        outValue = value;
        return value != nullptr;
    }

    template <class T>
    static bool IsNotNullObject(const engine::Handle<T>& value, engine::Handle<T>& outValue) {
        outValue.Reset();
        if (value.IsMissing()) return false;
        outValue = value;
        return true;
    }
    template <class T>
    static bool IsNullObject(const engine::Handle<T>& value, engine::Handle<T>& outValue) {
        return !IsNotNullObject(value, outValue);
    }
};

} // namespace vurn
