#pragma once
// The conductor of a play: play states, wheels, the chart, the audio clock, music, each frame's steps.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/FloatRange.h"
#include "core/math/PowMemo.h"
#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Stopwatch.h"
#include "engine/scene/Event.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/ITrack.h"
#include "play/TrackPlayRules.h"

namespace engine {
class AudioClip;
class AudioHighPassFilter;
class AudioLowPassFilter;
class AudioSource;
class GameObject;
class Transform;
}

namespace vurn {

class AudioClipAssetReference;
class AudioClipAssetReferenceLoad;
struct NoteState;
class IPlayableTrackDataSource;
class NoteSoundPlayer;
class PlayableTrackData;
class PlayState;
class SplineTrackData;
class Wheel;

// std::log10 of the first argument, for a FloatPairMemo.
inline constexpr auto Log10OfFirst = [](float value, float) { return std::log10(value); };

// How the music reacts to a miss.
enum class MusicEffectOnHit : std::int32_t { None = 0, PitchDown = 1, VolumeWithFilter = 2 };

// The conductor of a play, one component of the game scene for the whole run:
// the players' play states and wheels, the chart handle being played, the
// audio clock (the smoothed DSP time and the track time of each music context
// on it), the music scheduled ahead on that clock per context with its
// effects, the note sounds, and the per-frame update that runs a play's
// steps in a fixed order. The game states drive its life cycle.
class Track : public ITrack {
public:
    enum class MusicContext : std::int32_t { Menu = 0, Game = 1, GameRewind = 2, Complete = 3 };
    static constexpr int MUSIC_CONTEXT_COUNT = 4;
    static constexpr int LAST_DSP_DELTA_COUNT = 64;

    // When and from which track time a context's music started on the smoothed clock.
    struct MusicPlayingValues {
        bool isPlaying = false;
        double startedPlayingAtDsp = 0;  // 0 or less: not started
        double startedPlayingFromTrackTime = 0;
        double startedPlayingOffset = 0;  // 0 or negative: the wait before the first clip is heard
        std::int32_t startedPlayingFromSample = 0;
        bool hasConfirmedDspPlayingTime = false;
        std::int32_t confirmDSPOnContainerId = -1;
        double loopEndTime = 0;
        double loopBackToTime = 0;
        float startingVolume = 0;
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

    // The game states the music and the note sounds follow. Asked through
    // IsInGameState, which tests replace.
    enum class TrackGameState {
        PlayRunning,
        PlayingTrack,
        EditingTrack,
        CalibrateCompleted,
        LevelComplete,
        PausedTrack,
        UnpausingTrack,
        PlayingTweakSettingsTrack,
        Failed,
        ContinueMenu,
        ReviveState,
        SongCompleted,
        WorldMenu,
        Options,
        PlayingGameRoot,
        ItemSelectMenu,
    };

    // Decades per second at which filter cut-offs glide.
    static inline const float Log22000 = 4.34242268f;
    static constexpr double MUSIC_SCHEDULE_AHEAD = 5.0;
    // Note particles stay off before this frame.
    static inline std::int32_t DisableParticlesUntilFrame = -10;
    // Degrees per second above which a free-running wheel counts as spinning fast.
    float spinSpeedThreshold = 150.0f;

    Track();
    virtual ~Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // Once per frame before music is scheduled: advances the smoothed clock and
    // confirms the real start of started sources.
    void UpdateDSP(bool forceRezero);
    // The audio system's DSP time plus the debug offset, unsmoothed.
    double CurrentDspTime() const;
    // The track time of a context on the smoothed clock, `latency` seconds ago.
    double GetCurrentTrackTime(double latency, MusicContext musicContext) const;
    float currentRenderingTrackTime() const override;
    // The first play state's start time, 0 without one.
    float chosenTrackStartTime() const;
    // The time into the chosen part of the chart.
    float currentTrackTimeWithOffset() const;
    // The first chart's fractional beat and bar at the rendering time; 0 without a chart.
    float currentRenderingTrackBeatTime() const override;
    float currentRenderingTrackBarTime() const override;
    // The same, without their profiling scopes.
    float currentBeatWithOffset() const;
    float currentBarWithOffset() const;
    static float GetLeadInTimeForTime(float time, SplineTrackData* spline);
    // Debug control: every context's track time jumps back by 0.075 s x base pitch.
    void RollBackDSP();
    // The output changed (the DSP clock may have restarted): track times go on
    // from where they were and the music restarts there.
    void AudioConfigChanged(bool deviceChanged);

