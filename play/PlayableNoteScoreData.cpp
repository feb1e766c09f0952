// PlayableNoteScoreData: the best possible play's score additions and the best scores of note ranges.
#include "play/PlayableNoteScoreData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/threading/ProfilerBlock.h"
#include "play/FreestyleScoreRamp.h"
#include "play/GameplayVariables.h"

namespace vurn {

namespace {

using A = NoteTimingAccuracy;

// Points from float arithmetic on tuning values: a value that is not a number
// (a zero rate divided by) scores nothing, and huge ones saturate.
int Points(double value) {
    // Positive infinity saturates, while negative infinity and not-a-number give 0.
    if (!std::isfinite(value)) return value > 0 ? std::numeric_limits<int>::max() : 0;
    // Clamped before the cast, because converting a double outside the int range is undefined.
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

template <class T>
const T* RecordAt(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

// Answers -1 for a note outside the table. RecordAt turns that into null, so the two can be
// chained and need one null check at the end.
int IndexFor(const std::vector<int>& table, int noteIndex) {
    const int* found = RecordAt(table, noteIndex);
    return found ? *found : -1;
}

} // namespace

// The best play is computed in the body, once noteData and tuning are set, since it reads both.
// Until it is assigned, MaxScoreState() returns null.
PlayableNoteScoreData::PlayableNoteScoreData(std::shared_ptr<const PlayableNoteData> noteData_,
                                             const GameplayVariables& variables_)
    : noteData(std::move(noteData_)), tuning(Tuning::From(variables_)) {
    // The widest range stands for the whole chart; the callee clamps it to the existing notes.
    maxScoreState =
        GetMaxPossibleScoreState(IntRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

PlayableNoteScoreData::Tuning PlayableNoteScoreData::Tuning::From(const GameplayVariables& v) {
    Tuning t;
    t.pointsPerTapNote = v.pointsPerTapNote;
    t.pointsPerNormalNote = v.pointsPerNormalNote;
    t.pointsPerDrumBeat = v.pointsPerDrumBeat;
    t.pointsPerDrumHoldSecond = v.pointsPerDrumHoldSecond;
    t.pointsPerDrumHoldRelease = v.pointsPerDrumHoldRelease;
    t.pointsPerScratchSectionSecond = v.pointsPerScratchSectionSecond;
    t.spinScorePerSecond = v.spins.scorePerSecond;
    t.wormTapScore = v.worms.tapScore;
    t.wormReleaseScore = v.worms.releaseScore;
    t.wormScorePerSecond = v.worms.scorePerSecond;
    t.wormReachMaxScoreRateAtTime = v.worms.reachMaxScoreRateAtTime;
    t.wormCurveStartTime = v.worms.curveStartTime;
    return t;
}

std::vector<PlayableNoteScoreData::ScoreAddition> PlayableNoteScoreData::GetMaxScoreAdditions(
    const PlayableNoteData& data, const Tuning& v, int noteIndex) {
    const NoteScoreAdditions additions = MaxScoreAdditionsOf(data, v, noteIndex);
    return {additions.begin(), additions.end()};
}

// Lists what a flawless play would pass to AddScore for one note. Amounts are those before
// AddScore doubles a Perfect: 10 points per tap note end up as 20. Valid additions are not
// doubled, and those with no combo are continuous points that do not count for accuracy. No case
// may add more than two entries, as the fixed array has no bounds check.
PlayableNoteScoreData::NoteScoreAdditions PlayableNoteScoreData::MaxScoreAdditionsOf(const PlayableNoteData& data,
                                                                                     const Tuning& v, int noteIndex) {
    NoteScoreAdditions additions;
    // An index outside the chart gives an empty list, not an error.
    if (noteIndex < 0 || noteIndex >= data.noteCount()) return additions;
    const Note n = data.GetNote(noteIndex);
    switch (n.type) {
        case Note::ColoredNoteToHit: additions.Add({v.pointsPerTapNote, 1, A::Perfect}); break;
        case Note::NormalNoteCode: additions.Add({v.pointsPerNormalNote, 1, A::Valid}); break;
        case Note::HitCode:
            additions.Add({v.pointsPerDrumBeat, 1, A::Perfect});
            if (n.length > 0.0f) {
                // Rounded up, unlike the other durations: 1.25 s at 10 points per second gives 13.
                // The combo was already given by the hit, so the hold adds none.
                additions.Add({Points(std::ceil(double{n.length} * v.pointsPerDrumHoldSecond)), 0, A::Valid});
            }
            break;
        case Note::ScratchSectionStartCode: {
            const int section = IndexFor(data.scratchSectionIndexForNoteIndex(), noteIndex);
            const ScratchSection* scratch = RecordAt(data.scratchSections(), section);
            if (!scratch || scratch->IsEmpty()) break;
            // A section whose end lies before its start counts as zero length.
            const int c = Points(std::floor(double{std::max(scratch->endsAtTime - scratch->startsAtTime, 0.0f)} *
                                            v.pointsPerScratchSectionSecond));
            // The first point carries the combo and the rest follow without it. For 2.5 s at 5 per
            // second c is 12, split into 1 and 11; a section too short for one point gives neither
            // points nor combo.
            if (c > 0) additions.Add({1, 1, A::Valid});
            if (c > 1) additions.Add({c - 1, 0, A::Valid});
            break;
        }
        case Note::NegativeSpinCode:
        case Note::PositiveSpinCode: {
            const SpinnerSection* spin =
                RecordAt(data.spinnerSections(), IndexFor(data.spinnerSectionIndexForNoteIndex(), noteIndex));
            if (!spin) break;
            // At least 1, so even the shortest spin gives its combo and 2 points.
            const int d = std::max(
                Points(std::floor(double{spin->endsAtTime - spin->startsAtTime} * v.spinScorePerSecond)), 1);
            additions.Add({1, 1, A::Valid});
            // Together with the point above this makes 2d: a spin of 2 s at 50 per second has d =
            // 100 and scores 1 + 199. The arithmetic is in double because doubling a saturated d
            // would overflow an int.
            additions.Add({Points(2.0 * d - 1.0), 0, A::Valid});
            break;
        }
        case Note::FreestyleSectionStart: {
            const FreestyleSection* hold =
                RecordAt(data.freestyleSections(), IndexFor(data.freestyleSectionIndexForNoteIndex(), noteIndex));
            if (!hold) break;
            additions.Add({v.wormTapScore, 1, A::Perfect});
            const float length = hold->EndTime() - hold->Time();
            const FreestyleScoreRamp ramp = FreestyleScoreRamp::For(length, v.wormScorePerSecond,
                                                                    v.wormReachMaxScoreRateAtTime, v.wormCurveStartTime);
            // The start is doubled as a Perfect, but what the ramp earns over the full length is
            // rounded down and added once, without combo.
            additions.Add({Points(std::floor(ramp.Earned(length))), 0, A::Valid});
            break;
        }
        case Note::HitExtendCode: {
            const Note* beat = RecordAt(data.notes(), IndexFor(data.drumIndexForNoteIndex(), noteIndex));
            // A drum may have several extension notes pointing at it; only the one it names as its
            // end scores the release.
            if (beat && beat->endNoteIndex == noteIndex) {
                additions.Add({v.pointsPerDrumHoldRelease, 1, A::Perfect});
            }
            break;
        }
        case Note::SectionContinuationCode: {
            if (n.FreestyleEndType() != FreestyleSection::EndType::Release) break;
            const FreestyleSection* hold =
                RecordAt(data.freestyleSections(), IndexFor(data.freestyleSectionIndexForNoteIndex(), noteIndex));
            // The end type alone is not enough: the note must also be the end its section records.
            if (hold && hold->endNoteIndex == noteIndex) additions.Add({v.wormReleaseScore, 1, A::Perfect});
            break;
        }
        default: break;  // checkpoints, tutorial starts and flicks score nothing
    }
    return additions;
}

// Plays the additions through the ordinary AddScore, so multiplier, combo and Perfect doubling
// follow the same rules as a real play. Each call starts from a new score state, so the totals of
// consecutive ranges need not add up to the whole chart's.
std::unique_ptr<PlayState::ScoreState> PlayableNoteScoreData::GetMaxPossibleScoreState(IntRange noteRange) const {
    auto block = ProfilerBlock::Start("GetMaxPossibleScoreState");
    auto state = std::make_unique<PlayState::ScoreState>(this, true);
    const int first = std::max(noteRange.min, 0);
    // An empty chart makes this -1, and an inverted range leaves it below first; the loop then
    // does not run and the state stays at zero.
    const int last = std::min(noteRange.max, NoteCount() - 1);
    // Ascending order matters, because the combo built by earlier notes decides the multiplier of
    // later ones.
    for (int i = first; i <= last; ++i) {
        for (const ScoreAddition& add : MaxScoreAdditionsOf(*noteData, tuning, i)) {
            state->AddScore(this, add.amount, add.comboIncrease, add.timingAccuracy, i);
        }
    }
    return state;
}

// Replays the range on every call, so the cost grows with its length; GetMaxPossibleScoresOfChart
// reads the stored result instead.
MaxPossibleScores PlayableNoteScoreData::GetMaxPossibleScores(IntRange inclusiveNoteRange) const {
    const auto state = GetMaxPossibleScoreState(inclusiveNoteRange);
    return {state->totalScore, state->totalScoreWithoutMultiplier, state->totalScoreWithLowestAccuracy,
            state->maxCombo};
}

MaxPossibleScores PlayableNoteScoreData::GetMaxPossibleScoresOfChart() const {
    return {maxScoreState->totalScore, maxScoreState->totalScoreWithoutMultiplier,
            maxScoreState->totalScoreWithLowestAccuracy, maxScoreState->maxCombo};
}

} // namespace vurn
