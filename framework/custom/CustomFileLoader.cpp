// CustomFileLoader: queueing the folder watcher's events and keeping the list of custom files.
#include "framework/custom/CustomFileLoader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/FolderWatcher.h"
#include "framework/custom/CustomContentFolder.h"

namespace vurn {
namespace fs = std::filesystem;

// Keeps the lists of built-in and custom files in step with a watched folder. Watcher events for
// created, deleted and renamed files put paths into two queues under queueLock. UpdateDataService
// later drains the queues, changes the lists and tells the listeners, so it has to be called
// regularly. Subclasses decide the folder, the search pattern, the built-in entries and which
// files are accepted.
CustomFileLoader::CustomFileLoader() = default;

CustomFileLoader::~CustomFileLoader() {
    if (customsFileWatcher) customsFileWatcher->Dispose();
}

void CustomFileLoader::InitDataService() {
    // A second call does nothing while a watcher exists. If watching failed, the pointer is still
    // null and a later call tries again.
    if (customsFileWatcher) return;
    const std::string folder = GetSaveDataPath();
    std::error_code error;
    // Made first, because a missing folder could not be watched; an error here is left to show
    // when the watcher starts.
    fs::create_directories(folder, error);
    customsFileWatcher = CustomContentFolder::CreateFileWatcher(
        folder, CustomFilterSearchPattern(),
        [this](const engine::FileSystemEventArgs& event) {
            using Type = engine::WatcherChangeTypes;
            // A change of content or attributes matches neither branch, since the lists hold names
            // only.
            if (event.changeType == Type::Created) WatcherFile_Changed(WatcherChange::Created, event.fullPath);
            else if (event.changeType == Type::Deleted) WatcherFile_Changed(WatcherChange::Deleted, event.fullPath);
        },
        [this](const engine::RenamedEventArgs& event) { WatcherFile_Renamed(event.oldFullPath, event.fullPath); },
        [this](const std::string&) { WatcherFile_Error(); });
}

void CustomFileLoader::ShutDownDataService() {
    if (!customsFileWatcher) return;
    // The handlers capture this loader, so they are detached before the watcher is closed and
    // released.
    customsFileWatcher->DetachHandlers();
    customsFileWatcher->Dispose();
    customsFileWatcher.reset();
}

bool CustomFileLoader::IsWatching() const { return customsFileWatcher && customsFileWatcher->IsWatching(); }

void CustomFileLoader::WatcherFile_Changed(WatcherChange change, const std::string& fullPath) {
    if (change == WatcherChange::Changed) return;
    std::lock_guard<std::mutex> hold(queueLock);
    (change == WatcherChange::Deleted ? deletedFilesNames : createdFileNames).push_back(fullPath);
}

void CustomFileLoader::WatcherFile_Renamed(const std::string& oldFullPath, const std::string& newFullPath) {
    std::lock_guard<std::mutex> hold(queueLock);
    // A rename is queued as a deletion and a creation under one lock, so no reader of the queues
    // sees half of it.
    deletedFilesNames.push_back(oldFullPath);
    createdFileNames.push_back(newFullPath);
}

// Holds the lock for a single pop, so the file work on the returned path runs without it and new
// events can be queued meanwhile.
std::optional<std::string> CustomFileLoader::TakeQueued(std::deque<std::string>& queue) {
    std::lock_guard<std::mutex> hold(queueLock);
    if (queue.empty()) return std::nullopt;
    std::string path = std::move(queue.front());
    queue.pop_front();
    return path;
}

void CustomFileLoader::UpdateDataService() {
    bool changed = false;
    if (!m_hasLoadedInbuiltList) {
        // Tried again on each update until the subclass reports its list complete; the entries are
        // then appended to AllFiles once.
        m_hasLoadedInbuiltList = LoadInbuiltFileList();
        if (m_hasLoadedInbuiltList) {
            AllFiles.insert(AllFiles.end(), InBuiltFiles.begin(), InBuiltFiles.end());
            changed = true;
        }
    }
    // Deletions go before creations. For a file deleted and made again between two updates, the
    // opposite order would drop the creation as a duplicate and then remove the entry.
    while (auto path = TakeQueued(deletedFilesNames)) {
        DeleteCustomFileAtPath(*path);
        changed = true;
    }
    while (auto path = TakeQueued(createdFileNames)) {
        AddCustomFileAtPath(*path);
        changed = true;
    }
    int expected = 1;
    // Takes the request by turning 1 into 0 in one step before the rescan, so a request raised
    // during the rescan stays for the next update.
    if (requiresFullRefresh.compare_exchange_strong(expected, 0)) {
        FullRefresh();
        changed = true;
    }
    // However many paths were handled, listeners are told once, after the lists are settled.
    if (changed) TellListeners();
}

void CustomFileLoader::FullRefresh() {
    CustomFiles = InBuiltFiles;
    // The combined list is made afresh too, so a rescan lists each file once.
    AllFiles.clear();
    // Until the built-in list is complete its entries stay out of AllFiles, because
    // UpdateDataService appends them later and they would be listed twice.
    if (m_hasLoadedInbuiltList) AllFiles = InBuiltFiles;
    const std::string folder = GetSaveDataPath();
    std::vector<std::string> paths;
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    // A missing or unreadable folder ends the scan quietly.
    for (; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && MatchesSearchPattern(it->path().filename().string()))
            paths.push_back(it->path().string());
    }
    // The platform's listing order is not stable; the list is.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) AddCustomFileAtPath(path);
}

