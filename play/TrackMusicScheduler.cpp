// TrackMusicScheduler: the music containers, clip sections scheduled ahead on the audio clock, the per-frame effects.
#include "play/TrackMusicScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/AudioClipAssetReference.h"
#include "chart/ClipInfoAssetReference.h"
#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/PlayState.h"
#include "play/SoundEffectPlayer.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/MixerSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

// A section's pitch as a playback factor; a section without one plays at normal speed.
float SectionPitch(const ClipSection& section) { return section.pitch > 0.0f ? section.pitch : 1.0f; }

constexpr float kNoLowPass = 22000.0f;
constexpr float kNoHighPass = 10.0f;

float Lerp(FloatRange range, float t) { return MathUtils::Lerp(range.min, range.max, t); }

} // namespace

TrackMusicScheduler::TrackMusicScheduler(TrackAudioClock& clock, Conductor& conductor)
    : m_clock(clock), m_conductor(conductor) {
    // The music pool starts empty; moving containers between its lists never allocates.
    constexpr std::size_t kMusicContainerRoom = 16;
    inUseAudioMusicContainers.reserve(kMusicContainerRoom);
    unusedAudioMusicContainers.reserve(kMusicContainerRoom);
}

TrackMusicScheduler::~TrackMusicScheduler() { ReleaseContainers(); }

void TrackMusicScheduler::ReleaseContainers() {
    // Containers hand their clips back before the lenders go.
    for (auto* list : {&inUseAudioMusicContainers, &unusedAudioMusicContainers}) {
        for (auto& container : *list) {
            container->Stop();
            if (engine::GameObject* object = container->sceneObject.Get()) engine::Destroy(object);
        }
        list->clear();
    }
}

void TrackMusicScheduler::AudioMusicContainer::Stop() {
    engine::AudioSource* audio = source.Get();
    if (audio) audio->Stop();
    if (playingFromClipRef) {
        if (audio) playingFromClipRef->ReturnAudioClip(audio->clip());
        playingFromClipRef = nullptr;
    }
    fadeStartDSPTime = 0;
    fadeDuration = 0;
    if (audio) audio->SetClip(nullptr);
    trackClipIndex = -1;
}

void TrackMusicScheduler::AudioMusicContainer::UpdateState(float volume, float pitch, bool lowPassFilterEnabled,
                                             bool highPassFilterEnabled, float lowPassFilterCutoffFrequency,
                                             float highPassFilterCutoffFrequency, bool lerpFilters) {
    engine::AudioSource* audio = source.Get();
    if (!audio) return;
    if (audio->clip() && audio->clip()->loadType() != engine::AudioClipLoadType::DecompressLoad)
        pitch = std::max(pitch, 0.0f);
    engine::AudioLowPassFilter* lowPass = lowPassFilter.Get();
    engine::AudioHighPassFilter* highPass = highPassFilter.Get();
    if (lowPass) lowPass->SetEnabled(lowPassFilterEnabled);
    if (highPass) highPass->SetEnabled(highPassFilterEnabled);
    // Cut-offs glide in log space, so a sweep sounds even across the octaves.
    auto glide = [lerpFilters](CutoffGlide& memo, float current, float target) {
        // A cut-off at its target stays there (and costs no logarithms).
        if (!lerpFilters || current <= 0.0f || target <= 0.0f || current == target) return target;
        const float step = Log22000 * Time::unscaledDeltaTime();
        const float from = memo.fromLog(current, 0.0f), to = memo.toLog(target, 0.0f);
        const float moved = to > from ? std::min(from + step, to) : std::max(from - step, to);
        return memo.level(10.0f, moved);
    };
    if (lowPass)
        lowPass->SetCutoffFrequency(glide(lowPassGlide, lowPass->cutoffFrequency(), lowPassFilterCutoffFrequency));
    if (highPass)
        highPass->SetCutoffFrequency(glide(highPassGlide, highPass->cutoffFrequency(), highPassFilterCutoffFrequency));
    audio->SetVolume(volumeMultiplier * volume);
    audio->SetPitch(pitch * pitchMultiplier);
}

float TrackMusicScheduler::AudioLatencySetting() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return settings ? settings->AudioLatencyFloat() : 0.0f;
}

bool TrackMusicScheduler::DamageFeedbackOff() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return settings && PlayerValueHelper::GetValue(settings->DisableDamageFeedback, 0) > 0;
}

// ---- Pool ----

