#pragma once
// A loop over indices run on a few worker threads started for it, and the
// handle that waits for it.
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

// The handle of one parallel loop. The loop's threads are started by
// ParallelFor::Schedule (through Thread::Start) and end with their share of
// the indices; there is no pool. Complete blocks until every index has run,
// and the handle's destructor completes it too, so whatever the body reads
// outlives the loop when it is owned beside the handle. Main thread only.
class ParallelForHandle {
public:
    ParallelForHandle() = default;
    ~ParallelForHandle() { Complete(); }
    ParallelForHandle(ParallelForHandle&&) noexcept = default;
    ParallelForHandle& operator=(ParallelForHandle&& other) noexcept;
    ParallelForHandle(const ParallelForHandle&) = delete;
    ParallelForHandle& operator=(const ParallelForHandle&) = delete;

    // A loop was scheduled and not yet completed through this handle.
    bool IsRunning() const { return static_cast<bool>(m_state); }
    // Every index has run (true when nothing is running).
    bool IsCompleted() const;
    // Waits for every index; afterwards the handle holds nothing.
    void Complete();

private:
    friend class ParallelFor;
    struct State;
    std::shared_ptr<State> m_state;
};

class ParallelFor {
public:
    // The most threads one loop starts.
    static constexpr int kMaxWorkers = 4;

    // Runs body(i) for every i in 0 .. count - 1, each index exactly once, on up
    // to `workers` threads (at most kMaxWorkers and the machine's cores), each
    // taking one contiguous share. A share whose thread cannot start runs on
    // the caller before this returns. The body must only write what its own
    // index owns; an exception it throws is logged and ends that share.
    static ParallelForHandle Schedule(int count, std::function<void(int)> body, int workers = kMaxWorkers,
                                      std::string_view name = "parallel loop");
    // The number of threads a loop over `count` indices starts.
    static int WorkerCount(int count, int workers = kMaxWorkers);
};

} // namespace engine
