// Track: the music containers, scheduling clip sections ahead on the audio clock, and stopping them.
#include <algorithm>
#include <cmath>

#include "chart/AudioClipAssetReference.h"
#include "chart/ClipInfoAssetReference.h"
#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameStates.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/NoteSoundPlayer.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/settings/MixerSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

// A section's pitch as a playback factor; a section without one plays at normal speed.
float SectionPitch(const ClipSection& section) { return section.pitch > 0.0f ? section.pitch : 1.0f; }

} // namespace

// Order matters here: the source falls silent first, then the clip goes back to its lender while
// audio->clip() can still name it, and only then is the source's clip cleared. Clearing it earlier
// would hand null to ReturnAudioClip. The index of -1 keeps the idle container from matching a
// section.
void Track::AudioMusicContainer::Stop() {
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

// Applies one frame's mix to the container. The given volume and pitch are shared values; the
// container's own volumeMultiplier and pitchMultiplier are multiplied in at the end, so a change
// to volumeMultiplier by ScheduleClips reaches the source here.
void Track::AudioMusicContainer::UpdateState(float volume, float pitch, bool lowPassFilterEnabled,
                                             bool highPassFilterEnabled, float lowPassFilterCutoffFrequency,
                                             float highPassFilterCutoffFrequency, bool lerpFilters) {
    engine::AudioSource* audio = source.Get();
    if (!audio) return;
    // Backward playback needs sample data that is fully decompressed in memory. For other load
    // types a negative pitch is held at 0, so -0.5 stands still instead of running backwards.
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
        // Unscaled time keeps the sweep's speed independent of the time scale that ChangePitch
        // sets. A frame of 0.1 s moves the cut-off by a tenth of Log22000, whatever the distance
        // left.
        const float step = Log22000 * Time::unscaledDeltaTime();
        const float from = memo.fromLog(current, 0.0f), to = memo.toLog(target, 0.0f);
        // The min and max stop the step at the target, so a long frame cannot overshoot and make
        // the cut-off swing around it.
        const float moved = to > from ? std::min(from + step, to) : std::max(from - step, to);
        return memo.level(10.0f, moved);
    };
    // Each filter glides from the cut-off it has now and keeps its own memo, so the two sweeps
    // don't disturb each other's remembered logarithms.
    if (lowPass)
        lowPass->SetCutoffFrequency(glide(lowPassGlide, lowPass->cutoffFrequency(), lowPassFilterCutoffFrequency));
    if (highPass)
        highPass->SetCutoffFrequency(glide(highPassGlide, highPass->cutoffFrequency(), highPassFilterCutoffFrequency));
    audio->SetVolume(volumeMultiplier * volume);
    audio->SetPitch(pitch * pitchMultiplier);
}

// Null when there is no play state yet; SetTrackAudioTime and ScheduleClips both accept a null
// chart.
const PlayableTrackData* Track::FirstChart() const {
    const PlayState* first = FirstPlayState();
    return first ? first->trackData() : nullptr;
}

float Track::AudioLatencySetting() const {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return settings ? settings->AudioLatencyFloat() : 0.0f;
}

// ---- Pool ----

