#pragma once
// The conductor of a play: play states, wheels, the chart, the audio clock, music, each frame's steps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/FloatRange.h"
#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/ITrack.h"
#include "engine/math/Color.h"
#include "play/PlayState.h"
#include "play/TrackAlignedObjects.h"
#include "play/TrackAudioClock.h"
#include "play/TrackMusicScheduler.h"
#include "play/TrackPlayRules.h"

namespace engine {
class GameObject;
class Transform;
}

namespace vurn {

class AudioClipAssetReference;
class AudioClipAssetReferenceLoad;
struct NoteState;
class IPlayableTrackDataSource;
class IPlayableTrackSetupUserData;
class NoteSoundPlayer;
class PlayableTrackData;
class PlayState;
class SplineTrackData;
class Wheel;

// The conductor of a play, one component of the game scene for the whole run:
// the players' play states and wheels, the chart handle being played, the
// audio clock (its own part: the smoothed DSP time and the track time of each
// music context on it), the music scheduled ahead on that clock per context
// with its effects (its own part too), the note sounds, and the per-frame
// update that runs a play's steps in a fixed order. The game states drive its
// life cycle. The parts' methods that callers use stay here as one-line forwards.
class Track : public ITrack, private TrackMusicScheduler::Conductor {
public:
    using MusicContext = TrackAudioClock::MusicContext;
    using MusicPlayingValues = TrackAudioClock::MusicPlayingValues;
    using DspStepWindow = TrackAudioClock::DspStepWindow;
    using AudioMusicContainer = TrackMusicScheduler::AudioMusicContainer;
    static constexpr int LAST_DSP_DELTA_COUNT = TrackAudioClock::LAST_DSP_DELTA_COUNT;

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

    // Note particles stay off before this frame.
    static inline std::int32_t DisableParticlesUntilFrame = -10;
    // Degrees per second above which a free-running wheel counts as spinning fast.
    float spinSpeedThreshold = 150.0f;

    Track();
    virtual ~Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // The parts: the audio clock and the music on it.
    TrackAudioClock& clock() { return m_clock; }
    const TrackAudioClock& clock() const { return m_clock; }
    TrackMusicScheduler& music() { return m_music; }
    const TrackMusicScheduler& music() const { return m_music; }

    // Once per frame before music is scheduled: advances the smoothed clock and
    // confirms the real start of started sources.
    void UpdateDSP(bool forceRezero);
    double CurrentDspTime() const { return m_clock.CurrentDspTime(); }
    double GetCurrentTrackTime(double latency, MusicContext musicContext) const {
        return m_clock.GetCurrentTrackTime(latency, musicContext);
    }
    float currentRenderingTrackTime() const override;
    // The first play state's start time, 0 without one.
    float chosenTrackStartTime() const;
    // The time into the chosen part of the chart.
    float currentTrackTimeWithOffset() const;
    // The first chart's fractional beat and bar at the rendering time; 0 without a chart.
    float currentRenderingTrackBeatTime() const override;
    float currentRenderingTrackBarTime() const override;
    void currentRenderingTrackBeatAndBarTime(float& beat, float& bar) const override;
    // The same, without their profiling scopes.
    float currentBeatWithOffset() const;
    float currentBarWithOffset() const;
    static float GetLeadInTimeForTime(float time, SplineTrackData* spline);
    void RollBackDSP() { m_clock.RollBackDSP(); }
    // The output changed (the DSP clock may have restarted): track times go on
    // from where they were and the music restarts there.
    void AudioConfigChanged(bool deviceChanged);

    MusicPlayingValues& Values(MusicContext context) { return m_clock.Values(context); }
    const MusicPlayingValues& Values(MusicContext context) const { return m_clock.Values(context); }
    std::vector<double> LastDspDeltas() const { return m_clock.LastDspDeltas(); }

