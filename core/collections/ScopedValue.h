#pragma once
// A shared switch that a block of code overrides for the length of a scope.

#include <utility>

namespace vurn {

// A shared switch that a block of code overrides for the length of a scope:
//   auto scope = s_allowActivation.SetValue(false);  // restored when scope ends
// Main thread only.
template <typename T>
class ScopedValue {
public:
    class Scope;

    ScopedValue() = default;
    ScopedValue(T value) : currentValue(std::move(value)) {}  // NOLINT: implicit, a switch is made from its value

    const T& Value() const { return currentValue; }
    [[nodiscard]] Scope SetValue(T newValue);

    operator T() const { return currentValue; }  // NOLINT
    // The value of a switch that may be missing.
    static T ValueOrDefault(const ScopedValue* scopedValue) { return scopedValue ? scopedValue->currentValue : T{}; }

    T currentValue{};
};

// Restores the old value on Dispose, or on destruction when never disposed.
// Disposing again writes the old value again.
template <typename T>
class ScopedValue<T>::Scope {
public:
    Scope(ScopedValue* _value, T _newValue) : value(_value) {
        if (value != nullptr) {
            oldValue = value->currentValue;
            value->currentValue = std::move(_newValue);
        }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Scope(Scope&& other) noexcept
        : oldValue(std::move(other.oldValue)), value(std::exchange(other.value, nullptr)), disposed(other.disposed) {}
    Scope& operator=(Scope&&) = delete;
    ~Scope() {
        if (!disposed) Dispose();
    }

    void Dispose() {
        if (value != nullptr) value->currentValue = oldValue;
        disposed = true;
    }

    T oldValue{};
    ScopedValue* value = nullptr;

private:
    bool disposed = false;
};

template <typename T>
typename ScopedValue<T>::Scope ScopedValue<T>::SetValue(T newValue) {
    return Scope(this, std::move(newValue));
}

}  // namespace vurn
