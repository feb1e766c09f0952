// ThreadedAction: running the action on its thread and the routine that waits for it.
#include "core/threading/ThreadedAction.h"

#include "engine/platform/Thread.h"

namespace vurn {

ThreadedAction::ThreadedAction(std::function<void()> action) : state(std::make_shared<State>()) {
    // The worker holds the state, not this object, which may go first.
    auto shared = state;
    const bool started = engine::Thread::Start(
        [shared, action = std::move(action)] {
            const bool ok = engine::CatchAndLog("ThreadedAction", action);
            shared->failed.store(!ok, std::memory_order_relaxed);
            shared->_isDone.store(true, std::memory_order_release);
        },
        "ThreadedAction");
    if (!started) {
        state->failed.store(true, std::memory_order_relaxed);
        state->_isDone.store(true, std::memory_order_release);
    }
}

engine::Routine ThreadedAction::WaitForComplete() const { return Wait(state); }

engine::Routine ThreadedAction::Wait(std::shared_ptr<const State> state) {
    while (!state->_isDone.load(std::memory_order_acquire)) co_await engine::NextFrame{};
}

} // namespace vurn