    // ---- Music (the scheduler's) ----
    void StopAllClipsForContext(MusicContext musicContext) { m_music.StopAllClipsForContext(musicContext); }
    bool IsPlayingMusicForContext(MusicContext musicContext) const { return Values(musicContext).isPlaying; }
    bool IsPlayingTrackMusic() const { return IsPlayingMusicForContext(MusicContext::Game); }
    const std::vector<std::unique_ptr<AudioMusicContainer>>& InUseMusicContainers() const {
        return m_music.InUseMusicContainers();
    }
    void SetTrackAudioTime(const PlayableTrackData* trackData, double atTrackTime, MusicContext musicContext,
                           bool forcePlay, double delay, double loopEndTime, double loopBackToTime,
                           float startingVolume) {
        m_music.SetTrackAudioTime(trackData, atTrackTime, musicContext, forcePlay, delay, loopEndTime, loopBackToTime,
                                  startingVolume);
    }
    void ScheduleClips(const PlayableTrackData* trackData, MusicContext musicContext, float volumeMultiplier) {
        m_music.ScheduleClips(trackData, musicContext, volumeMultiplier);
    }
    AudioClipAssetReferenceLoad* MusicClip(const std::shared_ptr<AudioClipAssetReference>& clipReference) {
        return m_music.MusicClip(clipReference);
    }
    void RestartGameMusic(double atTrackTime, bool forcePlay, bool allowClearNoteStates);
    void ChangePitch(double newPitch);

    // ---- Music: per-frame steps, in this order ----
    void UpdateTrackPreviewMusicPlayback();
    void UpdateGameplayMusicPlayback();
    void UpdatePreviewMusicPlayback() { m_music.UpdatePreviewMusicPlayback(PreviewFilteredAmount); }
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
        // The grace after the editor moved the time or closed, in seconds.
        float invincibilityTimeLeft = 0;
        // The editor turns the game music down while its claps play.
        float debugVolumeMultiplier = 1;
        bool applyDebugVolume = false;
    } debugState;

    // The playback speed (the clock's).
    double basePitch() const { return m_clock.basePitch(); }
    void basePitch(double value) { m_clock.basePitch(value); }
    float currentAudioTrackTime = 0;
    float previousAudioTrackTime = 0;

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
    // The tour's user data of the first play state's setup; null for other plays.
    IPlayableTrackSetupUserData* TourUserData() const;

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
    // The explainer of the temporary health an advert bought: scaled in after
    // a short wait, out again when the game starts; on real time.
    void ShowExplainTempHpText();
    void HideExplainTempHpText();
    // Registers the conductor's templates with the pre-pooler, refills its
    // pools and pre-pools the feedback animations.
    void PrePoolObjects();
    void PrepoolAnimations();
    void PrepoolAccuracy(NoteTimingAccuracy accuracy, int copiesToPool);

    // ================= Tutorial objects, track-aligned texts, texts (TrackTutorialObjects.cpp) =================
    using TrackAlignedObject = vurn::TrackAlignedObject;
    using TrackAlignedTransform = vurn::TrackAlignedTransform;
    using BonusTunnel = vurn::BonusTunnel;
    static constexpr int TextureWidth = 256;
    static constexpr int TextureHeight = 1024;
    // "m:ss" in fixed-width digits; whole hours are not shown. Cached per value.
    static const std::string& GetTimeLeftString(int timeLeft);
    // Spawns, scales and destroys one tutorial object of the chart for the time; true inside its window.
    bool UpdateTutorialObjectState(PlayState& playState, const TrackData::TutorailObject& tutorialObject,
                                   PlayState::TutorialObjectState& tutorialState);
    void DestroyTutorialObjects(PlayState& playState);
    std::shared_ptr<TrackAlignedObject> AddTutorialText(const std::string& trackText, float time, engine::Color color,
                                                        bool pauseAtFront);
    void RemoveAndDestroyTrackAlignedObject(const std::shared_ptr<TrackAlignedObject>& trackAlignedObject);
    // The template of one tutorial text on the track.
    engine::Handle<engine::GameObject> tutorialTextObject;
    std::vector<std::shared_ptr<TrackAlignedObject>> activeTrackAlignedObjects;
    std::vector<TrackAlignedTransform> trackAlignedTransforms;

    std::vector<engine::Handle<Wheel>> wheels;
    engine::Handle<Wheel> mainWheel;
    engine::Handle<engine::Transform> wheelContainer;
    engine::Handle<engine::Transform> cameraContainerTransform;
    // The track strip's tilt and look-ahead (the renderer's spline sets them).
    float splineTilt = 0.0f;
    float splineCurrentOffset = 0.0f;
    // The main camera follows the item select menu's transform (set by the frame's camera step).
    bool cameraFollowsItemSelect = false;

