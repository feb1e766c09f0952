// TrackEditorGUI: the track turn and fever time modes, which find, edit, delete
// or start an entry of the section at the cursor.
#include <algorithm>
#include <cmath>

#include "chart/FeverTimeData.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplinePathData.h"
#include "core/collections/FloatRange.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "editor/TrackEditorGUI.h"
#include "editor/TrackEditorModeFrame.h"
#include "engine/input/Input.h"
#include "play/Track.h"

namespace vurn {

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

// An entry is looked for loosely, then exactly; it is edited only this close.
constexpr float kFindNear = 0.2f;
// The exact search wins over the loose one. With entries at 1.0 to 2.0 and 2.1 to 3.0 and the
// cursor at 2.0, both match within 0.2, but only the first matches within 0.001, so the first is
// taken.
constexpr float kFindExact = 0.001f;
// While playing, the edit tolerance equals the loose search, so an entry that was found can also
// be edited. While paused, an entry found 0.15 s away is too far to edit, and a turn key starts a
// new one instead.
constexpr float kEditToleranceWhilePlaying = 0.2f;
constexpr float kEditToleranceWhilePaused = 0.01f;
// How far the cursor may fall outside an edited entry before it is pulled in.
constexpr float kFollowTolerance = 0.005f;
// This makes 600 degrees per second, or 10 degrees in a frame of 1/60 s.
constexpr float kTurnDegreesPerSecond = 10.0f * 60.0f;
constexpr float kNewEntryBeatsWhilePlaying = 1.0f / 16.0f;
constexpr float kNewEntryBeatsWhilePaused = 2.0f;
constexpr float kBurstLength = 0.3f;

// Gives -1, 0 or 1. Zero is a sign of its own, which matters to SignsDiffer.
int SignOf(float value) { return (value > 0.0f) - (value < 0.0f); }

// One comparer per entry kind, by the sign of the start-time difference.
const auto kTurnStartOrder = [](const TrackTurn& a, const TrackTurn& b) { return SignOf(a.startTime - b.startTime) < 0; };
// Equal start times compare as neither before the other, so the stable sort keeps such entries in
// the order they were in.
const auto kFeverStartOrder = [](const FeverTimeSetting& a, const FeverTimeSetting& b) {
    return SignOf(a.startTime - b.startTime) < 0;
};

// Both ends count as inside, and the tolerance widens the range on each side.
bool RangeHolds(FloatRange range, float value, float tolerance) {
    return range.min - tolerance <= value && value <= range.max + tolerance;
}

// The last entry (of those kept) holding r within 0.2 s, or the last holding it within 0.001 s when there is one.
template <class Entry, class Keep>
int FindEntryAt(const std::vector<Entry>& entries, float r, Keep keep) {
    int near = -1;
    int exact = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!keep(entries[i])) continue;
        if (RangeHolds(entries[i].timeRange(), r, kFindNear)) near = static_cast<int>(i);
        if (RangeHolds(entries[i].timeRange(), r, kFindExact)) exact = static_cast<int>(i);
    }
    return exact >= 0 ? exact : near;
}

float LengthChange(const TrackEditorModeFrame& f) {
    // F acts on the frame it goes down, so one press is one tick. The exact 0 returned otherwise
    // lets the callers test for "no change" with a plain comparison.
    if (f.playing || !Input::GetKeyDown(KeyCode::F)) return 0.0f;
    return TrackEditorGUI::IsMultipleSelectModifierKeyDown() ? -f.tick : f.tick;
}

