// CustomAssetLoadingHelper: the custom track list, the folder watcher's events and new bundles.
#include "chart/custom/CustomAssetLoadingHelper.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "chart/lists/TrackListManager.h"
#include "core/files/FileUtils.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/platform/FileSystem.h"
#include "framework/game/BuildSettingsSystem.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {
namespace fs = std::filesystem;

// The watcher's handlers push here from their worker thread while UpdateDataService takes from the
// front on the main thread, so both sides hold the lock. Paths come out in the order they went in.
void CustomAssetLoadingHelper::PathQueue::Enqueue(std::string path) {
    std::lock_guard<std::mutex> hold(lock);
    paths.push_back(std::move(path));
}

// The empty check and the removal share one lock. An empty queue gives nullopt instead of waiting
// for a path, which is what ends the draining loops in UpdateDataService.
std::optional<std::string> CustomAssetLoadingHelper::PathQueue::TryDequeue() {
    std::lock_guard<std::mutex> hold(lock);
    if (paths.empty()) return std::nullopt;
    std::string path = std::move(paths.front());
    paths.pop_front();
    return path;
}

CustomAssetLoadingHelper::~CustomAssetLoadingHelper() {
    // The watcher's thread must not outlive the queues it fills.
    if (customsFileWatcher) customsFileWatcher->Dispose();
    // After ShutDownDataService the watcher and the list are already null and their steps are
    // skipped; without a shutdown, this destructor does the same clean-up.
    engine::ProcessInstance<CustomAssetLoadingHelper>::Remove(this);
    if (customTrackList) TrackListManager::RemoveTrackList(customTrackList.get());
}

CustomAssetLoadingHelper* CustomAssetLoadingHelper::Instance() {
    return engine::ProcessInstance<CustomAssetLoadingHelper>::Get();
}

// The full name is the key: a second call finds the entry and adds nothing, so the platform's
// service types do not list this one twice.
void CustomAssetLoadingHelper::RegisterDesktop() {
    auto& types = PlayerServiceManager::PlatformServiceTypes();
    const char* name = "vurn::CustomAssetLoadingHelper";
    if (std::none_of(types.begin(), types.end(), [&](const auto& type) { return type.fullName == name; }))
        types.push_back(PlayerServiceManager::ServiceType::Of<CustomAssetLoadingHelper>(name));
}

// The order matters. The list must exist before PopulateCustomTrackList, since LoadFileWithName
// returns at once without one, and the watcher comes last because populating is what creates its
// folder.
void CustomAssetLoadingHelper::InitDataService() {
    engine::ProcessInstance<CustomAssetLoadingHelper>::InstallSelf(this);
    customTrackList = std::make_unique<TrackList>();
    customTrackList->SetName("CustomTrackList");
    TrackListManager::AddTrackList(customTrackList.get());
    PopulateCustomTrackList();
    CreateFileWatchers();
}

void CustomAssetLoadingHelper::ShutDownDataService() {
    // Events are cut off before the rest is torn down, since the handlers write to this object's
    // queues and flag.
    if (customsFileWatcher) {
        customsFileWatcher->DetachHandlers();
        customsFileWatcher->Dispose();
        customsFileWatcher.reset();
    }
    engine::ProcessInstance<CustomAssetLoadingHelper>::Remove(this);
    // TrackListManager was given a plain pointer, so the list is taken out there before reset
    // frees it.
    if (customTrackList) {
        TrackListManager::RemoveTrackList(customTrackList.get());
        customTrackList.reset();
    }
}

void CustomAssetLoadingHelper::CreateFileWatchers() {
    // The handlers capture a plain this pointer, so the watcher has to be disposed of before the
    // service goes away.
    customsFileWatcher = CreateFileWatcher(
        CUSTOM_DATA_PATH(), std::string("*") + CustomTrackBundleSaveFile::CUSTOM_TRACK_BUNDLE_EXTENSION,
        [this](const engine::FileSystemEventArgs& event) { QVTrackBundle_Changed(event); },
        [this](const engine::RenamedEventArgs& event) { QVTrackBundle_Renamed(event); },
        [this](const std::string& reason) { QVTrackBundle_Error(reason); });
}

