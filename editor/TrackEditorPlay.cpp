// TrackEditorGUI in a running play: the conductor's calls, the frame's
// commands, the debug pause, clip playback and claps.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "chart/UndoRedoStack.h"
#include "editor/DetailedTimelineUI.h"
#include "editor/TrackEditorGUI.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameStates.h"
#include "input/InputMapping.h"
#include "input/InputMappingSeams.h"
#include "play/Track.h"

namespace vurn {

namespace {

using engine::Input;
using engine::KeyCode;
using EditorCommand = InputMapping::VurnCommands;

bool EditorCommandDown(EditorCommand command) { return InputMapping::GetKeyDown(command); }

// A null object is skipped, and SetActive is called only when the state really changes, so
// repeated calls with the same value do nothing.
void ShowEditorObject(engine::GameObject* object, bool show) {
    if (object && object->activeSelf() != show) object->SetActive(show);
}

} // namespace

// ---- The conductor's calls ----

void TrackEditorGUI::Setup() { ShowEditorObject(gameObject(), false); }

// Leaves the editor object hidden when there is no track, no first play state or no chart.
// Otherwise the cue point nearest the current time is selected before the editor shows, so cue
// commands start from where the play stands.
void TrackEditorGUI::StartEditing() {
    // Must come first: the checks and the selection below read frameInfo.trackData, which would
    // otherwise be left from an earlier frame.
    UpdateFrameInfo();
    Track* track = Track::Instance();
    const PlayState* first = track ? track->playStateFirst() : nullptr;
    if (!first || !frameInfo.trackData) return;
    StopAllClapNotes();
    if (IsClipInfoMode())
        frameInfo.trackData->SelectClipCuePointClosestToTime(
            static_cast<float>(clipInfoEditorData.GetCurrentTrackTime(0.0)));
    else
        frameInfo.trackData->SelectTrackCuePointClosestToTime(first->currentTrackTime);
    ShowEditorObject(gameObject(), true);
}

void TrackEditorGUI::StopEditing() {
    StopAllClapNotes();
    ShowEditorObject(gameObject(), false);
}

// Keeps only the smoothed clock. Clip playback has no timer of its own: its time is worked out
// from this value, so it advances only as far as these calls move it.
void TrackEditorGUI::UpdateDSP(double smoothedDspTime, double) { clipInfoEditorData.smoothedDspTime = smoothedDspTime; }

// ---- The frame ----

void TrackEditorGUI::UpdateEditor() {
    UpdateFrameInfo();
    // This return skips more than the keys: the clip and pause upkeep, the stop at the end of the
    // sound and the claps also wait while the panel shows or input is blocked.
    if (engine::ProcessInstance<IInputDebugPanel>::GetOrBase().IsPanelVisible() || InputIsBlocked()) return;
    Track* track = Track::Instance();
    if (!track) return;
    // The movement modifier with Z undoes; adding the multiple-select modifier turns the same
    // press into a redo.
    if ((IsMovementModifierKeyDown()) && Input::GetKeyDown(KeyCode::Z)) {
        if (IsMultipleSelectModifierKeyDown()) UndoRedoStack::PerformRedo();
        else UndoRedoStack::PerformUndo();
    }
    // Runs ahead of the pause commands, so they act on a pause state that already matches the
    // editor mode.
    UpdateClipPlaybackAndPause();
    // Passing true allows a pause during normal play; the EditorPlayPause command below passes
    // false and so cannot start one there.
    if (EditorCommandDown(EditorCommand::DebugPause)) TogglePlayPause(true);
    UpdatePlaybackSpeed();
    UpdateZoomAndCuePoints();
    if (EditorCommandDown(EditorCommand::ReturnToCuePoint) && frameInfo.trackData) {
        if (IsTrackDataMode()) SetTimeToCuePoint();
        else SetClipInfoTime(frameInfo.trackData->CurrentClipCuePointTime(), false);
    }
    // In edit mode the play is held at the end of the sound. The comparison is strict, so standing
    // exactly on the end time does not trigger it again.
    if (frameInfo.trackData && track->IsInEditMode() &&
        frameInfo.currentTimeNoLatency > frameInfo.trackData->SoundEndTime()) {
        SetDebugPaused(true);
        SetCurrentTrackTime(frameInfo.trackData->SoundEndTime(), true, false);
    }
    if (Track::IsEditing() && EditorCommandDown(EditorCommand::Cancel)) track->SwitchToPlayModeFromRecording();
    if (EditorCommandDown(EditorCommand::OpenEditor)) {
        if (Track::IsEditing()) track->SwitchToPlayModeFromRecording();
        else if (Track::IsPlaying()) track->SwitchToRecording();
    }
    if (Track::IsEditing() && EditorCommandDown(EditorCommand::ChangeEditorMode)) CycleEditorMode();
    // With left shift held, the press is not taken as play/pause.
    if (EditorCommandDown(EditorCommand::EditorPlayPause) && !Input::GetKey(KeyCode::LeftShift))
        TogglePlayPause(false);
    if (EditorCommandDown(EditorCommand::ToggleSpectrumData))
        if (DetailedTimelineUI* detailed = GetDetailedTimelineUI()) detailed->ToggleSpectrum();
    HandleEditorModeInput();
    HandleClapNotes();
    // The debug volume applies just while editing, and claps lower its multiplier to 0.6 so that
    // they stand out from the music.
    track->debugState.applyDebugVolume = Track::IsEditing();
    track->debugState.debugVolumeMultiplier = EnableClapNotes ? 0.6f : 1.0f;
    StoreUndoTimingIfNeeded();
}

// Keeps the chart's music and the clip from running together. Entering clip info mode unpaused
// starts the clip at its kept time and pauses the music. Leaving it with the clip on resumes the
// music and stops the clip. If the clip was already stopped, the pause is left as it was.
void TrackEditorGUI::UpdateClipPlaybackAndPause() {
    Track* track = Track::Instance();
    if (IsClipInfoMode()) {
        // The chart's music stands while the clip plays on its own.
        if (!IsDebugPaused()) SetClipInfoTime(static_cast<float>(clipInfoEditorData.GetCurrentTrackTime(0.0)), true);
        // Covers a clip that is meant to play but is not actually playing: it is started again
        // from the time it has reached.
        if (clipInfoEditorData.shouldBePlaying && !clipInfoEditorData.isActuallyPlaying())
            SetClipInfoTime(static_cast<float>(clipInfoEditorData.GetCurrentTrackTime(0.0)), true);
        // Repeated on each pass in this mode, so music resumed elsewhere is paused again.
        SetDebugPaused(true);
    } else if (clipInfoEditorData.shouldBePlaying) {
        if (track) SetDebugPaused(false);
        StopClipInfoPlaying();
    }
}

void TrackEditorGUI::UpdatePlaybackSpeed() {
    if (!EditorCommandDown(EditorCommand::PlaybackSlow)) return;
    // The new pitch is stored in frameInfo even without a track, since the next press steps on
    // from it.
    frameInfo.basePitch = NextPlaybackPitch(frameInfo.basePitch, InputMapping::GetKey(EditorCommand::AlternatePress));
    if (Track* track = Track::Instance()) track->ChangePitch(frameInfo.basePitch);
}

void TrackEditorGUI::UpdateZoomAndCuePoints() {
    // The modifier turns the cue point keys into zoom keys. The return keeps the same press from
    // also moving the cue point.
    if (IsMultipleSelectModifierKeyDown()) {
        if (EditorCommandDown(EditorCommand::GoToNextCuePoint)) ChangeZoomByAmount(-1);
        else if (EditorCommandDown(EditorCommand::GoToPreviousCuePoint)) ChangeZoomByAmount(1);
        return;
    }
    // These are two separate tests, so both keys in one frame step back and then forward.
    if (EditorCommandDown(EditorCommand::GoToPreviousCuePoint)) GoToCuePoint(-1);
    if (EditorCommandDown(EditorCommand::GoToNextCuePoint)) GoToCuePoint(1);
}

void TrackEditorGUI::GoToCuePoint(int direction) {
    PlayableTrackData* chart = frameInfo.trackData;
    if (!chart) return;
    if (IsTrackDataMode()) {
        if (direction < 0) chart->SelectPreviousTrackCuePoint();
        else chart->SelectNextTrackCuePoint();
        SetTimeToCuePoint();
        return;
    }
    if (direction < 0) chart->SelectPreviousClipCuePoint();
    else chart->SelectNextClipCuePoint();
    // Passing false keeps the clip's state: a playing clip goes on from the cue point, a stopped
    // one just moves there.
    SetClipInfoTime(chart->CurrentClipCuePointTime(), false);
}

// ---- Play and pause ----

void TrackEditorGUI::TogglePlayPause(bool allowPausingGamePlay) {
    if (IsTrackDataMode()) {
        // Resuming is possible in any state, but starting a pause needs the editing state or the
        // caller's permission.
        if (GameStates::IsActive(GameStates::EditingTrack.Get()) || allowPausingGamePlay || IsDebugPaused())
            SetDebugPaused(!IsDebugPaused());
        return;
    }
    if (!IsClipInfoMode()) return;
    // A stopped clip reports the time it was stopped at, so the start in the other branch
    // continues from there.
    if (clipInfoEditorData.shouldBePlaying) StopClipInfoPlaying();
    else SetClipInfoTime(static_cast<float>(clipInfoEditorData.GetCurrentTrackTime(0.0)), true);
}

bool TrackEditorGUI::IsDebugPaused() {
    const Track* track = Track::Instance();
    return track && track->debugState.musicPaused;
}

void TrackEditorGUI::SetDebugPaused(bool value) {
    if (Track* track = Track::Instance()) track->SetDebugPaused(value);
}

void TrackEditorGUI::SetTimeToCuePoint() {
    if (frameInfo.trackData) SetCurrentTrackTime(frameInfo.trackData->CurrentTrackCuePointTime(), true, false);
}

// ---- Clip playback ----

double TrackEditorGUI::ClipInfoEditorData::GetCurrentTrackTime(double latency) const {
    // A start stamp of zero or less means the clip was never started, so no time has elapsed.
    const double elapsed = startedPlayingAtDsp <= 0.0 ? 0.0 : smoothedDspTime - startedPlayingAtDsp;
    // Started from clip time 10 at clock 100, with the clock now at 103.5 and a latency of 0.5,
    // this gives 10 + 3 = 13. When stopped, the factor is 0 and the result stays 10. The max keeps
    // the time from falling before the start point while the latency has not yet passed.
    return startedPlayingFromClipTime + (shouldBePlaying ? 1.0 : 0.0) * std::max(0.0, elapsed - latency);
}

void TrackEditorGUI::SetClipInfoTime(float clipTime, bool forcePlay) {
    // Read before StopClipInfoPlaying clears the flag; otherwise a playing clip would stop on
    // every jump made without forcePlay.
    const bool wasOn = clipInfoEditorData.shouldBePlaying;
    clipInfoEditorData.startedPlayingOffset = 0.0f;
    StopClipInfoPlaying();
    // Outside clip info mode the call only stops the clip and the claps, and clipTime is ignored.
    if (IsClipInfoMode()) {
        const bool playing = forcePlay || wasOn;
        clipInfoEditorData.shouldBePlaying = playing;
        clipInfoEditorData.startedPlayingAtDsp = clipInfoEditorData.smoothedDspTime;
        // Replaces the time that the stop above has just kept; start stamp and start time must
        // change together, or the elapsed time would be added to the wrong base.
        clipInfoEditorData.startedPlayingFromClipTime = clipTime;
        if (playing) {
            // No clip source yet: the clip time counts on the clock without sound.
            if (clipTime < 0.0f) clipInfoEditorData.startedPlayingOffset += clipTime;
            clipInfoEditorData.hasConfirmedDspPlayingTime = true;
            clipInfoEditorData.startedPlayingFromSample = 0;
        }
    }
    StopAllClapNotes();
}

void TrackEditorGUI::StopClipInfoPlaying() {
    // Stopping keeps the clip time, so starting again continues from it.
    if (clipInfoEditorData.shouldBePlaying)
        clipInfoEditorData.startedPlayingFromClipTime = clipInfoEditorData.GetCurrentTrackTime(0.0);
    // Cleared after the time is kept, because GetCurrentTrackTime counts elapsed time only while
    // this flag is set. Cleared first, the clip would fall back to its last start point.
    clipInfoEditorData.shouldBePlaying = false;
}

} // namespace vurn
