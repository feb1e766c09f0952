#pragma once
// Saving away from the frame: one writer thread runs queued file writes in order.
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Saving away from the frame: one writer thread (started on first use through
// Thread::Start) runs queued writes one after another, in the order queued.
// The caller takes a snapshot of what it saves on its own thread and queues a
// write that owns it; the write builds the text and hands it to
// FileSystem::ReplaceAtomically on the writer thread, so the serialising and
// the flushes never cost a frame. A write queued under the key of one not yet
// started takes its place (only the newest state of a file is worth writing).
// When no thread can be started, writes run at once on the caller's thread.
class BackgroundWriter {
public:
    using Write = std::function<void()>;
    // A write kept by its caller and queued again and again: queuing it copies
    // one pointer, so a store saved every frame allocates nothing once warm.
    struct Job {
        std::string key;
        Write write;
    };

    static void Queue(const std::string& key, Write write);
    static void Queue(std::shared_ptr<const Job> job);
    // Blocks until every write queued before the call has finished: at quit, on
    // pause, and before a file is written, read, moved or deleted in place.
    static void Flush();
    // Nothing queued and nothing running.
    static bool IsIdle();
};

} // namespace engine