// Only deletions and creations are queued. Other change types are dropped, so new content in a
// listed file does not touch the list.
void CustomAssetLoadingHelper::QVTrackBundle_Changed(const engine::FileSystemEventArgs& event) {
    if (event.changeType == engine::WatcherChangeTypes::Deleted) deletedFilesNames.Enqueue(event.fullPath);
    else if (event.changeType == engine::WatcherChangeTypes::Created) createdFileNames.Enqueue(event.fullPath);
}

// A rename is queued as a deletion of the old path and a creation of the new one. For a rename
// made outside the program, the bundle is therefore dropped and opened again under its new name.
void CustomAssetLoadingHelper::QVTrackBundle_Renamed(const engine::RenamedEventArgs& event) {
    deletedFilesNames.Enqueue(event.oldFullPath);
    createdFileNames.Enqueue(event.fullPath);
}

// The reason is not used: the flag alone makes the next update compare the list with the whole
// folder. Several errors before that update still cost one refresh.
void CustomAssetLoadingHelper::QVTrackBundle_Error(const std::string&) { requireFullRefresh.store(1); }

// No value means the folder is missing, while an empty vector means it holds no bundles.
// FullRefresh leaves the list alone in the first case and empties it in the second.
std::optional<std::vector<std::string>> CustomAssetLoadingHelper::BundleFilesInFolder() {
    const std::string folder = CUSTOM_DATA_PATH();
    if (!engine::FileSystem::DirectoryExists(folder)) return std::nullopt;
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // The extension must match exactly, including case, and a directory with that extension is
        // passed over.
        if (it->is_regular_file(typeError) &&
            it->path().extension() == CustomTrackBundleSaveFile::CUSTOM_TRACK_BUNDLE_EXTENSION)
            paths.push_back(it->path().string());
    }
    // The platform's listing order is not stable; the list's is.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void CustomAssetLoadingHelper::PopulateCustomTrackList() {
    const fs::path folder = CUSTOM_DATA_PATH();
    // Failures are ignored: without the folder there is nothing to list.
    for (const fs::path& made : {folder, folder / "AudioClips", folder / "AlbumArt"})
        static_cast<void>(engine::FileSystem::CreateDirectory(made.string()));
    // Each path goes through LoadFileWithName, so a bundle that fails to open is logged and the
    // rest are still listed.
    if (auto paths = BundleFilesInFolder())
        for (const std::string& path : *paths) LoadFileWithName(path);
}

// A path that is already loaded is ignored, so a repeated created event or a full refresh adds no
// second track for it.
void CustomAssetLoadingHelper::LoadFileWithName(const std::string& fullPath) {
    if (!customTrackList || loadedCustomSaveFiles.count(fullPath) > 0) return;
    // A file reported created may be gone by the time its event is applied: nothing to list.
    if (!engine::FileSystem::FileExists(fullPath)) return;
    try {
        // Everything that records the file comes after Open. When Open throws, the list, the map
        // and the names are unchanged, and a later created event or full refresh tries the path
        // again.
        std::shared_ptr<CustomTrackBundleSaveFile> file = CustomTrackBundleSaveFile::Open(fullPath, false);
        TrackInfoAssetReference track(AssetReference<>::CUSTOM_BUNDLE_NAME, CustomTrackBundleSaveFile::TRACK_INFO_NAME);
        // Bundle and asset name are the same for each custom track. The attached file tells them
        // apart, and RemoveTracksOfFile and ReloadTrackInfo match on it.
        track.SetCustomFile(file);
        customTrackList->tracks.push_back(std::move(track));
        customTrackList->SetHandlesDirty();
        loadedCustomSaveFiles.emplace(fullPath, file);
        loadedCustomSaveFileNames.push_back(fullPath);
    } catch (const std::exception& e) {
        engine::Log::Warning("Cannot list the custom track " + fullPath + ": " + e.what());
    }
}

