// GameplayVariables: the shared instance, leniency windows, timing accuracy and flick thresholds.
#include "play/GameplayVariables.h"

#include <algorithm>
#include <cmath>

#include "core/collections/CollectionUtils.h"
#include "engine/content/ObjectTemplate.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {
// Leaves an empty list or an index outside it to the CollectionUtils helper, so the four getters
// that use this do no range check of their own.
float ClampedOrZero(const std::vector<float>& values, int index) {
    return CollectionUtils::GetClampedElementOrDefault(values, index);
}
} // namespace

// May be called again until it succeeds: it returns false and changes nothing while the build
// settings or the loaded template are not there. Once the instance exists, further calls return
// true without looking at the settings.
bool GameplayVariables::CreateInstance() {
    if (s_instance) return true;
    BuildSettingsAsset* buildSettings = BuildSettingsAsset::Instance();
    if (!buildSettings) return false;
    engine::ObjectTemplate* variablesTemplate = nullptr;
    if (!AssetReferenceHelpers::TryGetLoadedAsset(&buildSettings->gameplayVariablesTemplate, variablesTemplate, true) ||
        !variablesTemplate || !variablesTemplate->Root())
        return false;
    // The instance is the component on the template's own root; no copy is made here. A root
    // without that component gives false.
    s_instance = variablesTemplate->Root()->GetComponent<GameplayVariables>();
    return static_cast<bool>(s_instance);
}

// A default-constructed set, made on the first call and apart from the shared instance, so it can
// be used before CreateInstance has succeeded. It holds the values the fields are given in the
// class, not those of the template.
const GameplayVariables& GameplayVariables::Defaults() {
    // Kept for the run so that nothing outlives it at exit.
    static const GameplayVariables* defaults = new GameplayVariables();
    return *defaults;
}

// Checks from the most specific case to the least and returns the first that fits: a close spin, a
// coloured note, a spin further ahead, then the standard threshold. Changing the order changes
// which threshold wins when several are in range at once.
std::pair<float, bool> GameplayVariables::InputVariables::FlickSpeedThresholds::GetCurrentThreshold(
    const PlayState* playState) const {
    // Without a play there is no time to look ahead from, so the standard threshold applies.
    if (!playState) return {standard, false};
    using H = PlayStateHelpers;
    // The ranges are lengths ahead of now, while the helpers are given a point in track time. At
    // 10 s with a timeRange of 0.5, the check reaches to 10.5.
    const float t = playState->currentTrackTime;
    // The first two tests ignore timeRange: a spin that is the next unfinished note, or one
    // already under way, counts as close whatever its distance.
    if (H::IsNextUnfinishedNoteSpin(playState) || H::IsInSpinOfWheelDirection(playState, t) ||
        H::IsSpinOfWheelDirectionInRange(playState, spinsClose.timeRange + t))
        return spinsClose.result();
    if (H::IsColoredNoteInRange(playState, coloredNotes.timeRange + t)) return coloredNotes.result();
    // Reached only when no coloured note is in its own range, so a coloured note before a distant
    // spin keeps the coloured threshold.
    if (H::IsSpinOfWheelDirectionInRange(playState, spins.timeRange + t)) return spins.result();
    return {standard, false};
}

// Gives the widest window in which the note still counts, not the perfect one. Drum hits are
// tested before spinners, and everything else takes the note window.
GameplayVariables::TimingLeniency GameplayVariables::GetLeniencyForNote(const Note& note) const {
    if (note.IsDrumHit()) return goodBeatLeniency;
    if (note.IsSpinner()) return spinLeniency();
    return goodNoteLeniency;
}

namespace {
NoteTimingAccuracy AccuracyFor(const GameplayVariables::TimingLeniency& perfect,
                               const GameplayVariables::TimingLeniency& good, float timeOffset) {
    if (perfect.Contains(timeOffset)) return NoteTimingAccuracy::Perfect;
    // An offset of exactly 0 outside the perfect window counts as late.
    if (good.Contains(timeOffset)) return timeOffset < 0.0f ? NoteTimingAccuracy::Early : NoteTimingAccuracy::Late;
    return NoteTimingAccuracy::Failed;
}
} // namespace

