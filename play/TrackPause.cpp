// Pausing and resuming a play (with a short rewind), the application's pause
// and focus, failure, revival and completion.
#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandle.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/application/Application.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "framework/assets/DebugOptions.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/GameStateManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/ScoreState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "play/ITrackGameplay.h"
#include "play/TrackRulesHooks.h"
#include "play/TrackSceneHooks.h"

namespace vurn {

namespace {

// Does nothing until the analytics hook is installed, so callers need not check it. A null play
// state is passed on to the hook as it is.
void Analytics(const char* event, const PlayState* playState, const std::string& endType = {},
               const std::string& scene = {}) {
    if (TrackSceneHooks::analytics) TrackSceneHooks::analytics(event, playState, endType, scene);
}

// Looks up the instance on every call and falls back to a default-built set while there is none.
// The fallback is made once and not deleted, so a returned reference to it stays valid.
const GameplayVariables& Tuning() {
    if (const GameplayVariables* variables = GameplayVariables::Instance()) return *variables;
    static const GameplayVariables* defaults = new GameplayVariables();
    return *defaults;
}

// Used as the delay of the revival tweens; without the hook it is 0 and they start at once.
float HealthBarUpTime() { return TrackRulesHooks::healthBarUpTime ? TrackRulesHooks::healthBarUpTime() : 0.0f; }

// The hook runs before the list is emptied, so it still sees the states it has to clear.
void ClearVisualStates(PlayState& playState) {
    if (TrackSceneHooks::clearVisualStates) TrackSceneHooks::clearVisualStates(playState);
    playState.noteVisualStates.clear();
}

// Returns the gameplay time to go on from. Without the hook that is the current time, so the
// callers' "earlier than now" tests leave the play where it is.
float RestartGameplay(PlayState& playState) {
    return TrackRulesHooks::restartGameplayAndResetUnenteredNotes
               ? TrackRulesHooks::restartGameplayAndResetUnenteredNotes(playState)
               : playState.currentGameplayTime();
}

// Only a PlayableTrackDataHandle carries this callback; the cast gives null for any other handle,
// or for none, and the call is then skipped.
void UseSongCompleteCallback(PlayState* playState) {
    if (!playState) return;
    if (auto* handle = dynamic_cast<PlayableTrackDataHandle*>(playState->Handle().get()))
        handle->UseSongCompleteCallback(playState);
}

// The member pointer picks which setting is written. Without loaded settings the value is dropped.
void SetPlayerValue(PlayerValuePtr PlayerSettingsData::*value, int to) {
    if (PlayerSettingsData* settings = PlayerSettingsData::Instance()) PlayerValueHelper::SetValue(settings->*value, to);
}

} // namespace

// ---- Pause and resume ----

void Track::PauseGame() {
    // A tweak-settings play has no paused state: pausing it leaves for the options.
    if (IsInGameState(TrackGameState::PlayingTweakSettingsTrack)) {
        RequestGameState(TrackGameState::Options);
        return;
    }
    // In any other state the request is ignored, which lets the application handlers call this
    // without checking the state.
    if (!IsInGameState(TrackGameState::PlayingTrack)) return;
    debugState.musicPaused = false;
    ChangeGameState(TrackGameState::PausedTrack);
    Analytics("gamePause", FirstPlayState(), {});
}

// The game music is stopped, not held, so resuming has to schedule it again through
// RestartGameMusic. Containers of other contexts are not stopped here.
void Track::HandlePauseGame() {
    engine::Time::SetTimeScale(0);
    StopAllClipsForContext(MusicContext::Game);
}

void Track::HandleUnpauseGame() {
    // On the way to UnpausingTrack, UnPauseGame sets the time scale itself and ResumeAfterUnpause
    // clears musicPaused once the rewind is over.
    if (ShouldBeInGameState(TrackGameState::UnpausingTrack)) return;
    debugState.musicPaused = false;
    engine::Time::SetTimeScale(static_cast<float>(basePitch()));
}

// Chooses how far to run back, then either resumes at once or glides the track time back first and
// resumes when the tween completes. Both ways end in ResumeAfterUnpause. The parameter has no
// effect.
void Track::UnPauseGame(bool /*doDelay*/) {
    if (!ShouldBeInGameState(TrackGameState::PausedTrack)) return;
    RequestGameState(TrackGameState::UnpausingTrack);
    engine::Time::SetTimeScale(static_cast<float>(basePitch()));

    PlayState* p = FirstPlayState();
    const PlayableTrackData* chart = p ? p->trackData() : nullptr;
    // The wanted rewind point; lowerBound, chosen below, is the earliest time allowed. Neither
    // matters while rewind stays false.
    float target = p ? p->currentGameplayTime() - Tuning().unpauseRewind : 0.0f;
    float lowerBound = 0;
    bool rewind = false;
    if (!p || !chart) {
        rewind = false;
    } else if (p->isDoingRewind) {
        // With both set to the section's start, the later maximum gives exactly that start,
        // whatever unpauseRewind is. The flag is cleared so that the next unpause takes the
        // ordinary path.
        target = lowerBound = p->rewindSection.startTime;
        p->isDoingRewind = false;
        rewind = true;
    } else if (p->IsCalibration()) {
        // Calibration goes on from where it stood, without a rewind.
        rewind = false;
    } else if (p->CurrentTrackDataSection().trackType == TrackType::Tutorial) {
        // A tutorial rewinds only if the furthest time reached is not in a demonstration and has a
        // rewind section; a negative index means it has none. Otherwise it resumes in place.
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

    // rewind is true only where both p and chart were found, so neither is checked again below.
    if (rewind && p->doneWithAllNotesBefore >= 0) {
        // Notes cleared just before the pause stay hidden while the rewind replays them.
        p->dontDrawNotesBeforeIndex = std::max(p->dontDrawNotesBeforeIndex, p->doneWithAllNotesBefore);
        // Looks 0.05 s past the pause to take in notes cleared slightly early, then widens to the
        // last note at the same time. With no such note, last is -1 and the loop does not run.
        const int around = chart->GetLastNoteIndexBeforeTime(p->currentGameplayTime() + 0.05f);
        const int last = around >= 0 ? chart->GetNotesAtSameTime(around).max : -1;
        const auto& states = p->noteStates();
        for (int i = p->doneWithAllNotesBefore; i <= last && i < static_cast<int>(states.size()); ++i) {
            // Stops at the first note not cleared, even if later ones are. With
            // doneWithAllNotesBefore 10, last 13 and only note 12 uncleared, notes 10 and 11 are
            // taken and 13 is not reached.
            if (!states[static_cast<std::size_t>(i)].IsCleared()) break;
            p->dontDrawNotesBeforeIndex = std::max(p->dontDrawNotesBeforeIndex, i);
        }
    }

    float newGameplayTime = p ? p->currentGameplayTime() : 0.0f;
    float rollBackTime = newGameplayTime;
    if (!rewind) {
        // Both times are the current gameplay time here, or 0 without a play state, so nothing
        // moves back.
        ResumeAfterUnpause(newGameplayTime, rollBackTime);
        return;
    }
    // Two times are carried from here: newGameplayTime for the play state and rollBackTime for the
    // music and the glide.
    newGameplayTime = RestartGameplay(*p);
    // The later of the two wins. At time 40 with a rewind of 2, a checkpoint starting at 39 gives
    // max(38, 39) = 39, and one starting at 30 gives 38.
    rollBackTime = std::max(target, lowerBound);
    // The tween reads its start value from this field, so it has to hold the current audio time
    // before the glide begins. An earlier tween is killed because it would write to the same
    // field.
    restartTrackContinueTimeOverride = currentAudioTrackTime;
    KillTween(restartTrackContinueTimeOverrideTweener);
    restartTrackContinueTimeOverrideTweener =
        engine::Tween::To([this] { return restartTrackContinueTimeOverride; },
                          [this](double value) { restartTrackContinueTimeOverride = value; }, rollBackTime,
                          Tuning().unpauseDuration);
    // The override goes back to -1 before the music restarts, so the glide no longer drives the
    // track time when play resumes.
    restartTrackContinueTimeOverrideTweener->SetUpdate(true).OnComplete([this, newGameplayTime, rollBackTime] {
        restartTrackContinueTimeOverrideTweener.reset();
        restartTrackContinueTimeOverride = -1;
        ResumeAfterUnpause(newGameplayTime, rollBackTime);
    });
}

void Track::ResumeAfterUnpause(float newGameplayTime, float rollBackTime) {
    debugState.musicPaused = false;
    if (PlayState* p = FirstPlayState()) {
        // Gameplay time is only ever moved back here; a later value would skip notes.
        if (newGameplayTime < p->currentGameplayTime()) p->SetGameplayTime(newGameplayTime);
        ClearVisualStates(*p);
        if (ITrackGameplay* gameplay = Gameplay()) gameplay->SnapWheelToNextNote(*p);
    }
    // The music starts at the rolled-back time, which may differ from the gameplay time set above.
    RestartGameMusic(rollBackTime, true, false);
    RequestGameState(TrackGameState::PlayingTrack);
}

void Track::HandleApplicationPause(bool paused) {
    if (paused) {
        // Going to the background only leaves a mark; the pause itself happens on return. If the
        // application keeps running in the background, no mark is made.
        if (!engine::Application::runInBackground()) shouldPauseWhenApplicationUnpausedOrRefocused = true;
    } else {
        PauseFromApplicationUnpauseOrRefocus();
    }
}

void Track::HandleApplicationFocus(bool hasFocus) {
    // With the option off, regaining focus does not use up a mark left by HandleApplicationPause
    // either; that waits for the unpause.
    if (!PauseGameOnFocusLost) return;
    if (!hasFocus) shouldPauseWhenApplicationUnpausedOrRefocused = true;
    else PauseFromApplicationUnpauseOrRefocus();
}

void Track::PauseFromApplicationUnpauseOrRefocus() {
    if (!shouldPauseWhenApplicationUnpausedOrRefocused) return;
    // Cleared before pausing, so when an unpause and a refocus both arrive, in either order, only
    // the first one pauses. The mark is spent even if PauseGame finds nothing to pause.
    shouldPauseWhenApplicationUnpausedOrRefocused = false;
    PauseGame();
}

// ---- Failure and revival ----

void Track::FailSong() {
    PlayTrackCompletedAudio();
    HideCountdownsAndExplainers();
    RequestGameState(TrackGameState::Failed);
    // Also reached from ContinueRefuse and HomePressed, so refusing a revival and quitting such a
    // setup report their end through the same callback and log entry.
    UseSongCompleteCallback(FirstPlayState());
    LogGameEnd("failed");
}

// True when no revival can be offered. A missing tour hook reads as 0, which fails the LoseCount
// test and so always ends the play. With LoseCount 1 and Revival 0, the result depends on an
// advert being ready.
bool Track::ShouldFailAtOnce(const PlayState& playState, bool calibrationTrack) const {
    const auto tour = [](const char* name) { return TrackRulesHooks::tourValue ? TrackRulesHooks::tourValue(name) : 0; };
    const bool advertReady = TrackRulesHooks::netWorkAndAdIsReady && TrackRulesHooks::netWorkAndAdIsReady();
    return calibrationTrack || !playState.CanUseContinue() || tour("LoseCount") < 1 ||
           (!advertReady && tour("Revival") < 1);
}

void Track::ShowContinueMenu() {
    PlayTrackCompletedAudio();
    HideCountdownsAndExplainers();
    // Neither the completion callback nor the end of the game is reported yet, since the play may
    // still be revived.
    ChangeGameState(TrackGameState::ContinueMenu);
}

void Track::ContinueRefuse() {
    debugState.musicPaused = false;
    // FailSong follows at once with its own request, so Failed is the last state asked for.
    RequestGameState(TrackGameState::PlayingTrack);
    FailSong();
}

// Compares addresses only and does not read through the pointer, so tween callbacks may ask about
// a play state that has since been destroyed.
bool Track::HoldsPlayState(const PlayState* playState) const {
    return std::any_of(playStates.begin(), playStates.end(), [&](const auto& p) { return p.get() == playState; });
}

// Revives the play: each song's health climbs from 1 to the revival amount while the track time
// glides back, and the health tween's completion restarts music and play. useItem matters only to
// the continueUsed hook.
void Track::ContinueConfirm(bool useItem) {
    const int level = TrackRulesHooks::tourValue ? TrackRulesHooks::tourValue("Level") : 0;
    const PlayState* first = FirstPlayState();
    // The hook's amount for the level comes first, then the first play state's maximum health,
    // then 0 without a play state.
    const int revivalHp = TrackRulesHooks::maxRevivalHpByLevel ? TrackRulesHooks::maxRevivalHpByLevel(level)
                          : first                              ? first->MaxHealth()
                                                               : 0;
    if (TrackRulesHooks::healthRestoreScaleEffect) TrackRulesHooks::healthRestoreScaleEffect(1);
    const float delay = HealthBarUpTime();
    MusicPlayingValues& game = Values(MusicContext::Game);
    // Worked out before the field is overwritten below: music last started at 60 gives 56.5.
    const double resumeFrom = game.startedPlayingFromTrackTime - 3.5;

    for (const auto& owned : playStates) {
        PlayState* playState = owned.get();
        // Previews and play states that are not songs keep their health and notes.
        if (!playState || !playState->IsSong() || playState->previewState() != PreviewState::NotPreview) continue;
        const PlayableTrackData* chart = playState->trackData();
        const int failed = playState->score() ? playState->score()->lastFailedNote : -1;
        const float failedAt = chart ? chart->GetNote(failed).time : 0.0f;
        // Reaches just past the note that failed the play, and never moves back: a failure at
        // 42.30 gives 42.35, but a limit already at 45 stays.
        playState->invalidUntilTime = std::max(playState->invalidUntilTime, failedAt + 0.05f);
        playState->dontDrawNotesBeforeTime = playState->invalidUntilTime;
        InvalidateNotes(*playState, false, false, false);

        const float newGameplayTime = RestartGameplay(*playState);
        if (TrackRulesHooks::continueUsed) TrackRulesHooks::continueUsed(*playState, useItem);
        else playState->usedContinueOnCheckpoint = playState->currentCheckpoint;
        // The tween below reads this as its start value, and it also holds through the delay
        // before the health starts to rise.
        playState->health(1);

        // The play state may be gone (the play stopped) before the tween ends.
        auto tween = engine::Tween::To(
            [this, playState] { return HoldsPlayState(playState) ? playState->health() : 0.0; },
            [this, playState](double value) {
                // The tween passes fractions, while health is set in whole points.
                if (HoldsPlayState(playState)) playState->health(MathUtils::RoundToInt(value));
            },
            revivalHp, 1.0f);
        // This tween and the time glide share the same delay and the same length of one second.
        // Whichever ends first, the glide is killed here before the override is reset, so it
        // cannot write to it afterwards.
        tween->SetDelay(delay).SetUpdate(true).OnComplete([this, playState, newGameplayTime] {
            KillTween(restartTrackContinueTimeOverrideTweener);
            restartTrackContinueTimeOverrideTweener.reset();
            if (HoldsPlayState(playState) && newGameplayTime < playState->currentTrackTime)
                playState->SetGameplayTime(newGameplayTime);
            restartTrackContinueTimeOverride = -1;
            if (HoldsPlayState(playState) && TrackRulesHooks::aidWithTargetingNextNote)
                TrackRulesHooks::aidWithTargetingNextNote(*playState, false);
            // Reads the start time anew instead of capturing it; by now it holds resumeFrom,
            // stored after this loop.
            RestartGameMusic(Values(MusicContext::Game).startedPlayingFromTrackTime, true, false);
            RequestGameState(TrackGameState::PlayingTrack);
        });
        // Drops ended tweens, so the list holds just those KillRuleTweens may still have to stop.
        std::erase_if(revivalTweeners, [](const auto& t) { return !t || !t->IsActive(); });
        revivalTweeners.push_back(std::move(tween));
    }

    // Time runs back 3.5 s while the health rises; the music restarts there.
    restartTrackContinueTimeOverride = currentAudioTrackTime;
    KillTween(restartTrackContinueTimeOverrideTweener);
    restartTrackContinueTimeOverrideTweener =
        engine::Tween::To([this] { return restartTrackContinueTimeOverride; },
                          [this](double value) { restartTrackContinueTimeOverride = value; }, resumeFrom, 1.0f);
    restartTrackContinueTimeOverrideTweener->SetDelay(delay).SetUpdate(true).OnComplete(
        [this] { restartTrackContinueTimeOverrideTweener.reset(); });
    // Has to be stored before the health tweens complete, because their callbacks restart the
    // music from this field.
    game.startedPlayingFromTrackTime = resumeFrom;

    if (TrackRulesHooks::revivalExplainer) {
        const std::string key = "RevivalHP";
        // Without a text formatter the plain key is shown with the amount, such as "RevivalHP 50".
        TrackRulesHooks::revivalExplainer(TrackRulesHooks::formatText ? TrackRulesHooks::formatText(key, revivalHp)
                                                                     : key + " " + std::to_string(revivalHp));
    }
    RequestGameState(TrackGameState::ReviveState);
}

// ---- Completion ----

void Track::CompleteSong() {
    PlayState* first = FirstPlayState();
    if (!first) return;
    // Set for tweak-settings plays too, though they take no further step here.
    first->completed = true;
    if (first->IsTweakSettings()) return;
    // In attract mode the track starts over, with no completion sound, state change or log entry.
    if (attractMode != AttractMode::NotInAttractMode && DebugOptions::AllowAttractMode) {
        RestartTrack();
        return;
    }
    HideCountdownsAndExplainers();
    const TrackType type = first->trackType();
    if (type == TrackType::Tutorial) {
        const SoundEffectAssets* assets = SoundEffectAssets::Instance();
        SoundEffectPlayer* player = SoundEffectPlayer::Instance();
        if (assets && player) player->PlayOneShot(assets->trackCompleteSound, 1);
        LogGameEnd("tutorial");
        const PlayableTrackData* chart = first->trackData();
        // Anything above Normal counts as the hard tutorial; without a chart the easy one is
        // marked.
        const bool hard = chart && static_cast<int>(chart->Difficulty()) > static_cast<int>(TrackData::DifficultyType::Normal);
        SetPlayerValue(hard ? &PlayerSettingsData::HasCompletedHardTutorial : &PlayerSettingsData::HasCompletedEasyTutorial,
                       1);
        ReturnToPickTrack(false, GameStateManager::GameState::None);
    } else if (type == TrackType::Calibration) {
        LogGameEnd("calibrate");
        // Calibration marks its completion as a state of its own before leaving, and plays no
        // completion sound here.
        RequestGameState(TrackGameState::CalibrateCompleted);
        ReturnToPickTrack(false, GameStateManager::GameState::None);
    } else {
        PlayTrackCompletedAudio();
        RequestGameState(TrackGameState::SongCompleted);
        UseSongCompleteCallback(first);
        LogGameEnd("success");
    }
}

void Track::SetupTrackComplete() {
    for (const auto& playState : playStates)
        if (playState) ClearVisualStates(*playState);
    PlayState* first = FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    // Only the first entry of the chart's list is reported. A missing chart or an empty list gives
    // null, which is passed on.
    TrackData* authored = chart && !chart->TrackDataList().empty() ? chart->TrackDataList().front().Get() : nullptr;
    if (GameStateManager* manager = GameStateManager::Instance()) manager->SendSongComplete(first, authored);
}

void Track::HomePressed() {
    const PlayState* first = FirstPlayState();
    const PlayableTrackDataSetup* setup = first ? first->TrackDataSetup() : nullptr;
    // A setup carrying this kind of user data counts leaving as a failure, so its completion
    // callback is still called. Other plays just return to track selection.
    if (setup && dynamic_cast<const IPlayableTrackSetupUserData*>(setup->userData.get())) FailSong();
    else ReturnToPickTrack(true, GameStateManager::GameState::None);
}

// The source given here, such as "failed" or "success", becomes the end type of the analytics
// event.
void Track::LogGameEnd(const std::string& source, const std::string& scene) {
    Analytics("gameEnd", FirstPlayState(), source, scene);
}

void Track::ItemSelectConfirm() {
    debugState.musicPaused = false;
    ResetHudMedals();
    if (TrackRulesHooks::refreshDifficultyTitle) TrackRulesHooks::refreshDifficultyTitle();
    RequestGameState(TrackGameState::PlayingTrack);
}

// Tells whether the game music has fallen silent in the Failed, ContinueMenu and ReviveState
// states. In all other states it is true, even while music plays.
bool Track::IsFailComplete() const {
    const bool playsGameMusic =
        std::any_of(inUseAudioMusicContainers.begin(), inUseAudioMusicContainers.end(), [](const auto& container) {
            // Idle containers have index -1 and do not count, nor does music of other contexts
            // such as the results.
            return container->trackClipIndex >= 0 && (container->musicContext == MusicContext::Game ||
                                                      container->musicContext == MusicContext::GameRewind);
        });
    if (IsInGameState(TrackGameState::Failed) || IsInGameState(TrackGameState::ContinueMenu)) return !playsGameMusic;
    return !(IsInGameState(TrackGameState::ReviveState) && playsGameMusic);
}

// Either overlay is enough, and the margin accepts a blend that stops just short of 1, such as
// 0.9995.
bool Track::IsOverlayFullyInAmount() const { return topOverlayInAmount > 0.999f || bottomOverlayInAmount > 0.999f; }

// Takes the caller's own pointer by reference and empties it, so calling it again, or with no
// tween, does nothing.
void Track::KillTween(std::shared_ptr<engine::Tweener>& tweener) {
    if (tweener) tweener->Kill();
    tweener.reset();
}

// The tweens' callbacks hold a pointer to this track, so none may be left running once the track
// is gone.
void Track::KillRuleTweens() {
    KillTween(restartTrackContinueTimeOverrideTweener);
    for (auto& tween : revivalTweeners) KillTween(tween);
    revivalTweeners.clear();
}

} // namespace vurn
