#pragma once
// What the conductor's pause, failure and checkpoint rules ask of note judging.

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayState;

// Judging's services for the conductor's rules, installed by the judging
// layer's adapter through engine::ProcessInstance. The base bodies are what
// the rules do without judging.
class ITrackJudgingRules {
public:
    virtual ~ITrackJudgingRules() = default;

    // The time to resume from after resetting the half-played notes near the
    // gameplay time. Base: the gameplay time.
    virtual float RestartGameplayAndResetUnenteredNotes(PlayState& playState);
    // Records a continue. Base: only the checkpoint it was used on.
    virtual void ContinueUsed(PlayState& playState, bool useItem);
    virtual void AddScoreWhenShieldBreak(PlayState& /*playState*/) {}
    // The health a miss of the note costs. Base: the tuning's loss for a normal note.
    virtual int GetHealthLossForNote(PlayState& playState, int noteIndex);
    // Every note of first .. last has been scored. Base: done with.
    virtual bool HasScoredNoteRange(PlayState& playState, int first, int last);
    virtual void AidWithTargetingNextNote(PlayState& /*playState*/, bool /*animate*/) {}
    // The shield visual's break trigger.
    virtual void WheelShieldBreak(PlayState& /*playState*/) {}
};

inline const bool kTrackJudgingRulesSeam = engine::RegisterSeam<ITrackJudgingRules>(
    "ITrackJudgingRules", "play/ITrackJudgingRules.h",
    "the judging layer's services for pause, failure and checkpoints",
    "the resume time is the gameplay time, a continue is only recorded, a miss costs the tuning's normal loss, a range "
    "counts as scored once done with");

} // namespace vurn
