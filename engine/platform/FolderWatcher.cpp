// FolderWatcher: inotify events of one folder's top level, paired into renames, on a worker thread.
#include "engine/platform/FolderWatcher.h"

#include <fnmatch.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Thread.h"

namespace engine {
namespace {

// How long a move out waits for its move in before it counts as a deletion.
constexpr int kMovePairingMilliseconds = 20;

bool HasNotifyBit(NotifyFilters filters, NotifyFilters bit) {
    return (static_cast<std::uint32_t>(filters) & static_cast<std::uint32_t>(bit)) != 0;
}

std::uint32_t InotifyMask(NotifyFilters filters) {
    std::uint32_t mask = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (HasNotifyBit(filters, NotifyFilters::FileName) || HasNotifyBit(filters, NotifyFilters::DirectoryName))
        mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (HasNotifyBit(filters, NotifyFilters::Size) || HasNotifyBit(filters, NotifyFilters::LastWrite)) mask |= IN_MODIFY;
    if (HasNotifyBit(filters, NotifyFilters::Attributes) || HasNotifyBit(filters, NotifyFilters::LastWrite)) mask |= IN_ATTRIB;
    return mask;
}

} // namespace

FolderWatcher::FolderWatcher(std::string folderPath, std::string pattern, NotifyFilters notifyFilters)
    : folder(std::move(folderPath)), namePattern(std::move(pattern)), filters(notifyFilters) {}

FolderWatcher::~FolderWatcher() { Dispose(); }

void FolderWatcher::OnCreated(ChangedHandler handler) {
    std::lock_guard<std::mutex> hold(handlerLock);
    created = std::move(handler);
}
void FolderWatcher::OnDeleted(ChangedHandler handler) {
    std::lock_guard<std::mutex> hold(handlerLock);
    deleted = std::move(handler);
}
void FolderWatcher::OnChanged(ChangedHandler handler) {
    std::lock_guard<std::mutex> hold(handlerLock);
    changed = std::move(handler);
}
void FolderWatcher::OnRenamed(RenamedHandler handler) {
    std::lock_guard<std::mutex> hold(handlerLock);
    renamed = std::move(handler);
}
void FolderWatcher::OnError(ErrorHandler handler) {
    std::lock_guard<std::mutex> hold(handlerLock);
    error = std::move(handler);
}
void FolderWatcher::DetachHandlers() {
    // Taken while no handler runs: none runs once this returns.
    std::lock_guard<std::mutex> hold(handlerLock);
    created = deleted = changed = nullptr;
    renamed = nullptr;
    error = nullptr;
}

bool FolderWatcher::MatchesPattern(const std::string& fileName) const {
    if (namePattern.empty() || namePattern == "*" || namePattern == "*.*") return true;
    return fnmatch(namePattern.c_str(), fileName.c_str(), 0) == 0;
}

std::string FolderWatcher::FullPath(const std::string& name) const {
    return (std::filesystem::path(folder) / name).string();
}

Status FolderWatcher::Start() {
    if (worker.joinable()) return {};
    if (!FileSystem::DirectoryExists(folder))
        return Status::Failure(ErrorCode::NotFound, "cannot watch " + folder + ": no such folder");
    inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd < 0) return Status::Failure(ErrorCode::IoError, std::string("inotify: ") + std::strerror(errno));
    if (inotify_add_watch(inotifyFd, folder.c_str(), InotifyMask(filters)) < 0) {
        const std::string reason = std::strerror(errno);
        close(inotifyFd);
        inotifyFd = -1;
        return Status::Failure(ErrorCode::IoError, "cannot watch " + folder + ": " + reason);
    }
    stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) {
        close(inotifyFd);
        inotifyFd = -1;
        return Status::Failure(ErrorCode::IoError, std::string("eventfd: ") + std::strerror(errno));
    }
    watching = true;
    worker = std::thread([this] { CatchAndLog("folder watcher of " + folder, [this] { Run(); }); });
    return {};
}

void FolderWatcher::Dispose() {
    if (worker.joinable()) {
        const std::uint64_t one = 1;
        static_cast<void>(write(stopFd, &one, sizeof one));
        worker.join();
    }
    watching = false;
    if (inotifyFd >= 0) close(inotifyFd);
    if (stopFd >= 0) close(stopFd);
    inotifyFd = stopFd = -1;
    pendingCookie = 0;
}

