#pragma once
// The conductor's play rules: pause, failure, revival, completion, checkpoints, note invalidation.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Tweener;
}

namespace vurn {

struct CheckpointSection;
struct NoteState;
class PlayableTrackData;
class PlayState;
class Track;

// The rules a play follows, owned by its conductor: pause and resume with a
// short rewind, the application's pause and focus, failure, the continue and
// revival, completion; a frame's misses, checkpoints and bonus sections; the
// rebuild and invalidation of note states. It reaches the conductor for its
// play states, game states, clock and music. The conductor forwards its
// methods of the same names here.
class TrackPlayRules {
public:
    explicit TrackPlayRules(Track& track) : m_track(track) {}
    TrackPlayRules(const TrackPlayRules&) = delete;
    TrackPlayRules& operator=(const TrackPlayRules&) = delete;

    // ---- Pause and resume (TrackPlayRulesPause.cpp)
    void PauseGame();
    void HandlePauseGame();
    void HandleUnpauseGame();
    void UnPauseGame(bool doDelay);
    // The application's pause and focus notifications.
    void HandleApplicationPause(bool paused);
    void HandleApplicationFocus(bool hasFocus);
    void PauseFromApplicationUnpauseOrRefocus();

    // ---- Failure, revival, completion (TrackPlayRulesEnding.cpp)
    void FailSong();
    // The fail decision once a player's health ran out: fail at once, or offer a continue.
    bool ShouldFailAtOnce(const PlayState& playState, bool calibrationTrack) const;
    void ShowContinueMenu();
    // A revival: health back up from 1, time 3.5 s back.
    void ContinueConfirm(bool useItem);
    void ContinueRefuse();
    void CompleteSong();
    void SetupTrackComplete();
    void HomePressed();
    void LogGameEnd(const std::string& source, const std::string& scene = "result");
    void ItemSelectConfirm();
    bool IsFailComplete() const;
    bool IsOverlayFullyInAmount() const;
    // Every rewind and revival tween stopped.
    void KillRuleTweens();

    // ---- Misses, checkpoints and bonus sections (TrackPlayRulesCheckpoints.cpp)
    bool GetAllowFailureForPlayState(const PlayState& playState) const;
    void HandleError(PlayState& playState, bool allowFailure);
    void UpdateCheckpointProgress(PlayState& playState, int& multiplierWas);
    float chosenTrackLastNoteTime() const;
    float ChosenTrackSoundEndTime() const;
    float ChosenTrackGameplayEndTime() const;
    // From the chosen start to the first chart's sound end, never below 0.
    float chosenTrackDuration() const;
    static float TrackDataLastNoteTime(const PlayableTrackData* chart);
    static float TrackDataSoundEndTime(const PlayableTrackData* chart);
    static float TrackDataGameplayEndTime(const PlayableTrackData* chart);
    float currentCheckpointStartTime() const;
    float currentCheckpointEndTime() const;
    float currentCheckpointDuration() const;
    float timeIntoCurrentCheckpoint() const;

    // ---- Note states and invalidation (TrackPlayRulesInvalidation.cpp)
    // Rebuilds every note and section state for a play from that time:
    // everything before it counts as played perfectly (or invalidated).
    void ClearNoteStates(PlayState& playState, double untilTrackTime);
    // The caller stores the state back.
    static void InvalidateNote(PlayState& playState, NoteState& noteState, int noteIndex);
    // Every note not done with up to `invalidUntilTime` (and, when asked, from
    // `dontDrawNotesBeyondTime` on) is invalidated.
    void InvalidateNotes(PlayState& playState, bool spawnParticles, bool activateRegion,
                         bool invalidateBeyondDrawingTime);
    // Only the notes strictly between the two times stay playable.
    void ClearNotesBeforeTime(float time, float toTime);
    void UpdatePlayStateForTrackData();
    void TrackDataSectionChanged(PlayState& playState, int oldSection, int newSection);

    // ---- HUD (TrackPlayRulesHud.cpp)
    void UpdateHudMedals();
    void ResetHudMedals();
    void UpdateUI();

    // The editor setting: losing the focus pauses the play.
    static bool PauseGameOnFocusLost();
    bool shouldPauseWhenApplicationUnpausedOrRefocused = false;
    std::shared_ptr<engine::Tweener> restartTrackContinueTimeOverrideTweener;
    float beatsSpentDoingRewind = 8;
    float rewindDuration = 0.5f;
    float sectionChangeStartOffset = 4;
    float medalBurstAnimationOffset = 0;
    float topOverlayInAmount = -1;
    float bottomOverlayInAmount = -1;
    float logoInAmount = 0;
    // How far the HUD is shown, 0..1.
    float hudInAmount = 0;
    float checkpointProgress = 0;

private:
    // The share of an eased amount kept this frame: 0.8 per 1/60 s of real time.
    float UiKeep() const;
    bool HudWanted() const;
    void PlaceMedals(const PlayState& p, bool itemSelect);
    void ResumeAfterUnpause(float newGameplayTime, float rollBackTime);
    void StartTutorialRewind(PlayState& playState, int rewindIndex);
    void UpdateBonusSections(PlayState& playState);
    CheckpointSection CurrentCheckpointSection() const;
    bool HoldsPlayState(const PlayState* playState) const;
    // The renderer's visual states of the play state's notes, and its own, cleared.
    static void ClearNoteVisualStates(PlayState& playState);
    static void KillTween(std::shared_ptr<engine::Tweener>& tweener);

    Track& m_track;
    bool m_letterboxOn = false;
    std::vector<std::shared_ptr<engine::Tweener>> revivalTweeners;
};

} // namespace vurn
