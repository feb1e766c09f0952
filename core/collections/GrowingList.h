#pragma once
// One element per index of a movable window of indices, kept in a ring buffer.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/collections/DefaultRefValue.h"
#include "core/collections/EnumeratorIterator.h"
#include "core/collections/IntRange.h"

namespace vurn {

// One element per index of a movable window [min, max) of an unbounded index
// line, kept in a ring buffer so that growing, shrinking and sliding the window
// never move elements (only a buffer reallocation copies them). Slots outside
// the window always hold the default value, so a newly activated index reads
// as default until it is set. Main thread only.
template <typename T>
class GrowingList {
public:
    class Enumerator;

    // The window of active indices. Writable, but EnsureActiveRange is the way
    // to grow it; every access stays inside the buffer whatever is written here.
    IntRange activeRange;

    GrowingList() : GrowingList(32) {}
    // A negative capacity counts as 0.
    explicit GrowingList(int capacity) : _data(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

    int Capacity() const { return static_cast<int>(_data.size()); }
    int Count() const { return activeRange.length(); }

    T& operator[](int index) { return GetActiveElementRef(index); }

    // -1 outside the window; otherwise the ring slot of the index.
    int GetElementIndexInActiveRange(int activeIndex) const {
        if (!IntRangeHelpers::IsIndexInRange(activeIndex, activeRange)) return -1;
        return SlotOfOffset(static_cast<std::int64_t>(activeIndex) - activeRange.min);
    }

    bool TryGetActiveElement(int activeIndex, T& result) const {
        const int slot = UsableSlot(activeIndex);
        if (slot < 0) {
            result = T{};
            return false;
        }
        result = _data[static_cast<std::size_t>(slot)].value;
        return true;
    }

    // Outside the window: the shared scratch slot, freshly reset.
    T& GetActiveElementRef(int activeIndex) {
        const int slot = UsableSlot(activeIndex);
        if (slot < 0) return DefaultRefValue<T>::Value();
        return _data[static_cast<std::size_t>(slot)].value;
    }

    void SetActiveElement(int activeIndex, T newValue) {
        EnsureActiveRange(IntRange::FromStartAndCount(activeIndex, 1));
        // At the very top of the index line the window cannot hold the index; the write then goes nowhere.
        GetActiveElementRef(activeIndex) = std::move(newValue);
    }

    // Grows the window to include newRange; extraActivated receives the indices that became active.
    void EnsureActiveRange(IntRange newRange, IntRange::RangePair& extraActivated) {
        if (activeRange.length() < 1) {
            EnsureCapacity(newRange.length());
            activeRange = newRange;
            extraActivated = IntRange::RangePair{newRange, IntRange(0, 0)};
            return;
        }
        const IntRange old = activeRange;
        const IntRange grown = old.GrowToInclude(newRange, extraActivated);
        if (grown == old) return;
        // Headroom so that a sliding window does not reallocate on every step.
        const std::int64_t wanted = static_cast<std::int64_t>(grown.length()) + 4;
        EnsureCapacity(wanted > INT32_MAX ? INT32_MAX : static_cast<int>(wanted));
        activeRange = grown;
        // Indices added below take the ring slots just before the old minimum.
        ShiftBase(static_cast<std::int64_t>(grown.min) - old.min);
    }

    void EnsureActiveRange(IntRange newRange) {
        IntRange::RangePair ignored;
        EnsureActiveRange(newRange, ignored);
    }

    // Reallocates to the next power of two above capacity, copying the window to slots 0 .. length - 1.
    void EnsureCapacity(int capacity) {
        if (capacity <= Capacity()) return;
        const std::size_t newSize = std::bit_ceil(static_cast<std::size_t>(capacity) + 1);
        std::vector<Cell> data(newSize);
        // A window longer than the old buffer (written directly) has no more distinct elements to copy.
        const std::int64_t copyCount = std::min<std::int64_t>(activeRange.length(), Capacity());
        for (std::int64_t i = 0; i < copyCount; ++i) {
            data[static_cast<std::size_t>(i)] = std::move(_data[static_cast<std::size_t>(SlotOfOffset(i))]);
        }
        _data = std::move(data);
        _baseDataIndex = 0;
    }

    // Resets the elements of the indices of the range that lie in the window.
    void ResetRange(IntRange activeRangeToClear) {
        const IntRange clipped = activeRangeToClear.Clamp(activeRange);
        for (std::int64_t index = clipped.min; index < clipped.max; ++index) {
            const int slot = UsableSlot(static_cast<int>(index));
            if (slot >= 0) _data[static_cast<std::size_t>(slot)].value = T{};
        }
    }

    void RemoveBeforeIndex(int beforeActiveIndex) {
        if (beforeActiveIndex >= activeRange.max) {
            Clear();
            return;
        }
        if (activeRange.min >= beforeActiveIndex) return;
        ResetRange(IntRange(activeRange.min, beforeActiveIndex));
        ShiftBase(static_cast<std::int64_t>(beforeActiveIndex) - activeRange.min);
        activeRange = IntRange(beforeActiveIndex, activeRange.max);
    }

    // Removes afterActiveIndex itself and every index above it.
    void RemoveAfterIndex(int afterActiveIndex) {
        if (afterActiveIndex < activeRange.min) {
            Clear();
            return;
        }
        if (afterActiveIndex >= activeRange.max) return;
        ResetRange(IntRange(afterActiveIndex, activeRange.max));
        activeRange = IntRange(activeRange.min, afterActiveIndex);
    }

    void RemoveOutsideOfRange(IntRange range) {
        RemoveBeforeIndex(range.min);
        RemoveAfterIndex(range.max);
    }

    void Clear() {
        ResetRange(activeRange);
        activeRange = IntRange(0, 0);
    }

    Enumerator GetEnumerator() const;
    EnumeratorIterator<Enumerator> begin() const;
    EnumeratorSentinel end() const { return {}; }

private:
    // Wrapped so that element references work for every T, bool included.
    struct Cell {
        T value{};
    };

    int RingSize() const { return Capacity() > 1 ? Capacity() : 1; }

    // Non-negative remainder of (offset + base) by the ring size.
    int SlotOfOffset(std::int64_t offset) const {
        const std::int64_t ring = RingSize();
        std::int64_t r = (offset + _baseDataIndex) % ring;
        if (r < 0) r += ring;
        return static_cast<int>(r);
    }

    // The slot of an active index, or -1 when the index is outside the window or the buffer.
    int UsableSlot(int activeIndex) const {
        const int slot = GetElementIndexInActiveRange(activeIndex);
        return slot >= 0 && slot < Capacity() ? slot : -1;
    }

    // The base is kept reduced: the mapping only ever uses it modulo the ring size.
    void ShiftBase(std::int64_t amount) { _baseDataIndex = SlotOfOffset(amount); }

    std::vector<Cell> _data;
    int _baseDataIndex = 0;
};

// Forward walk over the window as it was when the walk was made.
template <typename T>
class GrowingList<T>::Enumerator : public RangeForEnumerator<typename GrowingList<T>::Enumerator> {
public:
    Enumerator() = default;
    explicit Enumerator(const GrowingList* _list)
        : list(_list), rangeEnum(_list ? IntRange::Enumerator(_list->activeRange, 1) : IntRange::Enumerator()) {}

