// TrackEditorGUI: modes, playback speed, zoom, difficulty layers, the cursor and edit transactions.
#include "editor/TrackEditorGUI.h"

#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "chart/UndoRedoStack.h"
#include "core/debug/DebugOptions.h"
#include "editor/NoteSelectionContext.h"
#include "engine/ProcessInstance.h"
#include "framework/states/GameStates.h"
#include "play/Track.h"

namespace vurn {

namespace {

// The editor states in the order the mode is read from them.
struct ModeState {
    // The key that both editorMode overloads match on; the setter acts on the first entry that has
    // it.
    EditorMode mode;
    // A function rather than a stored pointer, so the state is fetched on every lookup and not
    // when this table is initialised. The result may be null, which the mode setter checks.
    GameState* (*state)();
};
// The order is a priority: if two of these states were active at once, the earlier entry would
// name the mode. A mode without an entry can be neither reported nor requested.
const ModeState kModeStates[] = {
    {EditorMode::NoteEditor, [] { return GameStates::NoteEditor.Get(); }},
    {EditorMode::TrackTurnEditor, [] { return GameStates::TrackTurnEditor.Get(); }},
    {EditorMode::FeverTimeEditor, [] { return GameStates::FeverTimeEditor.Get(); }},
    {EditorMode::VisualEditor, [] { return GameStates::VisualEditor.Get(); }},
    {EditorMode::ClipSectionEditor, [] { return GameStates::ClipSectionEditor.Get(); }},
    {EditorMode::ClipInfoEditor, [] { return GameStates::ClipInfoEditor.Get(); }},
};

} // namespace

TrackEditorGUI::~TrackEditorGUI() {
    // The subscribed lambda holds a raw this, so it must be gone before the object is.
    PlayableTrackData::OnUndoRedoPerformed.Unsubscribe(undoRedoPerformed);
    engine::ProcessInstance<ITrackEditor>::Remove(this);
}

void TrackEditorGUI::Awake() {
    // The token is kept because the destructor needs it to unsubscribe.
    undoRedoPerformed =
        PlayableTrackData::OnUndoRedoPerformed.Subscribe([this](double time) { HandleOnUndoRedoPerformed(time); });
    // The note selection contexts select their notes through the scene's editor.
    engine::ProcessInstance<TrackEditorGUI>::Install(this);
    // The conductor calls the editor while it lives.
    engine::ProcessInstance<ITrackEditor>::InstallSelf(this);
}

void TrackEditorGUI::Update() { NoteSelectionContext::SelectWaitingContextIfPossible(); }

// ---- Modes ----

EditorMode TrackEditorGUI::editorMode() {
    for (const ModeState& entry : kModeStates)
        if (GameStates::IsActive(entry.state())) return entry.mode;
    // Reached in ordinary play too, when no editor state is active. A caller that must tell the
    // two cases apart asks Track::IsEditing() as well, as the Is...Mode tests below do.
    return EditorMode::NoteEditor;
}

// Asks the matching state to become active and stores nothing here; the getter reads the mode back
// from the game states.
void TrackEditorGUI::editorMode(EditorMode mode) {
    for (const ModeState& entry : kModeStates) {
        if (entry.mode != mode) continue;
        if (GameState* state = entry.state()) state->BecomeActive();
        return;
    }
}

// Steps through AllowedEditorModes and wraps. With the default list, ClipInfoEditor leads back to
// NoteEditor, and a mode outside the list, such as VisualEditor, also leads to the front entry.
void TrackEditorGUI::CycleEditorMode() {
    if (AllowedEditorModes.empty()) return;
    const auto current = std::find(AllowedEditorModes.begin(), AllowedEditorModes.end(), editorMode());
    // The end() test must come first, because current + 1 is invalid on an end iterator.
    const bool last = current == AllowedEditorModes.end() || current + 1 == AllowedEditorModes.end();
    editorMode(last ? AllowedEditorModes.front() : *(current + 1));
}

void TrackEditorGUI::SetEditorModeIfAllowed(EditorMode newMode) {
    if (std::find(AllowedEditorModes.begin(), AllowedEditorModes.end(), newMode) != AllowedEditorModes.end())
        editorMode(newMode);
}

// These tests read false outside editing, even though editorMode() still answers NoteEditor then.
bool TrackEditorGUI::IsClipInfoMode() { return Track::IsEditing() && editorMode() == EditorMode::ClipInfoEditor; }
bool TrackEditorGUI::IsTrackTurnMode() { return Track::IsEditing() && editorMode() == EditorMode::TrackTurnEditor; }
bool TrackEditorGUI::IsFeverTimeMode() { return Track::IsEditing() && editorMode() == EditorMode::FeverTimeEditor; }
bool TrackEditorGUI::IsVisualEditorMode() { return Track::IsEditing() && editorMode() == EditorMode::VisualEditor; }
// The exact opposite of IsClipInfoMode, so it is true during normal play.
bool TrackEditorGUI::IsTrackDataMode() { return !Track::IsEditing() || editorMode() != EditorMode::ClipInfoEditor; }

// ---- Playback speed and zoom ----

double TrackEditorGUI::NextPlaybackPitch(double basePitch, bool faster) {
    // Works in octaves, where doubling is +1 and halving is -1. The snap then rounds to a quarter:
    // 1.1 faster gives 1.1375 octaves, rounded to 1.25, a pitch of about 2.38.
    const double octaves = std::log2(basePitch) + (faster ? 1.0 : -1.0);
    const double snapped = std::exp2(std::round(octaves * 4.0) * 0.25);
    // The limits come after the snap, so 16 made faster gives 32 and is cut back to 16.
    return std::min(MaxPlaybackPitch, std::max(MinPlaybackPitch, snapped));
}

void TrackEditorGUI::ChangeZoomByAmount(int changeAmount) {
    // Returning early keeps a zoom that lies between two steps as it is; going on would snap it.
    if (changeAmount == 0) return;
    // The zoom must be above zero for the logarithm. The default 4 is 4 half steps, and a change
    // of +1 makes 5, a zoom of about 5.66.
    const int halfSteps = static_cast<int>(std::round(2.0 * std::log2(static_cast<double>(GUIEditorZoom))));
    const int clamped = std::clamp(changeAmount + halfSteps, -MaxZoomHalfSteps, MaxZoomHalfSteps);
    GUIEditorZoom = static_cast<float>(std::exp2(clamped * 0.5));
}

// ---- Difficulty layers ----

std::optional<double> TrackEditorGUI::CycleDifficultyTime(const std::vector<CheckpointSection>& sections, double time,
                                                          int direction) {
    const int count = static_cast<int>(sections.size());
    int found = -1;
    // Both ends of a section count as inside, so a time shared by two sections belongs to the one
    // listed first.
    for (int i = 0; i < count && found < 0; ++i) {
        const CheckpointSection& section = sections[static_cast<std::size_t>(i)];
        if (section.startTime <= time && time <= section.endTime) found = i;
    }
    if (found < 0) return std::nullopt;
    // Adding count before the second remainder keeps the index from going negative: with three
    // sections, -1 from section 0 gives -1, then 2.
    const int target = ((found + direction) % count + count) % count;
    const CheckpointSection& from = sections[static_cast<std::size_t>(found)];
    const CheckpointSection& to = sections[static_cast<std::size_t>(target)];
    // Keeps the distance from the section's start. Time 17 in a section from 10 to 20 becomes 47
    // in one from 40 to 45, and is clamped to 45.
    return std::clamp(to.startTime + (time - from.startTime), static_cast<double>(to.startTime),
                      static_cast<double>(to.endTime));
}

// Moves the cursor but leaves the note selection and the cue point alone. Without a chart, or
// outside all sections, nothing happens.
void TrackEditorGUI::CycleDifficulty(int direction) {
    if (!frameInfo.trackData) return;
    if (std::optional<double> time = CycleDifficultyTime(frameInfo.trackData->CheckpointSections(),
                                                                    frameInfo.currentTimeNoLatency, direction))
        SetCurrentTrackTime(*time, false, false);
}

// ---- The cursor ----

void TrackEditorGUI::SetCurrentTrackTime(double time, bool canChangeSelection, bool canChangeCue) {
    PlayableTrackData* chart = frameInfo.trackData;
    if (!chart) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    time = std::clamp(time, 0.0, static_cast<double>(std::max(chart->SoundEndTime(), 0.0f)));
    // The snapshot is changed at once, so later commands in the same frame start from the new
    // time. Both times get the same value, with no latency applied.
    frameInfo.currentTimeNoLatency = time;
    frameInfo.currentTimeWithLatency = static_cast<float>(time);
    Track* track = Track::Instance();
    // Only the note editor selects notes.
    const bool selects = canChangeSelection && editorMode() == EditorMode::NoteEditor;
    // Must run before the music restarts, because a new Shift range takes its start from the
    // track's present time. It also runs outside the note editor, where it clears the range.
    if (canChangeSelection) UpdateSelectionRangeStart(*chart, selects);
    if (track) track->RestartGameMusic(time, false, true);
    if (canChangeSelection) selectionTimeEnd = selectionTimeBegin > 0.0f ? static_cast<float>(time) : -1.0f;
    if (canChangeCue) {
        const int cue = chart->GetTrackCuePointIndexForTime(static_cast<float>(time));
        if (cue != chart->CurrentTrackCuePointIndex()) chart->CurrentTrackCuePointIndex(cue);
    }
    // Comes after both ends of the range are updated, since it selects from them.
    if (selects) SelectCursorRange(*chart, time);
    // Claps queued so far were timed from the old position.
    StopAllClapNotes();
    // A moved time is a grace period for the player, like leaving the editor.
    if (track) track->debugState.invincibilityTimeLeft = DebugOptions::InvincibilityDurationAfterUsingEditor;
}

// Sets, keeps or drops the fixed end of a Shift range; SetCurrentTrackTime moves the other end.
void TrackEditorGUI::UpdateSelectionRangeStart(const PlayableTrackData& chart, bool selects) {
    Track* track = Track::Instance();
    if (!IsMultipleSelectModifierKeyDown() || !Track::IsEditing() || !selects || !track) {
        selectionTimeBegin = -1.0f;
        return;
    }
    // A start already set stays put, so repeated moves with Shift held stretch or shrink one
    // range.
    if (selectionTimeBegin >= 0.0f) return;
    // A Shift range starts where the cursor was, or at the first selected note.
    selectionTimeBegin = static_cast<float>(track->GetCurrentTrackTime(0.0, Track::MusicContext::Game));
    // The first selected note overrides the cursor: with the cursor at 14.5 and the first selected
    // note at 12.0, the range starts at 12.0.
    for (int i = 0; i < chart.NoteCount(); ++i)
        if (chart.IsNoteSelected(i)) {
            selectionTimeBegin = chart.GetNote(i).time;
            break;
        }
}

void TrackEditorGUI::SelectCursorRange(PlayableTrackData& chart, double time) {
    // While the music stands, landing on a note selects it alone; moving while it plays selects nothing.
    int first = 0;
    // first and end form a half-open range; left at 0 and 0 they select nothing.
    int end = 0;
    Track* track = Track::Instance();
    if (selectionTimeBegin >= 0.0f && selectionTimeEnd >= 0.0f) {
        // Min and max allow a range dragged backwards, and 0.01 seconds on each side takes in
        // notes lying right on its ends. From 4.0 back to 2.0 it covers about 1.99 to 4.01.
        first = chart.GetLastNoteIndexBeforeTime(std::min(selectionTimeBegin, selectionTimeEnd) - 0.01f) + 1;
        end = chart.GetLastNoteIndexBeforeTime(std::max(selectionTimeBegin, selectionTimeEnd) + 0.01f) + 1;
    } else if (!(track && track->IsPlayingTrackMusic())) {
        // Looks slightly past the cursor, then checks the distance: at time 5.0 a note at 5.005 is
        // selected, one at 4.98 is not.
        const int last = chart.GetLastNoteIndexBeforeTime(static_cast<float>(time) + 0.01f);
        if (last >= 0 && std::fabs(chart.GetNote(last).time - time) <= 0.01) {
            first = last;
            end = last + 1;
        }
    }
    // Built afresh with one flag per note, so it replaces the old selection, even when no note is
    // hit.
    std::vector<bool> selection(static_cast<std::size_t>(std::max(chart.NoteCount(), 0)), false);
    for (int i = std::max(first, 0); i < end && i < chart.NoteCount(); ++i) selection[static_cast<std::size_t>(i)] = true;
    chart.NoteIsSelected(std::move(selection));
}

double TrackEditorGUI::GetQuantizedMoveTime(float forTime, int quantizationTicks) const {
    const PlayableTrackData* chart = frameInfo.trackData;
    if (!chart) return forTime;
    const float tickLength = chart->GetTimeSignatureAtTime(forTime).tickLength;
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(tickLength > 0.0f) || !(Quantization > 0.0f)) return forTime;
    // With Quantization 1/32 and a tick of 1/4, a cell is 0.125 ticks. Tick 10.3 snaps to 10.25,
    // and one step forward lands on 10.375.
    const float cell = Quantization / tickLength;
    const float snapped = std::round(chart->GetTickAtTime(forTime) / cell) * cell;
    float result = chart->GetTimeForTick(snapped + cell * static_cast<float>(quantizationTicks));
    // The first result serves to find the signature landed in. If its tick length differs, the
    // step is taken again from the same snapped tick with that signature's cell: a tick of 1/8
    // makes it 0.25 instead of 0.125.
    if (quantizationTicks < 0) {
        const float landedLength = chart->GetTimeSignatureAtTime(result).tickLength;
        if (landedLength > 0.0f && std::fabs(landedLength - tickLength) > 0.001f)
            result = chart->GetTimeForTick(snapped + Quantization / landedLength * static_cast<float>(quantizationTicks));
    }
    return result;
}

