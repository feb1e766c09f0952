// BackgroundWriter: the writer thread, its queue and flushing it.
#include "engine/platform/BackgroundWriter.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <vector>
#include <mutex>
#include <utility>

#include "engine/platform/Thread.h"

namespace engine {
namespace {

using QueuedJob = std::shared_ptr<const BackgroundWriter::Job>;

// Never destroyed: the writer thread may still wait on it while statics end.
struct WriterState {
    std::mutex mutex;
    std::condition_variable changed;
    // In order; room for the usual few files is kept, so queuing allocates nothing.
    std::vector<QueuedJob> queue;
    bool started = false;
    bool running = false;
    // Writes taken off the queue (replaced ones included) and finished.
    std::uint64_t queued = 0;
    std::uint64_t finished = 0;
};

WriterState& WriterStateOf() {
    static auto* state = [] {
        auto* made = new WriterState();
        made->queue.reserve(64);
        return made;
    }();
    return *state;
}

void RunWriter() {
    WriterState& state = WriterStateOf();
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.changed.wait(lock, [&] { return !state.queue.empty(); });
        QueuedJob next = std::move(state.queue.front());
        state.queue.erase(state.queue.begin());
        state.running = true;
        lock.unlock();
        CatchAndLog("background write of " + next->key, next->write);
        next.reset();
        lock.lock();
        state.running = false;
        ++state.finished;
        state.changed.notify_all();
    }
}

} // namespace

void BackgroundWriter::Queue(const std::string& key, Write write) {
    Queue(std::make_shared<const Job>(Job{key, std::move(write)}));
}

void BackgroundWriter::Queue(std::shared_ptr<const Job> job) {
    WriterState& state = WriterStateOf();
    {
        std::lock_guard lock(state.mutex);
        if (!state.started) state.started = Thread::Start(RunWriter, "background writer");
        if (state.started) {
            ++state.queued;
            auto same = std::find_if(state.queue.begin(), state.queue.end(),
                                     [&](const QueuedJob& queued) { return queued->key == job->key; });
            if (same != state.queue.end()) {
                // The older write counts as finished: its state is in the newer one.
                *same = std::move(job);
                ++state.finished;
            } else {
                state.queue.push_back(std::move(job));
            }
            state.changed.notify_all();
            return;
        }
    }
    CatchAndLog("write of " + job->key, job->write);
}

void BackgroundWriter::Flush() {
    WriterState& state = WriterStateOf();
    std::unique_lock lock(state.mutex);
    const std::uint64_t target = state.queued;
    state.changed.wait(lock, [&] { return state.finished >= target; });
}

bool BackgroundWriter::IsIdle() {
    WriterState& state = WriterStateOf();
    std::lock_guard lock(state.mutex);
    return state.queue.empty() && !state.running;
}

} // namespace engine
