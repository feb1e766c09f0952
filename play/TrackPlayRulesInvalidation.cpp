// The play rules' rebuild of a play state's note and section states for a
// new time, and taking notes away (invalidation) up to a time.
#include <algorithm>
#include <limits>

#include "chart/PlayableTrackData.h"
#include "core/threading/ProfilerBlock.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/PlayState.h"
#include "play/PlayableNoteScoreData.h"
#include "play/ScoreState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "play/TrackPlayRules.h"
#include "play/TrackShared.h"
#include "play/ITrackGameplay.h"
#include "play/ITrackParticles.h"
#include "play/ITrackRenderer.h"

namespace vurn {

namespace {

using trackshared::Analytics;
using trackshared::Layer;

using trackshared::kLowest;

// Returns a copy, or a default-constructed T for an index outside the list. That lets the -1 from
// InvalidationIndexFor be passed straight in.
template <class T>
T InvalidationAt(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
}

// Looks up which section a note belongs to; -1 stands for a note index outside the table.
int InvalidationIndexFor(const std::vector<int>& table, int noteIndex) {
    return noteIndex >= 0 && noteIndex < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(noteIndex)]
                                                                        : -1;
}

// A tutorial chart section with notes: where rewinds are counted.
bool IsTutorialWithNotes(const PlayableTrackDataSection& section) {
    const TrackData* data = section.trackData.Get();
    return data && data->trackType() == TrackType::Tutorial && !data->notes.empty();
}

} // namespace

// The renderer is called first, while the play state still holds its visual states; emptying the
// list before that would leave it nothing to go by.
void TrackPlayRules::ClearNoteVisualStates(PlayState& playState) {
    Layer<ITrackRenderer>().ClearVisualStates(playState);
    playState.noteVisualStates.clear();
}

