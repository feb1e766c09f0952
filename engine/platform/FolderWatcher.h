#pragma once
// Watches the top level of one folder for files whose names match a pattern
// and reports created, deleted, renamed and changed files on a worker thread
// of its own. A rename inside the folder comes as one event with both paths;
// a file moved in or out comes as created or deleted. Sub-folders and their
// contents are not watched. When the system drops events (its queue overflowed)
// or the folder itself goes away, the error handler is told: the folder must
// then be read again in full.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Status.h"

namespace engine {

// What counts as a change (combinable bits).
enum class NotifyFilters : std::uint32_t {
    FileName = 1,
    DirectoryName = 2,
    Attributes = 4,
    Size = 8,
    LastWrite = 16,
};
constexpr NotifyFilters operator|(NotifyFilters a, NotifyFilters b) {
    return static_cast<NotifyFilters>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

enum class WatcherChangeTypes { Created, Deleted, Changed, Renamed };

struct FileSystemEventArgs {
    WatcherChangeTypes changeType = WatcherChangeTypes::Changed;
    std::string fullPath;
    std::string name;
};

struct RenamedEventArgs {
    std::string oldFullPath;
    std::string fullPath;
};

class FolderWatcher {
public:
    using ChangedHandler = std::function<void(const FileSystemEventArgs&)>;
    using RenamedHandler = std::function<void(const RenamedEventArgs&)>;
    using ErrorHandler = std::function<void(const std::string& reason)>;

    // Not yet watching: set the handlers, then Start.
    FolderWatcher(std::string folder, std::string namePattern, NotifyFilters filters);
    // Stops watching and waits for the worker: no handler runs afterwards.
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Handlers may be set or cleared at any time; each runs on the worker thread
    // under the watcher's lock (so none runs once DetachHandlers returns): a
    // handler must not wait on a lock its setter's caller holds.
    void OnCreated(ChangedHandler handler);
    void OnDeleted(ChangedHandler handler);
    void OnChanged(ChangedHandler handler);
    void OnRenamed(RenamedHandler handler);
    void OnError(ErrorHandler handler);
    void DetachHandlers();

    // Starts the worker; fails for a missing folder or when the system refuses.
    Status Start();
    // Stops the worker and waits for it; safe to call twice.
    void Dispose();
    bool IsWatching() const { return watching.load(); }

    const std::string& Folder() const { return folder; }
    // "*" and "?" wildcards as in a shell.
    bool MatchesPattern(const std::string& fileName) const;

private:
    void Run();
    void HandleBuffer(const char* data, long length, bool& pendingMove);
    void FlushPendingMove();
    void RaiseChanged(WatcherChangeTypes type, const std::string& name);
    void RaiseRenamed(const std::string& oldName, const std::string& newName);
    void RaiseError(const std::string& reason);
    std::string FullPath(const std::string& name) const;

    std::string folder;
    std::string namePattern;
    NotifyFilters filters;
    int inotifyFd = -1;
    int stopFd = -1;
    std::thread worker;
    std::atomic<bool> watching = false;

    std::mutex handlerLock;
    ChangedHandler created, deleted, changed;
    RenamedHandler renamed;
    ErrorHandler error;

    // A move out of a name whose partner (a move to a new name) has not been read yet.
    std::uint32_t pendingCookie = 0;
    std::string pendingName;
};

} // namespace engine
