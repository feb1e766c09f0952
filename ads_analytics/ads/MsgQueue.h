#pragma once
// Moves the advertising SDK's reports onto the main thread, one per frame.

#include <deque>
#include <functional>
#include <mutex>

namespace vurn {

class MsgQueue {
public:
    // From any thread.
    void Run(std::function<void()> action);
    // Main thread: runs at most one action, outside the lock, so an action may
    // post further ones. A failing action is lost (the caller's step logs it).
    void Update();
    bool Empty() const;

private:
    mutable std::mutex m_lock;
    std::deque<std::function<void()>> _executionQueue;
};

} // namespace vurn
