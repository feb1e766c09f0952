#pragma once
// A component that finishes its set-up when a pooled copy is made.

namespace vurn {

// A component that finishes its set-up when a pooled copy is made, so taking
// the copy later costs nothing.
class IDeepConstruct {
public:
    virtual ~IDeepConstruct() = default;
    virtual void DeepConstruct() = 0;
};

} // namespace vurn
