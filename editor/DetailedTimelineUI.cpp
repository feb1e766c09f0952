// DetailedTimelineUI: the strip around the cursor, rebuilt each frame.
#include "editor/DetailedTimelineUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "chart/CheckpointSection.h"
#include "chart/ClipSection.h"
#include "chart/FacetedGroundSettings.h"
#include "chart/FeverTimeData.h"
#include "chart/FreestyleSection.h"
#include "chart/PlayableNoteSections.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplinePathData.h"
#include "editor/AudioSpectrumTextureGenerator.h"
#include "editor/DetailedTimelineTextBar.h"
#include "editor/TrackEditorGUI.h"
#include "engine/application/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RawImage.h"
#include "judging/Wheel.h"
#include "play/Track.h"
#include "render/colors/GameplayColorBlend.h"

namespace vurn {

namespace {

using engine::Color;

// Draws the detailed strip as colored quads over a window of track time centred on the cursor.
// UpdateState fills frameInfo with the editor, chart, wheel and time; OnRebuild adds the geometry
// and the window, then calls the Draw methods, which read frameInfo and place times through X.
// Dragging goes the other way and writes a new time to the editor. The waveform comes from a
// separate generator, created when first needed, whose texture is handed to the spectrum image.
Color WithAlpha(Color color, float alphaFactor) { return Color(color.r, color.g, color.b, color.a * alphaFactor); }

// White stands in for a missing blend, so callers can pass a lookup result on without checking it.
Color EditorColorOf(const GameplayColorBlend* blend) {
    return blend ? blend->GetColor(GameplayColorType::EditorColor) : Color::white;
}

// Bar and tick positions are computed floats, so a value within 0.001 of a whole number counts as
// whole: 3.9995 passes as 4, 3.99 does not.
bool NearWhole(float value) { return std::fabs(value - std::nearbyint(value)) < 0.001f; }

// Track turn, visual and fever-time modes dim the notes.
bool NotesDimmed(EditorMode mode) {
    return mode == EditorMode::TrackTurnEditor || mode == EditorMode::VisualEditor ||
           mode == EditorMode::FeverTimeEditor;
}

// For both fever effects the half-transparent band shows the duration and the opaque mark of the
// same hue shows the start.
const Color kBurstBand{1.0f, 0.2f, 0.0f, 0.5f};
const Color kBurstMark{1.0f, 0.2f, 0.0f, 1.0f};
const Color kSparkBand{1.0f, 1.0f, 0.0f, 0.5f};
const Color kSparkMark{1.0f, 1.0f, 0.0f, 1.0f};

} // namespace

void DetailedTimelineUI::DescribeFields(engine::FieldList<DetailedTimelineUI>& f) {
    f.Base<CodeControlledMaskableGraphic>();
    f.Add("playheadColor", &DetailedTimelineUI::playheadColor);
    f.Add("barLineColor", &DetailedTimelineUI::barLineColor);
    f.Add("barLineWidth", &DetailedTimelineUI::barLineWidth);
    f.Add("tickLineColor", &DetailedTimelineUI::tickLineColor);
    f.Add("tickLineWidth", &DetailedTimelineUI::tickLineWidth);
    f.Add("subtickLineColor", &DetailedTimelineUI::subtickLineColor);
    f.Add("subtickLineWidth", &DetailedTimelineUI::subtickLineWidth);
    f.Add("playheadHeightPercentage", &DetailedTimelineUI::playheadHeightPercentage);
    f.Add("maxLinesToDraw", &DetailedTimelineUI::maxLinesToDraw);
    f.Add("barNumberColor", &DetailedTimelineUI::barNumberColor);
    f.Add("noteCapHeight", &DetailedTimelineUI::noteCapHeight);
    f.Add("noteCapWidthExtent", &DetailedTimelineUI::noteCapWidthExtent);
    f.Add("noteSectionAlphaMultiplier", &DetailedTimelineUI::noteSectionAlphaMultiplier);
    f.Add("drawSpectrum", &DetailedTimelineUI::drawSpectrum);
    f.Add("detailedTimelineTextBar", &DetailedTimelineUI::detailedTimelineTextBar);
    f.Add("spectrum", &DetailedTimelineUI::spectrum);
}

// Defined here rather than in the header because the unique_ptr member needs the complete
// generator type, which the header only forward-declares. The same holds for the destructor.
DetailedTimelineUI::DetailedTimelineUI() = default;

DetailedTimelineUI::~DetailedTimelineUI() {
    // The generator is null if the spectrum was never drawn. Dispose runs in the body, before the
    // unique_ptr member destroys the object.
    if (m_generator) m_generator->Dispose();
}

// Has to run before OnRebuild, which draws from what is stored here. The pointers are borrowed,
// not owned. A null editor gives a null chart and time 0, and OnRebuild then draws just the
// playhead.
void DetailedTimelineUI::UpdateState(TrackEditorGUI* trackEditor) {
    if (engine::RawImage* image = spectrum.Get(); image && image->enabled() != drawSpectrum) image->SetEnabled(drawSpectrum);
    frameInfo.trackEditor = trackEditor;
    frameInfo.trackData = trackEditor ? trackEditor->frameInfo.trackData : nullptr;
    const Track* track = Track::Instance();
    const PlayState* first = track ? track->playStateFirst() : nullptr;
    // May stay null when there is no track or play state; AddNote then uses a fixed column height.
    frameInfo.wheel = first ? first->wheel.Get() : nullptr;
    frameInfo.currentTrackTime = trackEditor ? trackEditor->frameInfo.currentTimeWithLatency : 0.0f;
}

// Linear and not clamped: with the strip at 0, 800 wide and a window of 8 to 12, time 9 falls at
// 200 and time 13 at 1000, beyond the right edge.
float DetailedTimelineUI::X(float time) const {
    const float span = frameInfo.drawUntilTime - frameInfo.drawFromTime;
    // An empty window, as with a zoom of 0, would divide by zero; written as a negation, the test
    // catches NaN too. Such times land on the left edge.
    if (!(span > 0.0f)) return frameInfo.position.x;
    return frameInfo.position.x + frameInfo.guiWidth * (time - frameInfo.drawFromTime) / span;
}

void DetailedTimelineUI::OnRebuild() {
    frameInfo.guiWidth = graphicWidth;
    frameInfo.guiHeight = graphicHeight;
    frameInfo.position = graphicPosition;
    frameInfo.pixelWidth = pixelWidth;
    frameInfo.pixelHeight = pixelHeight;
    const float zoom = frameInfo.trackEditor ? frameInfo.trackEditor->GUIEditorZoom : 0.0f;
    // The zoom is half the window's length: at time 10 with zoom 2 the strip covers 8 to 12.
    frameInfo.drawFromTime = frameInfo.currentTrackTime - zoom;
    frameInfo.drawUntilTime = frameInfo.currentTrackTime + zoom;
    DetailedTimelineTextBar* labels = detailedTimelineTextBar.Get();
    // Paired with EndPlacingText at the end, which runs even when no chart is drawn, so bar
    // numbers from the previous rebuild do not linger.
    if (labels) labels->StartPlacingText();

    const float x = frameInfo.position.x;
    const float y = frameInfo.position.y;
    const float w = frameInfo.guiWidth;
    const float h = frameInfo.guiHeight;
    // The height is measured down from the strip's top, so the default 1.1 makes the playhead
    // reach a tenth of the height below the lower edge.
    AddQuad(x + w / 2.0f, x + w / 2.0f + frameInfo.pixelWidth, y + h - h * playheadHeightPercentage, y + h,
            playheadColor);
    // The Draw methods dereference trackData without checking it; this condition is their guard.
    if (frameInfo.trackData && TrackEditorGUI::IsTrackDataMode()) {
        const EditorMode mode = TrackEditorGUI::editorMode();
        DrawBarLines();
        DrawNotes(NotesDimmed(mode) ? 0.2f : 1.0f);
        DrawNoteSections();
        DrawCheckpoints();
        if (mode == EditorMode::ClipSectionEditor) DrawClipSections();
        DrawTurnsAndVisualEdits();
        if (mode == EditorMode::VisualEditor) DrawGroundSettings();
        if (drawSpectrum) DrawSpectrum();
    }
    if (labels) labels->EndPlacingText();
}

void DetailedTimelineUI::LateUpdate() {
    // Ends a drawing that DrawSpectrum started and that is still running.
    if (m_generator && m_generator->isDrawingTrackData()) m_generator->StopDrawingTrackData();
}

void DetailedTimelineUI::OnDrag(engine::PointerEventData& eventData) {
    TrackEditorGUI* editor = frameInfo.trackEditor;
    const int screenWidth = engine::Screen::width();
    // The width is a divisor below, so a screen without width is turned away along with a missing
    // editor.
    if (!editor || screenWidth <= 0 || !TrackEditorGUI::IsTrackDataMode()) return;
    // The screen's width stands for the whole window of twice the zoom: with zoom 2, a drag of 480
    // on a 1920 wide screen moves the time by 480 * 4 / 1920 = 1.
    const double moved = eventData.delta.x * 2.0 * editor->GUIEditorZoom / screenWidth;
    // The starting point is the time without latency, not the latency-adjusted time on which the
    // strip is centred.
    editor->SetCurrentTrackTime(editor->frameInfo.currentTimeNoLatency - moved, true, false);
}

// ---- Bar and grid lines ----

void DetailedTimelineUI::DrawBarLines() {
    const PlayableTrackData& chart = *frameInfo.trackData;
    const float quantization = frameInfo.trackEditor ? frameInfo.trackEditor->Quantization : 0.0f;
    DetailedTimelineTextBar* labels = detailedTimelineTextBar.Get();
    const float y = frameInfo.position.y;
    const float h = frameInfo.guiHeight;
    // Starting on the whole tick at or before the left edge keeps the grid tied to the chart while
    // it scrolls; the first line may therefore lie just left of the strip.
    float tick = std::floor(chart.GetTickAtTime(frameInfo.drawFromTime));
    for (int line = 0; line < maxLinesToDraw; ++line) {
        const float t = chart.GetTimeForTick(tick);
        if (t > frameInfo.drawUntilTime) break;
        const float bar = chart.GetBarAtTime(t);
        const bool onBar = NearWhole(bar);
        const bool onTick = NearWhole(tick);
        // A bar line usually falls on a whole tick as well, so the bar test comes first and wins.
        const int width = onBar ? barLineWidth : (onTick ? tickLineWidth : subtickLineWidth);
        const Color color = onBar ? barLineColor : (onTick ? tickLineColor : subtickLineColor);
        const float centre = X(t);
        const float half = width * frameInfo.pixelWidth / 2.0f;
        AddQuad(centre - half, centre + half, y, y + h, color);
        if (onBar && labels) {
            char digits[16];
            // to_chars writes no terminator, so the length comes from the returned pointer.
            // Sixteen characters are enough for a 32-bit int with its sign.
            const auto written = std::to_chars(digits, digits + sizeof(digits), static_cast<int>(std::nearbyint(bar)));
            // AddText wants a position within the label bar, so the strip's own offset is taken
            // off again.
            labels->AddText(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                            centre - frameInfo.position.x, barNumberColor, frameInfo.guiWidth);
        }
        // Read anew at every line, so a change of time signature alters the step from that line
        // on.
        const float tickLength = chart.GetTimeSignatureAtTime(t).tickLength;
        // A grid that cannot step would draw the same line to the cap.
        if (!(tickLength > 0.0f) || !(quantization > 0.0f)) break;
        // The step is in ticks: a quantization of 0.25 with a tick length of 0.5 advances half a
        // tick, which puts one subtick line between two tick lines.
        tick += quantization / tickLength;
    }
}

// ---- Notes ----

void DetailedTimelineUI::DrawNotes(float alpha) {
    PlayableTrackData& chart = *frameInfo.trackData;
    const std::vector<Note>& notes = chart.Notes();
    const int count = static_cast<int>(notes.size());
    const std::vector<bool>& selection = chart.NoteIsSelected();
    const auto draw = [&](int i) {
        // The selection list may be shorter than the note list; notes past its end count as
        // unselected.
        const bool selected = i < static_cast<int>(selection.size()) && selection[static_cast<std::size_t>(i)];
        AddNote(notes[static_cast<std::size_t>(i)], selected, chart.IsNoteInvalid(std::clamp(i, 0, count - 1)), alpha);
    };
    // Splits the notes at the window's left edge. Those up to this index are skipped, except for a
    // drum hold that still reaches into view.
    const int last = chart.GetLastNoteIndexBeforeTime(frameInfo.drawFromTime);
    if (last >= 0) {
        const std::vector<int>& drums = chart.DrumIndexForNoteIndex();
        // The chart maps a note index to a drum's index, which finds the hold without scanning
        // back. A missing or out-of-range entry means no hold is drawn.
        const int drum = last < static_cast<int>(drums.size()) ? drums[static_cast<std::size_t>(last)] : -1;
        if (drum >= 0 && drum < count) {
            const Note& hold = notes[static_cast<std::size_t>(drum)];
            // With the window starting at 8, a hold at 7 of length 2 ends at 9 and is drawn; one
            // of length 0.5 is not.
            if (hold.IsDrumHit() && hold.length >= 0.0f && frameInfo.drawFromTime <= hold.time + hold.length) draw(drum);
        }
    }
    for (int i = last + 1; i < count; ++i) {
        // Stopping at the first late note relies on the notes being ordered by time.
        if (notes[static_cast<std::size_t>(i)].time > frameInfo.drawUntilTime) break;
        draw(i);
    }
}

void DetailedTimelineUI::AddNote(const Note& note, bool selected, bool invalid, float alpha) {
    const Wheel* wheel = frameInfo.wheel;
    // The share of the strip's height that one column takes; an eighth when there is no wheel or
    // its track angle is 0.
    const float k = wheel && wheel->trackWidthAngle != 0.0f ? wheel->columnOffsetAngle() / wheel->trackWidthAngle
                                                          : 0.125f;
    const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNote(note);
    Color color = EditorColorOf(blend);
    // c is the note's centre as a fraction of the height counted from the top, and f is its height
    // as a fraction. The starting values cover the whole strip, which whole-bar notes keep unless
    // a branch below changes them.
    float c = 0.5f;
    float f = 1.0f;
    if (!note.IsWholeBarNote()) {
        if (note.IsColoredNoteToHit()) color = Color::Lerp(color, Color::white, 0.33f);
        // Comes after the tint so that continuations end up plain white.
        if (note.IsSectionContinuation()) color = Color::white;
        // Higher columns sit higher: with k = 0.125, column 2 and size 1, c is 0.25 and f is
        // 0.125, so on a strip 100 high the note spans 68.75 to 81.25.
        c = 0.5f - k * note.column;
        f = k * note.size();
    } else if (note.IsDrumHitExtension()) {
        color.a *= 0.75f;
        f = 0.8f;
    } else if (note.IsSpinner()) {
        // The shift fits the 0.8 height to one edge: direction 1 spans 0.2 to 1 of the strip,
        // direction -1 spans 0 to 0.8.
        c = 0.5f - 0.1f * note.SpinDirection();
        f = 0.8f;
    } else if (note.IsCheckpoint()) {
        color = Color::white;
        // Sticks out a fifth of the height above and below the strip.
        f = 1.4f;
    }
    const float p = frameInfo.pixelWidth;
    float lineWidth = 2.0f * p;
    if (selected) {
        lineWidth = 4.0f * p;
        color = Color::Lerp(color, Color::white, 0.6f);
    }
    const float y = frameInfo.position.y;
    const float h = frameInfo.guiHeight;
    const float left = X(note.time) - lineWidth / 2.0f;
    // Scratch sections widen to the right only, so the left edge stays where it is for other
    // notes.
    const float right = left + (note.IsScratchSection() ? 2.0f * lineWidth : lineWidth);
    const float bottom = y + (1.0f - c) * h - f * h / 2.0f;
    const float top = bottom + f * h;
    // Applied after the branches have settled the color, so dimming multiplies any opacity already
    // set, such as the 0.75 of a drum extension.
    color.a *= alpha;
    AddQuad(left, right, bottom, top, color);

    const float capHeight = noteCapHeight * frameInfo.pixelHeight;
    const float extent = noteCapWidthExtent * p;
    const int direction = note.IsNoteToFlick() ? note.FlickDirection() : note.SpinDirection();
    // A held drum gets caps that run on to the end of the hold, as two rails along its top and
    // bottom edges.
    if (note.IsDrumHit() && note.length > 0.0f) {
        const float end = X(note.time + note.length) + extent;
        AddQuad(left - extent, end, top - capHeight, top, color);
        AddQuad(left - extent, end, bottom, bottom + capHeight, color);
    } else if (note.IsColoredNoteToHit()) {
        // Caps at both ends set notes to hit apart from flicks and spins, which get one cap on the
        // side of their direction: top when positive, bottom when negative.
        AddQuad(left - extent, right + extent, top - capHeight, top, color);
        AddQuad(left - extent, right + extent, bottom, bottom + capHeight, color);
    } else if (direction > 0) {
        AddQuad(left - extent, right + extent, top - capHeight, top, color);
    } else if (direction < 0) {
        AddQuad(left - extent, right + extent, bottom, bottom + capHeight, color);
    }
    if (invalid) {
        const float centreX = (left + right) / 2.0f;
        const float centreY = (bottom + top) / 2.0f;
        // Takes the alpha argument directly, so the red mark dims with the notes but ignores the
        // note's own opacity.
        AddQuad(centreX - 4.0f, centreX + 4.0f, centreY - 0.5f, centreY + 0.5f, Color(1.0f, 0.0f, 0.0f, alpha));
    }
}

// ---- Sections ----

void DetailedTimelineUI::DrawNoteSections() {
    const PlayableTrackData& chart = *frameInfo.trackData;
    const float y = frameInfo.position.y;
    const float h = frameInfo.guiHeight;
    const float from = frameInfo.drawFromTime;
    const float until = frameInfo.drawUntilTime;
    const std::vector<FreestyleSection>& holds = chart.FreestyleSections();
    // A negative index, for no section yet, is raised to 0 before the unsigned cast; otherwise it
    // would become a huge number and the loop would draw nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max(chart.GetLastFreestyleSectionIndexForTime(from), 0));
         i < holds.size() && holds[i].Time() <= until; ++i) {
        const Color color = EditorColorOf(GameplayColorBlend::ColorBlendForColorIndex(holds[i].color));
        AddQuad(X(holds[i].Time()), X(holds[i].EndTime()), y, y + h, WithAlpha(color, noteSectionAlphaMultiplier));
    }
    const auto bands = [&](const auto& sections) {
        for (const auto& section : sections) {
            // A section that ended before the window is skipped, since later ones may still be
            // visible. The break on the next line relies on ascending start times.
            if (section.endsAtTime < from) continue;
            if (section.startsAtTime > until) break;
            // The section has no color of its own here; it takes that of the note it refers to, so
            // noteIndex must be valid for the chart.
            const Note& note = chart.GetNote(section.noteIndex);
            const Color color = EditorColorOf(GameplayColorBlend::ColorBlendForNote(note));
            AddQuad(X(section.startsAtTime), X(section.endsAtTime), y, y + h,
                    WithAlpha(color, noteSectionAlphaMultiplier));
        }
    };
    bands(chart.SpinnerSections());
    bands(chart.ScratchSections());
}