Track::AudioMusicContainer* Track::CreateAudioContainer() {
    // The container joins the idle list even if the game object or its audio source could not be
    // made. Code that uses a container therefore checks source.Get() before touching it.
    auto container = std::make_unique<AudioMusicContainer>();
    // Containers only move between the two lists, so their combined size gives a fresh id,
    // starting at 0. That leaves -1 free to mean no container in confirmDSPOnContainerId.
    container->id = static_cast<std::int32_t>(inUseAudioMusicContainers.size() + unusedAudioMusicContainers.size());
    engine::GameObject* object = engine::GameObject::Create("@TrackMusic_" + std::to_string(container->id + 1));
    if (object) {
        object->SetHideFlags(engine::HideFlags::HideAndDontSave);
        // The pool keeps its containers across scene changes, so their objects must outlive a
        // scene load too.
        engine::DontDestroyOnLoad(object);
        container->sceneObject = object;
        engine::AudioSource* source = object->AddComponent<engine::AudioSource>();
        if (source) {
            // The group from the mixer settings wins; without those settings the engine mixer's
            // music group is used.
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
    // The raw pointer is taken before the move empties the unique_ptr. It stays valid afterwards,
    // because only ownership moves, not the container itself.
    AudioMusicContainer* made = container.get();
    unusedAudioMusicContainers.push_back(std::move(container));
    return made;
}

Track::AudioMusicContainer* Track::AcquireMusicAudioContainerAndPutInUse(int trackClipIndex,
                                                                         MusicContext musicContext, float pitch) {
    // An empty pool grows by one here, so front() below has something to return.
    if (unusedAudioMusicContainers.empty()) CreateAudioContainer();
    // Idle containers are taken from the front and put back at the end, so the one idle longest is
    // reused first. The volume multiplier is left over from the last use, and the caller has to
    // set it.
    std::unique_ptr<AudioMusicContainer> container = std::move(unusedAudioMusicContainers.front());
    unusedAudioMusicContainers.erase(unusedAudioMusicContainers.begin());
    container->trackClipIndex = trackClipIndex;
    container->musicContext = musicContext;
    container->pitchMultiplier = pitch;
    inUseAudioMusicContainers.push_back(std::move(container));
    return inUseAudioMusicContainers.back().get();
}

// Erasing shifts later containers down by one index. Loops that call this run from the back: after
// index 1 of three is removed, the old index 2 sits at 1, but it has already been visited.
void Track::StopAndIdle(std::size_t inUseIndex) {
    std::unique_ptr<AudioMusicContainer> container = std::move(inUseAudioMusicContainers[inUseIndex]);
    inUseAudioMusicContainers.erase(inUseAudioMusicContainers.begin() + static_cast<std::ptrdiff_t>(inUseIndex));
    container->Stop();
    unusedAudioMusicContainers.push_back(std::move(container));
}

// A negative trackClipIndex stops all containers of the context, otherwise only those playing that
// section. The result tells SetTrackAudioTime whether something was still in use.
bool Track::StopContainers(MusicContext musicContext, int trackClipIndex) {
    bool any = false;
    for (std::size_t i = inUseAudioMusicContainers.size(); i-- > 0;) {
        const AudioMusicContainer& c = *inUseAudioMusicContainers[i];
        if (c.musicContext != musicContext || (trackClipIndex >= 0 && c.trackClipIndex != trackClipIndex)) continue;
        StopAndIdle(i);
        any = true;
    }
    return any;
}

// ScheduleClips relies on this lookup to avoid starting a section a second time, including the one
// SetTrackAudioTime has just started under the same index.
Track::AudioMusicContainer* Track::FindInUse(MusicContext musicContext, int trackClipIndex) const {
    for (const auto& c : inUseAudioMusicContainers)
        if (c->musicContext == musicContext && c->trackClipIndex == trackClipIndex) return c.get();
    return nullptr;
}

// Stops the containers that use this clip in whichever context they play. A load that isn't in the
// Loaded state is skipped without looking at the sources.
void Track::StopUsingClip(AudioClipAssetReferenceLoad* clipRef) {
    if (!clipRef || clipRef->m_assetLoadState() != AudioClipAssetReferenceLoad::AssetLoadState::Loaded) return;
    for (std::size_t i = inUseAudioMusicContainers.size(); i-- > 0;) {
        engine::AudioSource* source = inUseAudioMusicContainers[i]->source.Get();
        if (clipRef->IsUsedByAudioSource(source)) StopAndIdle(i);
    }
}

void Track::StopAllClipsForContext(MusicContext musicContext) {
    MusicPlayingValues& v = Values(musicContext);
    if (!v.isPlaying) return;
    // Read before the start values are overwritten below, then stored as the new start time, so
    // the context remembers the position it had reached.
    const double frozen = GetCurrentTrackTime(AudioLatencySetting(), musicContext);
    StopContainers(musicContext, -1);
    v.startedPlayingFromTrackTime = frozen;
    v.startedPlayingFromSample = 0;
    v.startedPlayingOffset = 0;
    v.startedPlayingAtDsp = 0;
    v.hasConfirmedDspPlayingTime = false;
    v.confirmDSPOnContainerId = -1;
    v.isPlaying = false;
}

// Keeps one load per clip reference, compared by pointer, so sections sharing a reference also
// share the load. The result can be null, which BorrowSectionClip checks.
AudioClipAssetReferenceLoad* Track::MusicClip(const std::shared_ptr<AudioClipAssetReference>& clipReference) {
    if (!clipReference) return nullptr;
    for (auto& [reference, load] : musicClips)
        if (reference == clipReference) return load.get();
    // The load the chart handle waited for, when there is one: the music is resident from the start.
    musicClips.emplace_back(clipReference, AudioClipAssetReferenceLoad::For(clipReference));
    return musicClips.back().second.get();
}

// Returns the clip of a section, or null if the section has none, its info is missing or the clip
// can't be lent yet. The lender is set only together with a clip, and the caller then owes it a
// return: either directly through ReturnAudioClip or by passing the lender to a container's Start.
// The index must be valid for ClipSections().
engine::AudioClip* Track::BorrowSectionClip(const PlayableTrackData& trackData, int sectionIndex,
                                            AudioClipAssetReferenceLoad*& lender) {
    lender = nullptr;
    const ClipSection& section = trackData.ClipSections()[static_cast<std::size_t>(sectionIndex)];
    if (section.clipIndex < 0) return nullptr;
    ClipInfoAssetReference* infoRef = trackData.GetClipInfoForClipSection(section);
    ClipInfo* info = infoRef ? infoRef->asset() : nullptr;  // one load attempt
    if (!info) return nullptr;
    AudioClipAssetReferenceLoad* load = MusicClip(info->clipAssetReference);
    // Only an untouched load is started, so repeated calls while it is loading don't start it
    // again. If borrowing fails now, ScheduleClips tries again on its next call.
    if (load && load->m_assetLoadState() == AudioClipAssetReferenceLoad::AssetLoadState::None) load->StartLoading();
    engine::AudioClip* clip = nullptr;
    if (!load || !load->BorrowAudioClip(clip) || !clip) return nullptr;
    lender = load;
    return clip;
}

// ---- Starting and moving music ----

// Track seconds become DSP seconds divided by the base pitch, and a section of
// pitch p moves p clip seconds per track second.
void Track::SetTrackAudioTime(const PlayableTrackData* trackData, double atTrackTime, MusicContext musicContext,
                              bool forcePlay, double delay, double loopEndTime, double loopBackToTime,
                              float startingVolume) {
    // The offset is kept in track seconds, and a negative value means waiting. A delay of 2 gives
    // -2, which the subtraction in PlayScheduled turns into a later start.
    MusicPlayingValues& v = Values(musicContext);
    v.startedPlayingOffset = -delay;
    // At the loop end exactly the context loops too, or it would restart there every frame.
    const double t = atTrackTime >= loopEndTime && loopEndTime > loopBackToTime ? loopBackToTime : atTrackTime;
    DisableParticlesUntilFrame = Time::frameCount() + 10;

    bool wasPlaying = v.isPlaying;
    // Containers still in use count as playing even if the flag was off, so moving the music
    // doesn't silence it.
    if (StopContainers(musicContext, -1)) wasPlaying = true;
    if (!trackData) return;

    const std::vector<ClipSection>& sections = trackData->ClipSections();
    int found = -1;
    // Takes the first section in list order that has a clip and either contains t or starts after
    // it. With sections at 0 to 10 and 20 to 30, t = 15 picks the second, which then waits 5 track
    // seconds.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const ClipSection& s = sections[i];
        if ((s.IsTimeInClipSection(static_cast<float>(t)) || s.startTrackTime > t) && s.clipIndex >= 0) {
            found = static_cast<int>(i);
            break;
        }
    }

    v.loopBackToTime = loopBackToTime;
    v.loopEndTime = loopEndTime;
    // Stored before a negative value is resolved below, so a loop restart passes the negative on
    // and looks up the section volume afresh.
    v.startingVolume = startingVolume;
    // Without forcePlay a stopped context stays stopped; the call then only records the new
    // position.
    v.isPlaying = wasPlaying || forcePlay;
    v.startedPlayingFromTrackTime = t;
    v.startedPlayingAtDsp = SmoothedDspTime;

    AudioClipAssetReferenceLoad* lender = nullptr;
    engine::AudioClip* clip = found >= 0 ? BorrowSectionClip(*trackData, found, lender) : nullptr;
    if (!clip) {
        // Nothing to wait for: the context's time runs on silently.
        if (t < 0) v.startedPlayingOffset += t;
        // With no source started there is no playback to confirm, so the time counts as confirmed
        // at once.
        v.startedPlayingFromSample = 0;
        v.hasConfirmedDspPlayingTime = true;
        return;
    }

    const ClipSection& section = sections[static_cast<std::size_t>(found)];
    const double pitch = SectionPitch(section);
    const int n = clip->samples();
    const int f = clip->frequency();
    // For a section starting at 20 and t = 18, d is -2: the offset drops by 2 and the clip starts
    // from its own beginning.
    double d = t - section.startTrackTime;
    if (d < 0) {
        v.startedPlayingOffset += d;  // the wait until the section begins
        d = 0;
    }
    // With startClipTime -1, pitch 2 and d = 0, clipTime is -1. That is half a track second of
    // silence, so the offset drops by 0.5 and playback begins at sample 0.
    double clipTime = section.startClipTime + d * pitch;
    if (clipTime < 0) {
        v.startedPlayingOffset += clipTime / pitch;  // the part before the clip's start
        clipTime = 0;
    }
    const float sectionVolume = section.VolumeAtTrackTime(static_cast<float>(t));
    const float m = GetVolumeMultiplierForTrackAtTime(static_cast<float>(t), trackData);
    // A negative starting volume asks for the section's own volume at t.
    if (startingVolume < 0) startingVolume = sectionVolume;

    v.startedPlayingFromSample = static_cast<std::int32_t>(std::max<double>(std::llround(clipTime * f), 0));
    v.hasConfirmedDspPlayingTime = false;
    // At or past the last sample there is nothing left to hear. The clip goes straight back, and
    // the time counts as confirmed because no source will start.
    if (v.startedPlayingFromSample >= n - 1) {
        v.hasConfirmedDspPlayingTime = true;
        lender->ReturnAudioClip(clip);
        return;
    }
    // A context that isn't playing needs only the position, so the borrowed clip is returned
    // instead of taking up a container.
    if (!v.isPlaying) {
        lender->ReturnAudioClip(clip);
        return;
    }

    AudioMusicContainer* container =
        AcquireMusicAudioContainerAndPutInUse(found, musicContext, static_cast<float>(pitch));
    container->volumeMultiplier = startingVolume * m;
    // From here on the clip is returned by the container's Stop, so the paths below no longer call
    // ReturnAudioClip.
    container->Start(lender);
    engine::AudioSource* source = container->source.Get();
    if (!source) return;
    source->SetClip(clip);
    source->SetVolume(container->volumeMultiplier);
    source->SetPitch(static_cast<float>(container->pitchMultiplier * basePitch()));
    source->SetTimeSamples(std::min(v.startedPlayingFromSample, n - 1));
    v.confirmDSPOnContainerId = container->id;
    // The offset becomes DSP seconds here. Starting from DSP time 100 with offset -3 and base
    // pitch 1.5, the clip is scheduled at 102.
    source->PlayScheduled(v.startedPlayingAtDsp - v.startedPlayingOffset / basePitch());
}

// Brings the context's containers in line with its current time: loops if due, stops sections that
// are over, re-times those in use and starts those within MUSIC_SCHEDULE_AHEAD. It can be called
// repeatedly, since a section already in use is adjusted rather than started again.
void Track::ScheduleClips(const PlayableTrackData* trackData, MusicContext musicContext, float volumeMultiplier) {
    MusicPlayingValues& v = Values(musicContext);
    if (!v.isPlaying || !trackData) return;
    const double t = GetCurrentTrackTime(0, musicContext);
    // Looping is on only if the end lies after the return point, so passing 0 for both, as
    // RestartGameMusic does, turns it off. The restart stops the old containers, and further
    // sections are picked up by a later call.
    if (v.loopEndTime > v.loopBackToTime && t >= v.loopEndTime) {
        SetTrackAudioTime(trackData, t, musicContext, false, 0, v.loopEndTime, v.loopBackToTime, v.startingVolume);
        return;
    }
    const std::vector<ClipSection>& sections = trackData->ClipSections();
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const int i = static_cast<int>(index);
        const ClipSection& section = sections[index];
        // A pause is handled like a section that is over: its container goes back to the pool, and
        // a new one is started once the pause ends. Until the playing time is confirmed,
        // containers are left alone.
        if (t > section.endTrackTime || debugState.musicPaused) {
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
            // Start and end are recalculated from the current smoothed DSP time, which corrects
            // drift since the first scheduling. The start is moved only while it is still ahead.
            if (v.hasConfirmedDspPlayingTime) {
                if (engine::AudioSource* source = playing->source.Get()) {
                    if (wait >= 0) source->SetScheduledStartTime(SmoothedDspTime + wait / basePitch());
                    // The end is set only here, so a section started below gets its end time on a
                    // later call. With t = 9, an end at 12 and base pitch 1.5, it stops 2 DSP
                    // seconds from now.
                    source->SetScheduledEndTime(SmoothedDspTime + (section.endTrackTime - t) / basePitch());
                }
            }
            playing->volumeMultiplier = volume * volumeMultiplier;
            continue;
        }

        AudioClipAssetReferenceLoad* lender = nullptr;
        engine::AudioClip* clip = BorrowSectionClip(*trackData, i, lender);
        // The section stays without a container, so the next call tries again, for instance once
        // its clip has loaded.
        if (!clip) continue;
        AudioMusicContainer* container = AcquireMusicAudioContainerAndPutInUse(i, musicContext, static_cast<float>(pitch));
        container->volumeMultiplier = volume * volumeMultiplier;
        container->Start(lender);
        engine::AudioSource* source = container->source.Get();
        if (!source) continue;
        // A section already under way starts at once, at the point reached.
        const double clipTime = wait >= 0 ? std::max(0.0f, section.startClipTime)
                                          : section.startClipTime + (t - section.startTrackTime) * pitch;
        const int n = clip->samples();
        // For a section from track time 10 with startClipTime 5 and pitch 2, reached at t = 13,
        // clipTime is 5 + 3 * 2 = 11, which at 44100 Hz is sample 485100.
        const long long sample = std::llround(clip->frequency() * clipTime);
        source->SetClip(clip);
        source->SetVolume(container->volumeMultiplier);
        source->SetPitch(static_cast<float>(pitch * basePitch()));
        // The inner max keeps the upper bound from falling below 0 for an empty clip, as
        // std::clamp requires ordered bounds.
        source->SetTimeSamples(static_cast<int>(std::clamp<long long>(sample, 0, std::max(n - 1, 0))));
        // A negative wait means the section has already begun, so it is raised to 0 and the source
        // starts at the current DSP time.
        source->PlayScheduled(SmoothedDspTime + std::max(wait, 0.0) / basePitch());
    }
}

