// ITrackJudgingRules: what the conductor's rules do while no judging is installed.
#include "play/ITrackJudgingRules.h"

#include <algorithm>
#include <cstddef>

#include "play/GameplayVariables.h"
#include "play/PlayState.h"

namespace vurn {

float ITrackJudgingRules::RestartGameplayAndResetUnenteredNotes(PlayState& playState) {
    return playState.currentGameplayTime();
}

// A later continue overwrites the checkpoint kept from an earlier one.
void ITrackJudgingRules::ContinueUsed(PlayState& playState, bool /*useItem*/) {
    playState.usedContinueOnCheckpoint = playState.currentCheckpoint;
}

int ITrackJudgingRules::GetHealthLossForNote(PlayState& /*playState*/, int /*noteIndex*/) {
    const auto& losses = GameplayVariables::Current().healthLossPerNormalNote;
    // The first entry serves whatever the note index; the empty check comes first because front()
    // on an empty container is undefined.
    return losses.empty() ? 0 : losses.front();
}

// Both ends are inclusive, and failed or invalidated notes count too, since IsDoneWith covers
// them. A range with last below first is true.
bool ITrackJudgingRules::HasScoredNoteRange(PlayState& playState, int first, int last) {
    const auto& states = playState.noteStates();
    // A negative first starts at 0; an index past the states gives false, so 0..2 with two states
    // fails at 2 at the latest.
    for (int i = std::max(first, 0); i <= last; ++i)
        if (i >= static_cast<int>(states.size()) || !states[static_cast<std::size_t>(i)].IsDoneWith()) return false;
    return true;
}

} // namespace vurn
