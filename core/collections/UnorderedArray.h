#pragma once
// A growable bag with constant-time removal that does not keep order.

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/DefaultRefValue.h"
#include "core/collections/EnumeratorIterator.h"
#include "core/collections/IntRange.h"

namespace vurn {

// Growable bag with constant-time removal: the last element moves into the
// hole, so order is not kept. Length and Values are public so hot loops can
// walk Values[0 .. Length-1] directly. Slots at Length and above always hold
// the default value so the bag keeps nothing alive.
template <typename T>
class UnorderedArray {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no element references; use a byte type");

public:
    class Enumerator;

    int Length = 0;
    std::vector<T> Values;

    UnorderedArray() : Values(32) {}
    explicit UnorderedArray(int initialCapacity) : Values(initialCapacity > 1 ? static_cast<std::size_t>(initialCapacity) : 1) {}

    int Capacity() const { return static_cast<int>(Values.size()); }
    // Room for `capacity` elements, so adding up to it allocates nothing.
    void Reserve(int capacity) {
        if (capacity > Capacity()) Values.resize(static_cast<std::size_t>(capacity));
    }

    void Add(T val) {
        if (Length >= Capacity()) Values.resize(Values.size() * 2);
        Values[static_cast<std::size_t>(Length)] = std::move(val);
        ++Length;
    }

    // Indices outside [0, Length) are ignored rather than corrupting the bag.
    void RemoveAt(int index) {
        if (index < 0 || index >= Length) return;
        const std::size_t last = static_cast<std::size_t>(Length - 1);
        if (static_cast<std::size_t>(index) != last) Values[static_cast<std::size_t>(index)] = std::move(Values[last]);
        Values[last] = T{};
        --Length;
    }

    void Remove(const T& val) {
        for (int i = 0; i < Length; ++i) {
            if (Values[static_cast<std::size_t>(i)] == val) {
                RemoveAt(i);
                return;
            }
        }
    }

    T Pop() {
        if (Length < 1) return T{};
        T last = std::move(Values[static_cast<std::size_t>(Length - 1)]);
        RemoveAt(Length - 1);
        return last;
    }

    T End() const {
        if (Length < 1) return T{};
        return Values[static_cast<std::size_t>(Length - 1)];
    }

    bool Contains(const T& value) const {
        for (int i = 0; i < Length; ++i) {
            if (Values[static_cast<std::size_t>(i)] == value) return true;
        }
        return false;
    }

    void Clear() {
        for (int i = 0; i < Length; ++i) Values[static_cast<std::size_t>(i)] = T{};
        Length = 0;
    }

    T& GetElementRefOrDefault(int index) {
        if (index < 0 || index >= Length) return DefaultRef();
        return Values[static_cast<std::size_t>(index)];
    }
    T& operator[](int index) { return GetElementRefOrDefault(index); }

    // Scratch slot for out-of-range access, shared by every bag of T; reset on each hand-out.
    static T& DefaultRef() { return DefaultRefValue<T>::Value(); }

    IntRange IndexRange() const { return IntRange(0, Length); }

    Enumerator GetEnumerator() const;
    EnumeratorIterator<Enumerator> begin() const;
    EnumeratorSentinel end() const { return {}; }
};

// Walks used slots by index and tests the live Length at every step, so a
// reversed walk may remove the element it stands on.
template <typename T>
class UnorderedArray<T>::Enumerator : public RangeForEnumerator<typename UnorderedArray<T>::Enumerator> {
public:
    Enumerator() = default;
    explicit Enumerator(const UnorderedArray* _array)
        : enumerator(IntRange(0, _array ? _array->Length : 0), 1), array(_array) {}

    bool MoveNext() {
        enumerator.MoveNext();
        const int index = enumerator.currentValue;
        return array != nullptr && index >= 0 && index < array->Length;
    }

    T Current() const {
        const int index = enumerator.currentValue;
        if (array == nullptr || index < 0 || index >= array->Capacity()) return T{};
        return array->Values[static_cast<std::size_t>(index)];
    }

    int CurrentIndex() const { return enumerator.currentValue; }
    void Reset() { enumerator.Reset(); }

    Enumerator Reversed() const {
        Enumerator e = *this;
        e.enumerator = enumerator.Reversed();
        return e;
    }

    Enumerator GetEnumerator() const { return *this; }

    IntRange::Enumerator enumerator{IntRange(), 1};
    const UnorderedArray* array = nullptr;
};

template <typename T>
typename UnorderedArray<T>::Enumerator UnorderedArray<T>::GetEnumerator() const {
    return Enumerator(this);
}

template <typename T>
EnumeratorIterator<typename UnorderedArray<T>::Enumerator> UnorderedArray<T>::begin() const {
    return EnumeratorIterator<Enumerator>(GetEnumerator());
}

}  // namespace vurn
