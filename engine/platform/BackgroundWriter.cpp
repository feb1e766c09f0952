// BackgroundWriter: the writer thread, its queue and flushing it.
#include "engine/platform/BackgroundWriter.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/platform/Thread.h"

namespace engine {
namespace {

struct Queued {
    std::string key;
    BackgroundWriter::Write write;
};

// Never destroyed: the writer thread may still wait on it while statics end.
struct WriterState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Queued> queue;
    bool started = false;
    bool running = false;
    // Writes taken off the queue (replaced ones included) and finished.
    std::uint64_t queued = 0;
    std::uint64_t finished = 0;
};

WriterState& State() {
    static auto* state = new WriterState();
    return *state;
}

void RunWriter() {
    WriterState& state = State();
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.changed.wait(lock, [&] { return !state.queue.empty(); });
        Queued next = std::move(state.queue.front());
        state.queue.pop_front();
        state.running = true;
        lock.unlock();
        CatchAndLog("background write of " + next.key, next.write);
        lock.lock();
        state.running = false;
        ++state.finished;
        state.changed.notify_all();
    }
}

} // namespace

void BackgroundWriter::Queue(const std::string& key, Write write) {
    WriterState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (!state.started) state.started = Thread::Start(RunWriter, "background writer");
        if (state.started) {
            ++state.queued;
            auto same = std::find_if(state.queue.begin(), state.queue.end(),
                                     [&](const Queued& queued) { return queued.key == key; });
            if (same != state.queue.end()) {
                // The older write counts as finished: its state is in the newer one.
                same->write = std::move(write);
                ++state.finished;
            } else {
                state.queue.push_back(Queued{key, std::move(write)});
            }
            state.changed.notify_all();
            return;
        }
    }
    CatchAndLog("write of " + key, write);
}

void BackgroundWriter::Flush() {
    WriterState& state = State();
    std::unique_lock lock(state.mutex);
    const std::uint64_t target = state.queued;
    state.changed.wait(lock, [&] { return state.finished >= target; });
}

bool BackgroundWriter::IsIdle() {
    WriterState& state = State();
    std::lock_guard lock(state.mutex);
    return state.queue.empty() && !state.running;
}

} // namespace engine
