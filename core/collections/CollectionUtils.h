/*
 * Reads, searches, resizes and edits indexable containers and maps through static templates that
 * keep no state of their own, apart from the scratch slot GetElementRef borrows from
 * DefaultRefValue. The concepts in detail decide which containers a template accepts, and indices
 * are signed ints compared with CountOf before they are cast to size_t, so a negative index is
 * rejected instead of wrapping to a huge one. Many functions come in pairs, where the pointer form
 * answers for null and then forwards to the reference form. ResizeToMax, MinimumResize and
 * RemoveFromEnd work out a length and leave the change to Resize, and GetOrCreateElement reaches
 * it through MinimumResize.
 */
#pragma once
// Null-safe, bounds-tested helpers for lists and maps: reads, writes, searches, resizes and removals.

#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/BasicEnumerators.h"
#include "core/collections/DefaultRefValue.h"
#include "core/collections/IntRange.h"

namespace vurn {

namespace detail {

// Anything indexable with a count: vectors, std::array, spans, deques.
template <typename S>
concept Sequence = requires(const S& s, std::size_t i) {
    typename S::value_type;
    { s.size() } -> std::convertible_to<std::size_t>;
    // Indexing is asked of a const object, which keeps std::map out: its operator[] is not const
    // because it may insert.
    s[i];
};

// Requiring mapped_type as well as key_type leaves out sets, which have keys but no values.
template <typename M>
concept Map = requires(const M& m, const typename M::key_type& k) {
    typename M::key_type;
    typename M::mapped_type;
    m.find(k);
    m.end();
};

// Kept apart from Sequence so that IsNullOrEmpty also takes maps, sets and strings.
template <typename C>
concept HasEmpty = requires(const C& c) {
    { c.empty() } -> std::convertible_to<bool>;
};

// Lets FindOrCreate tell at compile time whether a map's values are shared pointers, which need an
// object made for them.
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Non-negative remainder; count must be positive.
constexpr int RepeatIndex(int index, int count) {
    // In C++ the remainder takes the sign of the dividend, so with count 5 an index of -1 gives -1
    // and is lifted to 4, while 7 gives 2 and -5 gives 0.
    const int r = index % count;
    return r < 0 ? r + count : r;
}

template <typename S>
int CountOf(const S& s) {
    // A signed count lets callers compute count - 1 on an empty list and get -1, which the range
    // tests reject. The size must fit in an int.
    return static_cast<int>(s.size());
}

template <typename T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept Streamable = requires(std::ostream& os, const T& t) { os << t; };

// An element's own text form.
template <typename T>
std::string ToText(const T& value) {
    // The branches are tried in order, so a type that converts to std::string uses that conversion
    // even if it also has ToString or a stream operator.
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (HasToString<T>) {
        return value.ToString();
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is an arithmetic type too, so it has to be caught before the next branch, where the
        // stream would print 1 or 0.
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Default stream formatting applies: floating-point values keep six significant digits, so
        // 3.14159265 reads 3.14159, and a char prints as its character.
        std::ostringstream os;
        os << value;
        return os.str();
    } else if constexpr (Streamable<T>) {
        std::ostringstream os;
        os << value;
        return os.str();
    } else {
        static_assert(HasToString<T>, "PrintList needs a print function for this element type");
        return {};
    }
}

}  // namespace detail

// Null-safe reads and changes of arrays, lists and maps. Arrays and lists are
// std::vector; a missing one is passed as a null pointer to the pointer forms.
// Out-of-range reads answer the default value; nothing here reads outside a
// collection.
struct CollectionUtils {
    // ---- element access ----

    template <detail::Sequence S>
    static typename S::value_type GetElementOrDefault(const S& list, int index) {
        // The result is returned by value, so changing it does not touch the list. GetElementRef
        // is the form to write through.
        if (index < 0 || index >= detail::CountOf(list)) return typename S::value_type{};
        return list[static_cast<std::size_t>(index)];
    }
    template <detail::Sequence S>
    static typename S::value_type GetElementOrDefault(const S* list, int index) {
        return list ? GetElementOrDefault(*list, index) : typename S::value_type{};
    }

    template <detail::Sequence S>
    static typename S::value_type GetElementOrValue(const S& list, int index, typename S::value_type orValue) {
        if (index < 0 || index >= detail::CountOf(list)) return orValue;
        return list[static_cast<std::size_t>(index)];
    }
    template <detail::Sequence S>
    static typename S::value_type GetElementOrValue(const S* list, int index, typename S::value_type orValue) {
        // Only one arm of the conditional runs, so orValue has not been moved from when the null
        // arm returns it.
        return list ? GetElementOrValue(*list, index, std::move(orValue)) : orValue;
    }