void CustomAssetLoadingHelper::RemoveTracksOfFile(const CustomTrackBundleSaveFile* file) {
    if (!customTrackList) return;
    auto& tracks = customTrackList->tracks;
    // Counts down so that an erase only shifts entries already checked. With three tracks, i is 2,
    // 1, 0 in the body, and the test ends the loop before a wrapped index is used.
    for (std::size_t i = tracks.size(); i-- > 0;) {
        if (tracks[i].CustomFile().get() != file) continue;
        tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(i));
        customTrackList->SetHandlesDirty();
    }
}

// Clears the path from the track list, the map and the names together, as they must agree. An
// unknown path changes nothing.
void CustomAssetLoadingHelper::DeleteFileWithName(const std::string& fullPath) {
    for (std::size_t i = loadedCustomSaveFileNames.size(); i-- > 0;) {
        if (loadedCustomSaveFileNames[i] != fullPath) continue;
        if (auto found = loadedCustomSaveFiles.find(fullPath); found != loadedCustomSaveFiles.end()) {
            // The tracks go first, while the map entry still keeps the file alive for the pointer
            // comparison.
            RemoveTracksOfFile(found->second.get());
            loadedCustomSaveFiles.erase(found);
        }
        loadedCustomSaveFileNames.erase(loadedCustomSaveFileNames.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Loads what the folder has and the list lacks, then drops what the list has and the folder lacks.
// Bundles found in both keep their open file and its state in memory.
void CustomAssetLoadingHelper::FullRefresh() {
    auto paths = BundleFilesInFolder();
    if (!paths) return;
    for (const std::string& path : *paths) LoadFileWithName(path);
    for (std::size_t i = loadedCustomSaveFileNames.size(); i-- > 0;) {
        // DeleteFileWithName removes every entry equal to the path, so the vector can shrink by
        // more than one in a pass and leave i past its end.
        if (i >= loadedCustomSaveFileNames.size()) continue;
        // This has to be a copy: DeleteFileWithName erases from the same vector, which would
        // change the string behind a reference while it is still being compared.
        const std::string path = loadedCustomSaveFileNames[i];
        if (std::find(paths->begin(), paths->end(), path) == paths->end()) DeleteFileWithName(path);
    }
}

// The references stay in the list with their file attached; only what they loaded is let go.
// CustomTrackBundleSaveFile calls this when it is read from disk again.
void CustomAssetLoadingHelper::ReloadTrackInfo(CustomTrackBundleSaveFile& file) {
    if (!customTrackList) return;
    for (TrackInfoAssetReference& track : customTrackList->tracks)
        if (track.CustomFile().get() == &file) track.Unload();
}

// Moves the records of a renamed bundle to its new path without opening it again, so its tracks
// stay listed and edits held in memory survive.
void CustomAssetLoadingHelper::ApplyRenames() {
    for (const RenameOp& rename : renamedFiles) {
        auto listed = std::find(loadedCustomSaveFileNames.begin(), loadedCustomSaveFileNames.end(), rename.oldFullPath);
        if (listed != loadedCustomSaveFileNames.end()) {
            if (customTrackList) customTrackList->SetHandlesDirty();
            loadedCustomSaveFileNames.erase(listed);
            loadedCustomSaveFileNames.push_back(rename.newFullPath);
        }
        if (auto found = loadedCustomSaveFiles.find(rename.oldFullPath); found != loadedCustomSaveFiles.end()) {
            std::shared_ptr<CustomTrackBundleSaveFile> file = std::move(found->second);
            loadedCustomSaveFiles.erase(found);
            loadedCustomSaveFiles[rename.newFullPath] = std::move(file);
        }
    }
}

void CustomAssetLoadingHelper::UpdateDataService() {
    // Runs before the queues are read, so the records already carry the new paths when the watcher
    // reports the same renames.
    ApplyRenames();
    auto renamedFrom = [this](const std::string& path) {
        return std::any_of(renamedFiles.begin(), renamedFiles.end(),
                           [&](const RenameOp& rename) { return rename.oldFullPath == path; });
    };
    auto renamedTo = [this](const std::string& path) {
        return std::any_of(renamedFiles.begin(), renamedFiles.end(),
                           [&](const RenameOp& rename) { return rename.newFullPath == path; });
    };
    // Deletions go before creations. A file replaced under the same path is then dropped and
    // loaded anew; the other way round, LoadFileWithName would skip it as already loaded and the
    // deletion would take it off the list.
    while (auto path = deletedFilesNames.TryDequeue())
        if (!renamedFrom(*path)) DeleteFileWithName(*path);
    while (auto path = createdFileNames.TryDequeue())
        if (!renamedTo(*path)) LoadFileWithName(*path);
    // Both filters above read renamedFiles, so it is cleared only once the two queues are drained.
    renamedFiles.clear();
    int expected = 1;
    // The flag drops to 0 before the refresh starts, so an error reported while it runs raises it
    // again and the next update refreshes once more.
    if (requireFullRefresh.compare_exchange_strong(expected, 0)) FullRefresh();
    // A bundle's autosave may not take another off the list; the names are copied first.
    for (const std::string& path : std::vector<std::string>(loadedCustomSaveFileNames))
        if (auto found = loadedCustomSaveFiles.find(path); found != loadedCustomSaveFiles.end())
            found->second->AutosaveIfNeeded();
}

engine::Result<std::shared_ptr<TrackInfo>> CustomAssetLoadingHelper::CreateCustomTrackBundle(const std::string& title) {
    using Made = engine::Result<std::shared_ptr<TrackInfo>>;
    // The title is joined to the folder: only its file-name form may reach the disk.
    const std::string safeName = FileUtils::GetSafeFileName(title);
    if (safeName.empty())
        return Made::Failure(engine::ErrorCode::InvalidArgument,
                             "The title \"" + title + "\" leaves no file name; no custom track was made");
    const std::string path = FileUtils::GetNextAvailableFileName(
        (fs::path(CUSTOM_DATA_PATH()) / (safeName + CustomTrackBundleSaveFile::CUSTOM_TRACK_BUNDLE_EXTENSION)).string());
    std::shared_ptr<CustomTrackBundleSaveFile> file = CustomTrackBundleSaveFile::Open(path, true);

    auto info = std::make_unique<TrackInfo>();
    // The title follows the file name really used, which differs from the requested title when
    // that was altered for the disk or already taken.
    info->title = file->FileNameNoExtension();
    if (PlayerServiceManager* services = PlayerServiceManager::Instance()) info->charter = services->GetDisplayName();
    info->isReleasable = true;
    auto clipInfo = std::make_unique<ClipInfo>();
    clipInfo->clipAssetReference = std::make_shared<AudioClipAssetReference>();
    if (BuildSettingsQZ* settings = BuildSettingsQZ::Instance()) {
        clipInfo->clipAssetReference->bundle = settings->defaultCustomAudioClip.Bundle();
        clipInfo->clipAssetReference->assetName = settings->defaultCustomAudioClip.AssetName();
    }

    // The file takes ownership and hands back a plain pointer. This must come before the charts,
    // as SetTrackDataActive does nothing without a track info.
    TrackInfo* stored = file->TrackInfo(std::move(info));
    using Difficulty = TrackData::DifficultyType;
    for (const auto& [difficulty, active] : {std::pair{Difficulty::Easy, false}, std::pair{Difficulty::Normal, false},
                                             std::pair{Difficulty::Hard, true}, std::pair{Difficulty::Expert, false},
                                             std::pair{Difficulty::QZ, false}})
        file->SetTrackDataActive(difficulty, active);
    // Added after the charts, so that AddClipInfo gives each of them its reference to this first
    // clip.
    file->AddClipInfo(std::move(clipInfo));
    // WriteToDiskIfDirty returns false for a file that is not dirty, even when forced, and false
    // counts as a failed write below.
    file->MarkDirty();
    if (!file->WriteToDiskIfDirty(true))
        return Made::Failure(engine::ErrorCode::IoError, "The custom track " + path + " could not be written");

    stored->OnFirstLoaded(file);
    for (const auto& difficulty : stored->difficulties)
        if (difficulty) difficulty->Unload();
    // The track info keeps its file alive.
    return Made::Success(std::shared_ptr<TrackInfo>(file, stored));
}

} // namespace vurn
