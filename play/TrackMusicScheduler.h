#pragma once
// The conductor's music: pooled sources playing clip sections scheduled ahead on the audio clock, with their effects.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/collections/FloatRange.h"
#include "core/math/PowMemo.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "play/TrackAudioClock.h"

namespace engine {
class AudioClip;
class AudioHighPassFilter;
class AudioLowPassFilter;
class AudioSource;
class GameObject;
}

namespace vurn {

class AudioClipAssetReference;
class AudioClipAssetReferenceLoad;
class PlayableTrackData;
class PlayState;

// std::log10 of the first argument, for a FloatPairMemo.
inline constexpr auto Log10OfFirst = [](float value, float) { return std::log10(value); };

// How the music reacts to a miss.
enum class MusicEffectOnHit : std::int32_t { None = 0, PitchDown = 1, VolumeWithFilter = 2 };

// The music of each context, scheduled ahead on the audio clock: a pool of
// sources (one per clip section playing), the clips lent to them, and the
// per-frame volume, pitch and filter effects of play, preview and results.
class TrackMusicScheduler {
public:
    using MusicContext = TrackAudioClock::MusicContext;
    using MusicPlayingValues = TrackAudioClock::MusicPlayingValues;

    // Decades per second at which filter cut-offs glide.
    static inline const float Log22000 = 4.34242268f;
    static constexpr double MUSIC_SCHEDULE_AHEAD = 5.0;

    // What the music asks of the conductor.
    class Conductor {
    public:
        // The debug pause holds the music.
        virtual bool MusicHeld() const = 0;
        // The tweak-settings fade of a chart's music at a track time (1 outside such a play).
        virtual float MusicVolumeAt(float trackTime, const PlayableTrackData* trackData) const = 0;
        // A context's music was (re)started at a track time.
        virtual void MusicTimeSet() = 0;

    protected:
        ~Conductor() = default;
    };

    // One pooled music source playing one clip section in one context.
    struct AudioMusicContainer {
        std::int32_t id = 0;
        std::int32_t trackClipIndex = -1;  // -1 while idle
        MusicContext musicContext = MusicContext::Menu;
        double fadeStartDSPTime = 0;  // 0: no fade
        float fadeDuration = 0;
        float volumeMultiplier = 1;
        float pitchMultiplier = 1;  // the section's pitch
        engine::Handle<engine::GameObject> sceneObject;
        engine::Handle<engine::AudioSource> source;
        engine::Handle<engine::AudioLowPassFilter> lowPassFilter;
        engine::Handle<engine::AudioHighPassFilter> highPassFilter;
        AudioClipAssetReferenceLoad* playingFromClipRef = nullptr;
        // A filter's cut-off glide: the logarithms and the power of its last
        // step, kept per argument (a cut-off that settled just off its target
        // asks the same of them every frame).
        struct CutoffGlide {
            FloatPairMemo<Log10OfFirst> fromLog;
            FloatPairMemo<Log10OfFirst> toLog;
            PowMemo level;
        };
        CutoffGlide lowPassGlide;
        CutoffGlide highPassGlide;

        void Start(AudioClipAssetReferenceLoad* clipRef) { playingFromClipRef = clipRef; }
        // Stops the source and hands its clip back; the owner moves it to the idle list.
        void Stop();
        void UpdateState(float volume, float pitch, bool lowPassFilterEnabled, bool highPassFilterEnabled,
                         float lowPassFilterCutoffFrequency, float highPassFilterCutoffFrequency, bool lerpFilters);
    };

    // What a frame of play music needs of the conductor's play.
    struct GameplayFrame {
        bool musicRuns = false;  // the play runs (or a calibration completed)
        const PlayableTrackData* chart = nullptr;  // first's chart
        const PlayState* first = nullptr;
        // The players' play states; their low-health timers move here.
        const std::vector<std::unique_ptr<PlayState>>* playStates = nullptr;
        float previewVolume = 0;
        float previousAudioTrackTime = 0;
        float currentAudioTrackTime = 0;
    };

    TrackMusicScheduler(TrackAudioClock& clock, Conductor& conductor);
    ~TrackMusicScheduler();
    TrackMusicScheduler(const TrackMusicScheduler&) = delete;
    TrackMusicScheduler& operator=(const TrackMusicScheduler&) = delete;

    // Stops every container and destroys its scene object; the pool is empty after.
    void ReleaseContainers();

