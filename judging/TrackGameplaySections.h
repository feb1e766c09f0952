#pragma once
// The rules of the notes that open a section judged over time: spins,
// scratches, holds (freestyle sections), checkpoints and tutorial starts.
// TrackGameplayLogic finds the section's record in the chart and its state in
// the play state and hands both here, every frame while the start note is in
// reach; each rule updates the section state and the start note's state and
// returns whether the note is finished with. Main thread only.

#include "chart/CheckpointSection.h"
#include "chart/FreestyleSection.h"
#include "chart/PlayableNoteSections.h"
#include "play/JudgingStates.h"

namespace vurn {

class GameplayVariables;
class PlayState;
class PlayableTrackData;
class Wheel;

// What every section judged in one frame reads alike: the tuning and the
// player's wheel (none: no wheel).
struct SectionFrame {
    const GameplayVariables& tuning;
    Wheel* wheel;

    // The play's now.
    static SectionFrame Of(const PlayState& playState);
};

struct TrackGameplaySections {
    // A spin that failed starts again no sooner than this.
    static constexpr float SpinRestartDelay = 0.2f;
    // A spin passes no sooner than this after its section starts.
    static constexpr float MinimumSpinDuration = 0.1f;

    // Done with once it has passed its end (or was forced to fail) and the track
    // time is past its end.
    static bool UpdateSpinSection(PlayState& playState, const PlayableTrackData& chart, const SpinnerSection& section,
                                  int sectionIndex, bool isTutorialNote, NoteState& noteState,
                                  SpinSectionState& state);
    static bool UpdateSpinSection(PlayState& playState, const PlayableTrackData& chart, const SpinnerSection& section,
                                  int sectionIndex, bool isTutorialNote, NoteState& noteState, SpinSectionState& state,
                                  const SectionFrame& frame);
    // Done with once exited.
    static bool UpdateScratchSection(PlayState& playState, const PlayableTrackData& chart,
                                     const ScratchSection& section, bool isTutorialNote, NoteState& noteState,
                                     ScratchSectionState& state);
    static bool UpdateScratchSection(PlayState& playState, const PlayableTrackData& chart,
                                     const ScratchSection& section, bool isTutorialNote, NoteState& noteState,
                                     ScratchSectionState& state, const SectionFrame& frame);
    // Done with once the hold ended, was let go or failed.
    static bool UpdateFreestyleSection(PlayState& playState, const PlayableTrackData& chart,
                                       const FreestyleSection& section, bool isTutorialNote, NoteState& noteState,
                                       FreestyleSectionState& state);
    static bool UpdateFreestyleSection(PlayState& playState, const PlayableTrackData& chart,
                                       const FreestyleSection& section, bool isTutorialNote, NoteState& noteState,
                                       FreestyleSectionState& state, const SectionFrame& frame);
    // Done with once the note is: its bonus stretch is over, or it lies
    // before the checkpoint the play started from.
    static bool UpdateCheckpointSection(PlayState& playState, const PlayableTrackData& chart,
                                        const CheckpointSection& section, int noteIndex, int sectionIndex,
                                        bool isTutorialNote, NoteState& noteState, CheckpointSectionState& state);
    // Done with once its window has closed.
    static bool UpdateTutorialStartSection(PlayState& playState, const PlayableTrackData& chart,
                                           const TutorialStartSection& section, bool isTutorialNote,
                                           NoteState& noteState, TutorialStartSectionState& state);
};

} // namespace vurn
