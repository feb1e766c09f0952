// A chart file (the asset file of one difficulty) read as a built-in chart and
// as a chart of a custom file, its clip sections built on fixed clip timing,
// and what the menus, the play and the editor ask of it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chart/TrackData.h"
#include "engine/content/AssetCodec.h"
#include "engine/scene/Engine.h"
#include "fuzz/ChartFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

namespace {

using vurn::ClipInfo;
using vurn::TrackData;

// Built once at start-up and shared by all inputs. The file holds plain pointers into clips, so
// the clips have to stay in place for as long as charts look them up.
std::shared_ptr<fuzz::MemoryFile> file;
std::vector<std::unique_ptr<ClipInfo>> clips;

// Asks for everything by value and discards it. It is used on charts as read and again after
// editing.
void QueryChart(TrackData& chart) {
    (void)chart.Name();
    (void)chart.trackType();
    (void)chart.LowestBPM();
    (void)chart.HighestBPM();
    (void)chart.DurationOfTrack();
    (void)chart.CalculateMechanicsUsedInSong();
    for (int i = -1; i <= chart.NoteCount(); ++i) {
        (void)chart.GetNote(i);
        (void)chart.GetNotesAtSameTime(i);
        (void)chart.GetNextColoredNoteAfterIndex(i);
        (void)chart.GetNextPlayableNoteThatHasColorAfterIndex(i);
    }
    // The preview loop, the first bar, and the whole chart.
    auto sections = chart.ClipSections();
    // With no sections this is 0, so the last range asked for below runs backwards, from 1 to 0.
    const int lastBar = sections && !sections->empty() ? sections->back().endTrackBar : 0;
    (void)chart.GetClipSectionsForBarRange(chart.previewLoopBars.min, chart.previewLoopBars.max);
    (void)chart.GetClipSectionsForBarRange(0, 1);
    (void)chart.GetClipSectionsForBarRange(1, lastBar);
    // Dividing the threshold by 100 matches the 10000 used beside 1000000, so both pairs have the
    // same ratio: 900000 goes with 9000, nine tenths each.
    for (std::int32_t threshold : chart.scoreMedalThresholds) {
        (void)TrackData::GetRankFromScore(static_cast<float>(threshold), 1000000.0f);
        (void)TrackData::GetStreakString(threshold, threshold / 100, 1000000, 10000);
    }
}

// The editor's edits, each on valid entry indices as the editor gives them.
void EditChart(TrackData& chart) {
    // A copy, so that reversing it leaves the chart alone until SetNotes is called with the notes
    // in the wrong order.
    std::vector<vurn::Note> notes = chart.notes;
    std::reverse(notes.begin(), notes.end());
    (void)chart.SetNotes(notes);
    // After the reversal the back of the copy is the chart's former first note.
    if (!notes.empty()) (void)chart.SetNote(0, notes.back());
    // Limited to three tries, since a chart naming a clip the memory file lacks might not finish
    // loading. The queries then run on whatever has loaded.
    for (int step = 0; step < 3 && !chart.IsAllDataLoaded(); ++step) chart.LoadAllNeededData();
    // The edits below need at least one entry; with none, last would be -1 and front() undefined.
    if (chart.clipData.empty()) return;
    const int last = static_cast<int>(chart.clipData.size()) - 1;
    // Refers into the vector that the next call may change, so it is read only for that call's
    // arguments. Bars 4 to 12 give a split at 8.
    const TrackData::ClipData& first = chart.clipData.front();
    (void)chart.InsertClipSection(0, first.startBar + (first.endBar - first.startBar) / 2);
    (void)chart.ChangeClipDataBarRange(last, 1, -1);
    chart.ModifyClipDataFadeRanges(0, 0.5f, -0.25f);
    chart.ModifyClipDataFadeTypes(last, 1, -1);
    // Comes after the other edits, because removing an entry could leave last pointing past the
    // end.
    chart.RemoveClipDataIfEmpty(last);
    for (int step = 0; step < 3 && !chart.IsAllDataLoaded(); ++step) chart.LoadAllNeededData();
    QueryChart(chart);
}

// Builds a chart from parsed JSON, or returns null when it is refused. The custom argument decides
// only what OnFirstLoaded receives; clip references always go to the shared file.
std::unique_ptr<TrackData> Read(const engine::Json& document, const std::shared_ptr<fuzz::MemoryFile>& custom) {
    auto read = engine::ReadAssetJsonValue(document, *engine::TypeRegistry::Of<TrackData>());
    if (!read) return nullptr;
    std::unique_ptr<TrackData> chart(dynamic_cast<TrackData*>(read.value.release()));
    if (!chart) return nullptr;
    // Clip timing resolves in the memory file, under the names the chart gives.
    for (const auto& reference : chart->clipInfoAssetReferences)
        if (reference) reference->SetCustomFile(file);
    chart->OnFirstLoaded(custom);
    return chart;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!fuzz::BootChartEngine().Ok()) return 1;
    using Marker = ClipInfo::BPMMarker;
    using Type = ClipInfo::BPMMarkerType;
    clips.push_back(fuzz::MakeClip("Built In Song Clip Info", {Marker{0.46875f, 0.5f, Type::Fixed}},
                                   {0, 4, 4, {}, {}}, 68.0f));
    clips.push_back(fuzz::MakeClip("clip", {Marker{0.5f, 0.0f, Type::Fixed}}, {0, 4, 4, {}, {}}, 64.0f));
    // Mixes fixed and interpolated markers, so a chart naming this clip gets tempo changes; the
    // other three clips have one fixed marker each.
    clips.push_back(fuzz::MakeClip("changes",
                                   {Marker{0.5f, 1.0f, Type::Fixed}, Marker{0.3f, 9.0f, Type::Interpolated},
                                    Marker{0.75f, 20.0f, Type::Fixed}},
                                   {0, 7, 8, {}, {}}, 40.0f));
    clips.push_back(fuzz::MakeClip("silent", {Marker{0.5f, 0.0f, Type::Fixed}}, {0, 3, 4, {}, {}}, 0.0f));
    file = std::make_shared<fuzz::MemoryFile>();
    for (const auto& clip : clips) file->objects[clip->GetName()] = clip.get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto document = engine::ParseJson(fuzz::Text(data, size));
    if (!document) return 0;
    {
        std::unique_ptr<TrackData> chart = Read(document.value, nullptr);
        // A document refused as a built-in chart is not tried as a custom one.
        if (!chart) return 0;
        // What a chart accepts, it writes back so that it reads again the same.
        const std::string written = engine::WriteAssetJson(*chart);
        // Compares the two written texts, not the text with the input, which may hold spacing or
        // fields that writing changes.
        auto again = engine::ReadAssetJson<TrackData>(written);
        if (!again || engine::WriteAssetJson(*again.value) != written) __builtin_trap();
        for (int step = 0; step < 3 && !chart->IsAllDataLoaded(); ++step) chart->LoadAllNeededData();
        QueryChart(*chart);
    }
    {
        // This file stays empty: it marks the chart as custom, while its clips come from the
        // shared one.
        auto custom = std::make_shared<fuzz::MemoryFile>();
        std::unique_ptr<TrackData> chart = Read(document.value, custom);
        if (chart) {
            for (int step = 0; step < 3 && !chart->IsAllDataLoaded(); ++step) chart->LoadAllNeededData();
            QueryChart(*chart);
            // Only the custom chart is edited, and only after it has been queried unedited.
            EditChart(*chart);
        }
    }
    engine::Engine::StepFrame(0.0);
    return 0;
}