// Rebuilds the play state as if play had just arrived at untilTrackTime: earlier notes become
// invalidated, later ones start fresh, and the score is set to the best possible up to there.
// Without a chart or score, only the steps after the big block run.
void TrackPlayRules::ClearNoteStates(PlayState& playState, double untilTrackTime) {
    const auto profile = ProfilerBlock::Start("Track.ClearNoteStates");
    const PlayableTrackData* chart = playState.trackData();
    if (chart && playState.score()) {
        const float until = static_cast<float>(untilTrackTime);
        playState.normalNoteLeniencyValidAfterTime = 0;
        playState.dontDrawNotesBeforeTime = 0;
        Layer<ITrackRenderer>().ResetInvalidatedRegionVisual(playState);
        if (playState.IsTweakSettings()) playState.ClearScore();

        playState.madeErrorAtTime = kLowest;
        playState.invalidUntilTime = kLowest;
        playState.helpAimingAtNoteIndex = -1;
        playState.disableWheelUntilTime = -1;
        playState.doneWithAllNotesBefore = 0;
        playState.lastSpinSectionEntered = -1;
        ClearNoteVisualStates(playState);
        // Has to come before the loops below, which go by the sizes of the state buffers and write
        // into them.
        playState.EnsureBuffersAreSizedCorrectly();

        // The edit call returns null past the last state, which ends the loop; the scratch and
        // checkpoint loops further down work the same way.
        for (int i = 0; TutorialStartSectionState* state = playState.EditTutorialSectionState(i); ++i) *state = {};
        const auto& freestyles = chart->FreestyleSections();
        for (std::size_t i = 0; i < playState.freestyleSectionState().size(); ++i) {
            FreestyleSectionState& state = *playState.EditFreestyleSectionState(static_cast<int>(i));
            state = {};
            // Strictly earlier: a freestyle section that starts exactly at the time is still to be
            // played and keeps its fresh state.
            if (i < freestyles.size() && freestyles[i].Time() < until) {
                state.doneWithAtTime = freestyles[i].Time();
                state.hasPassedTime = state.hasEntered = true;
            }
        }
        const auto& spinners = chart->SpinnerSections();
        for (std::size_t i = 0; i < playState.spinSectionStates().size(); ++i) {
            // A state without a matching chart section is treated as starting at 0.
            const float startsAt = i < spinners.size() ? spinners[i].startsAtTime : 0.0f;
            SpinSectionState& spin = *playState.EditSpinSectionState(static_cast<int>(i));
            spin = {};
            spin.state = startsAt < until ? SpinSectionState::State::Passed : SpinSectionState::State::None;
        }
        for (int i = 0; ScratchSectionState* state = playState.EditScratchSectionState(i); ++i) *state = {};
        for (int i = 0; CheckpointSectionState* state = playState.EditCheckpointSectionState(i); ++i) {
            // The only value carried over the reset; it would be lost with the rest of the state
            // otherwise.
            const int medalsAtStart = state->medalsAtStart;
            *state = {};
            state->medalsAtStart = medalsAtStart;
        }

        const auto& checkpoints = chart->CheckpointSections();
        const auto& checkpointForNote = chart->CheckpointSectionIndexForNoteIndex();
        // The smaller of the two counts keeps the loop inside both the chart's notes and the state
        // buffer.
        const int noteCount = std::min(chart->NoteCount(), static_cast<int>(playState.noteStates().size()));
        // Starts at the end and is pulled down to the first note that is not done. With a time of
        // 10 and plain notes at 8, 9, 10 and 12 it ends at 2, because a note exactly at the time
        // still has to be played.
        playState.doneWithAllNotesBefore = noteCount;
        for (int i = 0; i < noteCount; ++i) {
            NoteState state{};
            const Note note = chart->GetNote(i);
            if (note.time >= until) {
                playState.doneWithAllNotesBefore = std::min(playState.doneWithAllNotesBefore, i);
            } else if (note.IsCheckpoint() && InvalidationAt(checkpoints, InvalidationIndexFor(checkpointForNote, i)).endTime > until) {
                // Its checkpoint is still running: the note still has to be reached.
                playState.doneWithAllNotesBefore = std::min(playState.doneWithAllNotesBefore, i);
            } else {
                // Fills the local state, which SetNoteState stores below; notes still ahead are
                // stored with a default state.
                InvalidateNote(playState, state, i);
            }
            playState.SetNoteState(i, state);
        }

        // A lookup result of -1 becomes checkpoint 0, so currentCheckpoint is never negative here.
        const int current = std::max(InvalidationIndexFor(checkpointForNote, playState.doneWithAllNotesBefore), 0);
        playState.currentCheckpoint = current;

        // Everything before the time counts as played perfectly.
        const auto* scoreData = dynamic_cast<const PlayableNoteScoreData*>(playState.ScoreNoteData());
        // The score part needs both checkpoints and note data of this exact kind; otherwise the
        // score, combo and multiplier are left as they are.
        if (!checkpoints.empty() && scoreData) {
            int total = 0;
            int combo = playState.combo();
            int bucket = playState.multiplierBucket();
            int multiplierCombo = playState.multiplierCombo();
            // Runs through the current checkpoint as well, since part of it may already lie before
            // the time.
            for (int k = 0; k <= current && k < static_cast<int>(checkpoints.size()); ++k) {
                const CheckpointSection& section = checkpoints[static_cast<std::size_t>(k)];
                // The range stops at the last finished note. For a section with notes 40 to 79 and
                // doneWithAllNotesBefore at 50, the best score covers notes 40 to 49.
                const auto best = scoreData->GetMaxPossibleScoreState(
                    IntRange(section.firstNoteIndex,
                             std::min(section.endNoteIndex, playState.doneWithAllNotesBefore - 1)));
                if (CheckpointSectionState* state = playState.EditCheckpointSectionState(k)) {
                    state->scoreWithoutMultiplier = best->totalScoreWithoutMultiplier;
                    state->totalScore = best->totalScore;
                    // Only checkpoints before the current one are closed with a final score and
                    // three medals; the current one can still earn its own.
                    if (k < current) {
                        state->finalScore = best->totalScore;
                        state->medals = 3;
                    }
                }
                // The combo and multiplier values are replaced on each pass, so those of the last
                // section remain, while the total adds up over all sections.
                bucket = best->multiplierBucket;
                multiplierCombo = best->multiplierCombo;
                combo = best->combo;
                // Added in 64 bits and capped one below the largest int: 2,000,000,000 plus
                // 500,000,000 gives 2,147,483,646 instead of overflowing.
                total = static_cast<int>(std::min<long long>(static_cast<long long>(total) + best->totalScore,
                                                             std::numeric_limits<int>::max() - 1));
            }
            playState.ResumeScoreAt(total, combo, bucket, multiplierCombo);
        }
    }
    // Comes after the block above because it reads currentCheckpoint, which has just been worked
    // out.
    ResetHudMedals();
    UpdatePlayStateForTrackData();
    // The wheel comes to rest without bounce-backs.
    ITrackGameplay* gameplay = Track::Gameplay();
    if (Wheel* wheel = playState.wheel.Get(); wheel && gameplay) gameplay->ClearBounceBacksAndSpeed(*wheel);
}

