// A track info file (a track's metadata and its chart per difficulty) read as
// a built-in track and as the track of a custom file, and what the menus and
// the editor ask of it: difficulties by raw and active index, the menus' light
// copy, renaming after its title and switching difficulties on and off.
#include <memory>
#include <string>
#include <vector>

#include "chart/TrackInfo.h"
#include "chart/metadata/TrackInfoMetadata.h"
#include "engine/content/AssetCodec.h"
#include "engine/scene/Engine.h"
#include "fuzz/ChartFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

namespace {

using vurn::TrackData;
using vurn::TrackInfo;

// A custom track file: renames check the name they are given, and a difficulty
// switched on gets a chart when it has none.
class TrackFile final : public fuzz::MemoryFile, public vurn::ICustomTrackBundleFile {
public:
    explicit TrackFile(TrackInfo& info_) : info(info_) {}

    engine::Result<std::string> Rename(const std::string& name) override {
        // Whatever the title, the name given reaches no other folder.
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
            name.find('\0') != std::string::npos)
            __builtin_trap();
        return engine::Result<std::string>::Success(name);
    }

    void SetTrackDataActive(TrackData::DifficultyType difficultyType, bool active) override {
        for (const auto& reference : info.difficulties) {
            TrackData* chart = reference ? reference->assetWithoutLoading() : nullptr;
            if (chart && chart->difficultyType == difficultyType) {
                reference->Active(active);
                return;
            }
        }
        auto added = std::make_shared<vurn::TrackDataAssetReference>("CUSTOM", "added");
        added->SetCustomFile(self.lock());
        added->Active(active);
        info.difficulties.push_back(added);
    }

    TrackInfo& info;
    std::weak_ptr<TrackFile> self;
};

void Query(TrackInfo& info) {
    for (int i = -1; i <= info.RawDifficultyCount(); ++i) {
        (void)info.GetRawTrackDataForIndex(i);
        (void)info.RawTrackDataIndexToActiveIndex(i);
    }
    const int active = info.ActiveDifficultyCount();
    for (int i = -1; i <= active; ++i) (void)info.GetActiveTrackDataForIndex(i);
    const vurn::TrackInfoMetadata metadata(info);
    for (vurn::TrackType wanted : {vurn::TrackType::Song, vurn::TrackType::Tutorial, vurn::TrackType::Calibration,
                                   static_cast<vurn::TrackType>(-1)})
        (void)metadata.DoesFilterIn(wanted);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzz::BootChartEngine().Ok() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto read = engine::ReadAssetJson<TrackInfo>(fuzz::Text(data, size));
    if (!read || !read.value) return 0;
    TrackInfo& info = *read.value;
    // What a track info accepts, it writes back so that it reads again the same.
    const std::string written = engine::WriteAssetJson(info);
    auto again = engine::ReadAssetJson<TrackInfo>(written);
    if (!again || !again.value || engine::WriteAssetJson(*again.value) != written) __builtin_trap();
    Query(info);

    // The same track in a custom file: its charts resolve there, and the editor changes it.
    auto file = std::make_shared<TrackFile>(*again.value);
    file->self = file;
    std::vector<std::unique_ptr<TrackData>> charts;
    for (const auto& reference : again.value->difficulties) {
        if (!reference) continue;
        reference->SetCustomFile(file);
        auto chart = std::make_unique<TrackData>(reference->AssetName());
        chart->difficultyType = static_cast<TrackData::DifficultyType>(charts.size() % 8);
        file->objects[chart->GetName()] = chart.get();
        charts.push_back(std::move(chart));
        (void)reference->AttemptLoad();
    }
    again.value->OnFirstLoaded(file);
    Query(*again.value);
    (void)again.value->Rename(again.value->title);
    (void)again.value->Rename(again.value->subtitle + "/" + again.value->artistName);
    again.value->SetDifficultyActive(TrackData::DifficultyType::Hard, false);
    again.value->SetDifficultyActive(TrackData::DifficultyType::Expert, true);
    Query(*again.value);

    again.value.reset();
    read.value.reset();
    charts.clear();
    engine::Engine::StepFrame(0.0);
    return 0;
}
