/*
 * Models half-open integer ranges as plain value types and walks them with small enumerators.
 * Arithmetic on the ends goes through wrapping helpers, while membership, clamping and hull tests
 * compare the ends directly. An enumerator starts one step before its first index, so MoveNext
 * must succeed before Current is meaningful. A pair of ranges is walked by chaining one such
 * enumerator after another, with direction 0 marking that none is left. The growing operation
 * fills such a pair with the indices it added, and range-for works on a copy of an enumerator.
 */
#pragma once
// An integer range with wrapping index arithmetic, index tests, intersection and enumeration.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "core/collections/EnumeratorIterator.h"
#include "engine/content/Fields.h"

namespace vurn {

namespace detail {
// Index arithmetic wraps like 32-bit hardware instead of being undefined.
constexpr int WrapAdd(int a, int b) {
    // Unsigned addition is modulo 2^32, so INT32_MAX + 1 comes out as INT32_MIN.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr int WrapSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr int WrapMul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Raw pointers have no size(), so this constraint keeps them out of the reference overloads below
// and sends them to the pointer overloads, which accept null.
template <typename C>
concept HasSize = requires(const C& c) { c.size(); };
}  // namespace detail

// Half-open index range [min, max). Inverted ranges are allowed and count as empty.
struct IntRange {
    // Only declared here because both nested types store an IntRange by value, which needs the
    // complete type.
    struct Enumerator;
    struct RangePair;

    int min = 0;
    int max = 0;

    constexpr IntRange() = default;
    // Gives [value, value), which holds no index; FromStartAndCount(value, 1) makes a range of one
    // index.
    constexpr explicit IntRange(int value) : min(value), max(value) {}
    constexpr IntRange(int min_, int max_) : min(min_), max(max_) {}

    static constexpr IntRange FromCount(int count) { return IntRange(0, count); }
    static constexpr IntRange FromStartAndCount(int start, int count) {
        // Near the top of the int range the end wraps: start INT32_MAX with count 1 gives max
        // INT32_MIN. length() still returns 1, but comparisons against min and max then match no
        // index.
        return IntRange(start, detail::WrapAdd(start, count));
    }

    constexpr int length() const { return detail::WrapSub(max, min); }
    // Division truncates toward zero, so [0, 3) gives 1 and [-3, 0) gives -1. The sum wraps before
    // it is halved.
    constexpr int center() const { return detail::WrapAdd(min, max) / 2; }
    constexpr bool IsEmpty() const { return length() < 1; }

    std::string ToString() const;

    constexpr IntRange Sanitized() const { return max < min ? IntRange(max, min) : *this; }
    // Swaps inverted ends in place. Returns true if the range was already ordered and false if it
    // had to be swapped.
    constexpr bool Sanitize() {
        if (max < min) {
            const int t = min;
            min = max;
            max = t;
            return false;
        }
        return true;
    }

    // Intersection of the two ranges. Disjoint inputs give an inverted result, which counts as
    // empty: [0, 3) clamped to [5, 8) becomes (5, 3) with length -2.
    constexpr IntRange Clamp(IntRange clampRange) const {
        return IntRange(min > clampRange.min ? min : clampRange.min,
                        max < clampRange.max ? max : clampRange.max);
    }
    constexpr IntRange ClampMax(int value) const { return IntRange(min, max < value ? max : value); }
    constexpr IntRange ClampMin(int value) const { return IntRange(min > value ? min : value, max); }

    // The hull also covers any gap between the ranges: [0, 2) with [5, 7) gives [0, 7). Empty
    // ranges are handled first so that their ends don't stretch the result.
    constexpr IntRange GrowToInclude(IntRange range) const {
        if (range.length() < 1) return *this;
        if (length() < 1) return range;
        return IntRange(min < range.min ? min : range.min, max > range.max ? max : range.max);
    }
    // Also reports the indices the hull adds: below in first, above in second.
    constexpr IntRange GrowToInclude(IntRange range, RangePair& startEndRanges) const;

    // An empty range lying inside the other shares no index, so emptiness is tested first.
    constexpr bool IntersectsWith(IntRange rangeB) const {
        if (IsEmpty() || rangeB.IsEmpty()) return false;
        // Compares last indices, max - 1, so ranges that merely touch don't intersect: for [0, 3)
        // and [3, 5), 2 >= 3 fails.
        return detail::WrapSub(rangeB.max, 1) >= min && detail::WrapSub(max, 1) >= rangeB.min;
    }

