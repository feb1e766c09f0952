// CustomTrackBundleSaveFile: the naming of a custom track's objects and the edits that keep them in step.
#include "chart/custom/CustomTrackBundleSaveFile.h"

#include <filesystem>
#include <system_error>

#include "chart/ClipInfoAssetReference.h"
#include "chart/WorldReferences.h"
#include "chart/custom/CustomAssetLoadingHelper.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/content/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Time.h"
#include "framework/custom/NotificationMessages.h"
#include "framework/game/BuildSettingsSystem.h"

namespace vurn {
namespace {

// Pairs each base name with the type stored under it. Charts and clips add an index to theirs, as
// in the two naming functions below.
std::vector<MultiAssetSaveFile::StoredType> BundleStoredTypes() {
    return {{CustomTrackBundleSaveFile::TRACK_INFO_NAME, engine::TypeRegistry::Of<TrackInfo>()},
            {CustomTrackBundleSaveFile::TRACK_DATA_NAME, engine::TypeRegistry::Of<TrackData>()},
            {CustomTrackBundleSaveFile::CLIP_INFO_NAME, engine::TypeRegistry::Of<ClipInfo>()}};
}

// The chart of a reference, loading it when needed; none when it does not load.
TrackData* LoadedBundleChart(const std::shared_ptr<TrackDataAssetReference>& reference) {
    return reference ? reference->asset() : nullptr;
}

} // namespace

CustomTrackBundleSaveFile::CustomTrackBundleSaveFile(std::string path, bool create)
    : MultiAssetSaveFile(std::move(path), BundleStoredTypes()) {
    // Runs in the body, when clipInfoCount and the other members already have their initial values
    // and can take what is read.
    BaseSaveDataFile::Open(create);
    // Attached after the first read: only later reads make the tracks load afresh.
    onReadFromDisk = [this] { UnloadAssetRefs(); };
}

// The index is the chart's position in the track info's difficulties, so index 2 gives the base
// name followed by "_2". Any edit that shifts a chart must rename its object too, which
// MoveTrackData does.
std::string CustomTrackBundleSaveFile::TrackDataNameForTrackDataIndex(int index) {
    return std::string(TRACK_DATA_NAME) + "_" + std::to_string(index);
}

std::string CustomTrackBundleSaveFile::ClipInfoNameForClipInfoIndex(int index) {
    return std::string(CLIP_INFO_NAME) + "_" + std::to_string(index);
}

// Gives null while no shared_ptr owns the object, as during construction, where shared_from_this
// would throw.
std::shared_ptr<CustomTrackBundleSaveFile> CustomTrackBundleSaveFile::Self() {
    if (weak_from_this().expired()) return nullptr;
    return std::static_pointer_cast<CustomTrackBundleSaveFile>(shared_from_this());
}

engine::Json CustomTrackBundleSaveFile::ToFileJson() {
    engine::Json out = MultiAssetSaveFile::ToFileJson();
    out["clipInfoCount"] = clipInfoCount;
    return out;
}

// The count is read into a local and stored only after the base has read its part too, so a failed
// read leaves clipInfoCount as it was.
engine::Status CustomTrackBundleSaveFile::FromFileJson(const engine::Json& json) {
    int count = clipInfoCount;
    if (json.is_object())
        if (engine::Status read = savedata::ReadInt(json, "clipInfoCount", count); !read) return read;
    if (engine::Status read = MultiAssetSaveFile::FromFileJson(json); !read) return read;
    clipInfoCount = count;
    return {};
}

// Makes the chart's clip references match the bundle: a count of 2 gives names ending in "_0" and
// "_1", surplus references are cut, and a negative count is treated as 0.
void CustomTrackBundleSaveFile::SetClipReferences(TrackData& chart) {
    auto& references = chart.clipInfoAssetReferences;
    references.resize(static_cast<std::size_t>(std::max(clipInfoCount, 0)));
    for (std::size_t k = 0; k < references.size(); ++k) {
        auto& reference = references[k];
        if (!reference) reference = std::make_shared<ClipInfoAssetReference>();
        // What was loaded under the old name is let go before the reference is pointed at another
        // object.
        reference->Unload();
        reference->Bundle(AssetReference<>::CUSTOM_BUNDLE_NAME);
        reference->AssetName(ClipInfoNameForClipInfoIndex(static_cast<int>(k)));
        reference->SetCustomFile(Self());
    }
}

// Renames the stored object and its reference together. The slot at from still holds the same
// reference afterwards, so the caller must overwrite or remove that slot, and whatever was at to
// is replaced.
void CustomTrackBundleSaveFile::MoveTrackData(vurn::TrackInfo& info, std::size_t from, std::size_t to) {
    std::shared_ptr<TrackDataAssetReference> reference = info.difficulties[from];
    if (reference) {
        reference->Unload();
        reference->AssetName(TrackDataNameForTrackDataIndex(static_cast<int>(to)));
    }
    ChangeEngineObjectKey(TrackDataNameForTrackDataIndex(static_cast<int>(from)),
                          TrackDataNameForTrackDataIndex(static_cast<int>(to)));
    info.difficulties[to] = std::move(reference);
}

// Keeps the charts ordered by difficulty with at most one of each: a difficulty already present
// returns without a change. Finding the place loads the charts, and one that does not load is
// passed over.
void CustomTrackBundleSaveFile::AddTrackData(TrackData::DifficultyType difficulty) {
    vurn::TrackInfo* info = TrackInfo();
    if (!info) {
        engine::Log::Warning("Cannot add a chart to " + FilePath() + ": it has no track info");
        return;
    }
    auto& charts = info->difficulties;
    std::size_t insertion = 0;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        TrackData* chart = LoadedBundleChart(charts[i]);
        if (!chart) continue;
        if (chart->difficultyType == difficulty) return;
        // The new chart goes right behind the last one of lower difficulty, or to the front when
        // there is none.
        if (chart->difficultyType < difficulty) insertion = i + 1;
    }