TrackMusicScheduler::AudioMusicContainer* TrackMusicScheduler::CreateAudioContainer() {
    auto container = std::make_unique<AudioMusicContainer>();
    container->id = static_cast<std::int32_t>(inUseAudioMusicContainers.size() + unusedAudioMusicContainers.size());
    engine::GameObject* object = engine::GameObject::Create("@TrackMusic_" + std::to_string(container->id + 1));
    if (object) {
        object->SetHideFlags(engine::HideFlags::HideAndDontSave);
        engine::DontDestroyOnLoad(object);
        container->sceneObject = object;
        engine::AudioSource* source = object->AddComponent<engine::AudioSource>();
        if (source) {
            const MixerSettings* mixer = MixerSettings::s_instance();
            source->SetOutputAudioMixerGroup(mixer ? mixer->musicMixerGroup : engine::AudioSettings::mixer().music());
        }
        container->source = source;
        // Filters stay off until a frame's state turns them on.
        if (auto* lowPass = object->AddComponent<engine::AudioLowPassFilter>()) {
            lowPass->SetEnabled(false);
            container->lowPassFilter = lowPass;
        }
        if (auto* highPass = object->AddComponent<engine::AudioHighPassFilter>()) {
            highPass->SetEnabled(false);
            container->highPassFilter = highPass;
        }
    }
    AudioMusicContainer* made = container.get();
    unusedAudioMusicContainers.push_back(std::move(container));
    return made;
}

TrackMusicScheduler::AudioMusicContainer* TrackMusicScheduler::AcquireMusicAudioContainerAndPutInUse(
    int trackClipIndex, MusicContext musicContext, float pitch) {
    if (unusedAudioMusicContainers.empty()) CreateAudioContainer();
    std::unique_ptr<AudioMusicContainer> container = std::move(unusedAudioMusicContainers.front());
    unusedAudioMusicContainers.erase(unusedAudioMusicContainers.begin());
    container->trackClipIndex = trackClipIndex;
    container->musicContext = musicContext;
    container->pitchMultiplier = pitch;
    inUseAudioMusicContainers.push_back(std::move(container));
    return inUseAudioMusicContainers.back().get();
}

void TrackMusicScheduler::StopAndIdle(std::size_t inUseIndex) {
    std::unique_ptr<AudioMusicContainer> container = std::move(inUseAudioMusicContainers[inUseIndex]);
    inUseAudioMusicContainers.erase(inUseAudioMusicContainers.begin() + static_cast<std::ptrdiff_t>(inUseIndex));
    container->Stop();
    unusedAudioMusicContainers.push_back(std::move(container));
}

bool TrackMusicScheduler::StopContainers(MusicContext musicContext, int trackClipIndex) {
    bool any = false;
    for (std::size_t i = inUseAudioMusicContainers.size(); i-- > 0;) {
        const AudioMusicContainer& c = *inUseAudioMusicContainers[i];
        if (c.musicContext != musicContext || (trackClipIndex >= 0 && c.trackClipIndex != trackClipIndex)) continue;
        StopAndIdle(i);
        any = true;
    }
    return any;
}

TrackMusicScheduler::AudioMusicContainer* TrackMusicScheduler::FindInUse(MusicContext musicContext,
                                                                         int trackClipIndex) const {
    for (const auto& c : inUseAudioMusicContainers)
        if (c->musicContext == musicContext && c->trackClipIndex == trackClipIndex) return c.get();
    return nullptr;
}

void TrackMusicScheduler::StopUsingClip(AudioClipAssetReferenceLoad* clipRef) {
    if (!clipRef || clipRef->m_assetLoadState() != AudioClipAssetReferenceLoad::AssetLoadState::Loaded) return;
    for (std::size_t i = inUseAudioMusicContainers.size(); i-- > 0;) {
        engine::AudioSource* source = inUseAudioMusicContainers[i]->source.Get();
        if (clipRef->IsUsedByAudioSource(source)) StopAndIdle(i);
    }
}

void TrackMusicScheduler::StopAllClipsForContext(MusicContext musicContext) {
    MusicPlayingValues& v = m_clock.Values(musicContext);
    if (!v.isPlaying) return;
    const double frozen = m_clock.GetCurrentTrackTime(AudioLatencySetting(), musicContext);
    StopContainers(musicContext, -1);
    v.startedPlayingFromTrackTime = frozen;
    v.startedPlayingFromSample = 0;
    v.startedPlayingOffset = 0;
    v.startedPlayingAtDsp = 0;
    v.hasConfirmedDspPlayingTime = false;
    v.confirmDSPOnContainerId = -1;
    v.isPlaying = false;
}