    MusicPlayingValues& Values(MusicContext context) { return musicPlayingValues[static_cast<int>(context)]; }
    const MusicPlayingValues& Values(MusicContext context) const {
        return musicPlayingValues[static_cast<int>(context)];
    }
    // The last LAST_DSP_DELTA_COUNT steps of the reported DSP clock, in a ring.
    class DspStepWindow {
    public:
        void Push(double step);
        void Clear();
        // Oldest first.
        std::vector<double> InOrder() const;
        // std::max folded over the steps from 0 (so never below 0), kept as
        // steps come and go; walked afresh only when its last copy leaves.
        double Largest() const { return m_largest; }

    private:
        void Recount();
        // Counts a step towards the largest and its copies.
        void Take(double step);

        std::array<double, LAST_DSP_DELTA_COUNT> m_steps{};
        std::size_t m_first = 0;
        std::size_t m_count = 0;
        double m_largest = 0;
        // The steps equal to m_largest (zeros too, while it is 0).
        std::size_t m_largestCopies = 0;
    };
    std::vector<double> LastDspDeltas() const { return lastDspDeltas.InOrder(); }

    // Real seconds since the previous clock update; the monotonic stopwatch
    // unless a test or the benchmark drives the clock by hand.
    std::function<double()> stopwatchOverride;
    // The DSP time as the audio system reports it; AudioSettings::dspTime unless replaced.
    std::function<double()> dspTimeOverride;

    // ---- Music: pool and contexts ----
    AudioMusicContainer* CreateAudioContainer();
    AudioMusicContainer* AcquireMusicAudioContainerAndPutInUse(int trackClipIndex, MusicContext musicContext,
                                                               float pitch);
    // Stops every container playing a clip of the reference, when it is loaded.
    void StopUsingClip(AudioClipAssetReferenceLoad* clipRef);
    void StopAllClipsForContext(MusicContext musicContext);
    bool IsPlayingMusicForContext(MusicContext musicContext) const { return Values(musicContext).isPlaying; }
    bool IsPlayingTrackMusic() const { return IsPlayingMusicForContext(MusicContext::Game); }
    const std::vector<std::unique_ptr<AudioMusicContainer>>& InUseMusicContainers() const {
        return inUseAudioMusicContainers;
    }
    // (Re)starts a context at a track time; a negative startingVolume means the section's own.
    void SetTrackAudioTime(const PlayableTrackData* trackData, double atTrackTime, MusicContext musicContext,
                           bool forcePlay, double delay, double loopEndTime, double loopBackToTime,
                           float startingVolume);
    // Schedules the sections of a playing context that begin within the look-ahead.
    void ScheduleClips(const PlayableTrackData* trackData, MusicContext musicContext, float volumeMultiplier);
    void RestartGameMusic(double atTrackTime, bool forcePlay, bool allowClearNoteStates);
    void ChangePitch(double newPitch);
    // The lender of a music clip, made and loaded on first use; null for no reference.
    AudioClipAssetReferenceLoad* MusicClip(const std::shared_ptr<AudioClipAssetReference>& clipReference);

    // ---- Music: per-frame steps, in this order ----
    void UpdateTrackPreviewMusicPlayback();
    void UpdateGameplayMusicPlayback();
    void UpdatePreviewMusicPlayback();
    void UpdateCompletedMusicPlayback();
    // Starts the music behind the results.
    void PlayTrackCompletedAudio();