// ---- Edit transactions ----

void TrackEditorGUI::BeginEditing() {
    // There is no depth count: a second begin is ignored, and the first EndEditing closes the
    // transaction for everyone who joined it.
    if (trackDataCurrentlyEditing || !frameInfo.trackData) return;
    // Remembered apart from the snapshot, so EndEditing reaches the chart that was opened even if
    // frameInfo has moved to another.
    trackDataCurrentlyEditing = frameInfo.trackData;
    trackDataCurrentlyEditing->BeginEditing(frameInfo.currentTimeNoLatency);
}

void TrackEditorGUI::BeginEditingJustObject(engine::Object* justObject) {
    if (trackDataCurrentlyEditing || !frameInfo.trackData) return;
    trackDataCurrentlyEditing = frameInfo.trackData;
    trackDataCurrentlyEditing->BeginEditingJustObject(frameInfo.currentTimeNoLatency, justObject);
}

void TrackEditorGUI::EndEditing() {
    if (!trackDataCurrentlyEditing) return;
    trackDataCurrentlyEditing->EndEditing(frameInfo.currentTimeNoLatency);
    trackDataCurrentlyEditing = nullptr;
    // Defers storing the cursor time and selection to StoreUndoTimingIfNeeded, which can then take
    // in changes made after the transaction closed.
    updateUndoTimingAtEndOfFrame = true;
}

