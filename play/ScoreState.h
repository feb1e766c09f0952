#pragma once
// The score of one play or of the best possible play: total, combo, multiplier and records.
#include <vector>

#include "play/JudgingStates.h"
#include "play/PlayState.h"

namespace vurn {

class IScoreNoteData;

// The score of one play, or of the best possible play of a chart: total,
// combo, the multiplier as a bucket on the table of streak lengths, the
// full-combo state, a log of every change and the per-note and per-section
// judging records. A state made as the best play keeps, of each note, only
// what its readers compare against (the multiplier, points and combo it
// gained) and no log or section records: a long chart's best play stays small.
class PlayState::ScoreState {
public:
    // Notes this close in time share the multiplier of the first one scored.
    static constexpr float MultiplierTimeLeniency = 0.05f;

    // The best possible play of a chart: no caps apply to it.
    bool isMaxPossibleCalculation = false;
    bool useMultiplier = true;
    // Highest note index reported as failed; -1 for none.
    int lastFailedNote = -1;
    std::vector<ScoreAdded> scoresAdded;
    std::vector<NoteState> noteStates;
    std::vector<FreestyleSectionState> freestyleSectionState;
    std::vector<SpinSectionState> spinSectionStates;
    std::vector<ScratchSectionState> scratchSectionStates;
    int noteStateCount = 0;
    // Combo gathered towards the next multiplier step.
    int multiplierCombo = 0;
    int multiplierBucket = 0;
    int combo = 0;
    int maxCombo = 0;
    int totalScore = 0;
    // Multiplier times base amount of the hits that count for accuracy, without the Perfect doubling.
    int totalScoreWithLowestAccuracy = 0;
    // The base amounts added (Perfect hits doubled), never below 0.
    int totalScoreWithoutMultiplier = 0;
    FullComboState fullComboState = FullComboState::PerfectFullCombo;

    // With isMaxPossibleCalculation, the state keeps only the best play's note scores.
    ScoreState(const IScoreNoteData* noteData, bool isMaxPossibleCalculation);

    // One note state per note and one record per hold, spin and scratch
    // section of the note data (none without it); kept records stay, new ones
    // are zero. The best play's state sizes only its note scores.
    void EnsureBuffersAreSizedCorrectly(const IScoreNoteData* noteData);

    int multiplier() const;

    // Scores a judged note or section tick. Outside the best-possible play, a
    // note never gains more base points or combo than the best play gains on it.
    void AddScore(const IScoreNoteData* noteData, int amount, int comboIncrease, NoteTimingAccuracy timingAccuracy,
                  int noteIndex);
    // Adds points (the total never falls below 0) and logs them; a run of
    // changes on one note at an unchanged multiplier extends one record.
    void AddScoreChange(int baseAmount, int multiplier, int note);

    // A miss: combo lost, bucket halved.
    void AddFailure(int noteIndex);
    // Combo lost, bucket one lower.
    void DropMultiplier(int noteIndex);
    void ClearMultiplier(int noteIndex);
    void HalfMultiplier(int noteIndex);
    // Logs the current multiplier with no points.
    void AddMultiplierScoreChange(int noteIndex);
    void FullComboLost();
    void PerfectFullComboLost();
    // Zeroes the score, combo and multiplier; keeps maxCombo, the full-combo state and the note states.
    void ClearScore();

    // The best score still reachable when every note from `firstNoteNotDoneWith`
    // on is played as well as the best play plays it.
    ScoreAdded GetMaxPossibleScoreStateStillAchievable(const IScoreNoteData* noteData, int firstNoteNotDoneWith) const;

    // The state of a note; an all-zero state outside the buffer (the best
    // play's holds only its scores). Inline: read for many notes a frame.
    NoteState GetNoteState(int noteIndex) const {
        if (!IsValidNoteIndex(noteIndex)) return NoteState();
        const auto i = static_cast<std::size_t>(noteIndex);
        if (!m_keepsOnlyNoteScores) return noteStates[i];
        NoteState state;
        state.multiplierWhenFirstScored = m_noteScores[i].multiplierWhenFirstScored;
        state.totalScoreGained = m_noteScores[i].totalScoreGained;
        state.totalComboAdded = m_noteScores[i].totalComboAdded;
        return state;
    }

    // What the best play changes of a note's state.
    struct NoteScore {
        int multiplierWhenFirstScored = 0;
        int totalScoreGained = 0;
        int totalComboAdded = 0;

        // As NoteState's: the points without the multiplier they were gained at.
        constexpr int totalScoreGainedWithoutMultiplier() const {
            return multiplierWhenFirstScored < 2 ? totalScoreGained : totalScoreGained / multiplierWhenFirstScored;
        }
    };
    // The scored fields of a note's state, all zero outside the buffer: what
    // scoring reads of a note without copying its whole state.
    NoteScore GetNoteScore(int noteIndex) const {
        if (!IsValidNoteIndex(noteIndex)) return NoteScore();
        const auto i = static_cast<std::size_t>(noteIndex);
        if (m_keepsOnlyNoteScores) return m_noteScores[i];
        const NoteState& state = noteStates[i];
        return NoteScore{state.multiplierWhenFirstScored, state.totalScoreGained, state.totalComboAdded};
    }

private:
    void LoseCombo(int newBucket, int noteIndex);
    bool IsValidNoteIndex(int noteIndex) const { return noteIndex >= 0 && noteIndex < noteStateCount; }
    // The fields of a valid note's record, in whichever form it is kept.
    int& MultiplierWhenFirstScoredOf(std::size_t i) {
        return m_keepsOnlyNoteScores ? m_noteScores[i].multiplierWhenFirstScored
                                     : noteStates[i].multiplierWhenFirstScored;
    }
    int& TotalScoreGainedOf(std::size_t i) {
        return m_keepsOnlyNoteScores ? m_noteScores[i].totalScoreGained : noteStates[i].totalScoreGained;
    }
    int& TotalComboAddedOf(std::size_t i) {
        return m_keepsOnlyNoteScores ? m_noteScores[i].totalComboAdded : noteStates[i].totalComboAdded;
    }
    void Log(const ScoreAdded& record) {
        if (!m_keepsOnlyNoteScores) scoresAdded.push_back(record);
    }

    // Fixed at construction: isMaxPossibleCalculation may be switched later.
    bool m_keepsOnlyNoteScores = false;
    std::vector<NoteScore> m_noteScores;
};

} // namespace vurn
