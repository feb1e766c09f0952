#pragma once
// Adapts a MoveNext/Current enumerator to range-for.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vurn {

// Adapts any MoveNext/Current enumerator to range-for. The loop drives a copy
// of the enumerator, so the enumerator it was taken from keeps its position.
struct EnumeratorSentinel {};

template <typename TEnumerator>
class EnumeratorIterator {
public:
    using value_type = std::remove_cvref_t<decltype(std::declval<const TEnumerator&>().Current())>;
    using difference_type = std::ptrdiff_t;

    EnumeratorIterator() = default;
    explicit EnumeratorIterator(const TEnumerator& enumerator) : m_enumerator(enumerator) {
        m_valid = m_enumerator.MoveNext();
    }

    decltype(auto) operator*() const { return m_enumerator.Current(); }

    EnumeratorIterator& operator++() {
        m_valid = m_enumerator.MoveNext();
        return *this;
    }
    void operator++(int) { ++*this; }

    friend bool operator==(const EnumeratorIterator& it, EnumeratorSentinel) { return !it.m_valid; }

private:
    TEnumerator m_enumerator{};
    bool m_valid = false;
};

// Base that gives an enumerator begin()/end() in terms of a copy of itself.
template <typename TDerived>
struct RangeForEnumerator {
    EnumeratorIterator<TDerived> begin() const {
        return EnumeratorIterator<TDerived>(static_cast<const TDerived&>(*this));
    }
    EnumeratorSentinel end() const { return {}; }
};

}  // namespace vurn
