#pragma once
// A player-data service that keeps the list of files of one kind a player can
// pick: the built-in ones and those at the top of a folder of the custom
// content folder (the game reads them there by bare name, so sub-folders are
// not listed), each as an asset reference. Its watcher, made when the service
// starts, only queues paths from its thread; they are applied on the main
// thread once per frame, and listeners are told the combined list after every
// change.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/assets/AssetReference.h"
#include "playerdata/Services.h"

namespace engine {
class FolderWatcher;
}

namespace vurn {

class CustomFileLoader : public virtual IBaseDataService {
public:
    using FileReference = std::shared_ptr<AssetReference<>>;
    using FileList = std::vector<FileReference>;
    using FileListCallback = std::function<void(const FileList&)>;
    enum class WatcherChange { Changed, Created, Deleted };

    // The system files a folder may hold beside the player's own.
    const std::vector<std::string> extensionsToIgnore{".DS_Store", ".ini", ".db", ".xmp"};

    CustomFileLoader();
    ~CustomFileLoader() override;
    CustomFileLoader(const CustomFileLoader&) = delete;
    CustomFileLoader& operator=(const CustomFileLoader&) = delete;

    int Priority() const override { return -10000; }
    bool DataServiceInitialized() override { return true; }
    void ResetData() override {}
    // Watches the folder (made when missing); without a watcher the lists
    // still come from the scans.
    void InitDataService() override;
    // Detaches and drops the watcher; the lists stay.
    void ShutDownDataService() override;
    void UpdateDataService() override;
    bool IsWatching() const;

    virtual std::string CustomFilterSearchPattern() const = 0;
    // Fills InBuiltFiles; false while the list cannot be completed yet (asked again next frame).
    virtual bool LoadInbuiltFileList() = 0;
    // The reference of a file of the folder; none for a file of another kind.
    virtual FileReference AddCustomFile(const std::string& path) = 0;

    // A watcher's events, from any thread.
    void WatcherFile_Changed(WatcherChange change, const std::string& fullPath);
    void WatcherFile_Renamed(const std::string& oldFullPath, const std::string& newFullPath);
    void WatcherFile_Error() { requiresFullRefresh.store(1); }

    void AddCustomFileAtPath(const std::string& path);
    void DeleteCustomFileAtPath(const std::string& path);
    void AddInbuiltFile(const std::string& bundle, const std::string& assetName);

    // Called at once with the current list; the id removes it again.
    int RegisterFileChangeCallback(FileListCallback callback);
    void UnRegisterFileChangeCallback(int id);

    FileList InBuiltFiles;
    FileList CustomFiles;
    FileList AllFiles;
    bool hasLoadedInbuiltList() const { return m_hasLoadedInbuiltList; }

private:
    // Rebuilds the custom files from the built-in ones and a scan of the folder.
    void FullRefresh();
    std::optional<std::string> TakeQueued(std::deque<std::string>& queue);
    bool MatchesSearchPattern(const std::string& fileName) const;
    void TellListeners();

    std::mutex queueLock;
    std::deque<std::string> deletedFilesNames;
    std::deque<std::string> createdFileNames;
    std::atomic<int> requiresFullRefresh{1};
    bool m_hasLoadedInbuiltList = false;
    std::vector<std::pair<int, FileListCallback>> updatedFileListCallbacks;
    int nextCallbackId = 1;
    // Last, so its worker stops before the queues it fills go.
    std::unique_ptr<engine::FolderWatcher> customsFileWatcher;
};

} // namespace vurn