AudioClipAssetReferenceLoad* TrackMusicScheduler::MusicClip(
    const std::shared_ptr<AudioClipAssetReference>& clipReference) {
    if (!clipReference) return nullptr;
    for (auto& [reference, load] : musicClips)
        if (reference == clipReference) return load.get();
    // The load the chart handle waited for, when there is one: the music is resident from the start.
    musicClips.emplace_back(clipReference, AudioClipAssetReferenceLoad::For(clipReference));
    return musicClips.back().second.get();
}

engine::AudioClip* TrackMusicScheduler::BorrowSectionClip(const PlayableTrackData& trackData, int sectionIndex,
                                            AudioClipAssetReferenceLoad*& lender) {
    lender = nullptr;
    const ClipSection& section = trackData.ClipSections()[static_cast<std::size_t>(sectionIndex)];
    if (section.clipIndex < 0) return nullptr;
    ClipInfoAssetReference* infoRef = trackData.GetClipInfoForClipSection(section);
    ClipInfo* info = infoRef ? infoRef->asset() : nullptr;  // one load attempt
    if (!info) return nullptr;
    AudioClipAssetReferenceLoad* load = MusicClip(info->clipAssetReference);
    if (load && load->m_assetLoadState() == AudioClipAssetReferenceLoad::AssetLoadState::None) load->StartLoading();
    engine::AudioClip* clip = nullptr;
    if (!load || !load->BorrowAudioClip(clip) || !clip) return nullptr;
    lender = load;
    return clip;
}

// ---- Starting and moving music ----

// Track seconds become DSP seconds divided by the base pitch, and a section of
// pitch p moves p clip seconds per track second.
void TrackMusicScheduler::SetTrackAudioTime(const PlayableTrackData* trackData, double atTrackTime,
                                            MusicContext musicContext, bool forcePlay, double delay, double loopEndTime,
                                            double loopBackToTime, float startingVolume) {
    MusicPlayingValues& v = m_clock.Values(musicContext);
    v.startedPlayingOffset = -delay;
    // At the loop end exactly the context loops too, or it would restart there every frame.
    const double t = atTrackTime >= loopEndTime && loopEndTime > loopBackToTime ? loopBackToTime : atTrackTime;
    m_conductor.MusicTimeSet();

    bool wasPlaying = v.isPlaying;
    if (StopContainers(musicContext, -1)) wasPlaying = true;
    if (!trackData) return;

    const std::vector<ClipSection>& sections = trackData->ClipSections();
    int found = -1;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const ClipSection& s = sections[i];
        if ((s.IsTimeInClipSection(static_cast<float>(t)) || s.startTrackTime > t) && s.clipIndex >= 0) {
            found = static_cast<int>(i);
            break;
        }
    }

    v.loopBackToTime = loopBackToTime;
    v.loopEndTime = loopEndTime;
    v.startingVolume = startingVolume;
    v.isPlaying = wasPlaying || forcePlay;
    v.startedPlayingFromTrackTime = t;
    v.startedPlayingAtDsp = m_clock.SmoothedDspTime;

    AudioClipAssetReferenceLoad* lender = nullptr;
    engine::AudioClip* clip = found >= 0 ? BorrowSectionClip(*trackData, found, lender) : nullptr;
    if (!clip) {
        // Nothing to wait for: the context's time runs on silently.
        if (t < 0) v.startedPlayingOffset += t;
        v.startedPlayingFromSample = 0;
        v.hasConfirmedDspPlayingTime = true;
        return;
    }

    const ClipSection& section = sections[static_cast<std::size_t>(found)];
    const double pitch = SectionPitch(section);
    const int n = clip->samples();
    const int f = clip->frequency();
    double d = t - section.startTrackTime;
    if (d < 0) {
        v.startedPlayingOffset += d;  // the wait until the section begins
        d = 0;
    }
    double clipTime = section.startClipTime + d * pitch;
    if (clipTime < 0) {
        v.startedPlayingOffset += clipTime / pitch;  // the part before the clip's start
        clipTime = 0;
    }
    const float sectionVolume = section.VolumeAtTrackTime(static_cast<float>(t));
    const float m = m_conductor.MusicVolumeAt(static_cast<float>(t), trackData);
    if (startingVolume < 0) startingVolume = sectionVolume;

    v.startedPlayingFromSample = static_cast<std::int32_t>(std::max<double>(std::llround(clipTime * f), 0));
    v.hasConfirmedDspPlayingTime = false;
    if (v.startedPlayingFromSample >= n - 1) {
        v.hasConfirmedDspPlayingTime = true;
        lender->ReturnAudioClip(clip);
        return;
    }
    if (!v.isPlaying) {
        lender->ReturnAudioClip(clip);
        return;
    }

    AudioMusicContainer* container =
        AcquireMusicAudioContainerAndPutInUse(found, musicContext, static_cast<float>(pitch));
    container->volumeMultiplier = startingVolume * m;
    container->Start(lender);
    engine::AudioSource* source = container->source.Get();
    if (!source) return;
    source->SetClip(clip);
    source->SetVolume(container->volumeMultiplier);
    source->SetPitch(static_cast<float>(container->pitchMultiplier * m_clock.basePitch()));
    source->SetTimeSamples(std::min(v.startedPlayingFromSample, n - 1));
    v.confirmDSPOnContainerId = container->id;
    source->PlayScheduled(v.startedPlayingAtDsp - v.startedPlayingOffset / m_clock.basePitch());
}