    friend constexpr IntRange operator+(IntRange range, int amount) {
        return IntRange(detail::WrapAdd(range.min, amount), detail::WrapAdd(range.max, amount));
    }
    friend constexpr IntRange operator-(IntRange range, int amount) {
        return IntRange(detail::WrapSub(range.min, amount), detail::WrapSub(range.max, amount));
    }
    // Adds the ends pairwise and is not a union: [1, 4) + [2, 3) gives [3, 7).
    friend constexpr IntRange operator+(IntRange range, IntRange amount) {
        return IntRange(detail::WrapAdd(range.min, amount.min), detail::WrapAdd(range.max, amount.max));
    }
    friend constexpr bool operator==(IntRange a, IntRange b) { return a.min == b.min && a.max == b.max; }

    // Treats [2, 2) and [7, 7) as equal. An inverted range is not zero length here and must match
    // exactly.
    static constexpr bool EqualOrBothZeroLength(IntRange a, IntRange b) {
        return (a.min == a.max && b.min == b.max) || a == b;
    }

    constexpr int GetHashCode() const { return min ^ max; }

    static void DescribeFields(engine::FieldList<IntRange>& f) {
        f.Add("min", &IntRange::min);
        f.Add("max", &IntRange::max);
    }

    constexpr Enumerator GetEnumerator() const;
    constexpr Enumerator GetEnumerator(int direction) const;

    EnumeratorIterator<Enumerator> begin() const;
    EnumeratorSentinel end() const { return {}; }
};

// Value-type walk over an IntRange with a fixed step; direction 0 never yields.
struct IntRange::Enumerator : RangeForEnumerator<IntRange::Enumerator> {
    int currentValue = 0;
    int direction = 0;
    IntRange range;

    constexpr Enumerator() = default;
    constexpr explicit Enumerator(IntRange range_) : Enumerator(range_, 1) {}
    constexpr Enumerator(IntRange range_, int direction_) : direction(direction_), range(range_) { Reset(); }

    // A backward walk starts at the last index and ends just below min: for [2, 5) these are 4 and
    // 1.
    constexpr int Start() const { return direction < 1 ? detail::WrapSub(range.max, 1) : range.min; }
    constexpr int End() const { return direction < 1 ? detail::WrapSub(range.min, 1) : range.max; }

    // One step before the start, because MoveNext advances before it tests. Forward over [2, 5)
    // this is 1, and backward it is 5.
    constexpr void Reset() { currentValue = detail::WrapSub(Start(), direction); }

    // Forward over [2, 5) this yields 2, 3, 4 and returns false at 5. The position keeps moving on
    // further calls, so stop at the first false.
    constexpr bool MoveNext() {
        currentValue = detail::WrapAdd(currentValue, direction);
        if (direction == 0) return false;
        return BeforeEnd();
    }

    constexpr int Current() const { return currentValue; }
    // Starts afresh from the other end. With a step above 1 it may visit other indices: step 2
    // over [0, 6) gives 0, 2, 4, reversed 5, 3, 1.
    constexpr Enumerator Reversed() const { return Enumerator(range, detail::WrapSub(0, direction)); }
    constexpr bool IsDefault() const { return direction == 0; }
    constexpr int Length() const { return range.length(); }
    // Judges the present position, not whether another step would succeed: it is still true on the
    // last index, and also before the first MoveNext over an empty range.
    constexpr bool NotReachEnd() const { return direction != 0 && BeforeEnd(); }
    constexpr bool HasReachEnd() const { return !NotReachEnd(); }
    constexpr Enumerator GetEnumerator() const { return *this; }

private:
    constexpr bool BeforeEnd() const {
        // The product is positive while the remaining distance has the same sign as the step, so
        // one test serves both directions and also stops steps that jump past the end: step 2 over
        // [0, 5) reaches 6, and (5 - 6) * 2 is negative.
        return detail::WrapMul(detail::WrapSub(End(), currentValue), direction) > 0;
    }
};

// Two ranges walked one after the other (backwards: second, then first).
struct IntRange::RangePair {
    struct RangePairEnumerator;

    IntRange first;
    IntRange second;

    constexpr RangePairEnumerator GetEnumerator() const;
    EnumeratorIterator<RangePairEnumerator> begin() const;
    EnumeratorSentinel end() const { return {}; }
};

// The direction is both the step between indices and the step between the two ranges, so use 1 or
// -1 to visit both.
struct IntRange::RangePair::RangePairEnumerator : RangeForEnumerator<IntRange::RangePair::RangePairEnumerator> {
    int currentRange = 0;
    RangePair pair;
    Enumerator currentEnumerator;
    int direction = 1;

    constexpr RangePairEnumerator() { Reset(); }
    constexpr RangePairEnumerator(RangePair pair_, int direction_) : pair(pair_), direction(direction_) { Reset(); }

