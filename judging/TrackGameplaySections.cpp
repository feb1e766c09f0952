// The section rules (spins, scratches, freestyle holds, checkpoints,
// tutorial starts). Until they are built, a section start note is left as it
// is and reports finished once its state says so, so the note loop moves on.
#include "judging/TrackGameplayLogic.h"

namespace vurn {

bool TrackGameplayLogic::UpdateSpinSectionState(PlayState& /*playState*/, const PlayableTrackData& /*trackData*/,
                                                int /*sectionIndex*/, bool /*isTutorialNote*/,
                                                NoteState& /*noteState*/, SpinSectionState& state) {
    return state.IsDoneWith();
}

bool TrackGameplayLogic::UpdateScratchSectionState(PlayState& /*playState*/, const PlayableTrackData& /*trackData*/,
                                                   int /*sectionIndex*/, bool /*isTutorialNote*/,
                                                   NoteState& /*noteState*/, ScratchSectionState& state) {
    return state.hasExited;
}

bool TrackGameplayLogic::UpdateFreestyleSectionState(PlayState& /*playState*/, const PlayableTrackData& /*trackData*/,
                                                     int /*sectionIndex*/, bool /*isTutorialNote*/,
                                                     NoteState& /*noteState*/, FreestyleSectionState& state) {
    return state.IsDoneWith();
}

bool TrackGameplayLogic::UpdateCheckpointSectionState(PlayState& /*playState*/, const PlayableTrackData& /*trackData*/,
                                                      int /*noteIndex*/, int /*sectionIndex*/, bool /*isTutorialNote*/,
                                                      NoteState& noteState, CheckpointSectionState& /*state*/) {
    return noteState.IsDoneWith();
}

bool TrackGameplayLogic::UpdateTutorialStartSectionState(PlayState& /*playState*/,
                                                         const PlayableTrackData& /*trackData*/, int /*sectionIndex*/,
                                                         bool /*isTutorialNote*/, NoteState& /*noteState*/,
                                                         TutorialStartSectionState& state) {
    return state.IsDoneWith();
}

void TrackGameplayLogic::UpdateScratchSide(float& /*amount*/, float& /*addAmount*/, float /*direction*/,
                                           float /*wheelMovement*/, float /*dt*/) {}

void TrackGameplayLogic::LerpLeftRightValueToImmediate(float& /*value*/, float /*desired*/, float /*delta*/) {}

} // namespace vurn