    // ---- The camera's turn to the results (TrackResultsCamera.cpp) ----
    // What the results camera circles and looks at (the ship); none keeps the camera where it is.
    engine::Handle<engine::Transform> spinAroundTarget;
    // The turn's weight over its progress 0..1.
    engine::AnimationCurve gameplayToCompleteMenuCamera = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float animateToEndCameraTime = 0.5f;
    float spinAroundTargetSpeed = 360.0f;
    engine::Vector3 spinAroundTargetOffset{0.0f, 1.0f, -3.0f};
    engine::Vector3 spinAroundTargetLookAtOffset{0.0f, 0.0f, 0.0f};
    // The hidden look-at transform the camera turns to, and how far (0..1).
    engine::Handle<engine::Transform> spinAroundTargetTransform;
    float spinAroundTargetTransformAmount = 0.0f;
    float currentRotationAroundTarget = 0.0f;
    // True while the camera still turns towards the results (or back to the play).
    bool WaitCameraRotate = false;
    bool _playCameraRotateBackAnimation = false;
    // The parent of the song-complete menu's canvas, once the canvas is put on the track camera.
    engine::Handle<engine::Transform> levelCompleteMenuTransform;
    // The main camera follows the results' look-at transform (set by the frame's camera step).
    bool cameraFollowsResults = false;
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
    // The explainer's text; missing leaves the mover's text as authored.
    engine::Handle<engine::TextMesh> tempHpText;
    // Feedback animations made ahead of play (8 copies each); missing ones are skipped.
    engine::Handle<engine::GameObject> scoreOverTimeFeedbackObject;
    engine::Handle<engine::GameObject> healthLossFeedbackObject;
    engine::Handle<engine::GameObject> multiplierFeedbackObject;
    // Parent of the pooled timing-accuracy feedback.
    engine::Handle<engine::Transform> accuracyFeedbackParentTransform;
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

    static bool DamageFeedbackOff() { return TrackMusicScheduler::DamageFeedbackOff(); }
    // The music's questions to the conductor.
    bool MusicHeld() const override { return debugState.musicPaused; }
    float MusicVolumeAt(float trackTime, const PlayableTrackData* trackData) const override {
        const float debug = debugState.applyDebugVolume ? debugState.debugVolumeMultiplier : 1.0f;
        return GetVolumeMultiplierForTrackAtTime(trackTime, trackData) * debug;
    }
    void MusicTimeSet() override;

    // The per-frame steps, in order.
    void UpdateCommandsAndComputerPlay(ITrackGameplay* gameplay, bool playing, bool paused, bool worldMenu);
    // The editor's frame in an edit-mode play, and its views whenever a chart plays.
    void UpdateTrackEditor(bool editMode);
    void UpdateTrackEditorRendering();
    float ChooseAudioTrackTime(double override);
    void UpdatePlayStatesForTime(float t);
    void UpdateTutorialTitle(float t);
    void UpdateTutorialObjects();
    void FadeInNotePieces();
    void UpdateAttractMode();
    void PlaceAlongTrackPath();
    void JudgePlayStates(double override);
    void UpdateEndingSound(float t);
    // The main camera's target: the item select menu's, else the results' look-at transform.
    void ApplyCameraOverride(engine::Transform* itemSelectCamera);
    // The turn to the results once the failure sequence is over, and the turn back.
    void UpdateResultsCamera();
    void PlaceLookAtTransform();
    void TestForCompletion(float t);
    void SetActiveIfNeeded(const engine::Handle<engine::GameObject>& object, bool active);
    static void SetActiveIfNeeded(engine::GameObject* object, bool active);

    // The wheels' place and rotation under the container for a tilt: made on
    // first use, then kept until splineTilt's bits differ from those it was made for.
    struct WheelTilt {
        bool made = false;
        std::uint32_t degreesBits = 0;
        engine::Quaternion rotation;
        engine::Vector3 position;
    } m_wheelTilt;

    // IsInGameState's answers, per state bit, read at one count of path changes.
    struct GameStateAnswers {
        std::uint64_t at = 0;
        std::uint32_t known = 0;
        std::uint32_t active = 0;
    };
    mutable GameStateAnswers m_gameStates;
    // IsInGameState's answer found afresh, and kept.
    bool FindInGameState(TrackGameState state) const;

    std::shared_ptr<IPlayableTrackDataHandle> PlayHandle;
    float m_latencyBeforeCalibration = 0.0f;
    // A calibration play set the latency to its own; StopTrack settles it.
    bool m_holdsCalibrationLatency = false;

    engine::EventSubscription audioConfigSubscription;
    engine::EventSubscription allScenesActivatedSubscription;
    TrackAudioClock m_clock;
    TrackMusicScheduler m_music{m_clock, *this};
    std::unique_ptr<NoteSoundPlayer> m_noteSoundPlayer;
};

} // namespace vurn