    // ---- Fades of a tweak-settings play ----
    static float GetValueFadedInAndOutTrackTime(float trackTime, const PlayableTrackData* trackData,
                                                FloatRange startAndEndTime, FloatRange beatRange);
    float GetVolumeMultiplierForTrackAtTime(float atTrackTime, const PlayableTrackData* trackData) const;
    float GetFullScreenFade() const;

    // ---- Note sounds ----
    void UpdateNoteSounds();
    NoteSoundPlayer* noteSoundPlayer() const { return m_noteSoundPlayer.get(); }

    // The first play state, or null.
    PlayState* FirstPlayState() const { return playStates.empty() ? nullptr : playStates.front().get(); }
    const PlayableTrackData* FirstChart() const;

    std::array<MusicPlayingValues, MUSIC_CONTEXT_COUNT> musicPlayingValues{};
    std::vector<std::unique_ptr<AudioMusicContainer>> inUseAudioMusicContainers;
    std::vector<std::unique_ptr<AudioMusicContainer>> unusedAudioMusicContainers;

    // The players' play states; the conductor's set-up fills them.
    std::vector<std::unique_ptr<PlayState>> playStates;
    // Owns the chart of the results music.
    std::unique_ptr<PlayState> completeState;
    // The previewed chart and its play state; the menus set the wanted one.
    std::shared_ptr<IPlayableTrackDataSource> WantedPreviewHandle;
    std::shared_ptr<IPlayableTrackDataSource> ActivePreviewHandle;
    std::unique_ptr<PlayState> currentPreviewPlayState;
    float currentPreviewTrackVolume = 0;
    float currentPreviewTrackAlpha = 0;
    float PreviewFilteredAmount = 0;
    double restartTrackContinueTimeOverride = -1;
    // The debug pause; the conductor's pause and resume set it.
    struct DebugState {
        bool musicPaused = false;  // holds the music
    } debugState;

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

    // The playback speed, held in whole thousandths (1000 is normal speed).
    double basePitch() const { return basePitchThousandths / 1000.0; }
    void basePitch(double value);
    std::int32_t basePitchThousandths = 1000;
    double SmoothedDspTime = 0;
    double LastReportedDspTime = 0;
    double TimeSinceLastDspReport = 0;
    double DSPDebugOffset = 0;
    double dspShiftedAmount = 0;
    float currentAudioTrackTime = 0;
    float previousAudioTrackTime = 0;
    // The game clock's time at which the smoothed clock last stepped back.
    static inline float s_lastDspDesync = 0;

    // ================= Set-up and life cycle =================

    enum class AttractMode : std::int32_t { NotInAttractMode = 0, ExhibitionAttract = 1, ArcadeAttract = 2 };

    // What the track's meshes were last built for.
    struct TrackChangeIndex {
        std::int32_t trackInstanceId = -1;
        std::int32_t cacheIndex = 0;
        bool isPreview = false;
        SplineTrackData* splineData = nullptr;
        // False when all four equal the stored ones; else stores them and answers true.
        bool NeedsUpdate(std::int32_t instanceId, std::int32_t cache, bool preview, SplineTrackData* spline);
    };

    // The scene's track (the one installed when it woke); null before.
    static Track* Instance();
    bool IsConductor() const override { return true; }
    static bool IsPlaying();
    static bool IsPaused();
    static bool IsEditing();
    static bool IsInWorldMenu();
    using PlayStatesEvent = engine::Event<const PlayableTrackData*, const std::vector<PlayState*>&>;
    static PlayStatesEvent& OnLoadedIntoTrack();
    static PlayStatesEvent& OnStartedPlayingTrack();
    static engine::Event<>& OnStopTrack();

    bool IsInEditMode() const;
    bool IsDemonstratingTutorial() const;
    bool IsDemonstrating() const;
    bool ShouldRenderTrackPreview() const { return false; }
    PlayState* playStateFirst() const { return FirstPlayState(); }
    std::vector<PlayState*> PlayStatePointers() const;

