// Note judging runs once per frame and player: a 60 fps play through a
// 2,000-note chart of match notes, pairs, taps and held beats on a 0.25 s
// grid, the wheel held on one colour and tapping every frame, so notes clear,
// fail and score in turn. Reported: the time and heap allocations of a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/MemoryFile.h"
#include "chart/ClipInfo.h"
#include "chart/IPlayableTrackDataSource.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataLoadedData.h"
#include "chart/TrackData.h"
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "framework/game/GlobalReferences.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/GameplayVariablesChartTuning.h"
#include "play/PlayState.h"

namespace {

using bench::Allocations;
using bench::MemoryFile;

constexpr int kNotes = 2000;

// Data() returns null until Setup stores a chart, and stays null if the build fails, which
// Setup::Built() checks.
class ChartSource : public vurn::IPlayableTrackDataSource {
public:
    std::unique_ptr<vurn::PlayableTrackData> chart;
    const vurn::PlayableTrackData* Data() const override { return chart.get(); }
};

// Six time steps yield seven notes, as every third of the six adds a pair at one time. 285 rounds
// give 1,995 notes, then steps 1710 to 1713 add 1 + 1 + 2 + 1, so the list reaches 2,000 exactly,
// with its last note at 1 + 0.25 * 1713 = 429.25 s. Notes come out in time order.
std::vector<vurn::Note> JudgedNotes() {
    using vurn::Note;
    std::vector<Note> notes;
    for (int i = 0; static_cast<int>(notes.size()) < kNotes; ++i) {
        const float t = 1.0f + 0.25f * static_cast<float>(i);
        auto add = [&](int type, int column, int colour) {
            Note note;
            note.time = t;
            note.type = static_cast<std::uint8_t>(type);
            note.column = static_cast<std::int8_t>(column);
            note.colorIndex = static_cast<std::uint8_t>(colour);
            notes.push_back(note);
        };
        switch (i % 6) {
            case 0: add(Note::NormalNoteCode, 0, 0); break;
            case 1: add(Note::NormalNoteCode, 1, 1); break;
            case 2:
                add(Note::NormalNoteCode, -2, 1);
                add(Note::NormalNoteCode, 2, 0);
                break;
            // Here i % 12 is either 3 or 9, so the colour alternates: 0 at i = 3, 1 at i = 9, 0
            // again at i = 15.
            case 3: add(Note::ColoredNoteToHit, 0, i % 12 == 3 ? 0 : 1); break;
            case 4: add(Note::HitCode, 0, 0); break;
            default: add(Note::HitExtendCode, 0, 0); break;
        }
    }
    // The count is tested once per step, so a pair can overshoot by one: with kNotes at 3 the
    // steps would give 1 + 1 + 2 = 4 notes and this would drop the last.
    notes.resize(kNotes);
    return notes;
}

// Raw pointers to the members go into global instances, the memory file, the chart data and the
// play state, so a Setup must stay where it was built. Its unique_ptr members rule out copying.
struct Setup {
    std::unique_ptr<vurn::GlobalReferences> references = std::make_unique<vurn::GlobalReferences>();
    vurn::FakeTime clock;
    // Read while the members are initialised, before the constructor body installs the fake clock,
    // so the destructor can put the earlier clock back.
    vurn::ITime* previousClock = vurn::Time::CurrentImplementation();
    vurn::GameplayVariables variables;
    std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
    vurn::ClipInfo clip{"clip"};
    vurn::TrackData trackData{"chart"};
    std::shared_ptr<ChartSource> source = std::make_shared<ChartSource>();
    vurn::Wheel wheel;
    std::unique_ptr<vurn::PlayState> playState;