// After an edit the cursor keeps its place, moved with the entry's end, and
// is pulled into the entry (onto the grid when that lies inside) when it fell out.
void FollowEditedRange(TrackEditorGUI& editor, const TrackEditorModeFrame& f, float endChange, FloatRange range) {
    // Take an entry from 4.0 to 5.0 shortened by 0.25. A cursor at 4.5 moves to 4.25 and stays
    // inside; one at 4.1 would land on 3.85, so it is pulled back to 4.0.
    float moved = f.r + endChange;
    if (!RangeHolds(range, moved, kFollowTolerance)) {
        moved = std::clamp(moved, range.min, range.max);
        // The grid is asked for in track time while entries are kept relative to their section,
        // hence the section start added and taken off again.
        const float grid = static_cast<float>(editor.GetQuantizedMoveTime(moved + f.sectionStart, 0)) - f.sectionStart;
        if (RangeHolds(range, grid, kFollowTolerance)) moved = grid;
    }
    if (!f.playing && std::fabs(moved - f.r) > 0.001f) editor.SetCurrentTrackTime(moved + f.sectionStart, true, false);
}

// One differing axis is enough, and a zero axis differs from a moving one. Adding a second key to
// a held one therefore counts as a new direction.
bool SignsDiffer(Vector3 a, Vector3 b) {
    return SignOf(a.x) != SignOf(b.x) || SignOf(a.y) != SignOf(b.y) || SignOf(a.z) != SignOf(b.z);
}

// A new entry's length: `beats` from the quantised cursor.
float BeatsFromGrid(const TrackEditorGUI& editor, const TrackEditorModeFrame& f, float beats) {
    const float grid = static_cast<float>(editor.GetQuantizedMoveTime(f.c, 0));
    // The chart returns a point in time, so the grid time is taken off to leave a length. Where a
    // beat lasts 0.5 s, two beats give 1 s.
    return f.chart->GetTimeOffsetByBeats(grid, beats) - grid;
}

Vector3 HeldTurn() {
    // Unscaled time keeps the turning speed independent of the time scale. Opposite keys held
    // together cancel out.
    const float rate = Time::unscaledDeltaTime() * kTurnDegreesPerSecond;
    Vector3 delta;
    if (Input::GetKey(KeyCode::W)) delta.x += rate;
    if (Input::GetKey(KeyCode::S)) delta.x -= rate;
    if (Input::GetKey(KeyCode::A)) delta.z += rate;
    if (Input::GetKey(KeyCode::D)) delta.z -= rate;
    if (Input::GetKey(KeyCode::Q)) delta.y += rate;
    if (Input::GetKey(KeyCode::E)) delta.y -= rate;
    return delta;
}

} // namespace

// ---- The frame the modes read ----

bool TrackEditorModeFrame::Read(const TrackEditorGUI& editor, TrackEditorModeFrame& into) {
    // The frame is reset first, but a false return can leave it partly filled, for example with a
    // chart and no section, so it must not be used then.
    into = TrackEditorModeFrame();
    PlayableTrackData* chart = editor.frameInfo.trackData;
    if (!chart) return false;
    into.chart = chart;
    into.c = editor.frameInfo.currentTimeWithLatency;
    into.sectionIndex = chart->GetTrackDataSectionIndexForTime(into.c);
    const std::vector<PlayableTrackDataSection>& sections = chart->TrackDataSections();
    if (into.sectionIndex < 0 || into.sectionIndex >= static_cast<int>(sections.size())) return false;
    const PlayableTrackDataSection& section = sections[static_cast<std::size_t>(into.sectionIndex)];
    into.sectionStart = section.startTime;
    into.sectionLength = section.length();
    into.sectionChart = section.trackData.Get();
    into.splinePathEditingEnabled = section.splinePathEditingEnabled;
    into.feverTimeDataEditingEnabled = section.feverTimeDataEditingEnabled;
    into.r = into.c - into.sectionStart;
    const Track* track = Track::Instance();
    into.playing = track && track->IsPlayingTrackMusic();
    // A tick's length is measured at the cursor, so it follows the tempo there.
    into.tick = chart->GetTimeOffsetByTicks(into.c, 1.0f) - into.c;
    return true;
}