    // ITrack: the chart handle, borrowed while held.
    bool HasPlayHandle() const override { return PlayHandle != nullptr; }
    bool IsPlayHandleLoaded() const override;
    bool PlayHandleHasAnyCriticalIssue() const override;
    void SetPlayHandle(const std::shared_ptr<IPlayableTrackDataHandle>& handle) override;
    const std::shared_ptr<IPlayableTrackDataHandle>& playHandle() const { return PlayHandle; }
    // The chart of the held handle while it is loaded.
    const PlayableTrackData* PlayHandleData() const;

    void PlayTrack() override;
    void TrackStartedPlaying() override;
    void TrackStoppedPlaying() override;
    void StopTrack() override;
    void RestartTrack();
    void PracticeTrack(float startAtTime);
    void ReturnToPickTrack(bool playSound, GameStateManager::GameState stateToReturnTo);
    void SwitchToRecording();
    void SwitchToPlayModeFromRecording();
    void OnEditingTrackBecameActive() override;
    void OnEditingTrackBecameInactive() override;
    void ClearPlayStates();
    void ReleasePlayStates();
    void EnsureStateBuffersAreSizedCorrectly();
    void SetupPlayStatesForCheckpoint(int startCheckpoint, bool playMode);
    void SetDebugPaused(bool paused);
    void EnsureNotDebugPaused() { debugState.musicPaused = false; }
    void HideCountdownsAndExplainers();
    float LatencyBeforeCalibration() const { return m_latencyBeforeCalibration; }
    void LatencyBeforeCalibration(float value) { m_latencyBeforeCalibration = value; }

    // ================= The per-frame update =================
    void UpdateTrackRendering();
    void UpdateCursorState() {}
    // The judging layer's wheels and note judging; null while none is installed.
    static class ITrackGameplay* Gameplay();

    // ================= The play rules (an owned part, TrackPlayRules) =================
    TrackPlayRules& Rules() { return m_rules; }
    const TrackPlayRules& Rules() const { return m_rules; }

    void PauseGame() override { m_rules.PauseGame(); }
    void HandlePauseGame() override { m_rules.HandlePauseGame(); }
    void HandleUnpauseGame() override { m_rules.HandleUnpauseGame(); }
    void SetupTrackComplete() override { m_rules.SetupTrackComplete(); }
    void UnPauseGame(bool doDelay) { m_rules.UnPauseGame(doDelay); }
    void FailSong() { m_rules.FailSong(); }
    void ShowContinueMenu() { m_rules.ShowContinueMenu(); }
    void CompleteSong() { m_rules.CompleteSong(); }
    bool IsFailComplete() const { return m_rules.IsFailComplete(); }
    bool IsOverlayFullyInAmount() const { return m_rules.IsOverlayFullyInAmount(); }
    bool ShouldFailAtOnce(const PlayState& playState, bool calibrationTrack) const {
        return m_rules.ShouldFailAtOnce(playState, calibrationTrack);
    }
    void ContinueConfirm(bool useItem) { m_rules.ContinueConfirm(useItem); }
    void ContinueRefuse() { m_rules.ContinueRefuse(); }
    void HomePressed() { m_rules.HomePressed(); }
    void LogGameEnd(const std::string& source, const std::string& scene = "result") {
        m_rules.LogGameEnd(source, scene);
    }
    void ItemSelectConfirm() { m_rules.ItemSelectConfirm(); }
    void HandleApplicationPause(bool paused) { m_rules.HandleApplicationPause(paused); }
    void HandleApplicationFocus(bool hasFocus) { m_rules.HandleApplicationFocus(hasFocus); }
    void PauseFromApplicationUnpauseOrRefocus() { m_rules.PauseFromApplicationUnpauseOrRefocus(); }

