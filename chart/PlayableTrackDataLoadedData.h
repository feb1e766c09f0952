#pragma once
// What a playable chart's loading handle found for its setup: one record per segment, and the path.

#include <memory>
#include <vector>

#include "chart/FeverTimeData.h"
#include "chart/SplinePathData.h"
#include "chart/SplineTrackData.h"
#include "chart/TrackData.h"
#include "chart/WorldReferences.h"
#include "engine/Object.h"

namespace vurn {

// What a playable chart's loading handle has found for its setup: one record
// per setup segment, in setup order, and the path it keeps across reloads.
// The playable chart is built from it once every segment has its chart.
struct PlayableTrackDataLoadedData {
    struct Segment {
        int index = 0;
        // None until its reference has loaded.
        engine::Handle<TrackData> trackData;
        engine::Handle<Background> background;
        engine::Handle<SplinePathData> splinePath;
        engine::Handle<FeverTimeData> feverTimeData;
        engine::Handle<FacetedGroundSettingsCollection> groundSettingsToUse;
        engine::Handle<FacetedGroundSettingsOverTime> groundSettingsOverTime;

        Segment() = default;
        explicit Segment(int index_) : index(index_) {}
    };

    std::shared_ptr<SplineTrackData> spline;
    std::vector<Segment> segments;
    // Every section uses the default background.
    bool forceDefaultBackground = false;

    PlayableTrackDataLoadedData() = default;
    // One empty record per segment.
    PlayableTrackDataLoadedData(std::shared_ptr<SplineTrackData> spline_, int segmentCount)
        : spline(std::move(spline_)) {
        for (int i = 0; i < segmentCount; ++i) segments.emplace_back(i);
    }
};

}  // namespace vurn
