/*
 * Supplies score tests with an in-memory chart, an installed multiplier table and a reference play
 * to measure against. A test puts its table in place first, since scoring reads it, then builds a
 * chart, scores it with BestPlay and points the chart's maxScoreState at the result. From then on
 * a ScoreState on that chart can cap and project against the best play. The test owns all of these
 * objects.
 */
#pragma once
// A chart's note tables for score tests, and the multiplier table they score with.

#include <memory>
#include <vector>

#include "framework/game/GlobalReferences.h"
#include "play/IScoreNoteData.h"
#include "play/ScoreState.h"

namespace vurn::testing {

class FakeNoteData : public IScoreNoteData {
public:
    std::vector<Note> notes;
    int freestyleSections = 0;
    int spinSections = 0;
    int scratchSections = 0;
    // Not owned: the play it points to has to live as long as the chart is scored with. While
    // null, there is no best play to cap a note's gain.
    const PlayState::ScoreState* maxScoreState = nullptr;

    static FakeNoteData AtTimes(std::initializer_list<float> times) {
        FakeNoteData data;
        for (float time : times) {
            Note note;
            note.time = time;
            note.type = Note::ColoredNoteToHit;
            data.notes.push_back(note);
        }
        return data;
    }

    int NoteCount() const override { return static_cast<int>(notes.size()); }
    Note GetNote(int noteIndex) const override {
        return noteIndex >= 0 && noteIndex < NoteCount() ? notes[static_cast<std::size_t>(noteIndex)] : Note();
    }
    // A note exactly at the given time counts as before it. For notes at 1, 2 and 3 s, a time of 2
    // gives index 1, and a time of 0.5 gives -1.
    int GetLastNoteIndexBeforeTime(float time) const override {
        int last = -1;
        for (int i = 0; i < NoteCount(); ++i)
            if (notes[static_cast<std::size_t>(i)].time <= time) last = i;
        return last;
    }
    int FreestyleSectionCount() const override { return freestyleSections; }
    int SpinSectionCount() const override { return spinSections; }
    int ScratchSectionCount() const override { return scratchSections; }
    const PlayState::ScoreState* MaxScoreState() const override { return maxScoreState; }
};

// Installs a multiplier table for the test's lifetime.
class ScopedMultiplierRanges {
public:
    explicit ScopedMultiplierRanges(std::vector<GlobalReferences::MultiplierRange> ranges)
        : references(std::make_unique<GlobalReferences>()) {
        references->multiplierRanges = std::move(ranges);
        GlobalReferences::SetInstance(references.get());
    }

private:
    std::unique_ptr<GlobalReferences> references;
};

// The best possible play of `data`: every note scored once at `points` with combo 1.
inline std::unique_ptr<PlayState::ScoreState> BestPlay(const FakeNoteData& data, int points,
                                                       NoteTimingAccuracy accuracy = NoteTimingAccuracy::Perfect) {
    // The chart's maxScoreState is normally still null here, because this play is what it will
    // point to.
    auto best = std::make_unique<PlayState::ScoreState>(&data, true);
    for (int i = 0; i < data.NoteCount(); ++i) best->AddScore(&data, points, 1, accuracy, i);
    return best;
}

} // namespace vurn::testing
