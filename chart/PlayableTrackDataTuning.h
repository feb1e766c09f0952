#pragma once
// What the playable chart's build takes from the gameplay tuning: health, speed, path and best play.

#include <memory>

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/SplineTrackData.h"
#include "chart/TrackData.h"
#include "engine/SeamRegistry.h"

namespace vurn {

class PlayableNoteData;

// What the playable chart's build takes from the gameplay tuning and the score
// layer, both above the chart: per-difficulty health and track speed, the
// path's tuning, and the best possible play of the built notes. The play
// library answers it from its tuning values (play/GameplayVariablesChartTuning.h).
class IPlayableTrackDataTuning {
public:
    struct DifficultySettings {
        int maxHealth = 0;
        float healthReviveSpeed = 0.0f;
    };

    virtual ~IPlayableTrackDataTuning() = default;

    virtual DifficultySettings GetSettingsForDifficulty(TrackData::DifficultyType difficulty) const = 0;
    virtual float GetTrackSpeedForDifficulty(TrackData::DifficultyType difficulty) const = 0;
    virtual SplineTrackData::GameplayTuning GetSplineTuning() const = 0;
    // The best play's totals over the notes; the chart keeps it while it keeps the notes.
    virtual std::shared_ptr<const IMaxPossibleScores> CreateMaxPossibleScores(
        std::shared_ptr<const PlayableNoteData> noteData) const = 0;
};

inline const bool kPlayableTrackDataTuningSeam = engine::RegisterSeam<IPlayableTrackDataTuning>(
    "IPlayableTrackDataTuning", "chart/PlayableTrackDataTuning.h", "play's tuning for the chart build",
    "a chart builds with no health, speed 1 and no scores");

}  // namespace vurn
