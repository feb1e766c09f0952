// The judging records: failing a note's or section's record once its note is done with.
#include "play/JudgingStates.h"

namespace vurn {

void TutorialStartSectionState::ForceFailIfNoteDoneWith(float atTime) {
    if (!IsDoneWith()) return;
    amountMovedLeft = 0.0f;
    amountMovedRight = 0.0f;
    holdDuration = 0.0f;
    failed = true;
    doneWithAtTime = atTime;
}

void FreestyleSectionState::ForceFailIfNoteDoneWith(float failTime) {
    doneWithAtTime = failTime;
    failed = true;
}

void SpinSectionState::ForceFailIfNoteDoneWith(float failTime) {
    if (passedFinalTime || state == State::ForcedFail) return;
    state = State::ForcedFail;
    failedAtTime = failTime;
}

void ScratchSectionState::ForceFailIfNoteDoneWith(float atTime) {
    if (hasExited) return;
    failed = true;
    hasEntered = true;
    hasExited = true;
    failedAtTime = atTime;
}

} // namespace vurn