bool CustomFileLoader::MatchesSearchPattern(const std::string& fileName) const {
    const std::string pattern = CustomFilterSearchPattern();
    if (pattern == "*" || pattern == "*.*") return true;
    // "*.ogg" is compared as ".ogg" with the last extension, so "a.b.ogg" matches and "a.OGG" does
    // not. A pattern of another form must equal the whole file name.
    if (pattern.rfind("*.", 0) == 0) return fs::path(fileName).extension().string() == pattern.substr(1);
    return fileName == pattern;
}

// Names carry no extension: if "a.jpg" and "a.png" are both accepted under the name "a", the one
// added first is kept. A built-in entry of the same name does not count as a duplicate.
void CustomFileLoader::AddCustomFileAtPath(const std::string& path) {
    FileReference reference = AddCustomFile(path);
    if (!reference) return;
    // A file reported by the watcher and found again by a scan is listed once.
    for (const FileReference& listed : CustomFiles)
        if (listed->Bundle().empty() && listed->AssetName() == reference->AssetName()) return;
    CustomFiles.push_back(reference);
    AllFiles.push_back(reference);
}

void CustomFileLoader::DeleteCustomFileAtPath(const std::string& path) {
    // The file may be gone already, so the entry is found from the path's text alone:
    // "/x/song.ogg" looks for "song".
    const std::string name = fs::path(path).stem().string();
    for (std::size_t i = CustomFiles.size(); i-- > 0;)
        if (CustomFiles[i]->AssetName() == name) CustomFiles.erase(CustomFiles.begin() + static_cast<std::ptrdiff_t>(i));
    // Built-in files have a bundle: a custom file of the same name never removes one.
    for (std::size_t i = AllFiles.size(); i-- > 0;)
        if (AllFiles[i]->Bundle().empty() && AllFiles[i]->AssetName() == name)
            AllFiles.erase(AllFiles.begin() + static_cast<std::ptrdiff_t>(i));
}

void CustomFileLoader::AddInbuiltFile(const std::string& bundle, const std::string& assetName) {
    InBuiltFiles.push_back(std::make_shared<AssetReference<>>(bundle, assetName));
}

// The new listener hears the current list at once, before it has its id. An empty callback is not
// stored and gets 0.
int CustomFileLoader::RegisterFileChangeCallback(FileListCallback callback) {
    if (!callback) return 0;
    const int id = nextCallbackId++;
    updatedFileListCallbacks.emplace_back(id, callback);
    // Calls the parameter and not the stored copy, which could move if the callback registers
    // another listener.
    callback(AllFiles);
    return id;
}

void CustomFileLoader::UnRegisterFileChangeCallback(int id) {
    std::erase_if(updatedFileListCallbacks, [id](const auto& entry) { return entry.first == id; });
}

void CustomFileLoader::TellListeners() {
    // A listener may unregister itself while it is told.
    const auto listeners = updatedFileListCallbacks;
    // Works on the copy, so a listener removed during this round may still be called once more.
    for (const auto& [id, callback] : listeners) callback(AllFiles);
}

} // namespace vurn
