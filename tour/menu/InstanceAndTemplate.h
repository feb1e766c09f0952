#pragma once
// An instantiated object kept with the template it was made from.

#include <utility>

namespace vurn {

template <class T>
struct InstanceAndTemplate {
    T instance{};
    T template_{};

    InstanceAndTemplate() = default;
    InstanceAndTemplate(T madeInstance, T madeFrom) : instance(std::move(madeInstance)), template_(std::move(madeFrom)) {}
    InstanceAndTemplate(std::pair<T, T> pair) : instance(std::move(pair.first)), template_(std::move(pair.second)) {}

    // Taken apart as (instance, template).
    template <std::size_t I>
    const T& get() const {
        if constexpr (I == 0) return instance;
        else return template_;
    }
};

} // namespace vurn

template <class T>
struct std::tuple_size<vurn::InstanceAndTemplate<T>> : std::integral_constant<std::size_t, 2> {};
template <std::size_t I, class T>
struct std::tuple_element<I, vurn::InstanceAndTemplate<T>> {
    using type = const T;
};
