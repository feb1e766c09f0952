// TrackRulesHooks: clearing every installed hook.
#include "play/TrackRulesHooks.h"

namespace vurn {

// Empties the hooks of TrackRulesHooks by assigning null to each std::function. They are static
// members, so one call clears them for the whole process, whoever installed them. Calling an empty
// std::function throws, so callers must test a hook first. A hook added to the struct needs its
// own line here, or it outlives the reset.
void TrackRulesHooks::Reset() {
    restartGameplayAndResetUnenteredNotes = nullptr;
    continueUsed = nullptr;
    addScoreWhenShieldBreak = nullptr;
    getHealthLossForNote = nullptr;
    hasScoredNoteRange = nullptr;
    aidWithTargetingNextNote = nullptr;
    wheelShieldBreak = nullptr;
    spawnParticle = nullptr;
    showInvalidatedRegion = nullptr;
    resetInvalidatedRegionVisual = nullptr;
    trackDamageAnimation = nullptr;
    healthLossFeedback = nullptr;
    hudScreenTrigger = nullptr;
    cameraShake = nullptr;
    fullHealthBonus = nullptr;
    checkpointPassText = nullptr;
    hudMedalsTrigger = nullptr;
    shakeScoreMultiplier = nullptr;
    refreshDifficultyTitle = nullptr;
    revivalExplainer = nullptr;
    healthBarUpTime = nullptr;
    healthBarDownTime = nullptr;
    healthRestoreScaleEffect = nullptr;
    maxRevivalHpByLevel = nullptr;
    tourValue = nullptr;
    netWorkAndAdIsReady = nullptr;
    advancedCheckpoint = nullptr;
    formatText = nullptr;
}

} // namespace vurn
