#pragma once
// What the conductor asks of the track editor, which sits above the play.

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayableTrackData;

// The scene's editor, installed by the editor while it lives through
// engine::ProcessInstance; while none is, the conductor skips every call.
class ITrackEditor {
public:
    virtual ~ITrackEditor() = default;

    // Once, on the conductor's first frame: the editor starts hidden.
    virtual void Setup() = 0;
    // A chart starts playing.
    virtual void NewTrackPlaying(const PlayableTrackData* chart) = 0;
    // The editing state became active or inactive (the note states already cleared).
    virtual void StartEditing() = 0;
    virtual void StopEditing() = 0;
    // After the conductor's audio clock update.
    virtual void UpdateDSP(double smoothedDspTime, double lastReportedDspTime) = 0;
    // Every frame of a play in edit mode with a chart.
    virtual void UpdateEditor() = 0;
    // Every frame with a chart, and when the play states are cleared.
    virtual void UpdateRendering() = 0;
};

inline const bool kTrackEditorSeam = engine::RegisterSeam<ITrackEditor>(
    "ITrackEditor", "play/ITrackEditor.h", "the track editor",
    "a play runs without an editor: edit mode only lets every note pass");

} // namespace vurn