void TrackEditorModeFrame::SnapCursorWhilePaused(TrackEditorGUI& editor) {
    if (playing) return;
    const float grid = static_cast<float>(editor.GetQuantizedMoveTime(c, 0));
    // Differences up to a millisecond count as already on the grid, which avoids moving the track
    // for rounding noise. After a real move c and r are updated together, because the lookups that
    // follow use r.
    if (std::fabs(grid - c) <= 0.001f) return;
    editor.SetCurrentTrackTime(grid, false, false);
    c = grid;
    r = c - sectionStart;
}

// ---- Track turns ----

void TrackEditorGUI::HandleTrackTurnEditorInput() {
    // The cursor can be moved even where turn editing is off for the section; the check for that
    // comes after.
    MoveCursor(false);
    TrackEditorModeFrame f;
    if (!Track::IsEditing() || !TrackEditorModeFrame::Read(*this, f) || !f.splinePathEditingEnabled) return;
    const Vector3 delta = HeldTurn();
    const bool turning = !MathUtils::IsAbout(delta, Vector3::zero, 0.001f);
    const bool deleting = Input::GetKeyDown(KeyCode::Delete);
    const float lengthChange = LengthChange(f);
    // Leaving here when no edit key is pressed keeps idle frames from reaching the call below,
    // which may create a data file.
    if (!turning && !deleting && lengthChange == 0.0f) return;
    f.SnapCursorWhilePaused(*this);
    SplinePathData* data = f.chart->GetOrCreateSplinePathDataFileIfPossible(f.c, f.sectionIndex);
    if (!data) return;
    std::vector<TrackTurn>& turns = data->trackTurns;
    const int index = FindEntryAt(turns, f.r, [](const TrackTurn&) { return true; });
    const float tolerance = f.playing ? kEditToleranceWhilePlaying : kEditToleranceWhilePaused;
    bool startNew = turning;
    if (index >= 0 && RangeHolds(turns[static_cast<std::size_t>(index)].timeRange(), f.r, tolerance)) {
        if (deleting) {
            BeginEditingJustObject(data);
            turns.erase(turns.begin() + index);
            EndEditing();
            return;
        }
        if (!turning && lengthChange == 0.0f) return;
        const TrackTurn old = turns[static_cast<std::size_t>(index)];
        TrackTurn edited = old;
        startNew = false;
        if (!f.playing) {
            // While paused, held keys add to the existing amount frame by frame, and a press of F
            // can change the length in the same step.
            edited.turnAmount = old.turnAmount + delta;
            edited.EndTime(old.EndTime() + lengthChange);
        } else {
            // Recording live: the turn reaches the play position; turning the other way ends it on the grid.
            edited.EndTime(f.r);
            // A turn that has just been started has no amount yet, so it skips the sign test;
            // otherwise its first frame would end it again. With an amount of +30 on z, pressing D
            // gives a negative z, which ends this turn and starts another.
            if (!MathUtils::IsAbout(old.turnAmount, Vector3::zero) && SignsDiffer(delta, old.turnAmount)) {
                edited.EndTime(static_cast<float>(GetQuantizedMoveTime(f.c, 0)) - f.sectionStart);
                startNew = true;
            } else if (edited.length < 1.0f) {
                // The amount grows only while the turn is shorter than 1 s; after that, holding
                // the same keys just extends it.
                edited.turnAmount = edited.turnAmount + delta;
            }
        }
        // The end stops at the next turn's start, so an edit cannot run into it. This relies on
        // the list being sorted by start time.
        if (index + 1 < static_cast<int>(turns.size()))
            edited.EndTime(std::min(edited.EndTime(), turns[static_cast<std::size_t>(index) + 1].startTime));
        const bool changed = !edited.IsAbout(old);
        if (!changed && !startNew) return;
        // A turn ended and the one started after it are one step.
        BeginEditingJustObject(data);
        if (changed) {
            FollowEditedRange(*this, f, edited.EndTime() - old.EndTime(), edited.timeRange());
            turns[static_cast<std::size_t>(index)] = edited;
        }
        if (!startNew) {
            EndEditing();
            return;
        }
    }
    // Delete or F with no turn close enough ends here without a change.
    if (!startNew) return;
    const float length = BeatsFromGrid(*this, f, f.playing ? kNewEntryBeatsWhilePlaying : kNewEntryBeatsWhilePaused);
    BeginEditingJustObject(data);
    // The new turn starts at zero; the keys fill in its amount on later frames, once the lookup
    // finds it.
    turns.push_back(TrackTurn{Vector3::zero, f.r, length});
    // Sorting right after the insert keeps the order that the end limit above depends on.
    std::stable_sort(turns.begin(), turns.end(), kTurnStartOrder);
    EndEditing();
}

