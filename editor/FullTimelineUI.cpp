// FullTimelineUI: the whole song's strip and jumping along it with the pointer.
#include <algorithm>

#include "chart/ClipInfo.h"
#include "chart/PlayableTrackData.h"
#include "editor/DetailedTimelineUI.h"
#include "editor/TrackEditorGUI.h"
#include "engine/application/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"

namespace vurn {

namespace {

using engine::Color;

// The song with a tenth of its length either side.
struct SongRange {
    // A zero length means there is nothing to map; OnRebuild tests for it before dividing.
    float start = 0.0f;
    float length = 0.0f;
};
SongRange RangeOf(const PlayableTrackData* chart) {
    // A chart ending at 200 seconds gives start -20 and length 240, so the strip covers -20 to
    // 220. Without a chart both values are zero.
    const float end = chart ? chart->SoundEndTime() : 0.0f;
    return SongRange{-0.1f * end, 1.2f * end};
}

} // namespace

// A null editor also clears the chart and sets the time to 0, and both drawing and the pointer
// handlers test for those nulls.
void FullTimelineUI::UpdateState(TrackEditorGUI* trackEditor) {
    frameInfo.trackEditor = trackEditor;
    frameInfo.trackData = trackEditor ? trackEditor->frameInfo.trackData : nullptr;
    frameInfo.currentTrackTime = trackEditor ? trackEditor->frameInfo.currentTimeWithLatency : 0.0f;
}

void FullTimelineUI::OnRebuild() {
    frameInfo.guiWidth = graphicWidth;
    frameInfo.guiHeight = graphicHeight;
    frameInfo.position = graphicPosition;
    frameInfo.pixelWidth = pixelWidth;
    frameInfo.pixelHeight = pixelHeight;
    const PlayableTrackData* chart = frameInfo.trackData;
    // The geometry above is copied before this return, so frameInfo follows the graphic even when
    // nothing is drawn.
    if (!chart || !TrackEditorGUI::IsTrackDataMode()) return;
    const float zoom = frameInfo.trackEditor ? frameInfo.trackEditor->GUIEditorZoom : 0.0f;
    // The zoom is half the width of the visible window: time 30 with zoom 4 marks 26 to 34.
    frameInfo.drawFromTime = frameInfo.currentTrackTime - zoom;
    frameInfo.drawUntilTime = frameInfo.currentTrackTime + zoom;
    const SongRange range = RangeOf(chart);
    const float x = frameInfo.position.x;
    const float y = frameInfo.position.y;
    const float w = frameInfo.guiWidth;
    const float h = frameInfo.guiHeight;
    const float p = frameInfo.pixelWidth;
    // Maps a time to a horizontal position, held inside the strip. With a range of -20 to 220,
    // time 100 gives 120 / 240 and lands in the middle.
    const auto xf = [&](float t) {
        return x + w * (range.length > 0.0f ? engine::Mathf::Clamp01((t - range.start) / range.length) : 0.0f);
    };
    const std::vector<CuePoint>& cues = chart->EditorTrackCuePoints();
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const bool current = static_cast<int>(i) == chart->CurrentTrackCuePointIndex();
        const float at = xf(cues[i].time);
        // The cue colour is beyond 1; the vertex colours clamp it to white.
        if (current) AddQuad(at - 1.5f * p, at + 1.5f * p, y, y + h, Color::green);
        else AddQuad(at - 0.5f * p, at + 0.5f * p, y, y + h, Color(1.0f, 50.0f, 32.0f, 1.0f));
    }
    // Invalid notes fill only half the height, so a cue line at the same time still shows in the
    // other half.
    for (int note : chart->InvalidNotes()) {
        const float at = xf(chart->GetNote(note).time);
        AddQuad(at - 2.0f * p, at + 2.0f * p, y, y + h / 2.0f, Color(1.0f, 0.0f, 0.0f, 0.75f));
    }
    // Both edges are clamped by xf, so the window narrows near the ends of the strip.
    const float from = xf(frameInfo.drawFromTime);
    const float until = xf(frameInfo.drawUntilTime);
    AddQuad(from, until, y, y + h, Color(1.0f, 1.0f, 1.0f, 0.3f));
    AddQuad(from - p, from + p, y, y + h, Color::yellow);
    AddQuad(until - p, until + p, y, y + h, Color::yellow);
}

// The whole screen width, not the graphic's own rectangle, stands for the padded range. On a 1920
// wide screen, 960 in a 200 second chart gives 100.
float FullTimelineUI::TimeAtScreenX(float screenX) const {
    const int screenWidth = engine::Screen::width();
    const SongRange range = RangeOf(frameInfo.trackData);
    const float fraction = screenWidth > 0 ? engine::Mathf::Clamp01(screenX / static_cast<float>(screenWidth)) : 0.0f;
    return range.start + range.length * fraction;
}

// Press clears the flag, drag sets it and release reads it, so only a press without a drag jumps
// to a cue point.
void FullTimelineUI::OnPointerDown(engine::PointerEventData&) { hasDragged = false; }

void FullTimelineUI::OnDrag(engine::PointerEventData& eventData) {
    hasDragged = true;
    if (TrackEditorGUI* editor = frameInfo.trackEditor) editor->SetCurrentTrackTime(TimeAtScreenX(eventData.position.x), true, true);
}

void FullTimelineUI::OnPointerUp(engine::PointerEventData& eventData) {
    if (hasDragged) return;
    PlayableTrackData* chart = frameInfo.trackData;
    TrackEditorGUI* editor = frameInfo.trackEditor;
    if (!chart || !editor) return;
    // The selection must come first, because the next call reads the time of the cue point just
    // selected.
    chart->SelectTrackCuePointClosestToTime(TimeAtScreenX(eventData.position.x));
    editor->SetCurrentTrackTime(chart->CurrentTrackCuePointTime(), true, false);
}

} // namespace vurn
