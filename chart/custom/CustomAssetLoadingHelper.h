#pragma once
// The player-data service that owns the custom content folder's tracks: it
// lists every ".qvbn" file at the folder's top level as a track of its own
// run-time track list, keeps the list in step with the folder through a
// watcher (whose events arrive on a worker thread and are applied here once
// per frame), autosaves every loaded bundle and makes new bundles.

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "chart/TrackInfo.h"
#include "chart/custom/CustomTrackBundleSaveFile.h"
#include "chart/lists/TrackList.h"
#include "framework/custom/CustomContentFolder.h"
#include "playerdata/Services.h"

namespace vurn {

class CustomAssetLoadingHelper : public CustomContentFolder, public virtual IBaseDataService {
public:
    // A rename the program made itself.
    struct RenameOp {
        std::string oldFullPath;
        std::string newFullPath;
    };

    // Paths from the watcher's thread to the main thread.
    class PathQueue {
    public:
        void Enqueue(std::string path);
        std::optional<std::string> TryDequeue();

    private:
        std::mutex lock;
        std::deque<std::string> paths;
    };

    CustomAssetLoadingHelper() = default;
    ~CustomAssetLoadingHelper() override;
    CustomAssetLoadingHelper(const CustomAssetLoadingHelper&) = delete;
    CustomAssetLoadingHelper& operator=(const CustomAssetLoadingHelper&) = delete;

    // The running service; none before InitDataService and after ShutDownDataService.
    static CustomAssetLoadingHelper* Instance();
    // The player services of the desktop make this service.
    static void RegisterDesktop();

    int Priority() const override { return 0; }
    void InitDataService() override;
    void UpdateDataService() override;
    void ShutDownDataService() override;
    bool DataServiceInitialized() override { return Instance() != nullptr; }
    std::string GetSaveDataPath() override { return {}; }
    void ResetData() override {}

    // Writes a new bundle named after the title (made safe as a file name, the
    // next free name when taken) with only the Hard chart active. The track
    // info keeps its file alive. Refused for a title that leaves no file name.
    static engine::Result<std::shared_ptr<vurn::TrackInfo>> CreateCustomTrackBundle(const std::string& title);

    void CreateFileWatchers();
    // The watcher's handlers (its worker thread): they only queue paths or raise the refresh flag.
    void QVTrackBundle_Changed(const engine::FileSystemEventArgs& event);
    void QVTrackBundle_Renamed(const engine::RenamedEventArgs& event);
    void QVTrackBundle_Error(const std::string& reason);

    void PopulateCustomTrackList();
    void LoadFileWithName(const std::string& fullPath);
    void FullRefresh();
    // Takes the file's tracks out of the list; the file on disk stays.
    void DeleteFileWithName(const std::string& fullPath);
    void RemoveFileNow(CustomTrackBundleSaveFile& file) { DeleteFileWithName(file.FilePath()); }
    // The tracks of the file load afresh next time.
    void ReloadTrackInfo(CustomTrackBundleSaveFile& file);
    bool CanShowInExplorer() const { return true; }
    // Nothing on Linux: the file helpers reveal nothing there.
    void ShowInExplorer() {}

    std::unique_ptr<TrackList> customTrackList;
    std::map<std::string, std::shared_ptr<CustomTrackBundleSaveFile>> loadedCustomSaveFiles;
    std::vector<std::string> loadedCustomSaveFileNames;
    std::unique_ptr<engine::FolderWatcher> customsFileWatcher;
    std::atomic<int> requireFullRefresh{0};
    std::vector<RenameOp> renamedFiles;
    PathQueue deletedFilesNames;
    PathQueue createdFileNames;

private:
    void ApplyRenames();
    void RemoveTracksOfFile(const CustomTrackBundleSaveFile* file);
    // The "*.qvbn" files at the folder's top level, in name order; none when it is missing.
    static std::optional<std::vector<std::string>> BundleFilesInFolder();
};

} // namespace vurn