    // ---- Pool and contexts ----
    AudioMusicContainer* CreateAudioContainer();
    AudioMusicContainer* AcquireMusicAudioContainerAndPutInUse(int trackClipIndex, MusicContext musicContext,
                                                               float pitch);
    // Stops every container playing a clip of the reference, when it is loaded.
    void StopUsingClip(AudioClipAssetReferenceLoad* clipRef);
    void StopAllClipsForContext(MusicContext musicContext);
    const std::vector<std::unique_ptr<AudioMusicContainer>>& InUseMusicContainers() const {
        return inUseAudioMusicContainers;
    }
    // (Re)starts a context at a track time; a negative startingVolume means the section's own.
    void SetTrackAudioTime(const PlayableTrackData* trackData, double atTrackTime, MusicContext musicContext,
                           bool forcePlay, double delay, double loopEndTime, double loopBackToTime,
                           float startingVolume);
    // Schedules the sections of a playing context that begin within the look-ahead.
    void ScheduleClips(const PlayableTrackData* trackData, MusicContext musicContext, float volumeMultiplier);
    // The lender of a music clip, made and loaded on first use; null for no reference.
    AudioClipAssetReferenceLoad* MusicClip(const std::shared_ptr<AudioClipAssetReference>& clipReference);
    // After the clock's update: a started context's origin moves to when its source was first heard.
    void ConfirmStartedSources();

    // ---- Per-frame steps ----
    void UpdateGameplayMusicPlayback(const GameplayFrame& frame);
    // The menu's preview, dulled by `filteredAmount` (0..1).
    void UpdatePreviewMusicPlayback(float filteredAmount);
    // The results music: fades out once the results are left. Whether it fell silent (and stopped).
    bool UpdateCompletedMusicPlayback(bool results, const PlayableTrackData* chart, float previewVolume);
    // The record crackle under the results music, started once.
    void StartRecordCrackle();

    // The player's audio latency setting, 0 without settings.
    static float AudioLatencySetting();
    // The player turned damage feedback off.
    static bool DamageFeedbackOff();

    std::vector<std::unique_ptr<AudioMusicContainer>> inUseAudioMusicContainers;
    std::vector<std::unique_ptr<AudioMusicContainer>> unusedAudioMusicContainers;

    MusicEffectOnHit musicEffectOnHit = MusicEffectOnHit::VolumeWithFilter;
    float musicEffectDuration = 0.5f;
    engine::AnimationCurve musicEffectCurve{{engine::Keyframe(0, 0.5f), engine::Keyframe(1, 1)}};
    FloatRange musicEffectLowPassFrequencyRange{21000, 22000};
    FloatRange musicEffectHighPassFrequencyRange{10, 1000};
    FloatRange musicEffectVolumeRange{0.3f, 1};
    float musicEffectPower = 0;
    float lowHealthLowPassCutoff = 1000;
    float lowHealthHighPassCutoff = 1000;
    float lowHealthFilterHoldTime = 1;
    float lowHealthFilterFadeInTime = 0.2f;
    float lowHealthFilterFadeOutTime = 2;
    float songCompleteLowPassCutoff = 1000;
    float songCompleteHighPassCutoff = 1000;
    float trackCompleteFadeDuration = 0.5f;
    engine::AnimationCurve rewindPitch{{engine::Keyframe(0, 1), engine::Keyframe(1, 0)}};
    engine::AnimationCurve rewindLoopVolumeBlend{{engine::Keyframe(0, 0), engine::Keyframe(1, 1)}};
    engine::AudioSource* audioSourceRecordCrackle = nullptr;

private:
    void StopAndIdle(std::size_t inUseIndex);
    // Stops and idles the context's containers (of one section when index >= 0); whether any was.
    bool StopContainers(MusicContext musicContext, int trackClipIndex);
    AudioMusicContainer* FindInUse(MusicContext musicContext, int trackClipIndex) const;
    // ScheduleClips at the context's track time t, already read.
    void ScheduleClipsAt(const PlayableTrackData* trackData, MusicContext musicContext, float volumeMultiplier,
                         double t);
    // Borrows the clip of a section; null (nothing borrowed) when it cannot be had.
    engine::AudioClip* BorrowSectionClip(const PlayableTrackData& trackData, int sectionIndex,
                                         AudioClipAssetReferenceLoad*& lender);
    void UpdateLowHealth(const GameplayFrame& frame, float& lowPass, float& highPass, bool& filtersOn);

    TrackAudioClock& m_clock;
    Conductor& m_conductor;
    engine::Handle<engine::GameObject> musicRoot;
    std::vector<std::pair<std::shared_ptr<AudioClipAssetReference>, std::shared_ptr<AudioClipAssetReferenceLoad>>>
        musicClips;
};

} // namespace vurn
