#pragma once
// What a play reads of its playable chart's loading handle: the chart once loaded.

namespace vurn {

class PlayableTrackData;

// What a play reads of the loading handle of its playable chart: the chart
// once loaded. The handle is a pooled framework loading handle as well,
// borrowed and returned through the asset loading system.
class IPlayableTrackDataSource {
public:
    virtual ~IPlayableTrackDataSource() = default;

    // The chart while the handle is Loaded; null in every other state, a reload included.
    virtual const PlayableTrackData* Data() const = 0;
};

}  // namespace vurn