// ---- Fever time ----

void TrackEditorGUI::HandleFeverTimeEditorInput() {
    MoveCursor(false);
    TrackEditorModeFrame f;
    if (!Track::IsEditing() || !TrackEditorModeFrame::Read(*this, f) || !f.feverTimeDataEditingEnabled) return;
    // The chosen type outlasts this call and decides both what E adds and which entries can be
    // found.
    if (Input::GetKeyDown(KeyCode::Alpha1)) currentFeverTimeEffectType = FeverTimeEffectType::Burst;
    if (Input::GetKeyDown(KeyCode::Alpha2)) currentFeverTimeEffectType = FeverTimeEffectType::Spark;
    const bool adding = Input::GetKeyDown(KeyCode::E);
    const bool deleting = Input::GetKeyDown(KeyCode::Delete);
    const float lengthChange = LengthChange(f);
    if (!adding && !deleting && lengthChange == 0.0f) return;
    f.SnapCursorWhilePaused(*this);
    FeverTimeData* data = f.chart->GetOrCreateFeverTimeDataFileIfPossible(f.c, f.sectionIndex);
    if (!data) return;
    std::vector<FeverTimeSetting>& settings = data->feverTimeSettings;
    const FeverTimeEffectType type = currentFeverTimeEffectType;
    // Entries of the other type are passed over, so a burst and a spark at the same time can be
    // edited separately.
    const int index = FindEntryAt(settings, f.r, [type](const FeverTimeSetting& s) { return s.effectType == type; });
    const float tolerance = f.playing ? kEditToleranceWhilePlaying : kEditToleranceWhilePaused;
    if (index >= 0 && RangeHolds(settings[static_cast<std::size_t>(index)].timeRange(), f.r, tolerance)) {
        if (deleting) {
            BeginEditingJustObject(data);
            settings.erase(settings.begin() + index);
            EndEditing();
            return;
        }
        // Pressing E on an entry of the chosen type ends here, so no second one is stacked on it.
        if (lengthChange == 0.0f) return;
        const FeverTimeSetting old = settings[static_cast<std::size_t>(index)];
        FeverTimeSetting edited = old;
        edited.EndTime(old.EndTime() + lengthChange);
        if (edited.IsAbout(old)) return;
        BeginEditingJustObject(data);
        FollowEditedRange(*this, f, edited.EndTime() - old.EndTime(), edited.timeRange());
        settings[static_cast<std::size_t>(index)] = edited;
        EndEditing();
        return;
    }
    if (!adding) return;
    // A burst has a fixed length in seconds, while other types are measured in beats from the
    // grid: 1/16 beat while playing, 2 beats while paused.
    const float length = type == FeverTimeEffectType::Burst
                             ? kBurstLength
                             : BeatsFromGrid(*this, f, f.playing ? kNewEntryBeatsWhilePlaying : kNewEntryBeatsWhilePaused);
    BeginEditingJustObject(data);
    settings.push_back(FeverTimeSetting{type, f.r, length});
    std::stable_sort(settings.begin(), settings.end(), kFeverStartOrder);
    EndEditing();
}

} // namespace vurn