void DetailedTimelineUI::DrawCheckpoints() {
    const std::vector<CheckpointSection>& checkpoints = frameInfo.trackData->CheckpointSections();
    const float y = frameInfo.position.y;
    const float h = frameInfo.guiHeight;
    const float from = frameInfo.drawFromTime;
    const float until = frameInfo.drawUntilTime;
    // A span is out of view only if both ends lie on the same side of the window; one that covers
    // the whole window still counts as visible.
    const auto outside = [&](float a, float b) { return (a > until && b > until) || (a < from && b < from); };
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        const CheckpointSection& section = checkpoints[i];
        if (!outside(section.startTime, section.playableNotesEndTime)) {
            // Successive checkpoints step down by a third of the height: on a strip 90 high the
            // first starts 60 above the lower edge, the second 30, the third at it.
            const float bottom = y + h - (h / 3.0f) * static_cast<float>(i + 1);
            AddQuad(X(section.startTime), X(section.playableNotesEndTime), bottom, bottom + h / 3.0f,
                    WithAlpha(Color::white, noteSectionAlphaMultiplier));
        }
        // Tested separately, because the bonus part can be in view when the playable part is not.
        if (!outside(section.bonusTime, section.endTime))
            AddQuad(X(section.bonusTime), X(section.endTime), y, y + h,
                    WithAlpha(Color::magenta, noteSectionAlphaMultiplier));
    }
}

