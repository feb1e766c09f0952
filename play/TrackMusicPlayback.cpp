// Track: music playback per frame in play, preview and completion, low-health effects and note sounds.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/audio/AudioSource.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/NoteSoundPlayer.h"
#include "play/PlayState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

constexpr float kNoLowPass = 22000.0f;
constexpr float kNoHighPass = 10.0f;

float Lerp(FloatRange range, float t) { return MathUtils::Lerp(range.min, range.max, t); }

} // namespace

bool Track::DamageFeedbackOff() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return settings && PlayerValueHelper::GetValue(settings->DisableDamageFeedback, 0) > 0;
}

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

void Track::UpdateLowHealth(float& lowPass, float& highPass, bool& filtersOn) {
    float largest = 0.0f;
    for (const auto& playState : playStates) {
        if (!playState) continue;
        bool lowered = false;
        for (auto change = playState->healthChanges().rbegin(); change != playState->healthChanges().rend(); ++change) {
            if (change->noteTime < playState->currentTrackTime - lowHealthFilterHoldTime) break;
            if (change->toHealth < change->fromHealth && change->toHealth <= 99) {
                lowered = true;
                break;
            }
        }
        const float dt = Time::deltaTime();
        playState->lowHealthTimer = MathUtils::MoveUnilateralTowards(
            playState->lowHealthTimer, lowered, dt / lowHealthFilterFadeInTime, dt / lowHealthFilterFadeOutTime);
        largest = std::max(largest, playState->lowHealthTimer);
    }
    if (largest <= 0.0f) return;
    lowPass = MathUtils::Lerp(lowPass, lowHealthLowPassCutoff, largest);
    highPass = MathUtils::Lerp(highPass, lowHealthHighPassCutoff, largest);
    filtersOn = true;
    const PlayableTrackData* chart = FirstChart();
    if (!chart) return;
    const int q0 = static_cast<int>(std::floor(4.0f * chart->GetBeatAtTime(previousAudioTrackTime + 0.05f)));
    const int q1 = static_cast<int>(std::floor(4.0f * chart->GetBeatAtTime(currentAudioTrackTime + 0.05f)));
    if (q1 > q0 && !DamageFeedbackOff()) {
        const SoundEffectAssets* assets = SoundEffectAssets::Instance();
        SoundEffectPlayer* player = SoundEffectPlayer::Instance();
        const float factor = MathUtils::Clamp01(largest) * (q1 % 4 == 0 ? 1.0f : 0.5f);
        if (assets && player) player->PlayOneShot(assets->lowHealthWarningSound, factor);
    }
}

void Track::UpdateGameplayMusicPlayback() {
    auto block = ProfilerBlock::Start("Track.UpdateGameplayMusicPlayback");
    const double g = GetCurrentTrackTime(0, MusicContext::Game);
    const PlayableTrackData* chart = FirstChart();
    const PlayState* first = FirstPlayState();
    if (!IsInGameState(TrackGameState::PlayRunning) && !IsInGameState(TrackGameState::CalibrateCompleted))
        StopAllClipsForContext(MusicContext::Game);
    else if (chart && first && !first->isDoingRewind)
        ScheduleClips(chart, MusicContext::Game, 1.0f);

    float m = MathUtils::Clamp01(1.0f - currentPreviewTrackVolume);
    float lowPass = kNoLowPass, highPass = kNoHighPass;
    bool filtersOn = false;

    if (musicEffectOnHit == MusicEffectOnHit::VolumeWithFilter && first && !first->IsCalibration() &&
        !DamageFeedbackOff()) {
        float lastError = -std::numeric_limits<float>::max();
        for (const auto& playState : playStates)
            if (playState) lastError = std::max(lastError, playState->madeErrorAtTime);
        const float u = MathUtils::Clamp01(static_cast<float>((g - lastError) / musicEffectDuration));
        const float k = musicEffectCurve.Evaluate(u) * (1.0f - musicEffectPower);
        lowPass = Lerp(musicEffectLowPassFrequencyRange, k);
        highPass = MathUtils::Lerp(musicEffectHighPassFrequencyRange.max, musicEffectHighPassFrequencyRange.min, k);
        m *= Lerp(musicEffectVolumeRange, k);
        musicEffectPower = std::min(musicEffectPower, 1.0f - u);
        filtersOn = true;
    }
    UpdateLowHealth(lowPass, highPass, filtersOn);

    const float volume = GetVolumeMultiplierForTrackAtTime(currentAudioTrackTime, chart);
    float smallestBend = 1.0f;
    for (std::size_t i = inUseAudioMusicContainers.size(); i-- > 0;) {
        AudioMusicContainer& c = *inUseAudioMusicContainers[i];
        if (c.musicContext != MusicContext::GameRewind) continue;
        const float w =
            c.fadeDuration > 0 ? static_cast<float>((SmoothedDspTime - c.fadeStartDSPTime) / c.fadeDuration) : 1.0f;
        smallestBend = std::min(smallestBend, w);
        if (w >= 1.0f) {
            StopAndIdle(i);
            continue;
        }
        c.UpdateState(m * volume * (1.0f - rewindLoopVolumeBlend.Evaluate(w)),
                      rewindPitch.Evaluate(w) * static_cast<float>(basePitch()), false, false, kNoLowPass, kNoHighPass,
                      false);
    }
    for (const auto& c : inUseAudioMusicContainers) {
        if (c->musicContext != MusicContext::Game) continue;
        c->UpdateState(m * volume * rewindLoopVolumeBlend.Evaluate(smallestBend), static_cast<float>(basePitch()),
                       filtersOn, filtersOn, lowPass, highPass, true);
    }
}