    auto chart = std::make_unique<TrackData>(std::string(engine::EnumToName(difficulty)));
    if (BuildSettingsQZ* settings = BuildSettingsQZ::Instance())
        chart->background = std::make_shared<BackgroundAssetReference>(settings->defaultCustomBackground.Bundle(),
                                                                       settings->defaultCustomBackground.AssetName());
    chart->difficultyType = difficulty;
    SetClipReferences(*chart);

    charts.emplace_back();
    // Shifts from the end down so no name is taken twice. With three charts and insertion 1, 2
    // moves to 3, then 1 to 2, which frees slot 1 and its name for the new chart.
    for (std::size_t index = charts.size() - 1; index > insertion; --index) MoveTrackData(*info, index - 1, index);
    const std::string name = TrackDataNameForTrackDataIndex(static_cast<int>(insertion));
    SetAsset(name, std::move(chart));
    auto reference = std::make_shared<TrackDataAssetReference>(AssetReference<>::CUSTOM_BUNDLE_NAME, name);
    reference->SetCustomFile(Self());
    charts[insertion] = std::move(reference);
    TrackInfo(info);
}

// Adds the chart first when the bundle has none of that difficulty, so a caller can set a flag
// without checking.
void CustomTrackBundleSaveFile::SetTrackDataActive(TrackData::DifficultyType difficulty, bool active) {
    vurn::TrackInfo* info = TrackInfo();
    if (!info) return;
    auto chartOf = [&]() -> TrackDataAssetReference* {
        for (const auto& reference : info->difficulties)
            if (TrackData* chart = LoadedBundleChart(reference); chart && chart->difficultyType == difficulty)
                return reference.get();
        return nullptr;
    };
    if (!chartOf()) AddTrackData(difficulty);
    // Looked up again because AddTrackData may have just created the reference. If there is still
    // none, no flag is set.
    if (TrackDataAssetReference* reference = chartOf()) reference->Active(active);
    TrackInfo(info);
}

void CustomTrackBundleSaveFile::RemoveTrackData(TrackData::DifficultyType difficulty) {
    vurn::TrackInfo* info = TrackInfo();
    if (!info) return;
    auto& charts = info->difficulties;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        TrackData* chart = LoadedBundleChart(charts[i]);
        if (!chart || chart->difficultyType != difficulty) continue;
        charts[i]->Unload();
        RemoveEngineObject(TrackDataNameForTrackDataIndex(static_cast<int>(i)));
        // Closes the gap from the front, the reverse of AddTrackData. Removing 1 of four charts
        // moves 2 to 1 and 3 to 2; the last slot then repeats slot 2 and is popped.
        for (std::size_t k = i + 1; k < charts.size(); ++k) MoveTrackData(*info, k, k - 1);
        charts.pop_back();
        break;
    }
    TrackInfo(info);
}