void DetailedTimelineUI::DrawClipSections() {
    const std::vector<ClipSection>& sections = frameInfo.trackData->ClipSections();
    const float y = frameInfo.position.y;
    const float h = frameInfo.guiHeight;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const ClipSection& section = sections[i];
        if (section.endTrackTime < frameInfo.drawFromTime || section.startTrackTime > frameInfo.drawUntilTime) continue;
        // The index is that of the full list, so a section keeps its color while the strip
        // scrolls, and neighbors differ.
        const Color color = i % 2 == 1 ? Color(0.0f, 1.0f, 0.0f, 0.3f) : Color(1.0f, 0.0f, 1.0f, 0.3f);
        // A transition of type None may still carry a value, which must not shorten the body.
        const float fadeIn = section.transitionIn == ClipTransition::None ? 0.0f : section.transitionInValue;
        const float fadeOut = section.transitionOut == ClipTransition::None ? 0.0f : section.transitionOutValue;
        const float bodyStart = section.startTrackTime + fadeIn;
        const float bodyEnd = section.endTrackTime - fadeOut;
        // A section from 10 to 20 with transitions of 1 and 2 fills the upper half from 10 to 11,
        // the full height from 11 to 18 and the lower half from 18 to 20. Where one section's end
        // overlaps the next one's start, the two therefore use different halves.
        if (fadeIn > 0.0f) AddQuad(X(section.startTrackTime), X(bodyStart), y + h / 2.0f, y + h, color);
        if (fadeOut > 0.0f) AddQuad(X(bodyEnd), X(section.endTrackTime), y, y + h / 2.0f, color);
        AddQuad(X(bodyStart), X(bodyEnd), y, y + h, color);
    }
}