void TrackMusicScheduler::ScheduleClips(const PlayableTrackData* trackData, MusicContext musicContext,
                                        float volumeMultiplier) {
    const MusicPlayingValues& v = m_clock.Values(musicContext);
    if (!v.isPlaying || !trackData) return;
    ScheduleClipsAt(trackData, musicContext, volumeMultiplier, m_clock.GetCurrentTrackTime(0, musicContext));
}

void TrackMusicScheduler::ScheduleClipsAt(const PlayableTrackData* trackData, MusicContext musicContext,
                                          float volumeMultiplier, double t) {
    MusicPlayingValues& v = m_clock.Values(musicContext);
    if (!v.isPlaying || !trackData) return;
    if (v.loopEndTime > v.loopBackToTime && t >= v.loopEndTime) {
        SetTrackAudioTime(trackData, t, musicContext, false, 0, v.loopEndTime, v.loopBackToTime, v.startingVolume);
        return;
    }
    const std::vector<ClipSection>& sections = trackData->ClipSections();
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const int i = static_cast<int>(index);
        const ClipSection& section = sections[index];
        if (t > section.endTrackTime || m_conductor.MusicHeld()) {
            if (v.hasConfirmedDspPlayingTime) StopContainers(musicContext, i);
            continue;
        }
        if (t + MUSIC_SCHEDULE_AHEAD < section.startTrackTime) continue;

        const double pitch = SectionPitch(section);
        const float volume = section.VolumeAtTrackTime(static_cast<float>(t));
        // Track seconds until the section is heard: its start, or later when its
        // clip begins before the clip's own start.
        const double wait =
            section.startTrackTime - t + (section.startClipTime < 0 ? -section.startClipTime / pitch : 0.0);

        if (AudioMusicContainer* playing = FindInUse(musicContext, i)) {
            if (v.hasConfirmedDspPlayingTime) {
                if (engine::AudioSource* source = playing->source.Get()) {
                    if (wait >= 0) source->SetScheduledStartTime(m_clock.SmoothedDspTime + wait / m_clock.basePitch());
                    source->SetScheduledEndTime(m_clock.SmoothedDspTime +
                                                (section.endTrackTime - t) / m_clock.basePitch());
                }
            }
            playing->volumeMultiplier = volume * volumeMultiplier;
            continue;
        }

        AudioClipAssetReferenceLoad* lender = nullptr;
        engine::AudioClip* clip = BorrowSectionClip(*trackData, i, lender);
        if (!clip) continue;
        AudioMusicContainer* container =
            AcquireMusicAudioContainerAndPutInUse(i, musicContext, static_cast<float>(pitch));
        container->volumeMultiplier = volume * volumeMultiplier;
        container->Start(lender);
        engine::AudioSource* source = container->source.Get();
        if (!source) continue;
        // A section already under way starts at once, at the point reached.
        const double clipTime = wait >= 0 ? std::max(0.0f, section.startClipTime)
                                          : section.startClipTime + (t - section.startTrackTime) * pitch;
        const int n = clip->samples();
        const long long sample = std::llround(clip->frequency() * clipTime);
        source->SetClip(clip);
        source->SetVolume(container->volumeMultiplier);
        source->SetPitch(static_cast<float>(pitch * m_clock.basePitch()));
        source->SetTimeSamples(static_cast<int>(std::clamp<long long>(sample, 0, std::max(n - 1, 0))));
        source->PlayScheduled(m_clock.SmoothedDspTime + std::max(wait, 0.0) / m_clock.basePitch());
    }
}

