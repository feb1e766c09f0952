#pragma once
// Runs one action on a worker thread that a main-thread routine waits for.
#include "engine/scene/Routine.h"

#include <atomic>
#include <functional>
#include <memory>

namespace vurn {

// Runs one action on a new worker thread; a main-thread routine waits for it:
//
//     ThreadedAction bend([lists] { Bend(*lists); });
//     co_await bend.WaitForComplete();
//     // use the lists
//
// An action that throws still completes: the error is logged, HasFailed()
// answers true and the waiting routines end as for a finished action.
class ThreadedAction {
public:
    explicit ThreadedAction(std::function<void()> action);

    // A routine for the engine's per-frame runner that ends on the first resume
    // (the first one included) after the action has completed. Several may wait
    // on the same action; the routine keeps what it needs alive on its own.
    engine::Routine WaitForComplete() const;

    // Whether the action has completed, normally or by failing.
    bool IsDone() const { return state->_isDone.load(std::memory_order_acquire); }
    // Whether the action threw or could not be started. Read once IsDone.
    bool HasFailed() const { return state->failed.load(std::memory_order_acquire); }

private:
    struct State {
        std::atomic<bool> _isDone{false};
        std::atomic<bool> failed{false};
    };
    static engine::Routine Wait(std::shared_ptr<const State> state);

    std::shared_ptr<State> state;
};

} // namespace vurn
