// A playable chart's note tables are built once per load, with the best
// possible play; per-frame time lookups start from the per-second index, so
// they walk at most about one second of notes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/GeneratedNotes.h"
#include "chart/PlayableNoteData.h"
#include "framework/game/GlobalReferences.h"
#include "play/GameplayVariables.h"
#include "play/PlayableNoteScoreData.h"

namespace {

using vurn::Note;

void BM_NoteTablesOfATenThousandNoteChart(benchmark::State& state) {
    const std::vector<Note> notes = bench::GeneratedNotes(10000, 0.5f);
    for (auto _ : state) {
        vurn::PlayableNoteData data(notes);
        benchmark::DoNotOptimize(data.noteIndexForSecond().data());
    }
    const vurn::PlayableNoteData data(notes);
    // The walk of a lookup: from one before the second's first note to the answer.
    int longestWalk = 0;
    int busiestSecond = 0;
    for (float time = 0.0f; time < notes.back().time + 2.0f; time += 0.01f) {
        const auto& index = data.noteIndexForSecond();
        const std::size_t second = std::min(static_cast<std::size_t>(time), index.size() - 1);
        const int start = std::max(index[second] - 1, 0);
        longestWalk = std::max(longestWalk, data.GetLastNoteIndexBeforeTime(time) + 2 - start);
    }
    for (std::size_t s = 0; s + 1 < data.noteIndexForSecond().size(); ++s)
        busiestSecond = std::max(busiestSecond, data.noteIndexForSecond()[s + 1] - data.noteIndexForSecond()[s]);
    int invalid = 0;
    for (int i = 0; i < data.noteCount(); ++i) invalid += data.isNoteInvalid(i) ? 1 : 0;
    state.counters["notes"] = static_cast<double>(data.noteCount());
    state.counters["longestLookupWalk"] = longestWalk;
    state.counters["mostNotesInASecond"] = busiestSecond;
    state.counters["invalidNotes"] = invalid;
    if (longestWalk > busiestSecond + 2) state.SkipWithError("a time lookup walked past one second of notes");
    // The generated notes stand for a chart as authored: none overlaps or is cut short.
    if (invalid > 0) state.SkipWithError("the generated notes hold invalid notes");
}
BENCHMARK(BM_NoteTablesOfATenThousandNoteChart)->Unit(benchmark::kMicrosecond);

void BM_NoteTablesWithTheBestPlay(benchmark::State& state) {
    auto references = std::make_unique<vurn::GlobalReferences>();
    references->multiplierRanges = {{10, 1}, {20, 1}, {30, 1}};
    vurn::GlobalReferences::SetInstance(references.get());
    vurn::GameplayVariables variables;
    variables.pointsPerTapNote = 30;
    variables.pointsPerNormalNote = 20;
    const std::vector<Note> notes = bench::GeneratedNotes(10000, 0.5f);
    for (auto _ : state) {
        vurn::PlayableNoteScoreData data(std::make_shared<const vurn::PlayableNoteData>(notes), variables);
        benchmark::DoNotOptimize(data.GetMaxPossibleScoreState().totalScore);
    }
    vurn::GlobalReferences::SetInstance(nullptr);
}
BENCHMARK(BM_NoteTablesWithTheBestPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
