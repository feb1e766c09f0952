// A playable chart is read and built once per load, while the screen is held
// covered: a 5,000-note setup of three song segments (charts and clip timing
// read from memory, then built with checkpoints, beats, the best play and the
// path's inputs). The aim is 2 ms for both together. A first build also pays
// for the path's frame storage; a rebuild of the same handle does not.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GeneratedNotes.h"
#include "bench/support/MemoryFile.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataLoadedData.h"
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/content/AssetCodec.h"
#include "framework/game/GlobalReferences.h"
#include "play/GameplayVariables.h"
#include "play/GameplayVariablesChartTuning.h"

namespace {

using bench::Allocations;
using bench::MemoryFile;
using vurn::ClipInfo;
using vurn::Note;
using vurn::TrackData;

// Writes clip timings and charts to JSON text, reads them back and builds one playable chart from
// them, timing the read, the build, both together and the per-frame queries on the result. Setup
// installs the process-wide references and clock and holds the texts, so each benchmark creates it
// first and it is destroyed last. ReadFiles turns the texts into objects, and SetupFor points the
// build's input at them. Those links are raw pointers, so the LoadedFiles must outlive the loaded
// data and the chart built from it.
constexpr int kSegments = 3;
constexpr int kNotes = 5000;

// The files of the setup as stored: three clip timings (120 BPM with a change
// to 150 and back, 4/4, cue points) and three charts of a third of the notes.
struct ChartFiles {
    // Entry s of both lists belongs together: chart s refers to its timing by the name "clip"
    // followed by s.
    std::vector<std::string> clipTexts;
    std::vector<std::string> chartTexts;

    ChartFiles() {
        for (int s = 0; s < kSegments; ++s) {
            ClipInfo clip("clip" + std::to_string(s));
            // The first number is the beat length in seconds, so 0.5 is 120 BPM and 0.4 is 150
            // BPM; the second is the time in the clip where it takes over.
            clip.bpmMarkers = {{0.5f, 0.0f, ClipInfo::BPMMarkerType::Fixed},
                               {0.4f, 120.0f, ClipInfo::BPMMarkerType::Fixed},
                               {0.5f, 240.0f, ClipInfo::BPMMarkerType::Fixed}};
            clip.timeSignatureMarkers = {ClipInfo::TimeSignatureMarker{0, 4, 4}};
            clip.cuePoints = {{"intro", 0.0f}, {"verse", 60.0f}, {"chorus", 200.0f}};
            clip.clipAssetReference = std::make_shared<vurn::AudioClipAssetReference>();
            clip.clipAssetReference->assetName = "song" + std::to_string(s);
            clipTexts.push_back(engine::WriteAssetJson(clip));

            TrackData chart("chart" + std::to_string(s));
            chart.clipInfoAssetReferences.push_back(
                std::make_shared<vurn::ClipInfoAssetReference>("CUSTOM", "clip" + std::to_string(s)));
            TrackData::ClipData entry;
            entry.startBar = 0;
            // Bar 230 falls inside the 440 second clip length that ReadFiles sets. The first 120 s
            // hold 240 beats or 60 bars, the next 120 s hold 300 beats or 75 bars, and the 95 bars
            // left take 190 s, which ends at 430 s.
            entry.endBar = 230;
            chart.clipData.push_back(entry);
            // Spreads the remainder over the first segments: 5000 / 3 is 1666 with 2 left over, so
            // the segments get 1667, 1667 and 1666 notes and the total stays exact.
            const int count = kNotes / kSegments + (s < kNotes % kSegments ? 1 : 0);
            chart.notes = bench::GeneratedNotes(count, 1.0f);
            chartTexts.push_back(engine::WriteAssetJson(chart));
        }
    }
};

// What a load holds once the files are read: the objects and their custom file.
struct LoadedFiles {
    // Maps names to raw pointers owned by clips below. Moving a LoadedFiles moves only the
    // unique_ptrs, not the objects, so the pointers stay valid when ReadFiles returns it or it is
    // moved to the heap.
    std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
    std::vector<std::unique_ptr<ClipInfo>> clips;
    std::vector<std::unique_ptr<TrackData>> charts;
    bool ok = true;
};

// Reads the clips first, because the charts look them up by name in the shared file while they
// load. A failure clears ok and reading goes on; a chart that cannot be read is left out of the
// list, so charts holds one entry per segment only when all of them were read.
LoadedFiles ReadFiles(const ChartFiles& files) {
    LoadedFiles loaded;
    for (const std::string& text : files.clipTexts) {
        auto clip = engine::ReadAssetJson<ClipInfo>(text);
        if (!clip.Ok()) loaded.ok = false;
        loaded.clips.push_back(std::move(clip.value));
        if (loaded.clips.back()) {
            // Set by hand, as no audio is decoded here to take a length from.
            loaded.clips.back()->clipAssetReference->loadedClipLength = 440.0f;
            loaded.file->objects[loaded.clips.back()->GetName()] = loaded.clips.back().get();
        }
    }
    for (const std::string& text : files.chartTexts) {
        auto chart = engine::ReadAssetJson<TrackData>(text);
        if (!chart.Ok()) {
            loaded.ok = false;
            continue;
        }
        // The references must know the in-memory file before LoadAllNeededData asks them for their
        // clips.
        for (const auto& reference : chart.value->clipInfoAssetReferences) reference->SetCustomFile(loaded.file);
        chart.value->OnFirstLoaded(loaded.file);
        chart.value->LoadAllNeededData();
        // Asked once, straight after the load call and with no frame stepped in between, so data
        // that arrived later would count as a failure.
        if (!chart.value->IsAllDataLoaded()) loaded.ok = false;
        loaded.charts.push_back(std::move(chart.value));
    }
    return loaded;
}

struct Setup {
    std::unique_ptr<vurn::GlobalReferences> references = std::make_unique<vurn::GlobalReferences>();
    vurn::FakeTime clock;
    // Member initialisers run before the constructor body, so this still sees the clock that was
    // current before the fake one goes in, and the destructor can put it back.
    vurn::ITime* previousClock = vurn::Time::CurrentImplementation();
    vurn::GameplayVariables variables;
    ChartFiles files;