// ---- Turns, fever time and ground looks ----

void DetailedTimelineUI::DrawTurnsAndVisualEdits() {
    const PlayableTrackData& chart = *frameInfo.trackData;
    const std::vector<PlayableTrackDataSection>& sections = chart.TrackDataSections();
    if (sections.empty()) return;
    const EditorMode mode = TrackEditorGUI::editorMode();
    const float p = frameInfo.pixelWidth;
    const float y = frameInfo.position.y;
    const float h = frameInfo.guiHeight;
    // Outside the turn mode the turns stay below the strip's lower edge; in that mode they rise to
    // half its height.
    const float top = mode == EditorMode::TrackTurnEditor ? y + 0.5f * h : y;
    for (std::size_t s = static_cast<std::size_t>(std::max(chart.GetTrackDataSectionIndexForTime(frameInfo.drawFromTime), 0));
         s < sections.size() && sections[s].startTime <= frameInfo.drawUntilTime; ++s) {
        const PlayableTrackDataSection& section = sections[s];
        const float start = section.startTime;
        const float length = section.endTime - start;
        if (const SplinePathData* path = section.splinePathData.Get()) {
            for (const TrackTurn& turn : path->trackTurns) {
                // Turn times count from the section's start, so valid ones lie between 0 and its
                // length. In a section starting at 30, a turn at 2 is drawn at 32.
                if (turn.startTime < 0.0f || turn.startTime > length) continue;
                const float at = X(start + turn.startTime);
                AddQuad(at, X(start + turn.startTime + turn.length), y - 0.15f * h, top, Color(1, 1, 1, 0.5f));
                AddQuad(at - p, at + p, y - 0.2f * h, top, Color::white);
            }
        }
        if (mode != EditorMode::FeverTimeEditor) continue;
        if (const FeverTimeData* fever = section.feverTimeData.Get()) {
            for (const FeverTimeSetting& setting : fever->feverTimeSettings) {
                if (setting.startTime < 0.0f || setting.startTime > length) continue;
                const bool burst = setting.effectType == FeverTimeEffectType::Burst;
                // Only these two effects have a lane in the strip; settings of another type are
                // passed over.
                if (!burst && setting.effectType != FeverTimeEffectType::Spark) continue;
                const float at = X(start + setting.startTime);
                // Burst marks fill 0.8 to 1 of the height and spark marks 0.6 to 0.8. The bands
                // are 0.14 high and start 0.03 above the lane's floor, which leaves a margin on
                // both sides.
                const float bandLow = burst ? 0.83f : 0.63f;
                const float markLow = burst ? 0.8f : 0.6f;
                AddQuad(at, X(start + setting.startTime + setting.length), y + bandLow * h, y + (bandLow + 0.14f) * h,
                        burst ? kBurstBand : kSparkBand);
                AddQuad(at - p, at + p, y + markLow * h, y + (markLow + 0.2f) * h, burst ? kBurstMark : kSparkMark);
            }
        }
    }
    if (mode != EditorMode::FeverTimeEditor || !frameInfo.trackEditor) return;
    const float x = frameInfo.position.x;
    const float ph = frameInfo.pixelHeight;
    const float w = frameInfo.guiWidth;
    switch (frameInfo.trackEditor->currentFeverTimeEffectType) {
    case FeverTimeEffectType::Burst:
        AddQuad(x, w, y + h - 2 * ph, y + h, kBurstMark);
        AddQuad(x, w, y + 0.8f * h, y + 0.8f * h + 2 * ph, kBurstMark);
        break;
    case FeverTimeEffectType::Spark:
        AddQuad(x, w, y + 0.8f * h - 2 * ph, y + 0.8f * h, kSparkMark);
        AddQuad(x, w, y + 0.6f * h, y + 0.6f * h + 2 * ph, kSparkMark);
        break;
    default: AddQuad(x, w, 0.0f, 2 * ph, Color::white); break;
    }
}