    // A writable slot: the element, or the freshly reset scratch slot when out of range.
    template <typename T>
        requires(!std::is_same_v<T, bool>)
    static T& GetElementRef(std::vector<T>& array, int index) {
        // A write through the scratch slot never reaches the array. bool is excluded because
        // std::vector<bool> hands out proxies that cannot bind to T&.
        if (index < 0 || index >= detail::CountOf(array)) return DefaultRefValue<T>::Value();
        // This reference points into the vector's storage, so it must not be used after the vector
        // reallocates.
        return array[static_cast<std::size_t>(index)];
    }
    template <typename T>
        requires(!std::is_same_v<T, bool>)
    static T& GetElementRef(std::vector<T>* array, int index) {
        return array ? GetElementRef(*array, index) : DefaultRefValue<T>::Value();
    }

    template <detail::Sequence S>
    static bool TryGetElement(const S& list, int index, typename S::value_type& result) {
        if (index < 0 || index >= detail::CountOf(list)) {
            // The output is overwritten on failure as well, so a caller cannot preload it with a
            // fallback; GetElementOrValue serves that need.
            result = typename S::value_type{};
            return false;
        }
        result = list[static_cast<std::size_t>(index)];
        return true;
    }
    template <detail::Sequence S>
    static bool TryGetElement(const S* list, int index, typename S::value_type& result) {
        if (!list) {
            result = typename S::value_type{};
            return false;
        }
        return TryGetElement(*list, index, result);
    }

    template <detail::Sequence S>
    static typename S::value_type GetClampedElementOrDefault(const S& array, int index) {
        const int count = detail::CountOf(array);
        // An empty list has no nearest element to clamp to, so it has to leave before the indexing
        // below.
        if (count < 1) return typename S::value_type{};
        return array[static_cast<std::size_t>(IntRangeHelpers::ClampIndex(index, IntRange::FromCount(count)))];
    }
    template <detail::Sequence S>
    static typename S::value_type GetClampedElementOrDefault(const S* array, int index) {
        return array ? GetClampedElementOrDefault(*array, index) : typename S::value_type{};
    }

    template <detail::Sequence S>
    static typename S::value_type GetWrappedElementOrDefault(const S& array, int index) {
        const int count = detail::CountOf(array);
        // RepeatIndex divides by the count, so an empty list must return first. With 3 elements,
        // index -1 reads element 2 and index 7 reads element 1.
        if (count < 1) return typename S::value_type{};
        return array[static_cast<std::size_t>(detail::RepeatIndex(index, count))];
    }
    template <detail::Sequence S>
    static typename S::value_type GetWrappedElementOrDefault(const S* array, int index) {
        return array ? GetWrappedElementOrDefault(*array, index) : typename S::value_type{};
    }

    template <detail::Sequence S>
    static typename S::value_type GetFirstElementOrDefault(const S& array) {
        // In an empty list index 0 is already out of range, so the default comes from the ordinary
        // range test.
        return GetElementOrDefault(array, 0);
    }
    template <detail::Sequence S>
    static typename S::value_type GetFirstElementOrDefault(const S* array) {
        return GetElementOrDefault(array, 0);
    }

    template <detail::Sequence S>
    static typename S::value_type GetLastElementOrDefault(const S& array) {
        // An empty list turns into index -1, which GetElementOrDefault answers with the default.
        return GetElementOrDefault(array, detail::CountOf(array) - 1);
    }
    template <detail::Sequence S>
    static typename S::value_type GetLastElementOrDefault(const S* array) {
        return array ? GetLastElementOrDefault(*array) : typename S::value_type{};
    }

    // ---- queries ----

    template <detail::Sequence S>
    static int GetLengthOrZero(const S& list) {
        return detail::CountOf(list);
    }
    template <detail::Sequence S>
    static int GetLengthOrZero(const S* list) {
        return list ? detail::CountOf(*list) : 0;
    }

    template <detail::HasEmpty C>
    static bool IsNullOrEmpty(const C& collection) {
        return collection.empty();
    }
    template <detail::HasEmpty C>
    static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || collection->empty();
    }

