#pragma once
// What the editor's non-note modes read of the cursor's frame: the cursor, the
// chart section under it and whether the music plays.

#include "chart/Fwd.h"

namespace vurn {

class TrackEditorGUI;

struct TrackEditorModeFrame {
    PlayableTrackData* chart = nullptr;
    // The cursor, in track time.
    float c = 0.0f;
    int sectionIndex = -1;
    float sectionStart = 0.0f;
    float sectionLength = 0.0f;
    // The section's chart record; null when it has none.
    TrackData* sectionChart = nullptr;
    bool splinePathEditingEnabled = false;
    bool feverTimeDataEditingEnabled = false;
    // The cursor from the section's start.
    float r = 0.0f;
    bool playing = false;
    // One tick from the cursor, in seconds.
    float tick = 0.0f;

    // False without a chart or a section at the cursor.
    static bool Read(const TrackEditorGUI& editor, TrackEditorModeFrame& into);
    // While paused, the cursor onto the grid (no selection or cue change).
    void SnapCursorWhilePaused(TrackEditorGUI& editor);
};

} // namespace vurn
