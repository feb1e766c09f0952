#pragma once
// The track path asset of a chart: its turns and how high and wobbly the path rides.

#include <span>
#include <vector>

#include "chart/BlendHelper.h"
#include "chart/TrackTurn.h"
#include "engine/Object.h"
#include "framework/assets/LoadingHandleAsset.h"

namespace vurn {

// The track path asset of a chart: its turns (times from the chart's start)
// and how high and how wobbly the path rides.
class SplinePathData : public LoadingHandleAsset {
public:
    std::vector<TrackTurn> trackTurns;
    std::vector<TrackTurnDefaultSettingsAtTime> trackTurnDefaultSettingsAtTime;
    float corkscrewSize = 0.0f;
    float defaultHeight = 0.5f;

    // The asset's own values without keyed settings, else their blend at that time.
    TrackTurnDefaultSettings GetTrackTurnDefaultSettingsForTime(float backgroundTime) const {
        if (trackTurnDefaultSettingsAtTime.empty()) return TrackTurnDefaultSettings{corkscrewSize, defaultHeight};
        const auto blend = BlendHelper::GetBlendForTime(
            std::span<const TrackTurnDefaultSettingsAtTime>(trackTurnDefaultSettingsAtTime), backgroundTime);
        return TrackTurnDefaultSettings::Lerp(blend.a.turnSettings, blend.b.turnSettings, blend.t);
    }

    static void DescribeFields(engine::FieldList<SplinePathData>& f) {
        f.Base<LoadingHandleAsset>();
        f.Add("trackTurns", &SplinePathData::trackTurns);
        f.Add("trackTurnDefaultSettingsAtTime", &SplinePathData::trackTurnDefaultSettingsAtTime);
        f.Add("corkscrewSize", &SplinePathData::corkscrewSize);
        f.Add("defaultHeight", &SplinePathData::defaultHeight);
    }
};

// One turn of the path in track time, with the asset it came from. The track
// renderer reads lists of these.
struct TrackTurnAndContext {
    engine::Handle<SplinePathData> data;
    int indexInData = -1;  // -1 for a section's start
    float timeOffset = 0.0f;  // track time of the section's start
    TrackTurn trackTurn;
    TrackTurnDefaultSettings defaultSettings;

    // The asset, its index and the offset take no part.
    bool IsAbout(const TrackTurnAndContext& other) const {
        return trackTurn.IsAbout(other.trackTurn) && defaultSettings.IsAbout(other.defaultSettings);
    }
};

namespace detail {
inline const engine::RegisterType<SplinePathData, LoadingHandleAsset> splinePathDataType{"vurn::SplinePathData"};
}

}  // namespace vurn