    // Lowest index holding an equal element, else -1.
    template <detail::Sequence S>
    static int IndexOf(const S& array, const typename S::value_type& element) {
        const int count = detail::CountOf(array);
        for (int i = 0; i < count; ++i) {
            // Equality is the element type's own ==: shared pointers match by the object they
            // point to and not by its contents, and a floating-point NaN is not found.
            if (element == array[static_cast<std::size_t>(i)]) return i;
        }
        return -1;
    }
    template <detail::Sequence S>
    static int IndexOf(const S* array, const typename S::value_type& element) {
        return array ? IndexOf(*array, element) : -1;
    }

    template <detail::Sequence S>
    static bool Contains(const S& list, const typename S::value_type& item) {
        // Walks by index because Sequence promises only size() and operator[], not iterators. The
        // cost grows with the length of the list.
        const int count = detail::CountOf(list);
        for (int i = 0; i < count; ++i) {
            if (list[static_cast<std::size_t>(i)] == item) return true;
        }
        return false;
    }
    template <detail::Sequence S>
    static bool Contains(const S* list, const typename S::value_type& item) {
        return list ? Contains(*list, item) : false;
    }

    template <detail::Map M>
    static typename M::mapped_type GetValueOrDefault(const M& dict, const typename M::key_type& key,
                                                     typename M::mapped_type defaultVal = typename M::mapped_type{}) {
        const auto it = dict.find(key);
        // Uses find and not operator[], so asking for an absent key adds nothing to the map. A
        // stored value is returned even when it is null or zero.
        return it == dict.end() ? defaultVal : it->second;
    }
    template <detail::Map M>
    static typename M::mapped_type GetValueOrDefault(const M* dict, const typename M::key_type& key,
                                                     typename M::mapped_type defaultVal = typename M::mapped_type{}) {
        return dict ? GetValueOrDefault(*dict, key, std::move(defaultVal)) : defaultVal;
    }

    template <detail::Sequence S>
    static std::string PrintList(const S& listToPrint,
                                 const std::function<std::string(const typename S::value_type&)>& printElementFunc = {},
                                 const std::string& startingString = "[", const std::string& endingString = "]",
                                 const std::string& separatorString = ", ") {
        std::string text = startingString;
        const int count = detail::CountOf(listToPrint);
        for (int i = 0; i < count; ++i) {
            // The separator goes before every element but the first, so none trails: 1, 2, 3 gives
            // "[1, 2, 3]" and an empty list gives "[]".
            if (i > 0) text += separatorString;
            const auto& element = listToPrint[static_cast<std::size_t>(i)];
            text += printElementFunc ? printElementFunc(element) : detail::ToText(element);
        }
        text += endingString;
        return text;
    }

    // ---- enumerator factories ----

    template <typename T>
    static BasicListEnumerator<T> GetBasicEnumerator(const std::vector<T>& list) {
        // The enumerator keeps the list's address and not a copy, so the list must outlive the
        // walk.
        return BasicListEnumerator<T>(&list);
    }
    template <typename T>
    static BasicListEnumerator<T> GetBasicEnumerator(const std::vector<T>* list) {
        // A null list makes an empty walk, since the enumerator takes its count as 0.
        return BasicListEnumerator<T>(list);
    }
    template <typename T>
    static BasicListEnumerator<T> GetBasicEnumerator(const std::vector<T>& list, IntRange range) {
        // The range is not cut to the list: positions outside it are still visited and read as
        // default values.
        return BasicListEnumerator<T>(&list, range);
    }
    template <typename T>
    static BasicListEnumerator<T> GetBasicEnumerator(const std::vector<T>* list, IntRange range) {
        // Unlike the form without a range, a null list here still walks the whole range and yields
        // a default at each step.
        return BasicListEnumerator<T>(list, range);
    }
    template <typename T>
    static BasicEnumeratorWithIndex<T, BasicListEnumerator<T>> GetBasicEnumeratorWithIndex(const std::vector<T>& list) {
        return GetBasicEnumerator(list).WithIndex();
    }
    template <typename T>
    static BasicEnumeratorWithIndex<T, BasicListEnumerator<T>> GetBasicEnumeratorWithIndex(const std::vector<T>* list) {
        return GetBasicEnumerator(list).WithIndex();
    }

    // ---- sizing ----