    bool GetAllowFailureForPlayState(const PlayState& playState) const {
        return m_rules.GetAllowFailureForPlayState(playState);
    }
    void HandleError(PlayState& playState, bool allowFailure) { m_rules.HandleError(playState, allowFailure); }
    void UpdateCheckpointProgress(PlayState& playState, int& multiplierWas) {
        m_rules.UpdateCheckpointProgress(playState, multiplierWas);
    }
    float chosenTrackLastNoteTime() const { return m_rules.chosenTrackLastNoteTime(); }
    float ChosenTrackSoundEndTime() const { return m_rules.ChosenTrackSoundEndTime(); }
    float ChosenTrackGameplayEndTime() const { return m_rules.ChosenTrackGameplayEndTime(); }
    float chosenTrackDuration() const { return m_rules.chosenTrackDuration(); }
    static float TrackDataLastNoteTime(const PlayableTrackData* chart) {
        return TrackPlayRules::TrackDataLastNoteTime(chart);
    }
    static float TrackDataSoundEndTime(const PlayableTrackData* chart) {
        return TrackPlayRules::TrackDataSoundEndTime(chart);
    }
    static float TrackDataGameplayEndTime(const PlayableTrackData* chart) {
        return TrackPlayRules::TrackDataGameplayEndTime(chart);
    }
    float currentCheckpointStartTime() const { return m_rules.currentCheckpointStartTime(); }
    float currentCheckpointEndTime() const { return m_rules.currentCheckpointEndTime(); }
    float currentCheckpointDuration() const { return m_rules.currentCheckpointDuration(); }
    float timeIntoCurrentCheckpoint() const { return m_rules.timeIntoCurrentCheckpoint(); }
    float CheckpointProgress() const { return m_rules.checkpointProgress; }
    void ClearNoteStates(PlayState& playState, double untilTrackTime) {
        m_rules.ClearNoteStates(playState, untilTrackTime);
    }
    static void InvalidateNote(PlayState& playState, NoteState& noteState, int noteIndex) {
        TrackPlayRules::InvalidateNote(playState, noteState, noteIndex);
    }
    void InvalidateNotes(PlayState& playState, bool spawnParticles, bool activateRegion,
                         bool invalidateBeyondDrawingTime) {
        m_rules.InvalidateNotes(playState, spawnParticles, activateRegion, invalidateBeyondDrawingTime);
    }
    void ClearNotesBeforeTime(float time, float toTime) { m_rules.ClearNotesBeforeTime(time, toTime); }
    void UpdatePlayStateForTrackData() { m_rules.UpdatePlayStateForTrackData(); }
    void TrackDataSectionChanged(PlayState& playState, int oldSection, int newSection) {
        m_rules.TrackDataSectionChanged(playState, oldSection, newSection);
    }
    void UpdateHudMedals() { m_rules.UpdateHudMedals(); }
    void ResetHudMedals() { m_rules.ResetHudMedals(); }
    void UpdateUI() { m_rules.UpdateUI(); }

    std::vector<engine::Handle<Wheel>> wheels;
    engine::Handle<Wheel> mainWheel;
    engine::Handle<engine::Transform> wheelContainer;
    engine::Handle<engine::Transform> cameraContainerTransform;
    // The track strip's tilt and look-ahead (the renderer's spline sets them).
    float splineTilt = 0.0f;
    float splineCurrentOffset = 0.0f;
    AttractMode attractMode = AttractMode::NotInAttractMode;
    bool hasStartedPlayingTrack = false;
    bool hasPlayedEndingSound = false;
    TrackChangeIndex meshesChangeChecker;
    float songEndSoundOffset = 0.2f;
    // The screen's tutorial title amount (0..1) and its text key.
    float tutorialTitleAmount = 0.0f;
    std::string tutorialTitleKey;
    // Scene objects shown only for some plays; missing ones are skipped.
    engine::Handle<engine::GameObject> countdownAnimation;
    engine::Handle<engine::GameObject> enteringCheckpoint1Animation;
    engine::Handle<engine::GameObject> enteringCheckpoint2Animation;
    engine::Handle<engine::GameObject> explainBonusSectionAnimation;
    engine::Handle<engine::GameObject> explainContinueHPRevivalAnimation;
    engine::Handle<engine::GameObject> explainTempHpTextMover;
    std::vector<engine::Handle<engine::GameObject>> bonusTunnelObjects;
    // Pre-pooled when the conductor starts; none in a scene without spin effects.
    engine::Handle<engine::GameObject> spinEffectTargetAnimationTemplate;
    bool disableDamageFeedback = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override { HandleApplicationPause(pauseStatus); }
    void OnApplicationFocus(bool hasFocus) override { HandleApplicationFocus(hasFocus); }

public:
    // Restarts a playing context's music at `trackTime` after an output change.
    virtual void RestartMusicForContext(MusicContext musicContext, double trackTime);
    // Whether that game state is active, or should be (requested, not yet switched).
    virtual bool IsInGameState(TrackGameState state) const;
    virtual bool ShouldBeInGameState(TrackGameState state) const;
    // Asks for the state (it becomes active in the tree's next update), or
    // changes to it through the game state manager.
    virtual void RequestGameState(TrackGameState state);
    virtual void ChangeGameState(TrackGameState state);

private:
    void KillRuleTweens() { m_rules.KillRuleTweens(); }
    TrackPlayRules m_rules{*this};