    Setup() {
        references->multiplierRanges = {{10, 1}, {20, 1}, {30, 1}};
        vurn::GlobalReferences::SetInstance(references.get());
        vurn::Time::SetCurrentImplementationForTests(&clock);
        vurn::AssetReference<>::Initialise();
        variables.pointsPerTapNote = 30;
        variables.pointsPerNormalNote = 20;
        variables.pointsPerDrumBeat = 10;
    }
    ~Setup() {
        // The destructor body runs before the members are destroyed, so the global pointers are
        // changed while references and clock still exist.
        vurn::GlobalReferences::SetInstance(nullptr);
        vurn::Time::SetCurrentImplementationForTests(previousClock);
    }

    // Overwrites data completely, including its path, which becomes a new empty one. The setup
    // gets one default segment for each data segment, so the two lists keep the same length.
    static vurn::PlayableTrackDataSetup SetupFor(const LoadedFiles& loaded, vurn::PlayableTrackDataLoadedData& data) {
        vurn::PlayableTrackDataSetup setup;
        data = vurn::PlayableTrackDataLoadedData(std::make_shared<vurn::SplineTrackData>(), kSegments);
        for (int s = 0; s < kSegments; ++s) {
            setup.trackDataSegments.emplace_back();
            data.segments[static_cast<std::size_t>(s)].trackData = loaded.charts[static_cast<std::size_t>(s)].get();
        }
        return setup;
    }
};

void BM_ReadChartFiles(benchmark::State& state) {
    Setup setup;
    std::size_t bytes = 0;
    for (const auto& text : setup.files.chartTexts) bytes += text.size();
    for (const auto& text : setup.files.clipTexts) bytes += text.size();
    for (auto _ : state) {
        // Goes out of scope inside the iteration, so freeing the objects is part of the time
        // measured here.
        LoadedFiles loaded = ReadFiles(setup.files);
        if (!loaded.ok) state.SkipWithError("the chart files did not read");
        benchmark::DoNotOptimize(loaded.charts.data());
    }
    // One extra read outside the timed loop, so the counter gives the allocations of a single
    // load, whatever the number of iterations.
    const std::int64_t before = Allocations();
    { LoadedFiles loaded = ReadFiles(setup.files); }
    state.counters["allocations"] = static_cast<double>(Allocations() - before);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadChartFiles)->Unit(benchmark::kMicrosecond);

void BM_BuildPlayableChart(benchmark::State& state) {
    Setup setup;
    const LoadedFiles loaded = ReadFiles(setup.files);
    if (!loaded.ok) state.SkipWithError("the chart files did not read");
    const vurn::GameplayVariablesChartTuning tuning(&setup.variables);
    // Lives outside the loop, so the iterations build on the same path handle and only the first
    // pays for its frame storage. The allocations counted after the loop are therefore those of a
    // rebuild.
    vurn::PlayableTrackDataLoadedData data;
    const vurn::PlayableTrackDataSetup chartSetup = Setup::SetupFor(loaded, data);
    int notes = 0;
    for (auto _ : state) {
        auto chart = vurn::PlayableTrackData::Create(chartSetup, data, tuning);
        if (!chart.Ok()) state.SkipWithError(chart.status.message.c_str());
        notes = chart.value->NoteCount();
        benchmark::DoNotOptimize(chart.value.get());
    }
    const std::int64_t before = Allocations();
    auto chart = vurn::PlayableTrackData::Create(chartSetup, data, tuning);
    state.counters["allocations"] = static_cast<double>(Allocations() - before);
    state.counters["notes"] = notes;
    state.counters["checkpoints"] = static_cast<double>(chart.value->CheckpointSections().size());
    state.counters["beats"] = static_cast<double>(chart.value->BeatArray().size());
    // Each of the three segments must give one checkpoint section, and the 1667, 1667 and 1666
    // notes must all have arrived. This keeps a fast but partial build from passing as a good
    // time.
    if (notes != kNotes || chart.value->CheckpointSections().size() != kSegments)
        state.SkipWithError("the chart was not built whole");
}
BENCHMARK(BM_BuildPlayableChart)->Unit(benchmark::kMicrosecond);

void BM_ReadAndBuildPlayableChart(benchmark::State& state) {
    Setup setup;
    const vurn::GameplayVariablesChartTuning tuning(&setup.variables);
    // Shared by all iterations of one run. With argument 1 the first iteration still fills it, and
    // the later ones find the frames stored.
    const auto keptPath = std::make_shared<vurn::SplineTrackData>();
    for (auto _ : state) {
        auto loaded = std::make_unique<LoadedFiles>(ReadFiles(setup.files));
        auto data = std::make_unique<vurn::PlayableTrackDataLoadedData>();
        // SetupFor replaces the data's path, so the kept one can only be put in after this call.
        const vurn::PlayableTrackDataSetup chartSetup = Setup::SetupFor(*loaded, *data);
        // Argument 1: a reload, whose handle keeps its path (frames already stored).
        if (state.range(0) == 1) data->spline = keptPath;
        auto chart = vurn::PlayableTrackData::Create(chartSetup, *data, tuning);
        if (!chart.Ok()) state.SkipWithError(chart.status.message.c_str());
        benchmark::DoNotOptimize(chart.value.get());
        // Letting go of the chart and its files is not part of a load.
        state.PauseTiming();
        // Released in the reverse order of use: the chart was built from data, and data points
        // into loaded.
        chart.value.reset();
        data.reset();
        loaded.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadAndBuildPlayableChart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What play, judging and rendering ask every frame: none of it may touch the heap.
void BM_PerFrameQueries(benchmark::State& state) {
    Setup setup;
    const LoadedFiles loaded = ReadFiles(setup.files);
    const vurn::GameplayVariablesChartTuning tuning(&setup.variables);
    vurn::PlayableTrackDataLoadedData data;
    const vurn::PlayableTrackDataSetup chartSetup = Setup::SetupFor(loaded, data);
    auto built = vurn::PlayableTrackData::Create(chartSetup, data, tuning);
    if (!built.Ok()) {
        state.SkipWithError(built.status.message.c_str());
        return;
    }
    const vurn::PlayableTrackData& chart = *built.value;
    const float end = chart.SoundEndTime();
    // Adds every answer into one sum so that no query can be optimised away. The beat passed to
    // GetTimeForBeat is just beat, bar and tick added up, not the beat at t, so the total has no
    // musical meaning.
    const auto ask = [&](float t) {
        float sum = chart.GetBeatAtTime(t) + chart.GetBarAtTime(t) + chart.GetTickAtTime(t);
        sum += chart.GetTimeForBeat(sum) + chart.GetTrackDataSectionForTime(t).startTime;
        sum += chart.GetBackgroundForTime(t).startTime + chart.GetTimeSignatureAtTime(t).startingBeat;
        const int note = chart.GetLastNoteIndexBeforeTime(t);
        sum += static_cast<float>(chart.GetNextNoteThatHasColorAfterIndex(note, 1, -1, nullptr, false) +
                                  chart.GetLastFreestyleSectionIndexForTime(t) + chart.GetSpinSectionIndexForTime(t) +
                                  chart.GetDrumContainingTime(t) + chart.GetNoteIndexAtTime(t));
        return sum;
    };
    float t = 0.0f;
    // Asks once per second of the song before counting, so anything the queries build on first use
    // is already there.
    for (float warm = 0.0f; warm < end; warm += 1.0f) benchmark::DoNotOptimize(ask(warm));
    const std::int64_t before = Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ask(t));
        // One frame at 60 frames per second; past the end of the sound the walk starts again from
        // zero.
        t += 1.0f / 60.0f;
        if (t > end) t = 0.0f;
    }
    bench::ReportAllocations(state, Allocations() - before, "a per-frame query allocated");
}
BENCHMARK(BM_PerFrameQueries);

}  // namespace

BENCHMARK_MAIN();