NoteTimingAccuracy GameplayVariables::GetTimingAccuracy(float timeOffset) const {
    return AccuracyFor(perfectNoteLeniency, goodNoteLeniency, timeOffset);
}

// Same steps as for notes but with the beat windows, so one offset can be judged differently for a
// drum beat and a note.
NoteTimingAccuracy GameplayVariables::GetTimingAccuracyForBeat(float timeOffset) const {
    return AccuracyFor(perfectBeatLeniency, goodBeatLeniency, timeOffset);
}

// An upper bound over notes, beats and spins: with 0.1, 0.08 and 0.15 it gives 0.15. A new kind of
// note with its own window has to be added here and in GetLargestAfterLeniency, or the bound may
// be too small for it.
float GameplayVariables::GetLargestBeforeLeniency() const {
    return std::max({goodNoteLeniency.before, goodBeatLeniency.before, spins.beforeLeniency});
}

float GameplayVariables::GetLargestAfterLeniency() const {
    return std::max({goodNoteLeniency.after, goodBeatLeniency.after, spins.afterLeniency});
}

// The player's override replaces the speed of every difficulty alike. Use
// GetRawTrackSpeedForDifficulty where the configured speed is wanted regardless of it.
float GameplayVariables::GetTrackSpeedForDifficulty(DifficultyType difficulty) const {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    if (settings && settings->EnableUseTrackSpeedOverride()) return settings->TrackSpeedOverride();
    return GetRawTrackSpeedForDifficulty(difficulty);
}

float GameplayVariables::GetRawTrackSpeedForDifficulty(DifficultyType difficulty) const {
    // The first entry for a difficulty wins, so a later duplicate has no effect here. A difficulty
    // without an entry gets defaultTrackSpeed.
    for (const TrackSpeedForDifficulty& entry : trackSpeedForDifficulties)
        if (entry.difficulty == difficulty) return entry.trackSpeed;
    return defaultTrackSpeed;
}

// Finds the fastest entry that trackSpeed reaches. With entries at 1.0, 1.5 and 2.0, a speed of
// 1.7 gives the difficulty of 1.5 with exceeds true, and 1.5 gives the same one with exceeds
// false. At 0.5 it returns false, with difficulty left at Easy.
bool GameplayVariables::GetDifficultyFloorForTrackSpeed(float trackSpeed, DifficultyType& difficulty,
                                                        bool& exceeds) const {
    difficulty = DifficultyType::Easy;
    exceeds = false;
    bool result = false;
    // The entries are in ascending order of speed.
    for (const TrackSpeedForDifficulty& entry : trackSpeedForDifficulties) {
        // A provisional answer: the walk goes on, and a later entry may replace it. If every entry
        // is slower, the last one stands with exceeds true.
        if (entry.trackSpeed < trackSpeed) {
            difficulty = entry.difficulty;
            exceeds = true;
            result = true;
            continue;
        }
        // Only entries not below trackSpeed get here, so the tolerance lets a speed of 1.9995 take
        // the 2.0 entry.
        if (std::fabs(entry.trackSpeed - trackSpeed) <= 0.001f) {
            difficulty = entry.difficulty;
            exceeds = false;
            result = true;
        }
        // The first entry that is not slower ends the search, which is right only while the list
        // is in ascending order.
        break;
    }
    return result;
}

// Returns a reference into this object, so it must not be kept past a change to the list. A
// difficulty without an entry gets the shared defaults, never an error.
const GameplayVariables::PerDifficultySettings& GameplayVariables::GetSettingsForDifficulty(
    DifficultyType difficulty) const {
    for (const PerDifficultySettings& entry : perDifficultySettings)
        if (entry.difficulty == difficulty) return entry;
    return defaultDifficultySettings;
}

