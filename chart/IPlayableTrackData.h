#pragma once

#include <memory>
#include <vector>

#include "chart/CheckpointSection.h"
#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackDataSection.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/TrackType.h"

namespace vurn {

// What play reads of a built playable chart: its setup, sections, note
// tables, checkpoints, track type and health revival speed.
class IPlayableTrackData {
public:
    virtual ~IPlayableTrackData() = default;

    virtual const PlayableTrackDataSetup& Setup() const = 0;
    virtual const std::vector<PlayableTrackDataSection>& TrackDataSections() const = 0;
    // Replaced, never changed, by a rebuild; null before the first build.
    virtual const std::shared_ptr<const PlayableNoteData>& NoteData() const = 0;
    virtual const std::vector<CheckpointSection>& CheckpointSections() const = 0;
    // That of the chart's last authored chart; Song when it has none.
    virtual vurn::TrackType TrackType() const = 0;
    // The largest revival speed of its segments' difficulties, in health per second.
    virtual float HealthReviveSpeed() const = 0;
};

// What a play reads of the loading handle of its playable chart: the chart
// once loaded. The handle is a pooled framework loading handle as well,
// borrowed and returned through the asset loading system.
class IPlayableTrackDataSource {
public:
    virtual ~IPlayableTrackDataSource() = default;

    // The chart while the handle is Loaded; null in every other state, a reload included.
    virtual const IPlayableTrackData* Data() const = 0;
};

}  // namespace vurn