void TrackEditorGUI::StoreUndoTimingIfNeeded() {
    if (!updateUndoTimingAtEndOfFrame) return;
    // Cleared before the chart is checked, so a request without a chart is dropped rather than
    // kept for the next one.
    updateUndoTimingAtEndOfFrame = false;
    PlayableTrackData* chart = frameInfo.trackData;
    if (!chart) return;
    TrackEditorUndoRedoStore& store = chart->undoRedoStore();
    store.SetStateForUndo(store.undoRedoCount, frameInfo.currentTimeNoLatency, chart->NoteIsSelected());
}

void TrackEditorGUI::NewTrackPlaying(const PlayableTrackData*) {
    clipInfoEditorData.startedPlayingFromClipTime = 0.0;
    // The history belongs to the chart that made it.
    UndoRedoStack::ClearHistory();
}

void TrackEditorGUI::HandleOnUndoRedoPerformed(double trackTime) {
    // The cursor goes to the event's time, but the selection is not recomputed from it.
    if (frameInfo.trackData) SetCurrentTrackTime(trackTime, false, false);
}

// Both outputs are set to 0 first, so the early return leaves defined values. Taps at 0, 0.5 and
// 1.0 give a gap of 0.5 and 120 BPM.
void TrackEditorGUI::GetTappedBPM(double& timeBetweenTaps, double& bpm) const {
    timeBetweenTaps = 0.0;
    bpm = 0.0;
    if (tappedOutBeats.size() < 2) return;
    double sum = 0.0;
    for (std::size_t i = 1; i < tappedOutBeats.size(); ++i) sum += tappedOutBeats[i] - tappedOutBeats[i - 1];
    timeBetweenTaps = sum / static_cast<double>(tappedOutBeats.size() - 1);
    // Taps with identical times leave the tempo at 0 instead of dividing by zero.
    if (timeBetweenTaps > 0.0) bpm = 60.0 / timeBetweenTaps;
}

} // namespace vurn