// The template pointer refers to a member of this object and is valid only as long as the object
// is. An accuracy outside the four cases gives an empty result, which callers have to expect.
GameplayVariables::AccuracySceneTemplate GameplayVariables::GetAccuracySceneTemplate(
    NoteTimingAccuracy accuracy) const {
    const TimingFeedbackAccuracyTemplates& t = timingFeedbackAccuracyTemplates;
    switch (accuracy) {
        case NoteTimingAccuracy::Perfect: return {&t.perfect, "AccuracyPerfect"};
        case NoteTimingAccuracy::Early: return {&t.early, "AccuracyEarly"};
        case NoteTimingAccuracy::Late: return {&t.late, "AccuracyLate"};
        case NoteTimingAccuracy::Failed: return {&t.failed, "AccuracyFailed"};
        default: return {};
    }
}

// The list is indexed by the numeric value of the difficulty, so its order must follow the enum.
float GameplayVariables::GetSecondsToInvalidate(DifficultyType difficulty) const {
    return ClampedOrZero(secondsToInvalidatePerDifficulty, static_cast<int>(difficulty));
}

float GameplayVariables::GetBPMToInvalidate(DifficultyType difficulty) const {
    return ClampedOrZero(bpmsToInvalidatePerDifficulty, static_cast<int>(difficulty));
}

// Overloaded on the argument type: a plain int reads the checkpoint list. A difficulty cast to int
// before the call would end up here instead of in the difficulty list.
float GameplayVariables::GetSecondsToInvalidate(int checkpoint) const {
    return ClampedOrZero(secondsToInvalidatePerCheckpoint, checkpoint);
}

float GameplayVariables::GetBPMToInvalidate(int checkpoint) const {
    return ClampedOrZero(bpmsToInvalidatePerCheckpoint, checkpoint);
}

// Ties each field's name to its member. The two are written separately, so renaming a member does
// not rename the field, and a new member is unknown to the list until it is added here.
void GameplayVariables::Worms::DescribeFields(engine::FieldList<Worms>& f) {
    f.Add("healthLossTap", &Worms::healthLossTap);
    f.Add("healthLossLetGo", &Worms::healthLossLetGo);
    f.Add("tapScore", &Worms::tapScore);
    f.Add("releaseScore", &Worms::releaseScore);
    // This and the next two share their names with inputs of FreestyleScoreRamp::For. There, 100
    // points per second, a reach of 1.5 and a curve start of 0.5 give an acceleration of 100 / 2.0
    // = 50, so the rate starts at 25 and climbs to 100 over 1.5 s, if the section lasts at least
    // 1.6 s.
    f.Add("scorePerSecond", &Worms::scorePerSecond);
    f.Add("reachMaxScoreRateAtTime", &Worms::reachMaxScoreRateAtTime);
    f.Add("curveStartTime", &Worms::curveStartTime);
    f.Add("before", &Worms::before);
    f.Add("after", &Worms::after);
    f.Add("regrabWheelLeniency", &Worms::regrabWheelLeniency);
    f.Add("endLetGoLeniency", &Worms::endLetGoLeniency);
    f.Add("killTimePerSecond", &Worms::killTimePerSecond);
    f.Add("killTimePerSecondAtAngleDistance", &Worms::killTimePerSecondAtAngleDistance);
    f.Add("reviveTimePerSecond", &Worms::reviveTimePerSecond);
    f.Add("autoAim", &Worms::autoAim);
}

