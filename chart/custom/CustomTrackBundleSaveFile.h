#pragma once
// One player-made track in one ".qvbn" file: its track info "TrackInfo", one
// chart per difficulty "TrackData_<n>" (in ascending difficulty, n the index in
// the track info's list) and the clip timing records "ClipInfo_<k>". The
// operations keep these names, the track info's chart references and every
// chart's clip references in step when a difficulty is added, removed or
// switched, or a clip timing record is added.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "chart/ClipInfo.h"
#include "chart/TrackData.h"
#include "chart/TrackInfo.h"
#include "framework/custom/MultiAssetSaveFile.h"

namespace vurn {

class CustomTrackBundleSaveFile : public MultiAssetSaveFile, public ICustomTrackBundleFile {
public:
    static constexpr const char* CUSTOM_TRACK_BUNDLE_EXTENSION = ".qvbn";
    static constexpr const char* TRACK_INFO_NAME = "TrackInfo";
    static constexpr const char* TRACK_DATA_NAME = "TrackData";
    static constexpr const char* CLIP_INFO_NAME = "ClipInfo";
    static constexpr float NOTICE_SECONDS = 3.0f;

    // Reads the file at path, or with create starts empty and deletes any file and backup there.
    CustomTrackBundleSaveFile(std::string path, bool create);
    static std::shared_ptr<CustomTrackBundleSaveFile> Open(const std::string& path, bool create) {
        return std::make_shared<CustomTrackBundleSaveFile>(path, create);
    }

    // Stored after the two containers.
    std::int32_t clipInfoCount = 0;

    vurn::TrackInfo* TrackInfo() { return GetAsset<vurn::TrackInfo>(TRACK_INFO_NAME); }
    // Stores the track info (again, when it is the one stored): its text made now.
    void TrackInfo(vurn::TrackInfo* value) { SetAsset(TRACK_INFO_NAME, value); }
    vurn::TrackInfo* TrackInfo(std::unique_ptr<vurn::TrackInfo> value) {
        return SetAsset(TRACK_INFO_NAME, std::move(value));
    }

    void AddTrackData(TrackData::DifficultyType difficulty);
    void SetTrackDataActive(TrackData::DifficultyType difficulty, bool active) override;
    void RemoveTrackData(TrackData::DifficultyType difficulty);
    void AddClipInfo(std::unique_ptr<ClipInfo> clipInfo);

    // The base rename; the custom folder service is told the old and new paths,
    // so that the watcher's events of this rename do not reload the track.
    engine::Result<std::string> Rename(const std::string& newFileNameWithoutExtension) override;
    // Writes when dirty and shows the outcome ("FileUpToDate", "FileSaved", "FileSaveError").
    bool WriteToDiskIfDirty(bool force) override;
    // Writes the autosave copy when a change has not been autosaved yet; tried again next call on failure.
    void AutosaveIfNeeded();
    // Every track of this file loads afresh next time.
    void UnloadAssetRefs();

    struct AutoSaveInfo {
        std::uintmax_t autoSaveSize = 0;
        std::chrono::system_clock::time_point autoSaveTime{};
        std::uintmax_t fileSize = 0;
        std::chrono::system_clock::time_point fileTime{};
    };
    // False when there is no autosave copy of the file; its sizes and write times otherwise.
    static bool AutoSaveExists(const std::string& path, AutoSaveInfo& info);

    static std::string TrackDataNameForTrackDataIndex(int index);
    static std::string ClipInfoNameForClipInfoIndex(int index);

protected:
    engine::Json ToFileJson() override;
    engine::Status FromFileJson(const engine::Json& json) override;
    std::string TypeName() const override { return "custom track bundle"; }

private:
    std::shared_ptr<CustomTrackBundleSaveFile> Self();
    // The clip references every chart has: one per clip timing record.
    void SetClipReferences(TrackData& chart);
    void MoveTrackData(vurn::TrackInfo& info, std::size_t from, std::size_t to);
};

} // namespace vurn
