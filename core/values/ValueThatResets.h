#pragma once
// A cached value that reads as the default once its change counter has moved on.
#include "core/counters/ChangeCounters.h"

#include <memory>

namespace vurn {

// A cached value that reads as T{} once the counter it was set against has moved on.
template <class T>
struct ValueThatResets {
    T value{};
    int setForChangeCount = 0;
    std::shared_ptr<IChangeCounter> counter;

    void SetValue(T val, std::shared_ptr<IChangeCounter> changeCounter) {
        value = std::move(val);
        counter = std::move(changeCounter);
        setForChangeCount = ChangeCounterExtensions::GetChangeCount(counter);
    }

    // A never-set instance has the count 0, which no counter reads as.
    T Value() const {
        if (setForChangeCount != 0 && ChangeCounterExtensions::GetChangeCount(counter) == setForChangeCount)
            return value;
        return T{};
    }
};

} // namespace vurn