    void StopAndIdle(std::size_t inUseIndex);
    // Stops and idles the context's containers (of one section when index >= 0); whether any was.
    bool StopContainers(MusicContext musicContext, int trackClipIndex);
    AudioMusicContainer* FindInUse(MusicContext musicContext, int trackClipIndex) const;
    // Borrows the clip of a section; null (nothing borrowed) when it cannot be had.
    engine::AudioClip* BorrowSectionClip(const PlayableTrackData& trackData, int sectionIndex,
                                         AudioClipAssetReferenceLoad*& lender);
    void UpdateLowHealth(float& lowPass, float& highPass, bool& filtersOn);
    float AudioLatencySetting() const;
    static bool DamageFeedbackOff();

    double RawDspTime() const;
    void ConfirmStartedSources();
    void SimulateFrameTime() const;
    // The per-frame steps, in order.
    void UpdateCommandsAndComputerPlay(ITrackGameplay* gameplay, bool playing, bool paused, bool worldMenu);
    float ChooseAudioTrackTime(double override);
    void UpdatePlayStatesForTime(float t);
    void UpdateTutorialTitle(float t);
    void FadeInNotePieces();
    void UpdateAttractMode();
    void PlaceAlongTrackPath();
    void JudgePlayStates(double override);
    void UpdateEndingSound(float t);
    void TestForCompletion(float t);
    void SetActiveIfNeeded(const engine::Handle<engine::GameObject>& object, bool active);
    // Registers the conductor's templates with the pre-pooler and refills its pools.
    void PrePoolObjects();

    // The wheels' place and rotation under the container for a tilt: made on
    // first use, then kept until splineTilt's bits differ from those it was made for.
    struct WheelTilt {
        bool made = false;
        std::uint32_t degreesBits = 0;
        engine::Quaternion rotation;
        engine::Vector3 position;
    } m_wheelTilt;

    std::shared_ptr<IPlayableTrackDataHandle> PlayHandle;
    float m_latencyBeforeCalibration = 0.0f;
    // A calibration play set the latency to its own; StopTrack settles it.
    bool m_holdsCalibrationLatency = false;

    engine::Stopwatch dspStopWatch;
    DspStepWindow lastDspDeltas;
    engine::EventSubscription audioConfigSubscription;
    engine::EventSubscription allScenesActivatedSubscription;
    engine::Handle<engine::GameObject> musicRoot;
    std::vector<std::pair<std::shared_ptr<AudioClipAssetReference>, std::shared_ptr<AudioClipAssetReferenceLoad>>>
        musicClips;
    std::unique_ptr<NoteSoundPlayer> m_noteSoundPlayer;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::Track::MusicContext> {
    static constexpr EnumEntry<vurn::Track::MusicContext> table[] = {
        {vurn::Track::MusicContext::Menu, "Menu"},
        {vurn::Track::MusicContext::Game, "Game"},
        {vurn::Track::MusicContext::GameRewind, "GameRewind"},
        {vurn::Track::MusicContext::Complete, "Complete"},
    };
};