void TrackMusicScheduler::ConfirmStartedSources() {
    for (MusicPlayingValues& values : m_clock.musicPlayingValues) {
        if (!values.isPlaying || values.hasConfirmedDspPlayingTime) continue;
        AudioMusicContainer* watched = nullptr;
        for (const auto& container : inUseAudioMusicContainers) {
            if (container && container->id == values.confirmDSPOnContainerId) {
                watched = container.get();
                break;
            }
        }
        if (!watched) continue;
        engine::AudioSource* source = watched->source.Get();
        if (!source || !source->clip()) continue;
        const int position = source->timeSamples();
        if (position == values.startedPlayingFromSample) continue;  // not started yet
        values.hasConfirmedDspPlayingTime = true;
        // The wait before the first clip is heard moves the origin back, but
        // never further back than the requested start.
        const float lowest = static_cast<float>(-(m_clock.LastReportedDspTime - values.startedPlayingAtDsp));
        const float wait = std::clamp(static_cast<float>(values.startedPlayingOffset / m_clock.basePitch()),
                                      std::min(lowest, 0.0f), 0.0f);
        // Clip seconds played; the source runs at the section's pitch times the base pitch.
        const double played =
            static_cast<double>(position - values.startedPlayingFromSample) / source->clip()->frequency();
        const double pitch = watched->pitchMultiplier > 0 ? watched->pitchMultiplier : 1.0;
        values.startedPlayingAtDsp = m_clock.LastReportedDspTime + wait - played / pitch / m_clock.basePitch();
    }
}

// ---- Per-frame steps ----