    // Grows with `element` or cuts the tail; a growth reallocates at most once.
    // A negative size counts as 0.
    template <typename T>
    static void Resize(std::vector<T>& list, int size, const T& element = T{}) {
        // The sign is tested before the cast, because -1 converted to size_t would ask for an
        // enormous list.
        const std::size_t target = size < 0 ? 0 : static_cast<std::size_t>(size);
        const std::size_t count = list.size();
        if (count > target) {
            // Erasing leaves the capacity alone, so growing back to the old length later needs no
            // reallocation.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(target), list.end());
        } else if (count < target) {
            // Growing from 3 to 10 with a capacity of 4 takes this path: one reservation for 10,
            // then 7 copies of the fill value.
            if (list.capacity() < target) {
                // element may be one of the list's own, which the reallocation moves away.
                const T fill = element;
                list.reserve(target);
                list.insert(list.end(), target - count, fill);
            } else {
                // With enough capacity nothing is reallocated, so an element that refers into this
                // same list stays valid while it is copied.
                list.insert(list.end(), target - count, element);
            }
        }
    }

    // Grows to `max` default elements when shorter; never shrinks.
    template <typename T>
    static std::vector<T>& ResizeToMax(std::vector<T>& array, int max) {
        // A max at or below the current length, negative ones included, leaves the array as it is.
        // The returned reference is the same array, for chaining.
        if (detail::CountOf(array) < max) Resize(array, max);
        return array;
    }

    template <typename T>
    static void MinimumResize(std::vector<T>& list, int size, const T& element = T{}) {
        const int count = detail::CountOf(list);
        // Passing the larger of the two lengths means Resize can only grow: 2 elements with size 5
        // gain three, while 5 elements with size 3 are unchanged.
        Resize(list, count > size ? count : size, element);
    }

    template <typename T>
    static void RemoveFromEnd(std::vector<T>& list, int numberToRemove = 1) {
        const int remaining = detail::CountOf(list) - numberToRemove;
        // Removing more than the list holds empties it: 2 elements less 3 is -1, which becomes 0.
        Resize(list, remaining > 0 ? remaining : 0);
    }

    // ---- setting ----

    template <typename T>
    static bool SetElement(std::vector<T>& list, int index, const T& value) {
        // The list is never grown to reach the index; false tells the caller that nothing was
        // stored.
        if (index < 0 || index >= detail::CountOf(list)) return false;
        list[static_cast<std::size_t>(index)] = value;
        return true;
    }
    template <typename T>
    static bool SetElement(std::vector<T>* list, int index, const T& value) {
        return list ? SetElement(*list, index, value) : false;
    }

    template <typename T>
    static bool SetLastElement(std::vector<T>& list, const T& value) {
        // back() on an empty vector is undefined, so this test has to come first.
        if (list.empty()) return false;
        list.back() = value;
        return true;
    }
    template <typename T>
    static bool SetLastElement(std::vector<T>* list, const T& value) {
        return list ? SetLastElement(*list, value) : false;
    }

    template <typename T>
    static void SetAll(std::vector<T>& list, const T& value) {
        // Indexing also works for std::vector<bool>, whose elements cannot be bound as T&.
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = value;
    }

    // Resets every element to the default value, keeping the length.
    template <typename T>
    static void Clear(std::vector<T>& array) {
        // Unlike std::vector::clear, the slots remain valid to index, and assigning T{} lets go of
        // what the old elements held, such as shared pointers.
        for (std::size_t i = 0; i < array.size(); ++i) array[i] = T{};
    }
    template <typename T>
    static void Clear(std::vector<T>* array) {
        if (array) Clear(*array);
    }

    // Indices outside the list leave it unchanged.
    template <typename T>
    static void SwapElements(std::vector<T>& list, int a, int b) {
        const int count = detail::CountOf(list);
        // Both indices are checked before anything moves, so there is no half-done swap. Equal
        // indices pass and leave the list as it was.
        if (a < 0 || b < 0 || a >= count || b >= count) return;
        using std::swap;
        swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
    }
    template <typename T>
    static void SwapElements(std::vector<T>* list, int a, int b) {
        if (list) SwapElements(*list, a, b);
    }

    // ---- inserting and removing (arrays) ----

    template <typename T>
    static void Append(std::vector<T>& array, const T& element) {
        array.push_back(element);
    }