void Track::UpdatePreviewMusicPlayback() {
    const float lowPass = MathUtils::Lerp(musicEffectLowPassFrequencyRange.max, musicEffectLowPassFrequencyRange.min,
                                          PreviewFilteredAmount);
    const float highPass = Lerp(musicEffectHighPassFrequencyRange, PreviewFilteredAmount);
    for (const auto& c : inUseAudioMusicContainers)
        if (c->musicContext == MusicContext::Menu)
            c->UpdateState(1.0f, static_cast<float>(basePitch()), true, true, lowPass, highPass, true);
}

void Track::PlayTrackCompletedAudio() {
    const double g = GetCurrentTrackTime(0, MusicContext::Game);
    const PlayState* first = FirstPlayState();
    if (!completeState && first) {
        completeState = std::make_unique<PlayState>(first->Handle());
        if (const PlayableTrackData* chart = completeState->trackData()) {
            const int last = std::max(static_cast<int>(first->checkpointSectionStates().size()) - 1, 0);
            const int k = std::clamp(first->currentCheckpoint, 0, last);
            const FloatRange song =
                PlayableTrackCheckpoints::GetSongTrackTimeForCheckpoint(chart->TrackDataSections(), k);
            SetTrackAudioTime(chart, g, MusicContext::Complete, true, 0, song.max, song.min, -1);
        }
    }
    if (!audioSourceRecordCrackle) {
        const SoundEffectAssets* assets = SoundEffectAssets::Instance();
        SoundEffectPlayer* player = SoundEffectPlayer::Instance();
        if (assets && player) audioSourceRecordCrackle = player->PlayLooping(assets->recordCrackle, 0.0f);
    }
}

void Track::UpdateCompletedMusicPlayback() {
    const bool results = IsInGameState(TrackGameState::LevelComplete);
    bool any = false;
    for (const auto& c : inUseAudioMusicContainers) {
        if (c->musicContext != MusicContext::Complete) continue;
        any = true;
        if (c->fadeStartDSPTime <= 0 && !results) {
            c->fadeStartDSPTime = SmoothedDspTime;
            c->fadeDuration = trackCompleteFadeDuration;
        }
    }
    const PlayableTrackData* chart = completeState ? completeState->trackData() : nullptr;
    if ((any || results) && chart) ScheduleClips(chart, MusicContext::Complete, 1.0f);

    const float m = MathUtils::Clamp01(1.0f - currentPreviewTrackVolume);
    float loudest = 0.0f;
    for (std::size_t i = inUseAudioMusicContainers.size(); i-- > 0;) {
        AudioMusicContainer& c = *inUseAudioMusicContainers[i];
        if (c.musicContext != MusicContext::Complete) continue;
        float h = 1.0f;
        if (c.fadeStartDSPTime > 0)
            h = c.fadeDuration <= 0 ? 0.0f
                                    : 1.0f - MathUtils::Clamp01(static_cast<float>((SmoothedDspTime - c.fadeStartDSPTime) /
                                                                                   c.fadeDuration));
        c.UpdateState(m * h, static_cast<float>(basePitch()), true, true, songCompleteLowPassCutoff,
                      songCompleteHighPassCutoff, true);
        if (const engine::AudioSource* source = c.source.Get()) loudest = std::max(loudest, source->volume());
    }

    if (audioSourceRecordCrackle) {
        const SoundEffectAssets* assets = SoundEffectAssets::Instance();
        const float crackleVolume = assets ? assets->recordCrackle.Volume() : 1.0f;
        audioSourceRecordCrackle->SetVolume(MathUtils::MoveTowards(audioSourceRecordCrackle->volume(),
                                                                   m * loudest * crackleVolume,
                                                                   Time::unscaledDeltaTime()));
    }

    if (m * loudest <= 0.0f && !results) {
        StopAllClipsForContext(MusicContext::Complete);
        if (completeState) {
            completeState->Release();
            completeState.reset();
        }
        if (audioSourceRecordCrackle && audioSourceRecordCrackle->volume() <= 0.0f) {
            if (SoundEffectPlayer* player = SoundEffectPlayer::Instance()) player->StopLooping(audioSourceRecordCrackle);
            audioSourceRecordCrackle = nullptr;
        }
    }
}

void Track::UpdateNoteSounds() {
    if (!m_noteSoundPlayer) m_noteSoundPlayer = std::make_unique<NoteSoundPlayer>();
    PlayState* first = FirstPlayState();
    if (first) m_noteSoundPlayer->UpdateNoteSounds(*this, *first, SoundEffectAssets::Instance());
}

} // namespace vurn
