// The score is touched every frame: ticks on a held note must not grow the
// log, and the projection of the best score still reachable (shown while
// playing) must not touch the heap once its pooled list is warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "framework/game/GlobalReferences.h"
#include "play/IScoreNoteData.h"
#include "play/ScoreState.h"

namespace {

using bench::Allocations;
using vurn::NoteTimingAccuracy;
using ScoreState = vurn::PlayState::ScoreState;

// Notes every 0.25 s, with pairs struck together every tenth note.
class ChartNotes : public vurn::IScoreNoteData {
public:
    explicit ChartNotes(int count) {
        for (int i = 0; i < count; ++i) {
            vurn::Note note;
            // Note 1 moves from 0.25 s to 0.01 s, just after note 0, and note 11 from 2.75 s to
            // 2.51 s, just after note 10. The shift stays under 0.25 s, so times still ascend, as
            // the binary search below requires.
            note.time = 0.25f * static_cast<float>(i) + (i % 10 == 1 ? -0.24f : 0.0f);
            note.type = vurn::Note::ColoredNoteToHit;
            notes.push_back(note);
        }
    }
    std::vector<vurn::Note> notes;
    std::unique_ptr<ScoreState> best;

    int NoteCount() const override { return static_cast<int>(notes.size()); }
    vurn::Note GetNote(int i) const override {
        return i >= 0 && i < NoteCount() ? notes[static_cast<std::size_t>(i)] : vurn::Note();
    }
    // Finds the first note later than time and steps back one. A note exactly at time counts: 0.5
    // gives index 2, 0.3 gives 1, and a time before the first note gives -1.
    int GetLastNoteIndexBeforeTime(float time) const override {
        int lo = 0;
        int hi = NoteCount();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (notes[static_cast<std::size_t>(mid)].time <= time) lo = mid + 1;
            else hi = mid;
        }
        return lo - 1;
    }
    int FreestyleSectionCount() const override { return 0; }
    int SpinSectionCount() const override { return 0; }
    int ScratchSectionCount() const override { return 0; }
    // Null until Setup has built the best score, which needs the finished note list.
    const ScoreState* MaxScoreState() const override { return best.get(); }
};

struct Setup {
    std::unique_ptr<vurn::GlobalReferences> references = std::make_unique<vurn::GlobalReferences>();
    ChartNotes chart{2000};

    Setup() {
        references->multiplierRanges = {{10, 1}, {20, 1}, {30, 1}};
        vurn::GlobalReferences::SetInstance(references.get());
        chart.best = std::make_unique<ScoreState>(&chart, true);
        // Gives every note 150 points, 300,000 in all, as the ceiling the projections work from.
        for (int i = 0; i < chart.NoteCount(); ++i) chart.best->AddScore(&chart, 150, 1, NoteTimingAccuracy::Perfect, i);
        // The first note is a long hold: room for every tick the benchmark gives.
        chart.best->AddScore(&chart, 100000000, 0, NoteTimingAccuracy::Valid, 0);
    }
};

void BM_ScoreProjectionHalfwayThroughAChart(benchmark::State& state) {
    Setup setup;
    ScoreState play(&setup.chart, false);
    // Notes 0 to 999 are scored, so 1000, passed to the projection below, is the first note still
    // open. The loop adds no score, so each iteration projects from the same state.
    for (int i = 0; i < 1000; ++i) play.AddScore(&setup.chart, 150, 1, NoteTimingAccuracy::Early, i);
    benchmark::DoNotOptimize(play.GetMaxPossibleScoreStateStillAchievable(&setup.chart, 1000));  // warms the pool
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        benchmark::DoNotOptimize(play.GetMaxPossibleScoreStateStillAchievable(&setup.chart, 1000));
        allocations += Allocations() - before;
    }
    bench::ReportAllocations(state, allocations, "heap allocation after warm-up");
}
BENCHMARK(BM_ScoreProjectionHalfwayThroughAChart);

void BM_HoldTicksExtendOneRecord(benchmark::State& state) {
    Setup setup;
    ScoreState play(&setup.chart, false);
    // Opens the record for note 0 before counting starts, so its allocation is not charged to the
    // ticks.
    play.AddScore(&setup.chart, 150, 1, NoteTimingAccuracy::Perfect, 0);
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        // Ticks go to note 0 because Setup gave that note the large extra maximum; at one point
        // each, 100,000,000 of them fit.
        play.AddScore(&setup.chart, 1, 0, NoteTimingAccuracy::Valid, 0);
        allocations += Allocations() - before;
    }
    // The log's size is only kept alive here, not checked. Growth would show in the allocation
    // count, since a log gaining a record per tick would have to allocate sooner or later.
    benchmark::DoNotOptimize(play.scoresAdded.size());
    bench::ReportAllocations(state, allocations, "heap allocation by a tick");
}
BENCHMARK(BM_HoldTicksExtendOneRecord);

} // namespace

BENCHMARK_MAIN();
