// MsgQueue: one locked queue of actions, drained one per frame.
#include "ads_analytics/ads/MsgQueue.h"

namespace vurn {

void MsgQueue::Run(std::function<void()> action) {
    std::lock_guard lock(m_lock);
    _executionQueue.push_back(std::move(action));
}

void MsgQueue::Update() {
    std::function<void()> action;
    {
        std::lock_guard lock(m_lock);
        if (_executionQueue.empty()) return;
        action = std::move(_executionQueue.front());
        _executionQueue.pop_front();
    }
    if (action) action();
}

bool MsgQueue::Empty() const {
    std::lock_guard lock(m_lock);
    return _executionQueue.empty();
}

} // namespace vurn