    // A new array with `insertion` at `index`; an index outside [0, length] gives the input back.
    template <typename T>
    [[nodiscard]] static std::vector<T> Insert(const std::vector<T>& array, int index, const T& insertion) {
        // An index equal to the length is valid here and appends. Inserting x at 1 into a, b, c
        // gives a, x, b, c.
        if (index < 0 || index > detail::CountOf(array)) return array;
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.begin() + index);
        result.push_back(insertion);
        result.insert(result.end(), array.begin() + index, array.end());
        return result;
    }

    // A new array without the element at `index`; an index outside the array gives the input back.
    template <typename T>
    [[nodiscard]] static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
        // Here the length itself is out of range, unlike in Insert, because there is no element at
        // that position.
        if (index < 0 || index >= detail::CountOf(array)) return array;
        std::vector<T> result;
        // The test above proves there is at least one element, so the unsigned subtraction cannot
        // wrap.
        result.reserve(array.size() - 1);
        result.insert(result.end(), array.begin(), array.begin() + index);
        result.insert(result.end(), array.begin() + index + 1, array.end());
        return result;
    }
    // In place through a pointer; a missing array or a bad index changes nothing.
    template <typename T>
    static void RemoveAt(std::vector<T>* array, int index) {
        // The argument's form picks the behaviour: RemoveAt(&list, i) edits the list, while
        // RemoveAt(list, i) leaves it alone and returns a new one.
        if (array == nullptr || index < 0 || index >= detail::CountOf(*array)) return;
        // Later elements move down by one, so a loop that removes while counting up must not
        // advance after a removal.
        array->erase(array->begin() + index);
    }

    // ---- adding to lists and maps ----

    template <typename T, typename... Items>
    static void AddParams(std::vector<T>& list, Items&&... items) {
        (list.push_back(std::forward<Items>(items)), ...);
    }

    template <typename T>
    static bool AddUnique(std::vector<T>& list, const T& thing) {
        // This is a scan of the whole list on each call, and it only keeps new duplicates out;
        // ones already stored remain.
        if (Contains(list, thing)) return false;
        list.push_back(thing);
        return true;
    }

    // The element at `index`, made with its default construction when the slot
    // is missing; the list grows with missing entries to reach it.
    template <typename T>
    static std::shared_ptr<T> GetOrCreateElement(std::vector<std::shared_ptr<T>>& list, int index) {
        // A null entry and an index outside the list both read as a null pointer here, so both
        // count as missing.
        if (auto existing = GetElementOrDefault(list, index)) return existing;
        // A negative index has no slot to create, and the largest int would overflow in index + 1
        // below. Callers must expect null in these two cases.
        if (index < 0 || index == std::numeric_limits<int>::max()) return nullptr;
        // With 2 elements and index 5 the list grows to 6: slots 2 to 4 stay null, and slot 5 gets
        // the new object.
        MinimumResize(list, index + 1);
        if (index >= detail::CountOf(list)) return nullptr;
        auto created = std::make_shared<T>();
        list[static_cast<std::size_t>(index)] = created;
        return created;
    }

    // The stored value for `key`, or a new one added under it.
    template <detail::Map M>
    static typename M::mapped_type& GetOrCreateForKey(M& dict, const typename M::key_type& key) {
        // The reference is to the value inside the map, so assigning through it changes what is
        // stored.
        return *FindOrCreate(dict, key).first;
    }
    // True when this call created the value; outValue receives the stored value.
    template <detail::Map M>
    static bool GetOrCreateForKey(M& dict, const typename M::key_type& key, typename M::mapped_type& outValue) {
        const auto [value, created] = FindOrCreate(dict, key);
        // The caller receives a copy. For shared pointers the copy shares the stored object; for
        // plain values, later changes to it do not reach the map.
        outValue = *value;
        return created;
    }

private:
    // Does the work for both GetOrCreateForKey forms, returning the address of the value inside
    // the map and whether this call added it.
    template <detail::Map M>
    static std::pair<typename M::mapped_type*, bool> FindOrCreate(M& dict, const typename M::key_type& key) {
        using V = typename M::mapped_type;
        const auto it = dict.find(key);
        // A key that is present counts as found even if its shared pointer is null, unlike
        // GetOrCreateElement, which fills null slots.
        if (it != dict.end()) return {&it->second, false};
        // The empty braces value-initialise, so a number starts at 0 and not at an indeterminate
        // value.
        V created{};
        // A default shared pointer would be null, so an object is made for it, which needs a
        // pointee that can be default-constructed. if constexpr keeps this line from being
        // compiled for other value types.
        if constexpr (detail::IsSharedPtr<V>::value) created = std::make_shared<typename V::element_type>();
        // The key is known to be absent, so emplace inserts, and the address is taken from the
        // stored entry and not from the local, which has been moved from.
        return {&dict.emplace(key, std::move(created)).first->second, true};
    }
};

}  // namespace vurn
