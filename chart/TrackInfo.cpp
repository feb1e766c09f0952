// TrackInfo: renaming, switching difficulties on and off, and looking up its charts by index.
#include "chart/TrackInfo.h"

#include <filesystem>

#include "chart/ClipInfoAssetReference.h"
#include "core/files/FileUtils.h"
#include "engine/Log.h"
#include "engine/platform/FileSystem.h"
#include "framework/custom/CustomContentFolder.h"

namespace vurn {

bool TrackInfo::Rename(const std::string& newTitle) {
    // The locked pointer keeps the file alive until the rename is done. A built-in track has no
    // file, so it skips the block and only its title changes.
    if (std::shared_ptr<IMultiAssetSaveFile> file = customFile.lock()) {
        // The title may hold anything; only its file-name form reaches the disk.
        const std::string fileName = FileUtils::GetSafeFileName(newTitle);
        if (fileName.empty()) {
            engine::Log::Warning("The title \"" + newTitle + "\" leaves no file name; the track keeps its name");
            return false;
        }
        // The disk comes first: the title is assigned only after the file has taken its new name,
        // so a failure here leaves both as they were.
        engine::Result<std::string> renamed = file->Rename(fileName);
        if (!renamed.Ok()) {
            engine::Log::Warning("Cannot rename the track's file to " + fileName + ": " + renamed.status.message);
            return false;
        }
    }
    title = newTitle;
    return true;
}

void TrackInfo::SetDifficultyActive(TrackData::DifficultyType difficultyType, bool active) {
    // The cast looks for the bundle interface at run time. A built-in track gives a null pointer,
    // which dynamic_cast passes on as null, so for it, as for a file of another kind, the call
    // does nothing.
    if (auto* bundle = dynamic_cast<ICustomTrackBundleFile*>(customFile.lock().get()))
        bundle->SetTrackDataActive(difficultyType, active);
}

TrackDataAssetReference* TrackInfo::GetRawTrackDataForIndex(int rawIndex) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. A valid
    // index can still give null, since a slot may be empty.
    if (rawIndex < 0 || rawIndex >= RawDifficultyCount()) return nullptr;
    return difficulties[static_cast<std::size_t>(rawIndex)].get();
}

int TrackInfo::RawTrackDataIndexToActiveIndex(int rawIndex) const {
    TrackDataAssetReference* reference = GetRawTrackDataForIndex(rawIndex);
    if (!reference || !reference->Active()) return -1;
    int active = 0;
    // Counts the active charts up to and including rawIndex, hence the minus one below. With
    // charts on, off, on, raw index 2 counts two and gives 1, while raw index 1 has already
    // returned -1.
    for (int i = 0; i <= rawIndex; ++i) {
        TrackDataAssetReference* entry = difficulties[static_cast<std::size_t>(i)].get();
        if (entry && entry->Active()) ++active;
    }
    return active - 1;
}

int TrackInfo::ActiveDifficultyCount() const {
    int count = 0;
    for (const auto& reference : difficulties)
        if (reference && reference->Active()) ++count;
    return count;
}

TrackDataAssetReference* TrackInfo::GetActiveTrackDataForIndex(int activeIndex) const {
    if (activeIndex < 0) return nullptr;
    for (const auto& reference : difficulties) {
        if (!reference || !reference->Active()) continue;
        // Compares first, then lowers the index, and only for active charts. With on, off, on and
        // index 1, the first chart lowers it to 0, the second is skipped and the third is
        // returned.
        if (activeIndex-- == 0) return reference.get();
    }
    return nullptr;
}

void TrackInfo::SetDirty() {
    // The file is marked before the event is raised, so a listener already finds it dirty.
    if (auto file = customFile.lock()) file->MarkDirty();
    SignalChange();
}

void TrackInfo::SignalChange() {
    // Stays silent until OnFirstLoaded has run, so the SignalChange that OnAfterDeserialize makes
    // during the first read reaches no listener.
    if (hasBeenLoaded) OnTrackInfoChanged.Raise(*this);
}

void TrackInfo::OnFirstLoaded(const std::shared_ptr<IMultiAssetSaveFile>& file) {
    // Held weakly: the track does not keep its file alive, and IsCustom turns false once the file
    // is gone.
    customFile = file;
    hasBeenLoaded = true;
}

engine::Status TrackInfo::BackupToZip() {
    std::shared_ptr<IMultiAssetSaveFile> file = customFile.lock();
    if (!file) return {};
    // Pending edits are written first because the archive is made from the files on disk, not from
    // memory.
    file->WriteToDiskIfDirty(true);
    const std::string bundlePath = file->FilePath();
    if (bundlePath.empty() || !engine::FileSystem::FileExists(bundlePath))
        return engine::Status::Failure(engine::ErrorCode::NotFound, "the track's file is not on disk; no backup made");

    // The two lists run in parallel: names[i] is the archive name of paths[i], so both must grow
    // together, as addOnce does. The bundle itself goes in under its bare file name.
    std::vector<std::string> paths{bundlePath};
    std::vector<std::string> names{std::filesystem::path(bundlePath).filename().string()};
    auto addOnce = [&](const std::string& path) {
        for (const std::string& listed : paths)
            if (listed == path) return;
        paths.push_back(path);
        names.push_back(FileUtils::GetParentDirectoryAndFile(path));
    };

    // Only art that names an asset but no bundle is looked up as a loose image file. A path that
    // cannot be worked out costs a warning, not the backup.
    if (albumArtReference && albumArtReference->Bundle().empty() && !albumArtReference->AssetName().empty()) {
        auto base = SpriteAssetReference::GetExternalRawFilePathWithoutExtension(albumArtReference->AssetName());
        if (!base.Ok())
            engine::Log::Warning("The backup of " + file->FileNameNoExtension() + " leaves out its album art: " +
                                 base.status.message);
        else if (auto image = ExternalSpriteAsset::GetPreferredFilePathWithExtension(base.value))
            addOnce(*image);
    }
    const std::filesystem::path audioFolder =
        std::filesystem::path(CustomContentFolder::CUSTOM_DATA_PATH()) / "AudioClips";
    // Charts of one track can share a clip, so the same audio path may turn up once per
    // difficulty; addOnce keeps it to one archive entry.
    for (const auto& difficulty : difficulties) {
        TrackData* chart = difficulty ? difficulty->asset() : nullptr;
        if (!chart) continue;
        for (const auto& clipReference : chart->clipInfoAssetReferences) {
            if (!clipReference || !clipReference->IsCustomFile()) continue;
            ClipInfo* clip = clipReference->asset();
            // As with the album art, a clip that names a bundle has no loose audio file to
            // collect.
            if (!clip || !clip->clipAssetReference || !clip->clipAssetReference->bundle.empty()) continue;
            const std::string audio = (audioFolder / (clip->clipAssetReference->assetName + ".ogg")).string();
            if (engine::FileSystem::FileExists(audio)) addOnce(audio);
        }
    }

    const std::string archive = (std::filesystem::path(CustomContentFolder::CUSTOM_DATA_PATH()) /
                                 ("BACKUP_" + file->FileNameNoExtension() + ".zip"))
                                    .string();
    engine::Status written = FileUtils::CompressFilesToZip(archive, paths, names);
    if (!written.Ok()) {
        engine::Log::Error("No backup of " + file->FileNameNoExtension() + " was made: " + written.message);
        return written;
    }
    // Reached only when the archive was written; a failure has already returned its status.
    FileUtils::ShowInExplorer(archive);
    return {};
}

}  // namespace vurn
