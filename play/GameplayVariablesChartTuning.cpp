// GameplayVariablesChartTuning: health, speed and path tuning, and the best play's scores.
#include "play/GameplayVariablesChartTuning.h"

#include "play/GameplayVariables.h"
#include "play/PlayableNoteScoreData.h"

namespace vurn {

// Keeps a handle instead of a raw pointer, so each method below asks it again on every call and
// handles a null result itself.
GameplayVariablesChartTuning::GameplayVariablesChartTuning(GameplayVariables* variables_) : variables(variables_) {}

IPlayableTrackDataTuning::DifficultySettings GameplayVariablesChartTuning::GetSettingsForDifficulty(
    TrackData::DifficultyType difficulty) const {
    const GameplayVariables* v = variables.Get();
    if (!v) return {};
    // Takes the first entry matching the difficulty, else the stored defaults; only maximum health
    // and revive speed are passed on, not the revival percentage.
    const GameplayVariables::PerDifficultySettings& settings = v->GetSettingsForDifficulty(difficulty);
    return {settings.maxHealth, settings.healthReviveSpeed};
}

float GameplayVariablesChartTuning::GetTrackSpeedForDifficulty(TrackData::DifficultyType difficulty) const {
    const GameplayVariables* v = variables.Get();
    // This is the speed with the player's override applied when that is on, not the raw table
    // value.
    return v ? v->GetTrackSpeedForDifficulty(difficulty) : 1.0f;
}

SplineTrackData::GameplayTuning GameplayVariablesChartTuning::GetSplineTuning() const {
    const GameplayVariables* v = variables.Get();
    if (!v) return {};
    return {v->splineSettings, v->allowTrackTurns, v->defaultTrackSpeed};
}

std::shared_ptr<const IMaxPossibleScores> GameplayVariablesChartTuning::CreateMaxPossibleScores(
    std::shared_ptr<const PlayableNoteData> noteData) const {
    const GameplayVariables* v = variables.Get();
    // Both checks must come before the return below, which dereferences the tuning and moves the
    // notes pointer away.
    if (!v || !noteData) return nullptr;
    return std::make_shared<PlayableNoteScoreData>(std::move(noteData), *v);
}

}  // namespace vurn