void DetailedTimelineUI::DrawGroundSettings() {
    const PlayableTrackData& chart = *frameInfo.trackData;
    const std::vector<PlayableTrackDataSection>& sections = chart.TrackDataSections();
    const float p = frameInfo.pixelWidth;
    const float x = frameInfo.position.x;
    const float y = frameInfo.position.y;
    const float w = frameInfo.guiWidth;
    const float h = frameInfo.guiHeight;
    // Ground entries can run far past the window, so their edges are held to the strip.
    const auto clampedX = [&](float time) { return std::clamp(X(time), x, x + w); };
    for (std::size_t s = static_cast<std::size_t>(std::max(chart.GetTrackDataSectionIndexForTime(frameInfo.drawFromTime), 0));
         s < sections.size() && sections[s].startTime <= frameInfo.drawUntilTime; ++s) {
        const PlayableTrackDataSection& section = sections[s];
        const float start = section.startTime;
        const float end = section.endTime;
        const auto& entries = section.facetedGroundSettings;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const float a = std::clamp(entries[i].time, start, end);
            // An entry lasts until the next one, the last until the section ends. In a section
            // from 0 to 10, entries at 2 and 6 give 2 to 6 and 6 to 10.
            const float b = std::clamp(i + 1 < entries.size() ? entries[i + 1].time : end, start, end);
            // Clamping can collapse an entry to nothing, for instance when it and its successor
            // both lie before the section.
            if (std::fabs(a - b) <= 0.001f) continue;
            // A transition longer than its entry is cut at the next one, so m never passes b.
            const float m = std::min(a + entries[i].transitionLength, b);
            const FacetedGroundSettings* settings = entries[i].groundSettings.Get();
            const Color color = settings ? settings->editorColor : Color::white;
            const Color half(color.r, color.g, color.b, 0.5f);
            // The transition takes the lower part of the upper half and the settled look all of
            // it, so the step in height shows where the change is complete.
            AddQuad(clampedX(a), clampedX(m), y + 0.5f * h, y + 0.75f * h, half);
            AddQuad(clampedX(m), clampedX(b), y + 0.5f * h, y + h, half);
            // For an entry that began before the window, the start mark is held at the left edge.
            AddQuad(clampedX(a) - p, clampedX(a) + p, y + 0.5f * h, y + h, Color::white);
        }
    }
}

void DetailedTimelineUI::DrawSpectrum() {
    PlayableTrackData& chart = *frameInfo.trackData;
    // Checked before the generator is created, so none is made where drawing is not possible.
    if (!AudioSpectrumTextureGenerator::CanDraw()) return;
    if (!m_generator) m_generator = std::make_unique<AudioSpectrumTextureGenerator>();
    const float zoom = frameInfo.trackEditor ? frameInfo.trackEditor->GUIEditorZoom : 0.0f;
    if (chart.LoadAllRawClipInfo()) {
        m_generator->SetTrackData(&chart);
        // Start and length match the window set in OnRebuild, which keeps the waveform in line
        // with the grid and notes.
        m_generator->StartDrawingTrackData(frameInfo.drawFromTime, 2.0f * zoom, engine::Screen::width());
    } else {
        // Without loaded clip data an empty spectrum is drawn, so the image does not go on showing
        // an earlier waveform.
        m_generator->DrawEmptySpectrum();
    }
    if (engine::RawImage* image = spectrum.Get())
        image->SetTexture(m_generator->renderTexture());
}

} // namespace vurn
