// The play rules' failure, continue and revival, and completion.
#include <algorithm>
#include <optional>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandle.h"
#include "chart/TranslationReference.h"
#include "core/math/MathUtils.h"
#include "engine/tween/Tween.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/GameStateManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "play/ITrackHud.h"
#include "play/ITrackJudgingRules.h"
#include "play/ITrackStrip.h"
#include "play/ITrackTour.h"
#include "play/PlayState.h"
#include "play/ScoreState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "play/TrackPlayRules.h"
#include "play/TrackShared.h"

namespace vurn {

namespace {

using trackshared::Analytics;
using trackshared::Layer;

// Only a play whose handle is a PlayableTrackDataHandle has this callback; for another kind of
// handle, or without a play, nothing happens.
void UseSongCompleteCallback(PlayState* playState) {
    if (!playState) return;
    if (auto* handle = dynamic_cast<PlayableTrackDataHandle*>(playState->Handle().get()))
        handle->UseSongCompleteCallback(playState);
}

void SetPlayerValue(PlayerValuePtr PlayerSettingsData::*value, int to) {
    if (PlayerSettingsData* settings = PlayerSettingsData::Instance())
        PlayerValueHelper::SetValue(settings->*value, to);
}

} // namespace

// ---- Failure and revival ----

void TrackPlayRules::FailSong() {
    m_track.PlayTrackCompletedAudio();
    m_track.HideCountdownsAndExplainers();
    m_track.RequestGameState(Track::TrackGameState::Failed);
    UseSongCompleteCallback(m_track.FirstPlayState());
    LogGameEnd("failed");
}

// A continue is offered only if the play may still use one, LoseCount is at least 1, and there is
// a way to pay for it: an advert that is ready or at least one Revival. With LoseCount 1 and
// Revival 0, the advert alone decides.
bool TrackPlayRules::ShouldFailAtOnce(const PlayState& playState, bool calibrationTrack) const {
    ITrackTour& tour = Layer<ITrackTour>();
    const bool advertReady = tour.NetWorkAndAdIsReady();
    return calibrationTrack || !playState.CanUseContinue() || tour.TourValue("LoseCount") < 1 ||
           (!advertReady && tour.TourValue("Revival") < 1);
}

void TrackPlayRules::ShowContinueMenu() {
    m_track.PlayTrackCompletedAudio();
    m_track.HideCountdownsAndExplainers();
    m_track.ChangeGameState(Track::TrackGameState::ContinueMenu);
}

// Releases the music pause and asks for the playing state before FailSong asks for the failed one,
// so the two requests are made in that order.
void TrackPlayRules::ContinueRefuse() {
    m_track.debugState.musicPaused = false;
    m_track.RequestGameState(Track::TrackGameState::PlayingTrack);
    FailSong();
}

// Compares addresses without following the pointer, so a tween callback can ask about a play state
// that has since been destroyed.
bool TrackPlayRules::HoldsPlayState(const PlayState* playState) const {
    return std::any_of(m_track.playStates.begin(), m_track.playStates.end(),
                       [&](const auto& p) { return p.get() == playState; });
}

// Revives the running songs: notes up to the failure are taken away, health restarts at 1 and
// climbs in a tween while a second tween runs track time back. Both wait for the same delay and
// last 1 s. The health tween's completion restarts the music and returns to the playing state.
void TrackPlayRules::ContinueConfirm(bool useItem) {
    ITrackTour& tour = Layer<ITrackTour>();
    const int level = tour.TourValue("Level");
    const PlayState* first = m_track.FirstPlayState();
    const std::optional<int> levelHp = tour.MaxRevivalHpByLevel(level);
    // The level's own limit comes first, then the first play's maximum health, and 0 when there is
    // no play.
    const int revivalHp = levelHp ? *levelHp : first ? first->MaxHealth() : 0;
    ITrackStrip& strip = Layer<ITrackStrip>();
    strip.HealthRestoreScaleEffect(1);
    const float delay = strip.HealthBarUpTime();
    Track::MusicPlayingValues& game = m_track.Values(Track::MusicContext::Game);
    // Worked out before the stored start is overwritten below: a start of 60 s gives 56.5 s, both
    // the end of the time tween and the music's new start.
    const double resumeFrom = game.startedPlayingFromTrackTime - 3.5;

    for (const auto& owned : m_track.playStates) {
        PlayState* playState = owned.get();
        if (!playState || !playState->IsSong() || playState->previewState() != PreviewState::NotPreview) continue;
        const PlayableTrackData* chart = playState->trackData();
        const int failed = playState->score() ? playState->score()->lastFailedNote : -1;
        const float failedAt = chart ? chart->GetNote(failed).time : 0.0f;
        // Reaches 0.05 s past the failed note, so with a failure at 42 s the limit is 42.05 s and
        // that note itself is taken away. The maximum keeps a longer stretch that was already
        // blocked.
        playState->invalidUntilTime = std::max(playState->invalidUntilTime, failedAt + 0.05f);
        playState->dontDrawNotesBeforeTime = playState->invalidUntilTime;
        InvalidateNotes(*playState, false, false, false);

        const float newGameplayTime = Layer<ITrackJudgingRules>().RestartGameplayAndResetUnenteredNotes(*playState);
        Layer<ITrackJudgingRules>().ContinueUsed(*playState, useItem);
        // Gives the climb its starting point and lifts the play out of the below-1 range that
        // counts as dead.
        playState->health(1);

        // The play state may be gone (the play stopped) before the tween ends.
        auto tween = engine::Tween::To(
            [this, playState] { return HoldsPlayState(playState) ? playState->health() : 0.0; },
            [this, playState](double value) {
                if (HoldsPlayState(playState)) playState->health(MathUtils::RoundToInt(value));
            },
            revivalHp, 1.0f);
        tween->SetDelay(delay).SetUpdate(true).OnComplete([this, playState, newGameplayTime] {
            // The time tween ends at about the same moment and writes the same override. It has to
            // be stopped before the override is set to -1, or a last write could bring the rewind
            // back.
            KillTween(restartTrackContinueTimeOverrideTweener);
            restartTrackContinueTimeOverrideTweener.reset();
            // Moves gameplay time backwards only; a play already at or before the restart time is
            // left alone.
            if (HoldsPlayState(playState) && newGameplayTime < playState->currentTrackTime)
                playState->SetGameplayTime(newGameplayTime);
            m_track.restartTrackContinueTimeOverride = -1;
            if (HoldsPlayState(playState)) Layer<ITrackJudgingRules>().AidWithTargetingNextNote(*playState, false);
            // Reads the start time now and not when the tween was made, so it picks up the rewound
            // value stored after the loop.
            m_track.RestartGameMusic(m_track.Values(Track::MusicContext::Game).startedPlayingFromTrackTime, true,
                                     false);
            m_track.RequestGameState(Track::TrackGameState::PlayingTrack);
        });
        // Drops finished tweens first, so the list does not grow with every revival;
        // KillRuleTweens needs the ones still running.
        std::erase_if(revivalTweeners, [](const auto& t) { return !t || !t->IsActive(); });
        revivalTweeners.push_back(std::move(tween));
    }

    // Time runs back 3.5 s while the health rises; the music restarts there.
    m_track.restartTrackContinueTimeOverride = m_track.currentAudioTrackTime;
    KillTween(restartTrackContinueTimeOverrideTweener);
    restartTrackContinueTimeOverrideTweener =
        engine::Tween::To([this] { return m_track.restartTrackContinueTimeOverride; },
                          [this](double value) { m_track.restartTrackContinueTimeOverride = value; }, resumeFrom, 1.0f);
    restartTrackContinueTimeOverrideTweener->SetDelay(delay).SetUpdate(true).OnComplete(
        [this] { restartTrackContinueTimeOverrideTweener.reset(); });
    // Has to be stored before the health tween completes, since the music restart reads it from
    // here.
    game.startedPlayingFromTrackTime = resumeFrom;

    if (ITrackHud* hud = engine::ProcessInstance<ITrackHud>::Get()) {
        // The text layer's Strings.RevivalHP, which play sits below.
        static TranslationReference revivalHpText{"RevivalHP"};
        hud->RevivalExplainer(revivalHpText.Formatted(revivalHp));
    }
    m_track.RequestGameState(Track::TrackGameState::ReviveState);
}

// ---- Completion ----

void TrackPlayRules::CompleteSong() {
    PlayState* first = m_track.FirstPlayState();
    if (!first) return;
    first->completed = true;
    if (first->IsTweakSettings()) return;
    if (m_track.attractMode != Track::AttractMode::NotInAttractMode && DebugOptions::AllowAttractMode) {
        m_track.RestartTrack();
        return;
    }
    m_track.HideCountdownsAndExplainers();
    const TrackType type = first->trackType();
    if (type == TrackType::Tutorial) {
        const SoundEffectAssets* assets = SoundEffectAssets::Instance();
        SoundEffectPlayer* player = SoundEffectPlayer::Instance();
        if (assets && player) player->PlayOneShot(assets->trackCompleteSound, 1);
        LogGameEnd("tutorial");
        const PlayableTrackData* chart = first->trackData();
        // Any difficulty above Normal counts as the hard tutorial; Normal, anything below it and a
        // missing chart count as the easy one.
        const bool hard =
            chart && static_cast<int>(chart->Difficulty()) > static_cast<int>(TrackData::DifficultyType::Normal);
        SetPlayerValue(
            hard ? &PlayerSettingsData::HasCompletedHardTutorial : &PlayerSettingsData::HasCompletedEasyTutorial, 1);
        m_track.ReturnToPickTrack(false, GameStateManager::GameState::None);
    } else if (type == TrackType::Calibration) {
        LogGameEnd("calibrate");
        m_track.RequestGameState(Track::TrackGameState::CalibrateCompleted);
        m_track.ReturnToPickTrack(false, GameStateManager::GameState::None);
    } else {
        m_track.PlayTrackCompletedAudio();
        m_track.RequestGameState(Track::TrackGameState::SongCompleted);
        UseSongCompleteCallback(first);
        LogGameEnd("success");
    }
}

// Clears the note visuals of every play but reports only the first one. The authored track may be
// null when the chart is missing or lists no track data.
void TrackPlayRules::SetupTrackComplete() {
    for (const auto& playState : m_track.playStates)
        if (playState) ClearNoteVisualStates(*playState);
    PlayState* first = m_track.FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    TrackData* authored = chart && !chart->TrackDataList().empty() ? chart->TrackDataList().front().Get() : nullptr;
    if (GameStateManager* manager = GameStateManager::Instance()) manager->SendSongComplete(first, authored);
}

// Leaving a play whose setup carries IPlayableTrackSetupUserData counts as a failure, with its
// callback and log entry. Any other play returns to the track choice without a result.
void TrackPlayRules::HomePressed() {
    const PlayState* first = m_track.FirstPlayState();
    const PlayableTrackDataSetup* setup = first ? first->TrackDataSetup() : nullptr;
    if (setup && dynamic_cast<const IPlayableTrackSetupUserData*>(setup->userData.get())) FailSong();
    else m_track.ReturnToPickTrack(true, GameStateManager::GameState::None);
}

void TrackPlayRules::LogGameEnd(const std::string& source, const std::string& scene) {
    Analytics("gameEnd", m_track.FirstPlayState(), source, scene);
}

void TrackPlayRules::ItemSelectConfirm() {
    m_track.debugState.musicPaused = false;
    ResetHudMedals();
    Layer<ITrackHud>().RefreshDifficultyTitle();
    m_track.RequestGameState(Track::TrackGameState::PlayingTrack);
}

// Tells whether the music has finished dying away. Both game contexts are checked because
// HandleError moves fading containers to GameRewind, and a container without a clip is ignored. In
// the failed and continue menu states the answer is true once that music is gone.
bool TrackPlayRules::IsFailComplete() const {
    const auto& containers = m_track.music().InUseMusicContainers();
    const bool playsGameMusic = std::any_of(containers.begin(), containers.end(), [](const auto& container) {
        return container->trackClipIndex >= 0 && (container->musicContext == Track::MusicContext::Game ||
                                                  container->musicContext == Track::MusicContext::GameRewind);
    });
    if (m_track.IsInGameState(Track::TrackGameState::Failed) ||
        m_track.IsInGameState(Track::TrackGameState::ContinueMenu))
        return !playsGameMusic;
    // Outside those two states the answer is true, except during a revival while game music is
    // still playing.
    return !(m_track.IsInGameState(Track::TrackGameState::ReviveState) && playsGameMusic);
}

bool TrackPlayRules::IsOverlayFullyInAmount() const {
    return topOverlayInAmount > 0.999f || bottomOverlayInAmount > 0.999f;
}

// Takes the pointer by reference, so the owner's handle is emptied as well and a second call does
// nothing.
void TrackPlayRules::KillTween(std::shared_ptr<engine::Tweener>& tweener) {
    if (tweener) tweener->Kill();
    tweener.reset();
}

// Stops both kinds of tween, the time rewind and the health climbs, since their callbacks write to
// this object and to the conductor.
void TrackPlayRules::KillRuleTweens() {
    KillTween(restartTrackContinueTimeOverrideTweener);
    for (auto& tween : revivalTweeners) KillTween(tween);
    revivalTweeners.clear();
}

} // namespace vurn
