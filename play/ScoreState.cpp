// ScoreState: adding score, the multiplier, combos, failures and the change log.
#include "play/ScoreState.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/collections/ListPool.h"
#include "play/IScoreNoteData.h"

namespace vurn {

namespace {

// Callers add and multiply in 64 bits and narrow here, so a huge score stops at the int limit
// instead of wrapping.
int SaturatingInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Calls f for every note within the multiplier leniency of `time`, latest first.
template <class F>
void ForNotesNear(const IScoreNoteData& noteData, float time, F&& f) {
    constexpr float leniency = PlayState::ScoreState::MultiplierTimeLeniency;
    // Starts at the latest note inside the window and walks back, stopping at the first one that
    // is too early. This relies on notes being ordered by time. The note at the given time is
    // visited too, and a negative start index visits nothing.
    for (int i = noteData.GetLastNoteIndexBeforeTime(time + leniency); i >= 0; --i) {
        if (noteData.GetNote(i).time < time - leniency) break;
        f(i);
    }
}

template <class T>
void EnsureBuffer(std::vector<T>& buffer, int count) {
    // Existing entries keep their values when the count stays the same or grows; new ones are
    // value-initialised.
    buffer.resize(static_cast<std::size_t>(std::max(count, 0)));
}

} // namespace

PlayState::ScoreState::ScoreState(const IScoreNoteData* noteData, bool isMaxPossibleCalculation_)
    : isMaxPossibleCalculation(isMaxPossibleCalculation_), m_keepsOnlyNoteScores(isMaxPossibleCalculation_) {
    EnsureBuffersAreSizedCorrectly(noteData);
}

// Must run with the chart's note data before scores are added, since noteStateCount is set from
// the buffers here. Without note data every buffer sized here becomes empty. A best-play
// calculation holds just the per-note scores and no section states.
void PlayState::ScoreState::EnsureBuffersAreSizedCorrectly(const IScoreNoteData* noteData) {
    if (m_keepsOnlyNoteScores) {
        EnsureBuffer(m_noteScores, noteData ? noteData->NoteCount() : 0);
        noteStateCount = static_cast<int>(m_noteScores.size());
        return;
    }
    EnsureBuffer(noteStates, noteData ? noteData->NoteCount() : 0);
    EnsureBuffer(freestyleSectionState, noteData ? noteData->FreestyleSectionCount() : 0);
    EnsureBuffer(spinSectionStates, noteData ? noteData->SpinSectionCount() : 0);
    EnsureBuffer(scratchSectionStates, noteData ? noteData->ScratchSectionCount() : 0);
    noteStateCount = static_cast<int>(noteStates.size());
    // A play logs about one record per note: room for twice that is made before
    // it runs, so the log does not grow while it does.
    if (!isMaxPossibleCalculation) scoresAdded.reserve(2 * static_cast<std::size_t>(noteStateCount) + 16);
}

int PlayState::ScoreState::multiplier() const { return useMultiplier ? GetMultiplierForBucket(multiplierBucket) : 1; }

// Caps the amount at what the note can still give, fixes the note's multiplier, applies accuracy,
// then advances combo and multiplier before logging. A Perfect of 10 points at multiplier 4 adds
// 40 to the lowest-accuracy total and 80 to the total score.
void PlayState::ScoreState::AddScore(const IScoreNoteData* noteData, int amount, int comboIncrease,
                                     NoteTimingAccuracy timingAccuracy, int noteIndex) {
    const bool validIndex = IsValidNoteIndex(noteIndex);
    // Meaningful only when validIndex holds; a negative index converts to a huge number.
    const auto i = static_cast<std::size_t>(noteIndex);
    // Only the scored fields change here: they are read and written in place.
    const NoteScore s = GetNoteScore(noteIndex);
    // Continuous points (ticks with no combo) say nothing about accuracy.
    const bool countsForAccuracy = !(comboIncrease == 0 && timingAccuracy == NoteTimingAccuracy::Valid);

    if (!isMaxPossibleCalculation && noteData) {
        if (const ScoreState* best = noteData->MaxScoreState()) {
            const NoteScore mn = best->GetNoteScore(noteIndex);
            // The best play limits each note: if it can give 20 points and 18 are gained, a tick
            // of 5 adds 2. The best-play calculation skips this, as it is what defines the limit.
            amount = std::min(amount, mn.totalScoreGainedWithoutMultiplier() - s.totalScoreGainedWithoutMultiplier());
            comboIncrease = std::min(comboIncrease, mn.totalComboAdded - s.totalComboAdded);
        }
    }
    // The remainder can be negative once a note has its full points; a call then adds nothing
    // rather than taking score away.
    amount = std::max(amount, 0);
    comboIncrease = std::max(comboIncrease, 0);

    int noteMultiplier = s.multiplierWhenFirstScored;
    // Zero means the note has not scored yet. Its first score fixes the multiplier, so later
    // points of a long note keep that value even if the multiplier rises or drops meanwhile.
    if (noteMultiplier == 0) {
        noteMultiplier = multiplier();
        // Only a note of the chart has a time whose neighbours can share its multiplier.
        if (validIndex) {
            MultiplierWhenFirstScoredOf(i) = noteMultiplier;
            if (noteData) {
                ForNotesNear(*noteData, noteData->GetNote(noteIndex).time, [&](int other) {
                    if (!IsValidNoteIndex(other)) return;
                    int& near = MultiplierWhenFirstScoredOf(static_cast<std::size_t>(other));
                    // Notes close in time share the multiplier, whichever is hit first. One that
                    // already has a multiplier keeps it.
                    if (near == 0) near = noteMultiplier;
                });
            }
        }
    }

    // Has to come before the switch, which doubles a Perfect: this total counts every hit at its
    // undoubled value.
    if (countsForAccuracy)
        totalScoreWithLowestAccuracy =
            SaturatingInt(std::int64_t{totalScoreWithLowestAccuracy} + std::int64_t{noteMultiplier} * amount);
    switch (timingAccuracy) {
        case NoteTimingAccuracy::Early:
        case NoteTimingAccuracy::Late:
        case NoteTimingAccuracy::Failed: PerfectFullComboLost(); break;
        case NoteTimingAccuracy::Perfect: amount = SaturatingInt(std::int64_t{amount} * 2); break;
        default: break;
    }

    // Stored so that the next call for this note can cap its combo against the best play's.
    if (validIndex) TotalComboAddedOf(i) = s.totalComboAdded + comboIncrease;

    combo += comboIncrease;
    // Runs after the multiplier was read, so the note that raises the multiplier still scores with
    // the old one.
    if (useMultiplier) MultiplierIncrease(comboIncrease, multiplierBucket, multiplierCombo);
    maxCombo = std::max(combo, maxCombo);
    // Comes last because the log record copies the combo, bucket and multiplier combo as they
    // stand after this note.
    AddScoreChange(amount, noteMultiplier, noteIndex);
}

// Totals cannot fall below zero. The note's own gain is stored with the multiplier included.
void PlayState::ScoreState::AddScoreChange(int baseAmount, int changeMultiplier, int note) {
    const std::int64_t added = std::int64_t{baseAmount} * changeMultiplier;
    totalScore = SaturatingInt(std::max<std::int64_t>(totalScore + added, 0));
    totalScoreWithoutMultiplier = SaturatingInt(std::max<std::int64_t>(std::int64_t{totalScoreWithoutMultiplier} + baseAmount, 0));
    if (IsValidNoteIndex(note)) {
        int& gained = TotalScoreGainedOf(static_cast<std::size_t>(note));
        gained = SaturatingInt(gained + added);
    }

    if (m_keepsOnlyNoteScores) return;
    if (!scoresAdded.empty()) {
        ScoreAdded& last = scoresAdded.back();
        // Merges consecutive ticks of one note while the multiplier state is unchanged: three
        // ticks of 1 at multiplier 4 become one record with base 3 and 12 added. Requiring a base
        // of at least 1 keeps the zero-point records of multiplier changes separate.
        if (last.multiplier == changeMultiplier && last.baseScore >= 1 && last.noteIndex == note &&
            last.multiplierCombo == multiplierCombo && last.multiplierBucket == multiplierBucket) {
            last.scoreAdded = SaturatingInt(last.scoreAdded + added);
            last.baseScore = SaturatingInt(std::int64_t{last.baseScore} + baseAmount);
            last.total = totalScore;
            return;
        }
    }
    Log(ScoreAdded{SaturatingInt(added), baseAmount, changeMultiplier, multiplierBucket, multiplierCombo, combo,
                   totalScore, note});
}

// Shared by every way of breaking a combo. The bucket stops at 0, maxCombo is kept, and the record
// is written last so that it shows the state after the loss.
void PlayState::ScoreState::LoseCombo(int newBucket, int noteIndex) {
    fullComboState = FullComboState::None;
    multiplierBucket = std::max(newBucket, 0);
    multiplierCombo = 0;
    combo = 0;
    AddMultiplierScoreChange(noteIndex);
}

// Halves the bucket, rounding down: 5 becomes 2. The maximum keeps lastFailedNote from moving back
// when failures arrive out of note order.
void PlayState::ScoreState::AddFailure(int noteIndex) {
    lastFailedNote = std::max(lastFailedNote, noteIndex);
    LoseCombo(multiplierBucket / 2, noteIndex);
}

// One bucket down; at bucket 0 LoseCombo clamps the -1 back to 0, but the combo is still lost.
void PlayState::ScoreState::DropMultiplier(int noteIndex) { LoseCombo(multiplierBucket - 1, noteIndex); }
void PlayState::ScoreState::ClearMultiplier(int noteIndex) { LoseCombo(0, noteIndex); }
void PlayState::ScoreState::HalfMultiplier(int noteIndex) { LoseCombo(multiplierBucket / 2, noteIndex); }

// Logs a record without points, so the log also shows where the multiplier fell.
void PlayState::ScoreState::AddMultiplierScoreChange(int noteIndex) {
    Log(ScoreAdded{0, 0, multiplier(), multiplierBucket, multiplierCombo, combo, totalScore, noteIndex});
}

void PlayState::ScoreState::FullComboLost() { fullComboState = FullComboState::None; }

void PlayState::ScoreState::PerfectFullComboLost() {
    // Only steps down from a perfect full combo; a full combo that is already lost is not
    // restored.
    if (fullComboState == FullComboState::PerfectFullCombo) fullComboState = FullComboState::FullCombo;
}

// Resets the running totals and the log only. The note and section records, maxCombo and
// fullComboState keep their values.
void PlayState::ScoreState::ClearScore() {
    scoresAdded.clear();
    totalScore = 0;
    totalScoreWithLowestAccuracy = 0;
    totalScoreWithoutMultiplier = 0;
    multiplierCombo = 0;
    multiplierBucket = 0;
    combo = 0;
    // Lies below every note index, so the next failure replaces it in AddFailure.
    lastFailedNote = -1;
}

// Takes the state after the notes before first, then plays all notes from first on as the best
// play would. The result's total, combo, bucket and multiplier combo are projected; its other
// fields stay those of the record it started from.
PlayState::ScoreAdded PlayState::ScoreState::GetMaxPossibleScoreStateStillAchievable(const IScoreNoteData* noteData,
                                                                                     int first) const {
    ScoreAdded result;
    result.noteIndex = -1;

    // The latest record of a finished note gives the score so far; points that
    // unfinished notes gained before it are taken back out.
    bool found = false;
    int bestNoteIndex = -1;
    for (auto it = scoresAdded.rbegin(); it != scoresAdded.rend(); ++it) {
        const ScoreAdded& record = *it;
        if (!found) {
            // Walking back from the newest record, those of unfinished notes logged after this one
            // are skipped, as its total does not contain them.
            if (record.noteIndex < first) {
                result = record;
                bestNoteIndex = record.noteIndex;
                found = true;
            }
            continue;
        }
        if (record.noteIndex >= first) {
            // With first = 5 and a log of note 3 at 100, note 5 at 50 and note 4 at 100, the scan
            // starts from note 4's total of 250 and removes 50, leaving 200.
            result.total -= record.scoreAdded;
        } else if (record.noteIndex >= bestNoteIndex) {
            // The earliest record of the highest finished note gives the streak.
            bestNoteIndex = record.noteIndex;
            result.multiplierBucket = record.multiplierBucket;
            result.multiplierCombo = record.multiplierCombo;
            result.combo = record.combo;
        }
    }

    if (!noteData) return result;
    const ScoreState* best = noteData->MaxScoreState();
    const int start = std::max(first, 0);
    const int noteCount = noteData->NoteCount();
    // Nothing is left to play, so the score so far is also the best still achievable.
    if (start >= noteCount) return result;

    ListPool<int>::BorrowBlock borrowed(ListPool<int>::Borrow());
    std::vector<int>& multipliers = *borrowed.list;
    // Zero marks a note without a multiplier yet, the same convention AddScore uses.
    multipliers.assign(static_cast<std::size_t>(noteCount - start), 0);
    for (int i = start; i < noteCount; ++i) {
        int& assigned = multipliers[static_cast<std::size_t>(i - start)];
        if (assigned == 0) {
            const int noteMultiplier = GetMultiplierForBucket(result.multiplierBucket);
            assigned = noteMultiplier;
            ForNotesNear(*noteData, noteData->GetNote(i).time, [&](int other) {
                // Finished notes have no slot in this list, which begins at start.
                if (other < start || other >= noteCount) return;
                int& near = multipliers[static_cast<std::size_t>(other - start)];
                if (near == 0) near = noteMultiplier;
            });
        }
        const NoteScore bestState = best ? best->GetNoteScore(i) : NoteScore();
        // The best play's points already include the Perfect doubling: 20 points at an assigned
        // multiplier of 4 add 80.
        result.total = SaturatingInt(std::int64_t{result.total} +
                                     std::int64_t{bestState.totalScoreGainedWithoutMultiplier()} * assigned);
        result.combo += bestState.totalComboAdded;
        // Advanced after the note's points are added, as in AddScore, so its combo affects only
        // notes that have no multiplier yet.
        MultiplierIncrease(bestState.totalComboAdded, result.multiplierBucket, result.multiplierCombo);
    }
    return result;
}

} // namespace vurn
