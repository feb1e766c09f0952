// ParallelFor: a few worker threads over shares of an index range, and the wait for them.
#include "engine/jobs/ParallelFor.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/Thread.h"

namespace engine {

// Shared by the handle and by the threads' lambdas through shared_ptr, so it lives until the last
// of them lets go. The mutex guards sharesLeft; body and name are set before any thread starts and
// are only read afterwards.
struct ParallelForHandle::State {
    std::function<void(int)> body;
    std::string name;
    std::mutex mutex;
    std::condition_variable done;
    int sharesLeft = 0;

    void RunShare(int begin, int end) {
        // Counted down even when the body throws, so a wait never hangs.
        struct ShareDone {
            State& state;
            ~ShareDone() {
                std::lock_guard lock(state.mutex);
                if (--state.sharesLeft == 0) state.done.notify_all();
            }
        } shareDone{*this};
        // Logged before the count goes down, so a completed loop has said why a share stopped.
        CatchAndLog(name, [this, begin, end] {
            for (int i = begin; i < end; ++i) body(i);
        });
    }
};

// The loop held so far is waited for first; dropping its state instead would leave threads running
// that no handle waits for.
ParallelForHandle& ParallelForHandle::operator=(ParallelForHandle&& other) noexcept {
    if (this != &other) {
        Complete();
        m_state = std::move(other.m_state);
    }
    return *this;
}

bool ParallelForHandle::IsCompleted() const {
    if (!m_state) return true;
    // Taking the lock also makes what the finished shares wrote visible to a caller that sees
    // true.
    std::lock_guard lock(m_state->mutex);
    return m_state->sharesLeft == 0;
}

void ParallelForHandle::Complete() {
    if (!m_state) return;
    {
        std::unique_lock lock(m_state->mutex);
        m_state->done.wait(lock, [this] { return m_state->sharesLeft == 0; });
    }
    m_state.reset();
}

// The result lies between 1 and kMaxWorkers. With 8 cores, 10 indices and 4 workers give 4
// threads, 2 indices give 2, and workers = 0 still gives 1. hardware_concurrency may report 0,
// which counts as one core.
int ParallelFor::WorkerCount(int count, int workers) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min({workers, kMaxWorkers, cores, std::max(count, 1)}));
}

ParallelForHandle ParallelFor::Schedule(int count, std::function<void(int)> body, int workers,
                                        std::string_view name) {
    ParallelForHandle handle;
    if (count <= 0 || !body) return handle;
    auto state = std::make_shared<ParallelForHandle::State>();
    state->body = std::move(body);
    state->name = std::string(name);
    const int threads = WorkerCount(count, workers);
    // The full count is set before the first thread starts; counting up as they start would let a
    // quick share reach zero while others are still to come.
    state->sharesLeft = threads;
    handle.m_state = state;
    for (int w = 0; w < threads; ++w) {
        // Each share ends where the next begins, so no index is skipped or run twice: 10 indices
        // on 4 threads give 0-2, 2-5, 5-7 and 7-10, ends excluded. The product is taken in long
        // long because count * w can exceed int.
        const int begin = static_cast<int>(static_cast<long long>(count) * w / threads);
        const int end = static_cast<int>(static_cast<long long>(count) * (w + 1) / threads);
        if (!Thread::Start([state, begin, end] { state->RunShare(begin, end); }, name))
            state->RunShare(begin, end);
    }
    return handle;
}

} // namespace engine
