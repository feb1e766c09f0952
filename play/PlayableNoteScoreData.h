#pragma once
// A playable chart's note tables as the score reads them, with the best possible play's score.

#include <array>
#include <memory>
#include <vector>

#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackCheckpoints.h"
#include "play/IScoreNoteData.h"
#include "play/JudgingStates.h"
#include "play/ScoreState.h"

namespace vurn {

class GameplayVariables;

// A playable chart's note tables as the score reads them, with the score
// state of the best possible play of the whole chart, computed once from the
// tuning values. The chart layer asks it for the best scores of each
// checkpoint's notes.
class PlayableNoteScoreData : public IScoreNoteData, public IMaxPossibleScores {
public:
    // One AddScore of the best play.
    struct ScoreAddition {
        int amount = 0;
        int comboIncrease = 0;
        NoteTimingAccuracy timingAccuracy = NoteTimingAccuracy::Pending;

        friend constexpr bool operator==(const ScoreAddition&, const ScoreAddition&) = default;
    };

    // The tuning values the best play scores with, copied so that nothing has
    // to outlive this object.
    struct Tuning {
        int pointsPerTapNote = 0;
        int pointsPerNormalNote = 0;
        int pointsPerDrumBeat = 0;
        int pointsPerDrumHoldSecond = 0;
        int pointsPerDrumHoldRelease = 0;
        int pointsPerScratchSectionSecond = 0;
        int spinScorePerSecond = 0;
        int wormTapScore = 0;
        int wormReleaseScore = 0;
        int wormScorePerSecond = 0;
        float wormReachMaxScoreRateAtTime = 0.0f;
        float wormCurveStartTime = 0.0f;

        static Tuning From(const GameplayVariables& variables);
        friend bool operator==(const Tuning&, const Tuning&) = default;
    };

    PlayableNoteScoreData(std::shared_ptr<const PlayableNoteData> noteData, const GameplayVariables& variables);

    const PlayableNoteData& NoteData() const { return *noteData; }
    const Tuning& ScoringTuning() const { return tuning; }
    // The best play of the whole chart.
    const PlayState::ScoreState& GetMaxPossibleScoreState() const { return *maxScoreState; }
    // The best play of the notes min .. max, both inclusive, clamped to the chart.
    std::unique_ptr<PlayState::ScoreState> GetMaxPossibleScoreState(IntRange noteRange) const;
    // The additions of one note: never more than two, so they stay off the heap.
    struct NoteScoreAdditions {
        std::array<ScoreAddition, 2> items{};
        int count = 0;

        void Add(const ScoreAddition& addition) { items[static_cast<std::size_t>(count++)] = addition; }
        const ScoreAddition* begin() const { return items.data(); }
        const ScoreAddition* end() const { return items.data() + count; }
    };

    // What the best play scores on one note, in order; none for notes that score nothing.
    static std::vector<ScoreAddition> GetMaxScoreAdditions(const PlayableNoteData& noteData,
                                                           const Tuning& tuning, int noteIndex);
    static NoteScoreAdditions MaxScoreAdditionsOf(const PlayableNoteData& noteData, const Tuning& tuning,
                                                  int noteIndex);

    // IScoreNoteData
    int NoteCount() const override { return noteData->noteCount(); }
    Note GetNote(int noteIndex) const override { return noteData->GetNote(noteIndex); }
    int GetLastNoteIndexBeforeTime(float time) const override { return noteData->GetLastNoteIndexBeforeTime(time); }
    int FreestyleSectionCount() const override { return static_cast<int>(noteData->freestyleSections().size()); }
    int SpinSectionCount() const override { return static_cast<int>(noteData->spinnerSections().size()); }
    int ScratchSectionCount() const override { return static_cast<int>(noteData->scratchSections().size()); }
    const PlayState::ScoreState* MaxScoreState() const override { return maxScoreState.get(); }

    // IMaxPossibleScores
    MaxPossibleScores GetMaxPossibleScores(IntRange inclusiveNoteRange) const override;
    // The whole chart's best play, computed once at construction.
    MaxPossibleScores GetMaxPossibleScoresOfChart() const override;

private:
    std::shared_ptr<const PlayableNoteData> noteData;
    Tuning tuning;
    std::unique_ptr<PlayState::ScoreState> maxScoreState;
};

} // namespace vurn