    constexpr void Reset() {
        currentRange = direction < 1 ? 1 : 0;
        currentEnumerator = GetEnumeratorForRangeIndex(currentRange);
    }

    constexpr int Current() const { return currentEnumerator.Current(); }

    constexpr bool MoveNext() {
        // Loops so that empty ranges are skipped: with first [3, 3) and second [6, 8), the first
        // call already lands on 6. Past either range the enumerator becomes a default one, which
        // ends the loop and keeps later calls returning false.
        while (!currentEnumerator.IsDefault()) {
            if (currentEnumerator.MoveNext()) break;
            currentRange = detail::WrapAdd(currentRange, direction);
            currentEnumerator = GetEnumeratorForRangeIndex(currentRange);
        }
        return currentRange >= 0 && currentRange <= 1;
    }

    // Restarts at the beginning of the chosen range in the walk's direction. An index other than 0
    // or 1 ends the walk.
    constexpr void SetCurrentRange(int rangeIndex) {
        currentRange = rangeIndex;
        currentEnumerator = GetEnumeratorForRangeIndex(rangeIndex);
    }

    constexpr Enumerator GetEnumeratorForRangeIndex(int rangeIndex) const {
        if (rangeIndex == 0) return Enumerator(pair.first, direction);
        if (rangeIndex == 1) return Enumerator(pair.second, direction);
        return Enumerator();
    }
};

// Growing [3, 6) by [1, 8) reports [1, 3) and [6, 8). A side that did not grow is reported as an
// empty range.
constexpr IntRange IntRange::GrowToInclude(IntRange range, RangePair& startEndRanges) const {
    const IntRange grown = GrowToInclude(range);
    if (length() >= 1) {
        startEndRanges.first = IntRange(grown.min, min);
        startEndRanges.second = IntRange(max, grown.max);
    } else {
        // Nothing was active before, so the whole result counts as added and goes into second,
        // leaving first empty.
        startEndRanges.first = IntRange(grown.min, grown.min);
        startEndRanges.second = grown;
    }
    return grown;
}

constexpr IntRange::Enumerator IntRange::GetEnumerator() const { return Enumerator(*this, 1); }
constexpr IntRange::Enumerator IntRange::GetEnumerator(int direction) const { return Enumerator(*this, direction); }
inline EnumeratorIterator<IntRange::Enumerator> IntRange::begin() const {
    return EnumeratorIterator<Enumerator>(GetEnumerator());
}

constexpr IntRange::RangePair::RangePairEnumerator IntRange::RangePair::GetEnumerator() const {
    return RangePairEnumerator(*this, 1);
}
inline EnumeratorIterator<IntRange::RangePair::RangePairEnumerator> IntRange::RangePair::begin() const {
    return EnumeratorIterator<RangePairEnumerator>(GetEnumerator());
}

constexpr bool operator==(const IntRange::RangePair& a, const IntRange::RangePair& b) {
    return a.first == b.first && a.second == b.second;
}

// Ranges of collections and index tests against them.
struct IntRangeHelpers {
    template <detail::HasSize C>
    static IntRange GetIndexRange(const C& collection) {
        return IntRange(0, static_cast<int>(collection.size()));
    }
    template <detail::HasSize C>
    static IntRange GetIndexRange(const C* collection) {
        return collection ? GetIndexRange(*collection) : IntRange();
    }

    static constexpr bool IsIndexInRange(int index, IntRange range) { return range.min <= index && index < range.max; }
    template <detail::HasSize C>
    static bool IsIndexInRange(int index, const C& array) {
        // Widening the index rather than narrowing the size keeps the comparison right for sizes
        // beyond int.
        return index >= 0 && static_cast<std::size_t>(index) < array.size();
    }
    template <detail::HasSize C>
    static bool IsIndexInRange(int index, const C* array) {
        return array && IsIndexInRange(index, *array);
    }

    // The lower bound wins for an empty range.
    static constexpr int ClampIndex(int val, IntRange range) {
        if (val < range.min) return range.min;
        // The end is exclusive, so for [2, 5) the value 9 becomes 4.
        const int last = detail::WrapSub(range.max, 1);
        if (val > last) return last;
        return val;
    }

    // Walks 0 to val - 1; a zero or negative val yields nothing.
    static constexpr IntRange::Enumerator GetEnumeratorUntil(int val) { return IntRange(0, val).GetEnumerator(); }
};

}  // namespace vurn

template <>
struct std::hash<vurn::IntRange> {
    std::size_t operator()(const vurn::IntRange& r) const noexcept {
        // Going through uint32_t keeps a negative hash from being sign-extended into a wider
        // size_t.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(r.GetHashCode()));
    }
};