void GameplayVariables::Spins::DescribeFields(engine::FieldList<Spins>& f) {
    // This and afterLeniency also count towards GetLargestBeforeLeniency and
    // GetLargestAfterLeniency, so raising them can widen those bounds.
    f.Add("beforeLeniency", &Spins::beforeLeniency);
    f.Add("afterLeniency", &Spins::afterLeniency);
    f.Add("spinLeniency", &Spins::spinLeniency);
    f.Add("angleToTurn", &Spins::angleToTurn);
    f.Add("endTimeLeniency", &Spins::endTimeLeniency);
    f.Add("endTimeLeniencyBeforeSubsequentSpin", &Spins::endTimeLeniencyBeforeSubsequentSpin);
    f.Add("minLetGoTime", &Spins::minLetGoTime);
    f.Add("minSpinAmount", &Spins::minSpinAmount);
    f.Add("maxTimeSinceHeldBeforeInitialSpin", &Spins::maxTimeSinceHeldBeforeInitialSpin);
    f.Add("minRotationSpeed", &Spins::minRotationSpeed);
    f.Add("fastRotationSpeed", &Spins::fastRotationSpeed);
    f.Add("roationSpeedTimingLeniency", &Spins::roationSpeedTimingLeniency);
    f.Add("stopInstantly", &Spins::stopInstantly);
    f.Add("healthLoss", &Spins::healthLoss);
    f.Add("scorePerSecond", &Spins::scorePerSecond);
    f.Add("spinAcceleration", &Spins::spinAcceleration);
    f.Add("canFailFromSpinningInWrongDirection", &Spins::canFailFromSpinningInWrongDirection);
    f.Add("canInteruptSpin", &Spins::canInteruptSpin);
    f.Add("showTargetAnimation", &Spins::showTargetAnimation);
}