void CustomTrackBundleSaveFile::AddClipInfo(std::unique_ptr<ClipInfo> clipInfo) {
    // The count before the increase is the new clip's index, so the first clip gets "_0". The
    // increase must come before SetClipReferences, which sizes each chart's references by it.
    SetAsset(ClipInfoNameForClipInfoIndex(clipInfoCount), std::move(clipInfo));
    ++clipInfoCount;
    vurn::TrackInfo* info = TrackInfo();
    if (!info) return;
    for (const auto& reference : info->difficulties) {
        if (!reference) continue;
        // The file is attached before the chart is loaded, since the custom bundle name alone does
        // not say which file to read.
        reference->SetCustomFile(Self());
        if (TrackData* chart = LoadedBundleChart(reference)) {
            SetClipReferences(*chart);
            chart->SetDirty();
        }
    }
    TrackInfo(info);
}

engine::Result<std::string> CustomTrackBundleSaveFile::Rename(const std::string& newFileNameWithoutExtension) {
    const std::string oldPath = FilePath();
    engine::Result<std::string> renamed = MultiAssetSaveFile::Rename(newFileNameWithoutExtension);
    if (!renamed) return renamed;
    // Only a real change of path is reported. The helper's next update then moves its records to
    // the new path and skips the watcher's events for the same rename.
    if (FilePath() != oldPath)
        if (CustomAssetLoadingHelper* helper = CustomAssetLoadingHelper::Instance())
            helper->renamedFiles.push_back({oldPath, FilePath()});
    return renamed;
}

bool CustomTrackBundleSaveFile::WriteToDiskIfDirty(bool force) {
    // force does not override this check: a file without changes shows its notice and returns
    // false, so false does not always mean a failed write.
    if (!IsDirty()) {
        INotificationMessages::Show("FileUpToDate", {FilePath()}, NOTICE_SECONDS);
        return false;
    }
    const bool written = MultiAssetSaveFile::WriteToDiskIfDirty(force);
    INotificationMessages::Show(written ? "FileSaved" : "FileSaveError", {FilePath()}, NOTICE_SECONDS);
    return written;
}

// Writes the current state to the separate autosave path. The bundle's own file is left untouched.
void CustomTrackBundleSaveFile::AutosaveIfNeeded() {
    if (!autoSaveIsDirty) return;
    const std::string path = AutoSaveFilePath();
    std::string text;
    try {
        text = SerializedText();
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot serialise " + FilePath() + " for its autosave: " + e.what());
        return;
    }
    // Failures are quiet: the next update tries again.
    if (!engine::FileSystem::CreateDirectory(std::filesystem::path(path).parent_path().string()).Ok()) return;
    if (!engine::FileSystem::WriteAllText(path, text).Ok()) return;
    // Cleared only after a successful write, so each earlier return leaves the flag set and the
    // changes still due.
    autoSaveIsDirty = false;
    lastAutoSavedFrame = engine::Time::frameCount();
}

// Works through the helper, which knows the listed tracks of this file; with no helper running,
// nothing is unloaded.
void CustomTrackBundleSaveFile::UnloadAssetRefs() {
    if (CustomAssetLoadingHelper* helper = CustomAssetLoadingHelper::Instance()) helper->ReloadTrackInfo(*this);
}

// The result tells only whether an autosave exists. The bundle's own file may be missing, and its
// size and time then keep their defaults, as does a value that cannot be read.
bool CustomTrackBundleSaveFile::AutoSaveExists(const std::string& path, AutoSaveInfo& info) {
    info = AutoSaveInfo{};
    const std::string autoSave = GetAutoSaveFilePath(path);
    if (!engine::FileSystem::FileExists(autoSave)) return false;
    auto sizeAndTime = [](const std::string& file, std::uintmax_t& size, std::chrono::system_clock::time_point& time) {
        if (!engine::FileSystem::FileExists(file)) return;
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(file, error);
        if (!error) size = bytes;
        if (auto written = engine::FileSystem::GetLastWriteTimeUtc(file)) time = written.value;
    };
    sizeAndTime(autoSave, info.autoSaveSize, info.autoSaveTime);
    sizeAndTime(path, info.fileSize, info.fileTime);
    return true;
}

} // namespace vurn