void FolderWatcher::Run() {
    // Large enough for many events per read; an overflow is the system's queue, not this one.
    alignas(inotify_event) char buffer[64 * 1024];
    bool pendingMove = false;
    while (watching) {
        pollfd fds[2] = {{inotifyFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        const int ready = poll(fds, 2, pendingMove ? kMovePairingMilliseconds : -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            RaiseError(std::string("poll: ") + std::strerror(errno));
            break;
        }
        if (fds[1].revents != 0) break;
        if (ready == 0) {
            FlushPendingMove();
            pendingMove = false;
            continue;
        }
        const long length = read(inotifyFd, buffer, sizeof buffer);
        if (length < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            RaiseError(std::string("read: ") + std::strerror(errno));
            break;
        }
        HandleBuffer(buffer, length, pendingMove);
    }
    watching = false;
}

void FolderWatcher::HandleBuffer(const char* data, long length, bool& pendingMove) {
    for (long offset = 0; offset + static_cast<long>(sizeof(inotify_event)) <= length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(data + offset);
        offset += static_cast<long>(sizeof(inotify_event) + event->len);
        const std::string name = event->len > 0 ? std::string(event->name) : std::string();
        if (event->mask & IN_Q_OVERFLOW) {
            FlushPendingMove();
            RaiseError("the system's event queue overflowed; events were lost");
            continue;
        }
        if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
            FlushPendingMove();
            RaiseError("the watched folder " + folder + " was removed or moved");
            watching = false;
            return;
        }
        if (event->mask & IN_ISDIR) continue;
        if (event->mask & IN_MOVED_TO) {
            if (pendingCookie != 0 && pendingCookie == event->cookie) {
                pendingCookie = 0;
                RaiseRenamed(pendingName, name);
            } else {
                FlushPendingMove();
                RaiseChanged(WatcherChangeTypes::Created, name);
            }
            continue;
        }
        // Anything else ends a move still waiting for its partner.
        FlushPendingMove();
        if (event->mask & IN_MOVED_FROM) {
            pendingCookie = event->cookie;
            pendingName = name;
        } else if (event->mask & IN_CREATE) {
            RaiseChanged(WatcherChangeTypes::Created, name);
        } else if (event->mask & IN_DELETE) {
            RaiseChanged(WatcherChangeTypes::Deleted, name);
        } else if (event->mask & (IN_MODIFY | IN_ATTRIB)) {
            RaiseChanged(WatcherChangeTypes::Changed, name);
        }
    }
    pendingMove = pendingCookie != 0;
}

void FolderWatcher::FlushPendingMove() {
    if (pendingCookie == 0) return;
    pendingCookie = 0;
    // Moved out of the folder.
    RaiseChanged(WatcherChangeTypes::Deleted, pendingName);
}

void FolderWatcher::RaiseChanged(WatcherChangeTypes type, const std::string& name) {
    if (name.empty() || !MatchesPattern(name)) return;
    std::lock_guard<std::mutex> hold(handlerLock);
    const ChangedHandler& handler =
        type == WatcherChangeTypes::Created ? created : type == WatcherChangeTypes::Deleted ? deleted : changed;
    if (handler) handler(FileSystemEventArgs{type, FullPath(name), name});
}

void FolderWatcher::RaiseRenamed(const std::string& oldName, const std::string& newName) {
    const bool oldMatches = MatchesPattern(oldName), newMatches = MatchesPattern(newName);
    // A name the pattern does not cover is, to the watcher's owner, a file coming or going.
    if (!oldMatches || !newMatches) {
        if (oldMatches) RaiseChanged(WatcherChangeTypes::Deleted, oldName);
        if (newMatches) RaiseChanged(WatcherChangeTypes::Created, newName);
        return;
    }
    std::lock_guard<std::mutex> hold(handlerLock);
    if (renamed) renamed(RenamedEventArgs{FullPath(oldName), FullPath(newName)});
}

void FolderWatcher::RaiseError(const std::string& reason) {
    std::lock_guard<std::mutex> hold(handlerLock);
    if (error) error(reason);
}

} // namespace engine