// Marks one note as taken away. The note's result goes into noteState, which the caller must store
// with SetNoteState, while changes to spin and scratch sections go straight into playState.
void TrackPlayRules::InvalidateNote(PlayState& playState, NoteState& noteState, int noteIndex) {
    const PlayableTrackData* chart = playState.trackData();
    const Note note = chart ? chart->GetNote(noteIndex) : Note{};
    // Uses the note's own time rather than the current one, so the result doesn't depend on when
    // the note is taken away.
    noteState.clearedAtTime = note.time;
    noteState.timingAccuracy = NoteTimingAccuracy::Invalidated;
    noteState.clearType = NoteClearType::Invalidated;
    // Keeps the highest index, so the order in which notes are invalidated doesn't matter.
    playState.lastInvalidateNoteIndex = std::max(playState.lastInvalidateNoteIndex, noteIndex);
    if (!chart || !playState.score()) return;
    if (note.IsSpinner()) {
        if (SpinSectionState* state =
                playState.EditSpinSectionState(InvalidationIndexFor(chart->SpinnerSectionIndexForNoteIndex(), noteIndex)))
            *state = {};
    } else if (note.IsScratchSection()) {
        const int scratch = InvalidationIndexFor(chart->ScratchSectionIndexForNoteIndex(), noteIndex);
        if (ScratchSectionState* state = playState.EditScratchSectionState(scratch)) {
            // A scratch section fails as a whole, dated to its own start and not to the moment of
            // this call.
            state->killTimer = 1;
            state->failed = true;
            state->failedAtTime = InvalidationAt(chart->ScratchSections(), scratch).startsAtTime;
        }
    }
}

// Takes away every unfinished note up to invalidUntilTime, which the caller has to set beforehand.
// Notes and freestyle sections already done keep their results, so a repeated call with the same
// bounds changes none of them.
void TrackPlayRules::InvalidateNotes(PlayState& playState, bool spawnParticles, bool activateRegion,
                            bool invalidateBeyondDrawingTime) {
    const auto profile = ProfilerBlock::Start("Track.InvalidateNotes");
    const PlayableTrackData* chart = playState.trackData();
    if (!chart || !playState.score()) return;
    const float until = playState.invalidUntilTime;

    ITrackRenderer* renderer = engine::ProcessInstance<ITrackRenderer>::Get();
    if (activateRegion && renderer) {
        // An exact comparison: it holds only while the audio time still equals the one stored when
        // the shield was lost.
        const bool shieldJustBroke = playState.lostShieldAtTime == m_track.currentAudioTrackTime;
        const float leadIn = Track::GetLeadInTimeForTime(0, chart->Spline());
        // Guards the division. The region's length is scaled by the lead-in time: until = 6 with a
        // lead-in of 3 gives 2048.
        if (leadIn > 0) renderer->ShowInvalidatedRegion(playState, shieldJustBroke, until * 1024.0f / leadIn);
    }

    const auto& freestyles = chart->FreestyleSections();
    for (std::size_t i = 0; i < playState.freestyleSectionState().size() && i < freestyles.size(); ++i) {
        FreestyleSectionState& state = *playState.EditFreestyleSectionState(static_cast<int>(i));
        const float time = freestyles[i].Time();
        // A section exactly at the limit is included here, whereas ClearNoteStates leaves one at
        // its time open.
        if (state.IsDoneWith() || time > until) continue;
        state.hasEntered = state.hasPassedTime = true;
        state.doneWithAtTime = state.enteredAtTime = time;
    }

    const int noteCount = std::min(chart->NoteCount(), static_cast<int>(playState.noteStates().size()));
    for (int i = 0; i < noteCount; ++i) {
        NoteState state = playState.noteStates()[static_cast<std::size_t>(i)];
        if (state.IsDoneWith()) continue;
        const Note note = chart->GetNote(i);
        // With the flag set, notes from dontDrawNotesBeyondTime onwards go as well, which leaves
        // only the notes between the two times.
        const bool beyondDrawing = invalidateBeyondDrawingTime && note.time >= playState.dontDrawNotesBeyondTime;
        if (note.time > until && !beyondDrawing) continue;
        InvalidateNote(playState, state, i);
        playState.SetNoteState(i, state);
        // Only notes still ahead show that they were taken away.
        if (spawnParticles && !note.IsSectionContinuation() && note.time > m_track.currentAudioTrackTime)
            Layer<ITrackParticles>().SpawnParticle(playState, ITrackParticles::Particle::InvalidatedNote, i);
    }
}

