#pragma once
// Assign-if-different setters for per-frame code that answer whether anything changed.
#include "engine/Object.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace vurn {

// Assign-if-different setters for per-frame code: each answers whether it
// changed anything, so the caller can skip work when nothing did.
struct Utils {
    static bool SetIfDifferent(int& setOnReference, int newValue) { return SetIfNotEqual(setOnReference, newValue); }
    static bool SetIfDifferent(bool& setOnReference, bool newValue) { return SetIfNotEqual(setOnReference, newValue); }

    static bool SetIfGreater(int& setOnValue, int newValue) {
        if (newValue <= setOnValue) return false;
        setOnValue = newValue;
        return true;
    }

    // Compares identities, never contents: an equal but distinct object is stored.
    template <class T>
    static bool SetIfDifferentClass(std::shared_ptr<T>& setOnReference, const std::shared_ptr<T>& newValue) {
        return SetIfNotEqual(setOnReference, newValue);
    }
    template <class T>
    static bool SetIfDifferentClass(T*& setOnReference, T* newValue) {
        return SetIfNotEqual(setOnReference, newValue);
    }
    template <class T>
    static bool SetIfDifferentClass(engine::Handle<T>& setOnReference, const engine::Handle<T>& newValue) {
        if (setOnReference.Get() == newValue.Get() && setOnReference.WasDestroyed() == newValue.WasDestroyed())
            return false;
        setOnReference = newValue;
        return true;
    }

    // Uses the value's own equality.
    template <class T>
    static bool SetIfNotEqual(T& setOnReference, const T& newValue) {
        if (setOnReference == newValue) return false;
        setOnReference = newValue;
        return true;
    }

    template <class T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }

    // The object as a T when it is one (or derives from one); null otherwise.
    template <class T, class U>
    static std::shared_ptr<T> ConvertToType(const std::shared_ptr<U>& convertFrom) {
        return std::dynamic_pointer_cast<T>(convertFrom);
    }
    template <class T, class U>
    static T* ConvertToType(U* convertFrom) {
        return dynamic_cast<T*>(convertFrom);
    }

    // Ends a live scene object or component now; does nothing for a missing one.
    template <class T>
    static void DestroyObjectImmediate(const engine::Handle<T>& obj) {
        engine::DestroyImmediate(obj);
    }
};

struct ObjectUtils {
    template <class T>
    static int GetInstanceIdOrZero(const engine::Handle<T>& obj) {
        const T* object = obj.Get();
        return object ? static_cast<const engine::Object*>(object)->GetInstanceID() : 0;
    }
};

// A flag that can only be raised; a chain of checks passes one along by reference.
struct OneWayBool {
    bool value = false;

    void Set() { value = true; }
    operator bool() const { return value; }
};

} // namespace vurn