    bool MoveNext() { return rangeEnum.MoveNext(); }
    // Default when the index has left the window or the list is missing.
    T Current() const {
        T result{};
        if (list != nullptr) list->TryGetActiveElement(rangeEnum.Current(), result);
        return result;
    }
    int Index() const { return rangeEnum.Current(); }
    void Reset() { rangeEnum.Reset(); }
    Enumerator GetEnumerator() const { return *this; }

    const GrowingList* list = nullptr;
    IntRange::Enumerator rangeEnum;
};

template <typename T>
typename GrowingList<T>::Enumerator GrowingList<T>::GetEnumerator() const {
    return Enumerator(this);
}

template <typename T>
EnumeratorIterator<typename GrowingList<T>::Enumerator> GrowingList<T>::begin() const {
    return EnumeratorIterator<Enumerator>(GetEnumerator());
}

// Reads of a list that may be missing.
struct GrowingListExtensions {
    template <typename T>
    static T GetElementOrDefault(const GrowingList<T>* list, int activeIndex) {
        T result{};
        if (list != nullptr) list->TryGetActiveElement(activeIndex, result);
        return result;
    }
    template <typename T>
    static T& GetElementRef(GrowingList<T>* list, int activeIndex) {
        return list != nullptr ? list->GetActiveElementRef(activeIndex) : DefaultRefValue<T>::Value();
    }
    template <typename T>
    static IntRange GetIndexRange(const GrowingList<T>* list) {
        return list != nullptr ? list->activeRange : IntRange(0, 0);
    }
    template <typename T>
    static int GetLengthOrZero(const GrowingList<T>* list) {
        return list != nullptr ? list->Count() : 0;
    }
};

}  // namespace vurn
