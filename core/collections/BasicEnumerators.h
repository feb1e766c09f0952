#pragma once
// Allocation-free enumerators that walk a list by index, reading defaults past its end.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/EnumeratorIterator.h"
#include "core/collections/IntRange.h"

namespace vurn {

// What every index-walking enumerator offers.
template <typename E, typename T>
concept IBasicEnumerator = requires(E e, const E ce) {
    { ce.Index() } -> std::convertible_to<int>;
    { ce.Current() } -> std::convertible_to<T>;
    e.Reset();
    { e.MoveNext() } -> std::same_as<bool>;
};

template <typename T, typename TEnum>
class BasicEnumeratorWithIndex;

// Allocation-free walk of a list by index. The range is fixed when the walk is
// made; every Current is a bounds-tested read of the list as it is now, so a
// list that shrank or is missing yields default values.
template <typename T>
class BasicListEnumerator : public RangeForEnumerator<BasicListEnumerator<T>> {
public:
    BasicListEnumerator() = default;
    explicit BasicListEnumerator(const std::vector<T>* _list)
        : list(_list), rangeEnumerator(IntRange(0, _list ? static_cast<int>(_list->size()) : 0), 1) {}
    explicit BasicListEnumerator(const std::vector<T>& _list) : BasicListEnumerator(&_list) {}
    BasicListEnumerator(const std::vector<T>* _list, IntRange _range) : list(_list), rangeEnumerator(_range, 1) {}
    BasicListEnumerator(const std::vector<T>& _list, IntRange _range) : BasicListEnumerator(&_list, _range) {}

    int Index() const { return rangeEnumerator.currentValue; }
    T Current() const {
        const int index = Index();
        if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->size()) return T{};
        return (*list)[static_cast<std::size_t>(index)];
    }
    void Reset() { rangeEnumerator.Reset(); }
    bool MoveNext() { return rangeEnumerator.MoveNext(); }
    BasicListEnumerator GetEnumerator() const { return *this; }
    BasicListEnumerator Reversed() const {
        BasicListEnumerator e = *this;
        e.rangeEnumerator = rangeEnumerator.Reversed();
        return e;
    }
    BasicEnumeratorWithIndex<T, BasicListEnumerator> WithIndex() const;

    const std::vector<T>* list = nullptr;
    IntRange::Enumerator rangeEnumerator{IntRange(), 1};
};

// Arrays and lists are both vectors here; the two walks are one type.
template <typename T>
using BasicArrayEnumerator = BasicListEnumerator<T>;

// Wraps an index walk and yields (element, index) pairs.
template <typename T, typename TEnum>
class BasicEnumeratorWithIndex : public RangeForEnumerator<BasicEnumeratorWithIndex<T, TEnum>> {
public:
    BasicEnumeratorWithIndex() = default;
    explicit BasicEnumeratorWithIndex(TEnum _enumerator) : enumerator(std::move(_enumerator)) {}

    std::pair<T, int> Current() const {
        T element = enumerator.Current();
        return {std::move(element), enumerator.Index()};
    }
    int Index() const { return enumerator.Index(); }
    bool MoveNext() { return enumerator.MoveNext(); }
    void Reset() { enumerator.Reset(); }
    BasicEnumeratorWithIndex GetEnumerator() const { return *this; }

    TEnum enumerator{};
};

template <typename T>
BasicEnumeratorWithIndex<T, BasicListEnumerator<T>> BasicListEnumerator<T>::WithIndex() const {
    return BasicEnumeratorWithIndex<T, BasicListEnumerator<T>>(*this);
}

// Walks the values of an enumeration in ascending order (or descending when
// revered). Enumerations carry no value list in C++, so the caller supplies it
// (EnumUtils does). Set-up work only: it copies the value list.
template <typename T>
    requires std::is_enum_v<T>
class EnumEnumerator : public RangeForEnumerator<EnumEnumerator<T>> {
public:
    EnumEnumerator() = default;
    EnumEnumerator(std::vector<T> values, bool revered) : valueArray(std::move(values)) {
        std::sort(valueArray.begin(), valueArray.end(), [](T a, T b) {
            return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
        });
        rangeEnumerator = IntRange::Enumerator(IntRange(0, static_cast<int>(valueArray.size())), 1);
        if (revered) rangeEnumerator = rangeEnumerator.Reversed();
    }

    int Index() const { return rangeEnumerator.currentValue; }
    // Read only after MoveNext answered true; outside the walk it gives T{}.
    T Current() const {
        const int index = Index();
        if (index < 0 || static_cast<std::size_t>(index) >= valueArray.size()) return T{};
        return valueArray[static_cast<std::size_t>(index)];
    }
    bool MoveNext() { return rangeEnumerator.MoveNext(); }
    void Reset() { rangeEnumerator.Reset(); }
    EnumEnumerator GetEnumerator() const { return *this; }
    EnumEnumerator Reversed() const {
        EnumEnumerator e = *this;
        e.rangeEnumerator = rangeEnumerator.Reversed();
        return e;
    }

    std::vector<T> valueArray;
    IntRange::Enumerator rangeEnumerator{IntRange(), 1};
};

}  // namespace vurn