// Leaves only the notes strictly between the two times playable, for every play state. With 30 and
// 60, a note at 45 stays, while notes at 30 and 60 are taken away.
void TrackPlayRules::ClearNotesBeforeTime(float time, float toTime) {
    for (const auto& playState : m_track.playStates) {
        if (!playState) continue;
        // Must run first: it resets invalidUntilTime and dontDrawNotesBeforeTime, so values set
        // earlier would be lost.
        ClearNoteStates(*playState, 0);
        playState->invalidUntilTime = playState->dontDrawNotesBeforeTime = time;
        playState->dontDrawNotesBeyondTime = toTime;
        InvalidateNotes(*playState, false, false, true);
    }
}

// Takes the chart of the first play state and applies its countdown times and tutorial objects to
// all of them; without that chart nothing changes.
void TrackPlayRules::UpdatePlayStateForTrackData() {
    const PlayState* first = m_track.FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    if (!chart) return;
    const auto& checkpoints = chart->CheckpointSections();
    for (const auto& playState : m_track.playStates) {
        if (!playState) continue;
        if (!checkpoints.empty()) {
            // Clamped, so a start checkpoint the chart doesn't have falls back to the nearest one.
            const int index = std::clamp(playState->startedFromCheckpoint, 0, static_cast<int>(checkpoints.size()) - 1);
            const PlayableTrackDataSection& song =
                chart->GetNextSongSection(checkpoints[static_cast<std::size_t>(index)].trackDataIndex);
            playState->countDownFinishTime = song.countdownFinishTime;
            // Four beats after the song's start, counted in beats so that it follows the tempo: at
            // a steady 120 beats per minute that is 2 seconds.
            playState->countDownStartTime = chart->GetTimeForBeat(chart->GetBeatAtTime(song.startTime) + 4.0f);
        }
        // The old objects must be destroyed before assign replaces their entries with empty ones,
        // one for each tutorial object in the chart.
        m_track.DestroyTutorialObjects(*playState);
        playState->tutorialObjects.assign(chart->TutorialObjects().size(), PlayState::TutorialObjectState{});
    }
}

// Handles leaving the old section first and entering the new one second. An index outside the
// chart's sections, such as -1, skips its half.
void TrackPlayRules::TrackDataSectionChanged(PlayState& playState, int oldSection, int newSection) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return;
    const auto& sections = chart->TrackDataSections();
    const auto valid = [&](int index) { return index >= 0 && index < static_cast<int>(sections.size()); };
    if (valid(oldSection)) {
        const PlayableTrackDataSection& section = sections[static_cast<std::size_t>(oldSection)];
        if (IsTutorialWithNotes(section))
            trackshared::Layer<ITrackAnalytics>().TutorialSection(
                false, playState, section.trackData.Get(), InvalidationAt(playState.trackDataSectionStates(), oldSection).rewinds);
        const TrackData* data = section.trackData.Get();
        // The crowd is heard when a song section is left in career play; leaving a tutorial
        // section stays silent.
        if (data && data->trackType() == TrackType::Song &&
            playState.SetupParameters().playType == PlayType::Career) {
            const SoundEffectAssets* assets = SoundEffectAssets::Instance();
            SoundEffectPlayer* player = SoundEffectPlayer::Instance();
            if (assets && player) player->PlayOneShot(assets->careerProgressionCrowdSound, 1);
        }
    }
    if (valid(newSection) && IsTutorialWithNotes(sections[static_cast<std::size_t>(newSection)])) {
        // Zeroed on entry, so the rewinds reported when the section is left count from this entry
        // on.
        if (TrackDataSectionState* state = playState.EditTrackDataSectionState(newSection)) state->rewinds = 0;
        trackshared::Layer<ITrackAnalytics>().TutorialSection(
            true, playState, sections[static_cast<std::size_t>(newSection)].trackData.Get(), 0);
    }
}

} // namespace vurn