void TrackMusicScheduler::UpdateLowHealth(const GameplayFrame& frame, float& lowPass, float& highPass,
                                          bool& filtersOn) {
    float largest = 0.0f;
    for (const auto& playState : *frame.playStates) {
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
    const PlayableTrackData* chart = frame.chart;
    if (!chart) return;
    const int q0 = static_cast<int>(std::floor(4.0f * chart->GetBeatAtTime(frame.previousAudioTrackTime + 0.05f)));
    const int q1 = static_cast<int>(std::floor(4.0f * chart->GetBeatAtTime(frame.currentAudioTrackTime + 0.05f)));
    if (q1 > q0 && !DamageFeedbackOff()) {
        const SoundEffectAssets* assets = SoundEffectAssets::Instance();
        SoundEffectPlayer* player = SoundEffectPlayer::Instance();
        const float factor = MathUtils::Clamp01(largest) * (q1 % 4 == 0 ? 1.0f : 0.5f);
        if (assets && player) player->PlayOneShot(assets->lowHealthWarningSound, factor);
    }
}

void TrackMusicScheduler::UpdateGameplayMusicPlayback(const GameplayFrame& frame) {
    auto block = ProfilerBlock::Start("Track.UpdateGameplayMusicPlayback");
    const double g = m_clock.GetCurrentTrackTime(0, MusicContext::Game);
    const PlayableTrackData* chart = frame.chart;
    const PlayState* first = frame.first;
    if (!frame.musicRuns)
        StopAllClipsForContext(MusicContext::Game);
    else if (chart && first && !first->isDoingRewind)
        ScheduleClipsAt(chart, MusicContext::Game, 1.0f, g);  // the clock has not moved since g

    float m = MathUtils::Clamp01(1.0f - frame.previewVolume);
    float lowPass = kNoLowPass, highPass = kNoHighPass;
    bool filtersOn = false;

    // The frame's chart is the first player's: its type is read from it without asking the handle again.
    if (musicEffectOnHit == MusicEffectOnHit::VolumeWithFilter && first &&
        !(chart && chart->TrackType() == TrackType::Calibration) &&
        !DamageFeedbackOff()) {
        float lastError = -std::numeric_limits<float>::max();
        for (const auto& playState : *frame.playStates)
            if (playState) lastError = std::max(lastError, playState->madeErrorAtTime);
        const float u = MathUtils::Clamp01(static_cast<float>((g - lastError) / musicEffectDuration));
        const float k = musicEffectCurve.Evaluate(u) * (1.0f - musicEffectPower);
        lowPass = Lerp(musicEffectLowPassFrequencyRange, k);
        highPass = MathUtils::Lerp(musicEffectHighPassFrequencyRange.max, musicEffectHighPassFrequencyRange.min, k);
        m *= Lerp(musicEffectVolumeRange, k);
        musicEffectPower = std::min(musicEffectPower, 1.0f - u);
        filtersOn = true;
    }
    UpdateLowHealth(frame, lowPass, highPass, filtersOn);

    const float volume = m_conductor.MusicVolumeAt(frame.currentAudioTrackTime, chart);
    float smallestBend = 1.0f;
    for (std::size_t i = inUseAudioMusicContainers.size(); i-- > 0;) {
        AudioMusicContainer& c = *inUseAudioMusicContainers[i];
        if (c.musicContext != MusicContext::GameRewind) continue;
        const float w = c.fadeDuration > 0
                            ? static_cast<float>((m_clock.SmoothedDspTime - c.fadeStartDSPTime) / c.fadeDuration)
                            : 1.0f;
        smallestBend = std::min(smallestBend, w);
        if (w >= 1.0f) {
            StopAndIdle(i);
            continue;
        }
        c.UpdateState(m * volume * (1.0f - rewindLoopVolumeBlend.Evaluate(w)),
                      rewindPitch.Evaluate(w) * static_cast<float>(m_clock.basePitch()), false, false, kNoLowPass,
                      kNoHighPass, false);
    }
    for (const auto& c : inUseAudioMusicContainers) {
        if (c->musicContext != MusicContext::Game) continue;
        c->UpdateState(m * volume * rewindLoopVolumeBlend.Evaluate(smallestBend),
                       static_cast<float>(m_clock.basePitch()), filtersOn, filtersOn, lowPass, highPass, true);
    }
}

void TrackMusicScheduler::UpdatePreviewMusicPlayback(float filteredAmount) {
    const float lowPass = MathUtils::Lerp(musicEffectLowPassFrequencyRange.max, musicEffectLowPassFrequencyRange.min,
                                          filteredAmount);
    const float highPass = Lerp(musicEffectHighPassFrequencyRange, filteredAmount);
    for (const auto& c : inUseAudioMusicContainers)
        if (c->musicContext == MusicContext::Menu)
            c->UpdateState(1.0f, static_cast<float>(m_clock.basePitch()), true, true, lowPass, highPass, true);
}

bool TrackMusicScheduler::UpdateCompletedMusicPlayback(bool results, const PlayableTrackData* chart,
                                                       float previewVolume) {
    bool any = false;
    for (const auto& c : inUseAudioMusicContainers) {
        if (c->musicContext != MusicContext::Complete) continue;
        any = true;
        if (c->fadeStartDSPTime <= 0 && !results) {
            c->fadeStartDSPTime = m_clock.SmoothedDspTime;
            c->fadeDuration = trackCompleteFadeDuration;
        }
    }
    if ((any || results) && chart) ScheduleClips(chart, MusicContext::Complete, 1.0f);

    const float m = MathUtils::Clamp01(1.0f - previewVolume);
    float loudest = 0.0f;
    for (std::size_t i = inUseAudioMusicContainers.size(); i-- > 0;) {
        AudioMusicContainer& c = *inUseAudioMusicContainers[i];
        if (c.musicContext != MusicContext::Complete) continue;
        float h = 1.0f;
        if (c.fadeStartDSPTime > 0)
            h = c.fadeDuration <= 0 ? 0.0f
                                    : 1.0f - MathUtils::Clamp01(static_cast<float>(
                                                 (m_clock.SmoothedDspTime - c.fadeStartDSPTime) / c.fadeDuration));
        c.UpdateState(m * h, static_cast<float>(m_clock.basePitch()), true, true, songCompleteLowPassCutoff,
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

    if (!(m * loudest <= 0.0f && !results)) return false;
    StopAllClipsForContext(MusicContext::Complete);
    if (audioSourceRecordCrackle && audioSourceRecordCrackle->volume() <= 0.0f) {
        if (SoundEffectPlayer* player = SoundEffectPlayer::Instance()) player->StopLooping(audioSourceRecordCrackle);
        audioSourceRecordCrackle = nullptr;
    }
    return true;
}

void TrackMusicScheduler::StartRecordCrackle() {
    if (audioSourceRecordCrackle) return;
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    SoundEffectPlayer* player = SoundEffectPlayer::Instance();
    if (assets && player) audioSourceRecordCrackle = player->PlayLooping(assets->recordCrackle, 0.0f);
}

} // namespace vurn
