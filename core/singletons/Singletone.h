#pragma once
// The base of a plain object made on first use and then initialised once.
#include <memory>

#include "engine/ProcessInstance.h"

namespace vurn {

// T derives from Singletone<T> and has a parameterless constructor. The
// instance is stored before Init runs, so Instance asked from inside Init gives
// the same, partly initialised object. Main thread only.
template <class T>
class Singletone {
public:
    virtual ~Singletone() = default;

    static T& Instance() {
        if (T* held = engine::ProcessInstance<T>::Get()) return *held;
        s_owner = std::make_shared<T>();
        engine::ProcessInstance<T>::Install(s_owner);
        s_owner->Init();
        return *s_owner;
    }

    virtual void Init() {}

private:
    // Lives for the whole run.
    static inline std::shared_ptr<T> s_owner;
};

} // namespace vurn
