#pragma once
// The playable chart's build reading the gameplay tuning: health, speed, path and best play.

#include <memory>

#include "chart/PlayableTrackDataTuning.h"
#include "engine/Object.h"

namespace vurn {

class GameplayVariables;

// The playable chart's build reads the gameplay tuning through this: health
// and track speed per difficulty, the path's tuning, and the best possible
// play of the built notes (PlayableNoteScoreData). Missing tuning values
// (the template gone) give zero health, speed 1 and no scores.
class GameplayVariablesChartTuning final : public IPlayableTrackDataTuning {
public:
    explicit GameplayVariablesChartTuning(GameplayVariables* variables);

    DifficultySettings GetSettingsForDifficulty(TrackData::DifficultyType difficulty) const override;
    float GetTrackSpeedForDifficulty(TrackData::DifficultyType difficulty) const override;
    SplineTrackData::GameplayTuning GetSplineTuning() const override;
    std::shared_ptr<const IMaxPossibleScores> CreateMaxPossibleScores(
        std::shared_ptr<const PlayableNoteData> noteData) const override;

private:
    engine::Handle<GameplayVariables> variables;
};

}  // namespace vurn