    Setup() {
        references->multiplierRanges = {{10, 1}, {20, 1}, {30, 1}};
        // The global instances go in before the chart and the play state are built, so that
        // lookups made on the way find the values set here.
        vurn::GlobalReferences::SetInstance(references.get());
        vurn::Time::SetCurrentImplementationForTests(&clock);
        vurn::AssetReference<>::Initialise();
        variables.goodNoteLeniency = vurn::GameplayVariables::TimingLeniency(0.1f);
        variables.perfectNoteLeniency = vurn::GameplayVariables::TimingLeniency(0.03f);
        variables.normalNoteLeniencyRecoveryDuration = 0.5f;
        variables.pointsPerTapNote = 150;
        variables.pointsPerNormalNote = 100;
        variables.pointsPerDrumBeat = 150;
        variables.pointsPerDrumHoldSecond = 20;
        variables.pointsPerDrumHoldRelease = 100;
        vurn::GameplayVariables::SetInstanceForTests(&variables);

        clip.bpmMarkers = {{0.5f, 0.0f, vurn::ClipInfo::BPMMarkerType::Fixed}};
        clip.timeSignatureMarkers = {vurn::ClipInfo::TimeSignatureMarker{0, 4, 4}};
        clip.clipAssetReference = std::make_shared<vurn::AudioClipAssetReference>();
        clip.clipAssetReference->loadedClipLength = 600.0f;
        file->objects["clip"] = &clip;
        // The reference's second argument has to match the key under which the clip was put into
        // the file's objects.
        auto reference = std::make_shared<vurn::ClipInfoAssetReference>("CUSTOM", "clip");
        reference->SetCustomFile(file);
        trackData.clipInfoAssetReferences.push_back(reference);
        vurn::TrackData::ClipData entry;
        entry.startBar = 0;
        entry.endBar = 230;
        trackData.clipData.push_back(entry);
        trackData.notes = JudgedNotes();
        // Clips, bars and notes are filled in by now, so loading sees the finished chart.
        trackData.OnFirstLoaded(file);
        trackData.LoadAllNeededData();

        vurn::PlayableTrackDataSetup chartSetup;
        vurn::PlayableTrackDataLoadedData data(std::make_shared<vurn::SplineTrackData>(), 1);
        // One segment in the setup pairs with the one segment the loaded data was sized for;
        // segments[0] below relies on that size.
        chartSetup.trackDataSegments.emplace_back();
        data.segments[0].trackData = &trackData;
        const vurn::GameplayVariablesChartTuning tuning(&variables);
        auto built = vurn::PlayableTrackData::Create(chartSetup, data, tuning);
        // A failed build is not reported here: the chart stays null and Built() returns false.
        if (built.Ok()) source->chart = std::move(built.value);
        playState = std::make_unique<vurn::PlayState>(source);
        playState->EnsureBuffersAreSizedCorrectly();
        playState->wheel = &wheel;
    }
    ~Setup() {
        // The play state goes first, while the variables, references and clock it was built under
        // are still installed. The globals are then unset before the members they point to are
        // destroyed.
        playState.reset();
        vurn::GameplayVariables::SetInstanceForTests(nullptr);
        vurn::GlobalReferences::SetInstance(nullptr);
        vurn::Time::SetCurrentImplementationForTests(previousClock);
    }

    bool Built() const { return source->chart && source->chart->NoteCount() == kNotes; }
    // Dereferences the chart, so call it only once Built() has returned true. The extra second
    // lets the last note, at 429.25 s, be decided before a pass ends at 430.25 s.
    float EndTime() const { return source->chart->GetNote(kNotes - 1).time + 1.0f; }

    // Back to the start: every note and section undecided.
    void Restart() {
        for (int i = 0; i < static_cast<int>(playState->noteStates().size()); ++i)
            playState->SetNoteState(i, vurn::NoteState{});
        playState->ClearScore();
        playState->doneWithAllNotesBefore = 0;
        // A value left from the end of a pass could lie far ahead of the rewound track time.
        playState->normalNoteLeniencyValidAfterTime = 0.0f;
        playState->SetGameplayTime(0.0f);
        playState->currentTrackTime = 0.0f;
    }

    void Frame() {
        // The fake clock and the track time advance by the same step, so the two run at one rate.
        // Restart rewinds only the track time; the clock keeps going forward.
        clock.Advance(1.0f / 60.0f);
        wheel.inputState.wheelTap.WasTapped();
        wheel.inputState.drumTap.WasTapped();
        // Emptied before judging, so the list holds one frame's errors and does not grow over a
        // pass.
        playState->madeErrorOnNotes.clear();
        playState->currentTrackTime += 1.0f / 60.0f;
        vurn::TrackGameplayLogic::UpdateGameplay(*playState);
    }
};

void BM_JudgeAFrame(benchmark::State& state) {
    Setup setup;
    if (!setup.Built()) {
        state.SkipWithError("the chart was not built whole");
        return;
    }
    // One pass warms the match notes' approach records and the error list.
    while (setup.playState->currentTrackTime < setup.EndTime()) setup.Frame();
    setup.Restart();

    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A pass lasts about 430.25 * 60 = 25,815 frames, so the timer is rarely paused. Restart
        // also falls outside the two allocation readings below, which cover Frame alone.
        if (setup.playState->currentTrackTime >= setup.EndTime()) {
            state.PauseTiming();
            setup.Restart();
            state.ResumeTiming();
        }
        const std::int64_t before = Allocations();
        setup.Frame();
        allocations += Allocations() - before;
        ++frames;
    }
    state.counters["allocations per frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // This is how far the last pass had got when the run stopped, not a total, because Restart
    // sets it back to 0.
    state.counters["notes done"] = setup.playState->doneWithAllNotesBefore;
}
BENCHMARK(BM_JudgeAFrame);

} // namespace

BENCHMARK_MAIN();
