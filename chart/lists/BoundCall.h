#pragma once
// A call of one function on one target, comparable by both, so that setting
// the same filter or comparer again is seen as no change.

namespace vurn {

template <class Signature>
class BoundCall;

template <class R, class... A>
class BoundCall<R(A...)> {
public:
    using Function = R (*)(const void* target, A...);

    BoundCall() = default;
    BoundCall(Function function, const void* target) : m_function(function), m_target(target) {}

    // A call of a free function, with no target.
    template <R (*F)(A...)>
    static BoundCall Of() {
        return BoundCall(+[](const void*, A... args) -> R { return F(args...); }, nullptr);
    }

    explicit operator bool() const { return m_function != nullptr; }
    R operator()(A... args) const { return m_function(m_target, args...); }
    const void* Target() const { return m_target; }

    friend bool operator==(const BoundCall&, const BoundCall&) = default;

private:
    Function m_function = nullptr;
    const void* m_target = nullptr;
};

}  // namespace vurn
