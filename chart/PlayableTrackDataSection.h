#pragma once
// One segment of a playable chart as played, in track time.

#include <vector>

#include "chart/PlayableTrackDataSetup.h"
#include "chart/TrackData.h"
#include "chart/TrackType.h"

namespace vurn {

// One segment of a playable chart as played, in track time.
struct PlayableTrackDataSection {
    int index = 0;
    TrackDataSegment segment;
    TrackData::DifficultyType difficulty = TrackData::DifficultyType::Calibrate;
    engine::Handle<TrackData> trackData;
    engine::Handle<Background> background;
    // Index into the chart's backgrounds of the run holding this section; -1 when none.
    int backgroundIndex = -1;
    // Ground looks keyed by track time.
    std::vector<FacetedGroundSettingsAtTime> facetedGroundSettings;
    engine::Handle<FacetedGroundSettingsOverTime> groundSettingsOverTimeAsset;
    engine::Handle<FacetedGroundSettingsCollection> groundSettingsToUse;
    engine::Handle<SplinePathData> splinePathData;
    bool splinePathEditingEnabled = false;
    engine::Handle<FeverTimeData> feverTimeData;
    bool feverTimeDataEditingEnabled = false;
    float startTime = 0.0f;
    // The next section starts here.
    float endTime = 0.0f;
    int firstNoteIndex = 0;
    int onePastLastNoteIndex = 0;
    // How many checkpoint records existed when the section was made: a song's
    // own record, or the next song's for any other section.
    int checkpointIndex = 0;
    float countdownFinishTime = 0.0f;
    TrackType trackType = TrackType::None;
    float initialWheelAngle = 0.0f;

    float length() const { return endTime - startTime; }
};

}  // namespace vurn
