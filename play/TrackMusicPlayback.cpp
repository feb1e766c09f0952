// Track: the music's per-frame steps on the conductor's side (preview, play, results), restarts and pitch, note sounds.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/GameStates.h"
#include "play/NoteSoundPlayer.h"
#include "play/PlayState.h"
#include "play/Track.h"

namespace vurn {

void Track::UpdateTrackPreviewMusicPlayback() {
    const MusicPlayingValues& menu = Values(MusicContext::Menu);
    const float step = 4.0f * Time::unscaledDeltaTime();
    if (WantedPreviewHandle == ActivePreviewHandle) {
        if (ActivePreviewHandle && menu.hasConfirmedDspPlayingTime) {
            const PreviewState state = currentPreviewPlayState ? currentPreviewPlayState->previewState()
                                                               : PreviewState::NotPreview;
            const bool held = state == PreviewState::InputTest || state == PreviewState::Accessibility;
            currentPreviewTrackVolume = held ? 0.0f : std::min(currentPreviewTrackVolume + step, 1.0f);
        }
    } else {
        currentPreviewTrackVolume -= step;
        if (currentPreviewTrackVolume <= 0.0f) {
            currentPreviewTrackVolume = 0.0f;
            StopAllClipsForContext(MusicContext::Menu);
            ActivePreviewHandle.reset();
            // The wanted handle is loaded by whoever lent it; it starts once its chart is there.
            const PlayableTrackData* chart = WantedPreviewHandle ? WantedPreviewHandle->Data() : nullptr;
            if (chart) {
                ActivePreviewHandle = WantedPreviewHandle;
                const IntRange bars = chart->TrackDataList().empty() || !chart->TrackDataList().front()
                                          ? IntRange{4, 12}
                                          : chart->TrackDataList().front()->previewLoopBars;
                const double lo = chart->GetTimeForBar(static_cast<float>(bars.min));
                const double hi = chart->GetTimeForBar(static_cast<float>(bars.max));
                SetTrackAudioTime(chart, lo, MusicContext::Menu, true, 0, hi, lo, 0);
                currentPreviewPlayState.reset();
                currentPreviewPlayState = std::make_unique<PlayState>(ActivePreviewHandle);
            }
        }
    }

    float loop = 1.0f;
    const PlayableTrackData* chart = ActivePreviewHandle ? ActivePreviewHandle->Data() : nullptr;
    if (chart) {
        const float t = static_cast<float>(GetCurrentTrackTime(0, MusicContext::Menu));
        const float lo = static_cast<float>(menu.loopBackToTime), hi = static_cast<float>(menu.loopEndTime);
        loop = MathUtils::LinearMap(t - lo, 0, 0.25f, 0, 1) * MathUtils::LinearMap(hi - t, 0, 0.25f, 0, 1);
    }
    const float b = menu.hasConfirmedDspPlayingTime ? loop : 0.0f;
    currentPreviewTrackAlpha = currentPreviewTrackVolume * b;
    if (chart) ScheduleClips(chart, MusicContext::Menu, b * currentPreviewTrackVolume * 0.6f);
}

void Track::UpdateGameplayMusicPlayback() {
    TrackMusicScheduler::GameplayFrame frame;
    frame.musicRuns = IsInGameState(TrackGameState::PlayRunning) || IsInGameState(TrackGameState::CalibrateCompleted);
    frame.chart = FirstChart();
    frame.first = FirstPlayState();
    frame.playStates = &playStates;
    frame.previewVolume = currentPreviewTrackVolume;
    frame.previousAudioTrackTime = previousAudioTrackTime;
    frame.currentAudioTrackTime = currentAudioTrackTime;
    m_music.UpdateGameplayMusicPlayback(frame);
}

void Track::PlayTrackCompletedAudio() {
    const double g = GetCurrentTrackTime(0, MusicContext::Game);
    const PlayState* first = FirstPlayState();
    if (!completeState && first) {
        // Only its chart is used: the results music is never judged.
        completeState = std::make_unique<PlayState>(first->Handle(), PlayState::ChartOnly::Tag);
        if (const PlayableTrackData* chart = completeState->trackData()) {
            const int last = std::max(static_cast<int>(first->checkpointSectionStates().size()) - 1, 0);
            const int k = std::clamp(first->currentCheckpoint, 0, last);
            const FloatRange song =
                PlayableTrackCheckpoints::GetSongTrackTimeForCheckpoint(chart->TrackDataSections(), k);
            SetTrackAudioTime(chart, g, MusicContext::Complete, true, 0, song.max, song.min, -1);
        }
    }
    m_music.StartRecordCrackle();
}

void Track::UpdateCompletedMusicPlayback() {
    const bool results = IsInGameState(TrackGameState::LevelComplete);
    const PlayableTrackData* chart = completeState ? completeState->trackData() : nullptr;
    // Silent after the results: the results music is done with its chart.
    if (m_music.UpdateCompletedMusicPlayback(results, chart, currentPreviewTrackVolume) && completeState) {
        completeState->Release();
        completeState.reset();
    }
}

void Track::UpdateNoteSounds() {
    if (!m_noteSoundPlayer) m_noteSoundPlayer = std::make_unique<NoteSoundPlayer>();
    PlayState* first = FirstPlayState();
    if (first) m_noteSoundPlayer->UpdateNoteSounds(*this, *first, SoundEffectAssets::Instance());
}

// ---- Restarts and pitch ----

void Track::RestartGameMusic(double atTrackTime, bool forcePlay, bool allowClearNoteStates) {
    restartTrackContinueTimeOverride = -1;
    const double previous = GetCurrentTrackTime(0, MusicContext::Game);
    SetTrackAudioTime(FirstChart(), atTrackTime, MusicContext::Game, forcePlay, 0, 0, 0, -1);
    if (atTrackTime < previous && allowClearNoteStates) {
        for (const auto& playState : playStates)
            if (playState) {
                playState->SetGameplayTime(static_cast<float>(atTrackTime - 0.01));
                ClearNoteStates(*playState, atTrackTime);
            }
    }
    currentAudioTrackTime =
        static_cast<float>(GetCurrentTrackTime(TrackMusicScheduler::AudioLatencySetting(), MusicContext::Game));
}

void Track::ChangePitch(double newPitch) {
    const double game = GetCurrentTrackTime(0, MusicContext::Game);
    const double complete = GetCurrentTrackTime(0, MusicContext::Complete);
    basePitch(newPitch);
    if (!GameStates::IsActive(GameStates::PausedTrack.Get())) Time::SetTimeScale(static_cast<float>(basePitch()));
    RestartGameMusic(game, false, false);
    if (completeState) {
        const MusicPlayingValues& v = Values(MusicContext::Complete);
        SetTrackAudioTime(completeState->trackData(), complete, MusicContext::Complete, false, 0, v.loopEndTime,
                          v.loopBackToTime, -1);
    }
}

void Track::RestartMusicForContext(MusicContext musicContext, double trackTime) {
    if (musicContext == MusicContext::Game) {
        RestartGameMusic(trackTime, true, false);
        return;
    }
    const PlayableTrackData* chart =
        musicContext == MusicContext::Complete ? (completeState ? completeState->trackData() : nullptr) : FirstChart();
    const MusicPlayingValues v = Values(musicContext);
    SetTrackAudioTime(chart, trackTime, musicContext, true, 0, v.loopEndTime, v.loopBackToTime, v.startingVolume);
}

// ---- Fades of a tweak-settings play ----

float Track::GetValueFadedInAndOutTrackTime(float trackTime, const PlayableTrackData* trackData,
                                            FloatRange startAndEndTime, FloatRange beatRange) {
    if (!trackData) return 1.0f;
    auto at = [trackData](float x, float beats) { return trackData->GetTimeOffsetByBeats(x, beats); };
    const float in = MathUtils::LinearMap(trackTime, at(startAndEndTime.min, beatRange.min),
                                          at(startAndEndTime.min, beatRange.max), 0, 1);
    const float out = MathUtils::LinearMap(trackTime, at(startAndEndTime.max, -beatRange.min),
                                           at(startAndEndTime.max, -beatRange.max), 0, 1);
    return in * out;
}

float Track::GetVolumeMultiplierForTrackAtTime(float atTrackTime, const PlayableTrackData* trackData) const {
    const PlayState* first = FirstPlayState();
    if (!first || !first->IsTweakSettings() || !trackData) return 1.0f;
    return GetValueFadedInAndOutTrackTime(atTrackTime, first->trackData(), trackData->SongTimeRange(),
                                          FloatRange(0.0f, 0.5f));
}

float Track::GetFullScreenFade() const {
    const PlayState* first = FirstPlayState();
    if (!first || !first->IsTweakSettings() || !first->trackData()) return 0.0f;
    return 1.0f - GetValueFadedInAndOutTrackTime(first->currentTrackTime, first->trackData(),
                                                 first->trackData()->SongTimeRange(), FloatRange(0.25f, 1.0f));
}

} // namespace vurn
