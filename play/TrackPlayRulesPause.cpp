// The play rules' pause and resume (with a short rewind) and the
// application's pause and focus.
#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "core/settings/EditorSettings.h"
#include "engine/application/Application.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "play/GameplayVariables.h"
#include "play/ITrackGameplay.h"
#include "play/ITrackJudgingRules.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/TrackPlayRules.h"
#include "play/TrackShared.h"

namespace vurn {

namespace {

using trackshared::Analytics;
using trackshared::Layer;

} // namespace

// ---- Pause and resume ----

void TrackPlayRules::PauseGame() {
    // The tweak settings track has no paused state of its own; pausing it leads back to the
    // options.
    if (m_track.IsInGameState(Track::TrackGameState::PlayingTweakSettingsTrack)) {
        m_track.RequestGameState(Track::TrackGameState::Options);
        return;
    }
    // Any other state ignores the call, so a second pause while already paused does nothing.
    if (!m_track.IsInGameState(Track::TrackGameState::PlayingTrack)) return;
    // UiKeep freezes the HUD easing while this flag is set, so it is cleared when the real pause
    // takes over.
    m_track.debugState.musicPaused = false;
    m_track.ChangeGameState(Track::TrackGameState::PausedTrack);
    Analytics("gamePause", m_track.FirstPlayState(), {});
}

void TrackPlayRules::HandlePauseGame() {
    // Stops everything that runs on scaled time; the HUD easing goes on because it uses unscaled
    // time.
    engine::Time::SetTimeScale(0);
    m_track.StopAllClipsForContext(Track::MusicContext::Game);
}

void TrackPlayRules::HandleUnpauseGame() {
    // On the way into UnpausingTrack this leaves everything to UnPauseGame, which sets the time
    // scale itself and lets ResumeAfterUnpause clear the flag.
    if (m_track.ShouldBeInGameState(Track::TrackGameState::UnpausingTrack)) return;
    m_track.debugState.musicPaused = false;
    engine::Time::SetTimeScale(static_cast<float>(m_track.basePitch()));
}

// Resumes from the pause, at once or after gliding back a little. The branches below choose
// whether to rewind and how far back it may go; both ways end in ResumeAfterUnpause.
void TrackPlayRules::UnPauseGame(bool /*doDelay*/) {
    if (!m_track.ShouldBeInGameState(Track::TrackGameState::PausedTrack)) return;
    m_track.RequestGameState(Track::TrackGameState::UnpausingTrack);
    engine::Time::SetTimeScale(static_cast<float>(m_track.basePitch()));

    PlayState* p = m_track.FirstPlayState();
    const PlayableTrackData* chart = p ? p->trackData() : nullptr;
    float target = p ? p->currentGameplayTime() - GameplayVariables::Current().unpauseRewind : 0.0f;
    float lowerBound = 0;
    bool rewind = false;
    if (!p || !chart) {
        rewind = false;
    } else if (p->isDoingRewind) {
        // A rewind already under way when the game was paused is finished: target and bound are
        // both the section's start, so the later max gives exactly that time.
        target = lowerBound = p->rewindSection.startTime;
        p->isDoingRewind = false;
        rewind = true;
    } else if (p->IsCalibration()) {
        rewind = false;
    } else if (p->CurrentTrackDataSection().trackType == TrackType::Tutorial) {
        // In a tutorial the rewind stops at the start of the rewind section reached so far. During
        // a demonstration, or without such a section, play resumes on the spot.
        const int section = chart->GetRewindSectionIndex(p->maxReachedGameplayTime);
        if (!chart->IsDemonstratingAtTime(p->maxReachedGameplayTime) && section >= 0) {
            lowerBound = chart->RewindSections()[static_cast<std::size_t>(section)].startTime;
            rewind = true;
        }
    } else {
        // Never back into the previous checkpoint.
        lowerBound = PlayableTrackCheckpoints::GetCheckpointBeginTime(chart->TrackDataSections(), p->currentCheckpoint);
        rewind = true;
    }

    // rewind is set only in branches where both p and chart exist, so they are used without
    // further checks from here on.
    if (rewind && p->doneWithAllNotesBefore >= 0) {
        // Notes cleared just before the pause stay hidden while the rewind replays them.
        p->dontDrawNotesBeforeIndex = std::max(p->dontDrawNotesBeforeIndex, p->doneWithAllNotesBefore);
        // Looks 0.05 seconds ahead and takes the last note of a group at the same time. With no
        // note found, the -1 keeps the loop from running.
        const int around = chart->GetLastNoteIndexBeforeTime(p->currentGameplayTime() + 0.05f);
        const int last = around >= 0 ? chart->GetNotesAtSameTime(around).max : -1;
        const auto& states = p->noteStates();
        for (int i = p->doneWithAllNotesBefore; i <= last && i < static_cast<int>(states.size()); ++i) {
            // Stops at the first note not cleared, so the hidden notes form one unbroken run: from
            // 20, with 20 and 21 cleared and 22 not, the index becomes 21.
            if (!states[static_cast<std::size_t>(i)].IsCleared()) break;
            p->dontDrawNotesBeforeIndex = std::max(p->dontDrawNotesBeforeIndex, i);
        }
    }

    float newGameplayTime = p ? p->currentGameplayTime() : 0.0f;
    float rollBackTime = newGameplayTime;
    if (!rewind) {
        ResumeAfterUnpause(newGameplayTime, rollBackTime);
        return;
    }
    newGameplayTime = Layer<ITrackJudgingRules>().RestartGameplayAndResetUnenteredNotes(*p);
    // The later time wins: paused at 50 with a rewind of 2, the target is 48, but a checkpoint
    // beginning at 49 makes it 49.
    rollBackTime = std::max(target, lowerBound);
    // Starts at the present audio time, so the tween glides back from there without a jump.
    m_track.restartTrackContinueTimeOverride = m_track.currentAudioTrackTime;
    // A tween left from an earlier resume would write to the same value, so it is ended first.
    KillTween(restartTrackContinueTimeOverrideTweener);
    restartTrackContinueTimeOverrideTweener =
        engine::Tween::To([this] { return m_track.restartTrackContinueTimeOverride; },
                          [this](double value) { m_track.restartTrackContinueTimeOverride = value; }, rollBackTime,
                          GameplayVariables::Current().unpauseDuration);
    // Both times are captured by value because the locals are gone when the tween ends; this is
    // captured as a plain pointer, so the object has to outlive the tween.
    restartTrackContinueTimeOverrideTweener->SetUpdate(true).OnComplete([this, newGameplayTime, rollBackTime] {
        restartTrackContinueTimeOverrideTweener.reset();
        // The override ends before the music restarts, so the glide no longer sets the time.
        m_track.restartTrackContinueTimeOverride = -1;
        ResumeAfterUnpause(newGameplayTime, rollBackTime);
    });
}

void TrackPlayRules::ResumeAfterUnpause(float newGameplayTime, float rollBackTime) {
    m_track.debugState.musicPaused = false;
    if (PlayState* p = m_track.FirstPlayState()) {
        // Gameplay time is only ever moved back here; a later or equal value leaves it alone.
        if (newGameplayTime < p->currentGameplayTime()) p->SetGameplayTime(newGameplayTime);
        ClearNoteVisualStates(*p);
        if (ITrackGameplay* gameplay = Track::Gameplay()) gameplay->SnapWheelToNextNote(*p);
    }
    // The music starts at the rolled-back time, which can differ from the gameplay time set above.
    m_track.RestartGameMusic(rollBackTime, true, false);
    m_track.RequestGameState(Track::TrackGameState::PlayingTrack);
}

void TrackPlayRules::HandleApplicationPause(bool paused) {
    if (paused) {
        // Only notes the wish to pause; the pause itself follows when the application comes back.
        // An application that runs in the background isn't marked.
        if (!engine::Application::runInBackground()) shouldPauseWhenApplicationUnpausedOrRefocused = true;
    } else {
        PauseFromApplicationUnpauseOrRefocus();
    }
}

bool TrackPlayRules::PauseGameOnFocusLost() { return EditorSettings::Instance().PauseGameOnFocusLost(); }

void TrackPlayRules::HandleApplicationFocus(bool hasFocus) {
    // With the setting off, losing and regaining focus are both ignored.
    if (!PauseGameOnFocusLost()) return;
    if (!hasFocus) shouldPauseWhenApplicationUnpausedOrRefocused = true;
    else PauseFromApplicationUnpauseOrRefocus();
}

void TrackPlayRules::PauseFromApplicationUnpauseOrRefocus() {
    if (!shouldPauseWhenApplicationUnpausedOrRefocused) return;
    // The flag is shared by the pause and focus handlers. Clearing it before the call means that a
    // return reporting both pauses the game only once.
    shouldPauseWhenApplicationUnpausedOrRefocused = false;
    m_track.PauseGame();
}

} // namespace vurn