void Track::RestartGameMusic(double atTrackTime, bool forcePlay, bool allowClearNoteStates) {
    restartTrackContinueTimeOverride = -1;
    // Read before SetTrackAudioTime replaces the start values; afterwards the old position could
    // no longer be compared with the new one.
    const double previous = GetCurrentTrackTime(0, MusicContext::Game);
    SetTrackAudioTime(FirstChart(), atTrackTime, MusicContext::Game, forcePlay, 0, 0, 0, -1);
    // Only a jump backwards clears note states, since notes after the target are then to be played
    // again. A jump to 30 sets the gameplay time to 29.99, just before the target.
    if (atTrackTime < previous && allowClearNoteStates) {
        for (const auto& playState : playStates)
            if (playState) {
                playState->SetGameplayTime(static_cast<float>(atTrackTime - 0.01));
                ClearNoteStates(*playState, atTrackTime);
            }
    }
    // Refreshed at once, with the latency setting included, so readers don't see the position from
    // before the jump.
    currentAudioTrackTime = static_cast<float>(GetCurrentTrackTime(AudioLatencySetting(), MusicContext::Game));
}

// Pending DSP times were calculated with the old base pitch, so both contexts are restarted where
// they are. Their times must be read before the pitch changes. Neither restart forces playback, so
// stopped music stays stopped.
void Track::ChangePitch(double newPitch) {
    const double game = GetCurrentTrackTime(0, MusicContext::Game);
    const double complete = GetCurrentTrackTime(0, MusicContext::Complete);
    basePitch(newPitch);
    // During a pause the time scale belongs to the paused state and is left as it is.
    if (!GameStates::IsActive(GameStates::PausedTrack.Get())) Time::SetTimeScale(static_cast<float>(basePitch()));
    RestartGameMusic(game, false, false);
    if (completeState) {
        const MusicPlayingValues& v = Values(MusicContext::Complete);
        SetTrackAudioTime(completeState->trackData(), complete, MusicContext::Complete, false, 0, v.loopEndTime,
                          v.loopBackToTime, -1);
    }
}

