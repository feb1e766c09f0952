#pragma once
// Judging of one player's notes against the wheel, once per frame, and the
// small services track play asks of it (health loss, scoring checks, aim
// help, continue and rewind resets). Static: every value it keeps lives in the
// play state, except the haptic rate limits, which are process-wide.

#include <array>
#include <cstdint>

#include "chart/Note.h"
#include "core/collections/IntRange.h"
#include "engine/EnumNames.h"
#include "play/GameplayVariables.h"
#include "play/JudgingStates.h"

namespace vurn {

class PlayState;
class PlayableTrackData;

enum class GameplayHapticType : std::int32_t {
    Match = 0,
    Tap = 1,
    Spin = 2,
    Hold = 3,
    Failed = 4,
};

class TrackGameplayLogic {
public:
    using TimingLeniency = GameplayVariables::TimingLeniency;

    // Notes this far past the gameplay time (plus the note before-window) are
    // not looked at yet.
    static constexpr float NoteReachAhead = 0.5f;
    // A frame of more track time than this is a hitch: a note whose whole
    // window it skipped is missed, not hit late.
    static constexpr float HitchFrameDuration = 0.1f;
    // Every note window of a calibration track, either side.
    static constexpr float CalibrationWindow = 0.3f;
    // The spin speed above which match notes cannot clear, without a conductor.
    static constexpr float DefaultSpinSpeedThreshold = 150.0f;
    static constexpr int HapticTypeCount = 5;

    // Unscaled time at which each haptic kind last fired.
    static inline std::array<float, HapticTypeCount> s_lastHapticAtTime{};

    // ---- The frame

    // Advances the gameplay time to the track time and judges every note in reach.
    static void UpdateGameplay(PlayState& playState);
    // Judges one note; true when it is finished with. False without a play
    // state or for an index outside the note states.
    static bool UpdateNoteState(PlayState* playState, int noteIndex);
    // Fails a note outright (a section note fails its section); true when the
    // note is finished with. Checkpoint notes are left alone (false).
    static bool ForceFailNoteState(PlayState& playState, int noteIndex, NoteState& state);

    // ---- Shared operations of every rule

    // The colour test now: Cleared when the wheel's wedge of the note's colour
    // lies under the note's centre; Invalidated without a play state or wheel.
    static NoteClearType GetCurrentClearTypeForNote(const PlayState* playState, const Note& note, int noteIndex);
    static NoteClearType GetCurrentClearTypeForNote(const PlayState* playState, float angleCenter, int colorIndex);
    // The colour test at the note's time if the wheel keeps its speed.
    static NoteClearType GetPredictedClearTypeForNote(const PlayState* playState, const PlayableTrackData& trackData,
                                                      int noteIndex, float currentTime);
    // The same for a note whose centre angle the caller holds.
    static NoteClearType GetPredictedClearTypeForNote(const PlayState* playState, const Note& note, float angleCenter,
                                                      float currentTime);
    // The windows the note is judged with now (trackData is the play's chart):
    // its kind's, widened on a calibration track, closed for an unpaired match note while the
    // normal-note leniency recovers, and no after-window for the computer.
    static TimingLeniency GetWindowsForNote(const PlayState& playState, const PlayableTrackData& trackData,
                                            int noteIndex, bool& isPaired);
    // Unpaired match notes get no window for a while after a saved match note.
    static void UseNormalNoteLeniency(PlayState& playState);
    // Records an error on the note (and a score failure unless shielded);
    // false, recording nothing, while every note passes.
    static bool AllowErrorToOccur(PlayState& playState, int noteIndex);
    // Scores unless the track time lies in a rewind section of the chart.
    static void AddScoreIfPossible(PlayState& playState, int pointsToAdd, int comboIncrease,
                                   NoteTimingAccuracy noteTimingAccuracy, float trackTime, int noteIndex);
    // Fires a haptic unless the same kind fired within its minimum gap.
    static void TriggerHaptic(GameplayHapticType gameplayHapticType);
    // After a spin that ends on this timed note, the wheel jumps onto its colour.
    static void SnapWheelIntoPlaceIfSpinning(PlayState& playState, const PlayableTrackData& trackData,
                                             int forNoteIndex);
    static void SetClearType(NoteState& noteState, NoteClearType clearType, float time);

    // ---- Section rules: the start note of each section, every frame while in
    // reach; each returns whether the note is finished with.

    static bool UpdateSpinSectionState(PlayState& playState, const PlayableTrackData& trackData, int sectionIndex,
                                       bool isTutorialNote, NoteState& noteState, SpinSectionState& state);
    static bool UpdateScratchSectionState(PlayState& playState, const PlayableTrackData& trackData, int sectionIndex,
                                          bool isTutorialNote, NoteState& noteState, ScratchSectionState& state);
    static bool UpdateFreestyleSectionState(PlayState& playState, const PlayableTrackData& trackData,
                                            int sectionIndex, bool isTutorialNote, NoteState& noteState,
                                            FreestyleSectionState& state);
    static bool UpdateCheckpointSectionState(PlayState& playState, const PlayableTrackData& trackData, int noteIndex,
                                             int sectionIndex, bool isTutorialNote, NoteState& noteState,
                                             CheckpointSectionState& state);
    static bool UpdateTutorialStartSectionState(PlayState& playState, const PlayableTrackData& trackData,
                                                int sectionIndex, bool isTutorialNote, NoteState& noteState,
                                                TutorialStartSectionState& state);
    // The scratch side steps.
    static void UpdateScratchSide(float& amount, float& addAmount, float direction, float wheelMovement, float dt);
    static void LerpLeftRightValueToImmediate(float& value, float desired, float delta);

    // ---- Services for track play

    // Health lost for an error on the note.
    static int GetHealthLossForNote(const PlayState& playState, int noteIndex);
    // Pays out the errors made under the shield as plain hits.
    static void AddScoreWhenShieldBreak(PlayState& playState);
    static bool HasBeenScored(const PlayState* playState, const PlayableTrackData* trackData, int noteIndex);
    // Every index from min to max inclusive; an empty range counts as scored.
    static bool HasScoredNoteRange(const PlayState* playState, const PlayableTrackData* trackData,
                                   IntRange noteRange);
    // A copy; all zero without a play state or outside the note states.
    static NoteState GetNoteState(const PlayState* playState, int index);
    // The next coloured note after the gameplay time; -1 without a chart or
    // when a spin comes first.
    static int GetNextNoteThatHasColor(const PlayState* playState);
    static void SnapWheelToNextNote(PlayState& playState);
    // With animation the wheel is held dimmed for 0.5 s of track time and then
    // snaps; without, it snaps at once.
    static void AidWithTargetingNextNote(PlayState& playState, bool animateRetargeting);
    static void ContinueUsed(PlayState& playState, bool useItem);
    // Resets the notes that were only begun and gives the gameplay time to
    // resume from, never before the current checkpoint's start.
    static float RestartGameplayAndResetUnenteredNotes(PlayState& playState);
    static bool ResetNoteIfNoteDoneWithInitialPart(PlayState& playState, int noteIndex);
    static bool GetAllowParticlesForPlayState(const PlayState* playState);
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::GameplayHapticType> {
    using H = vurn::GameplayHapticType;
    static constexpr EnumEntry<H> table[] = {
        {H::Match, "Match"}, {H::Tap, "Tap"}, {H::Spin, "Spin"}, {H::Hold, "Hold"}, {H::Failed, "Failed"}};
};
