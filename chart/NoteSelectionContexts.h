#pragma once
// Where a chart's invalid notes are shown: the track editor's note selection contexts.
#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

class TrackData;

// Where a chart's invalid notes are shown: the track editor's note selection
// contexts. The editor installs its own through engine::ProcessInstance; with
// none installed the reports go nowhere.
class INoteSelectionContexts {
public:
    virtual ~INoteSelectionContexts() = default;

    // Clears the issue text of every invalid-note context of the chart.
    virtual void RemoveIssueOnAllWithTrackData(const TrackData* trackData) = 0;
    // The chart's context for the note (made when missing) now shows `issue`; nothing without a chart.
    virtual void GetInvalidNoteContext(const TrackData* trackData, int noteIndex, const std::string& issue) = 0;
    // Removes the first context of the chart that shows no issue.
    virtual void DestroyNoteContextsWithNoIssue(const TrackData* trackData) = 0;
};

inline const bool kNoteSelectionContextsSeam = engine::RegisterSeam<INoteSelectionContexts>(
    "INoteSelectionContexts", "chart/NoteSelectionContexts.h", "the track editor's note selection contexts",
    "invalid-note reports go nowhere");

}  // namespace vurn