void Track::RestartMusicForContext(MusicContext musicContext, double trackTime) {
    // Game music takes its own path because that also updates the audio track time. Note states
    // are kept even when jumping back.
    if (musicContext == MusicContext::Game) {
        RestartGameMusic(trackTime, true, false);
        return;
    }
    const PlayableTrackData* chart =
        musicContext == MusicContext::Complete ? (completeState ? completeState->trackData() : nullptr) : FirstChart();
    // The loop range and starting volume are carried over, so a restart keeps the context's loop.
    const MusicPlayingValues v = Values(musicContext);
    SetTrackAudioTime(chart, trackTime, musicContext, true, 0, v.loopEndTime, v.loopBackToTime, v.startingVolume);
}

// ---- Fades of a tweak-settings play ----

float Track::GetValueFadedInAndOutTrackTime(float trackTime, const PlayableTrackData* trackData,
                                            FloatRange startAndEndTime, FloatRange beatRange) {
    if (!trackData) return 1.0f;
    // Fade edges are given in beats and converted to track time through the chart, so they follow
    // its tempo.
    auto at = [trackData](float x, float beats) { return trackData->GetTimeOffsetByBeats(x, beats); };
    const float in = MathUtils::LinearMap(trackTime, at(startAndEndTime.min, beatRange.min),
                                          at(startAndEndTime.min, beatRange.max), 0, 1);
    // Negated beats count back from the end: the value is 1 at the larger beat distance and falls
    // to 0 at the smaller one. Halfway through that stretch it is 0.5.
    const float out = MathUtils::LinearMap(trackTime, at(startAndEndTime.max, -beatRange.min),
                                           at(startAndEndTime.max, -beatRange.max), 0, 1);
    return in * out;
}

// Outside a tweak-settings play the music isn't faded. Within one it rises over the first half
// beat of the song range and falls over the last half beat.
float Track::GetVolumeMultiplierForTrackAtTime(float atTrackTime, const PlayableTrackData* trackData) const {
    const PlayState* first = FirstPlayState();
    if (!first || !first->IsTweakSettings() || !trackData) return 1.0f;
    return GetValueFadedInAndOutTrackTime(atTrackTime, first->trackData(), trackData->SongTimeRange(),
                                          FloatRange(0.0f, 0.5f));
}

// The inverse of the fade value: 0 leaves the screen clear and 1 covers it. It clears between a
// quarter beat and one beat after the start, so the music reaches full volume before the picture
// does.
float Track::GetFullScreenFade() const {
    const PlayState* first = FirstPlayState();
    if (!first || !first->IsTweakSettings() || !first->trackData()) return 0.0f;
    return 1.0f - GetValueFadedInAndOutTrackTime(first->currentTrackTime, first->trackData(),
                                                 first->trackData()->SongTimeRange(), FloatRange(0.25f, 1.0f));
}

} // namespace vurn
