#pragma once
// A player-data service that keeps the list of files of one kind a player can
// pick: the built-in ones and those in a folder of the custom content folder,
// each as an asset reference. Paths a watcher reports are queued from its
// thread and applied on the main thread once per frame; listeners are told the
// combined list after every change.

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

namespace vurn {

class CustomFileLoader : public virtual IBaseDataService {
public:
    using FileReference = std::shared_ptr<AssetReference<>>;
    using FileList = std::vector<FileReference>;
    using FileListCallback = std::function<void(const FileList&)>;
    enum class WatcherChange { Changed, Created, Deleted };

    // The system files a folder may hold beside the player's own.
    const std::vector<std::string> extensionsToIgnore{".DS_Store", ".ini", ".db", ".xmp"};

    int Priority() const override { return -10000; }
    bool DataServiceInitialized() override { return true; }
    void ResetData() override {}
    void InitDataService() override {}
    void ShutDownDataService() override {}
    void UpdateDataService() override;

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
};

} // namespace vurn