// Nested groups such as worms and spins are added as one field each; their own members are listed
// in their own DescribeFields.
void GameplayVariables::DescribeFields(engine::FieldList<GameplayVariables>& f) {
    using G = GameplayVariables;
    f.Add("gameStateHeirarchy", &G::gameStateHeirarchy);
    f.Add("healthReviveSpeed", &G::healthReviveSpeed);
    f.Add("maxHealth", &G::maxHealth);
    f.Add("reduceHealthLossBelowAmount", &G::reduceHealthLossBelowAmount);
    f.Add("allowFailure", &G::allowFailure);
    f.Add("unpauseDuration", &G::unpauseDuration);
    f.Add("unpauseRewind", &G::unpauseRewind);
    f.Add("scoreNeededToReviveInOnlineMode", &G::scoreNeededToReviveInOnlineMode);
    f.Add("inputVariables", &G::inputVariables);
    f.Add("invalidateRegionTime", &G::invalidateRegionTime);
    f.Add("invalidateRegionHealthThreshold", &G::invalidateRegionHealthThreshold);
    f.Add("rapidHealthLossWindow", &G::rapidHealthLossWindow);
    f.Add("healthLossPerNormalNote", &G::healthLossPerNormalNote);
    f.Add("healthLossPerTapNote", &G::healthLossPerTapNote);
    f.Add("healthLossPerDrumBeat", &G::healthLossPerDrumBeat);
    f.Add("pointsPerNormalNote", &G::pointsPerNormalNote);
    f.Add("pointsPerTapNote", &G::pointsPerTapNote);
    f.Add("pointsPerDrumBeat", &G::pointsPerDrumBeat);
    f.Add("pointsPerDrumHoldSecond", &G::pointsPerDrumHoldSecond);
    f.Add("pointsPerDrumHoldRelease", &G::pointsPerDrumHoldRelease);
    f.Add("pointsPerScratchSectionSecond", &G::pointsPerScratchSectionSecond);
    f.Add("scratchSectionLeniency", &G::scratchSectionLeniency);
    f.Add("pointsPerScratchHeat", &G::pointsPerScratchHeat);
    f.Add("heatOnThreshold", &G::heatOnThreshold);
    f.Add("heatOnThresholdStartDisplayAmount", &G::heatOnThresholdStartDisplayAmount);
    f.Add("requiredHeat", &G::requiredHeat);
    f.Add("heatDisplayCurveMultiplier", &G::heatDisplayCurveMultiplier);
    f.Add("scratchLeftRightIncreasePerAngle", &G::scratchLeftRightIncreasePerAngle);
    f.Add("scratchLeftRightLogCurve", &G::scratchLeftRightLogCurve);
    f.Add("scratchLeftRightDecreaseOverTime", &G::scratchLeftRightDecreaseOverTime);
    f.Add("scratchKillTimerInitialSpeed", &G::scratchKillTimerInitialSpeed);
    f.Add("scratchKillTimerFullSpeed", &G::scratchKillTimerFullSpeed);
    f.Add("pointsPerScratchSectionAngleCurve", &G::pointsPerScratchSectionAngleCurve);
    f.Add("heatPerAngleCurve", &G::heatPerAngleCurve);
    f.Add("scratchParticlesPerAngleCurve", &G::scratchParticlesPerAngleCurve);
    f.Add("heatFriction", &G::heatFriction);
    f.Add("allowTrackTurns", &G::allowTrackTurns);
    f.Add("allowedCustomTrackSpeedRange", &G::allowedCustomTrackSpeedRange);
    f.Add("defaultTrackSpeed", &G::defaultTrackSpeed);
    f.Add("allowedCustomTrackMaxHealthRange", &G::allowedCustomTrackMaxHealthRange);
    f.Add("allowedCustomTrackHealthReviveSpeedRange", &G::allowedCustomTrackHealthReviveSpeedRange);
    // Must be kept in ascending order of speed for GetDifficultyFloorForTrackSpeed; the lookup by
    // difficulty works in any order.
    f.Add("trackSpeedForDifficulties", &G::trackSpeedForDifficulties);
    f.Add("perDifficultySettings", &G::perDifficultySettings);
    f.Add("defaultDifficultySettings", &G::defaultDifficultySettings);
    f.Add("tutorialNotes", &G::tutorialNotes);
    f.Add("worms", &G::worms);
    f.Add("spins", &G::spins);
    f.Add("checkpoints", &G::checkpoints);
    f.Add("aidTimeRange", &G::aidTimeRange);
    f.Add("shieldRegenTime", &G::shieldRegenTime);
    f.Add("perfectNoteLeniency", &G::perfectNoteLeniency);
    f.Add("greatNoteLeniency", &G::greatNoteLeniency);
    // The outer limit for notes: an offset outside both this and the perfect window is Failed.
    // goodBeatLeniency does the same for beats.
    f.Add("goodNoteLeniency", &G::goodNoteLeniency);
    f.Add("perfectBeatLeniency", &G::perfectBeatLeniency);
    f.Add("greatBeatLeniency", &G::greatBeatLeniency);
    f.Add("goodBeatLeniency", &G::goodBeatLeniency);
    f.Add("timingFeedbackAccuracyTemplates", &G::timingFeedbackAccuracyTemplates);
    f.Add("normalNoteLeniencyRecoveryDuration", &G::normalNoteLeniencyRecoveryDuration);
    f.Add("invalidateRegionsOnFailedNote", &G::invalidateRegionsOnFailedNote);
    // The two lists per difficulty are read by the enum's value and the two per checkpoint by the
    // checkpoint number, so inserting an entry shifts the meaning of those after it.
    f.Add("secondsToInvalidatePerDifficulty", &G::secondsToInvalidatePerDifficulty);
    f.Add("bpmsToInvalidatePerDifficulty", &G::bpmsToInvalidatePerDifficulty);
    f.Add("secondsToInvalidatePerCheckpoint", &G::secondsToInvalidatePerCheckpoint);
    f.Add("bpmsToInvalidatePerCheckpoint", &G::bpmsToInvalidatePerCheckpoint);
    f.Add("trackCamPos", &G::trackCamPos);
    f.Add("camFieldOfView", &G::camFieldOfView);
    f.Add("wheelCamAngle", &G::wheelCamAngle);
    f.Add("splineSettings", &G::splineSettings);
    f.Add("wheelVisualsTemplate", &G::wheelVisualsTemplate);
    f.Add("wheelWedgeTemplate", &G::wheelWedgeTemplate);
    f.Add("shieldInvincibleDuration", &G::shieldInvincibleDuration);
}

} // namespace vurn
