#pragma once
// Everything one player's play of one playable chart keeps: chart, clocks, score, health and records.
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "chart/Fwd.h"
#include "chart/IPlayableTrackDataSource.h"
#include "chart/Note.h"
#include "chart/NotePlayStateQueries.h"
#include "chart/RewindSection.h"
#include "chart/TrackData.h"
#include "chart/TrackType.h"
#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "play/JudgingStates.h"

namespace engine {
class GameObject;
}

namespace vurn {

class AssetLoadingSystem;
class IScoreNoteData;
class PlayableNoteScoreData;
// Types of the judging and rendering layers that a play state only holds.
class Wheel;
class TrackAnimation;
class AutoTutorialHand;
class TrackAlignedObject;
class NoteVisualState;
struct WheelInputFrameState;

enum class FullComboState : std::int32_t {
    None = 0,
    FullCombo = 1,
    PerfectFullCombo = 2,
};

// Everything one player's play of one playable chart keeps: the borrowed chart
// handle, the clocks, the current section and checkpoint, the score with the
// per-note and per-section records, health and shields, the draw windows and
// the errors of the current frame. It keeps data and answers small queries;
// the rules that change it live with its callers, except score and health.
class PlayState : public INotePlayStateQueries {
public:
    class ScoreState;

    // One record of the score log.
    struct ScoreAdded {
        // Base times multiplier.
        int scoreAdded = 0;
        int baseScore = 0;
        int multiplier = 0;
        // The score state's values when recorded.
        int multiplierBucket = 0;
        int multiplierCombo = 0;
        int combo = 0;
        // Total score after the change.
        int total = 0;
        int noteIndex = 0;

        friend constexpr bool operator==(const ScoreAdded&, const ScoreAdded&) = default;
    };

    // One record of the health log.
    struct HealthChange {
        int fromHealth = 0;
        int toHealth = 0;
        // Unscaled real time of the change.
        float timeOfHealthChange = 0.0f;
        // Time of the note that caused it; 0 without a note.
        float noteTime = 0.0f;
        TutorialMechanic failedMechanic = TutorialMechanic::None;
        int checkpoint = 0;

        friend constexpr bool operator==(const HealthChange&, const HealthChange&) = default;
    };

    // The section kinds active in the current frame.
    struct ActiveStates {
        bool redFreestyle = false;
        bool blueFreestyle = false;
        bool purpleRightSpin = false;
        bool greenLeftSpin = false;
        bool scratchZone = false;
    };

    // The latency measurement of a calibration play.
    struct CalibrationState {
        int inputsCount = 0;
        // Seconds.
        float totalOffset = 0.0f;
    };

    // Flags of one frame; the conductor moves them to prevFrame each frame.
    struct FrameTempStates {
        // Every note passes this frame (the invincibility after a shield broke).
        bool alwaysPassNotes = false;
        bool madeError = false;
        bool hasUsedSpin = false;
    };

    struct TutorialObjectState {
        engine::Handle<engine::GameObject> spawnedObject;
        engine::Handle<TrackAnimation> spawnedTrackAnimation;
    };

    class NoteTutorial {
    public:
        enum class State : std::int32_t {
            StartedSlowdown = 0,
            StartedDemo = 1,
            FinishedDemo = 2,
            Cleared = 3,
        };

        TutorialMechanic mechanic = TutorialMechanic::None;
        int note = 0;
        float time = 0.0f;
        State state = State::StartedSlowdown;
        float clearProgression = 0.0f;
        float lastMovedWheelAtTime = -100.0f;
        engine::Handle<engine::GameObject> handObject;

        bool cleared() const { return state == State::Cleared; }
    };

    // Health holds this until it is first read or set.
    static constexpr int HealthNotSet = INT_MAX;

    // An empty play state: no chart, so every query gives its default.
    PlayState();
    // Borrows the handle from the asset loading system (when there is one)
    // and sizes the buffers to its chart if it is loaded.
    explicit PlayState(std::shared_ptr<IPlayableTrackDataSource> handle);
    // Holds the chart but sizes no records (they read as for no chart): for a
    // state that only plays the chart's music and is never judged.
    enum class ChartOnly { Tag };
    PlayState(std::shared_ptr<IPlayableTrackDataSource> handle, ChartOnly);
    // Returns a handle still held.
    ~PlayState() override;
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    bool completed = false;

private:
    std::shared_ptr<IPlayableTrackDataSource> _handle;
    // The system the handle was borrowed from; none when it was not borrowed.
    std::weak_ptr<AssetLoadingSystem> m_lender;

public:
    int playerIndex = 0;
    int playerId = 0;
    engine::Handle<Wheel> wheel;
    float countDownFinishTime = 0.0f;
    float countDownStartTime = 0.0f;
    float startTrackTime = 0.0f;
    int startTrackSection = 0;
    float currentTrackTime = 0.0f;
    int visualsUpdatedForFrame = 0;
    float previousGameplayTime = 0.0f;

private:
    float m_currentGameplayTime = 0.0f;

public:
    float maxReachedGameplayTime = 0.0f;
    int currentTrackDataSection = 0;
    int currentCheckpoint = 0;
    int startedFromCheckpoint = 0;
    std::shared_ptr<IPlayStateModifiers> modifiers;
    ActiveStates activeStates;
    // Extra maximum health from an advert reward, for this play only.
    int tempMaxHp = 0;
    bool hasAwardedProgress = false;
    int shieldUsedCount = 0;
    int revivalUsedCount = 0;
    bool showDoubleButton = false;
    // A rewarded advert was asked for during this play.
    bool triedToPlayRewardedAd = false;
    int usedContinueOnCheckpoint = -1;
    float startedPlayingAtUnscaledTime = 0.0f;
    float clearTrailsUntilUnscaledTime = 0.0f;
    CalibrationState calibrationState;
    int lastSpinSectionEntered = -1;
    float normalNoteLeniencyValidAfterTime = 0.0f;
    // 0..1 strength of the low-health music filter.
    float lowHealthTimer = 0.0f;

private:
    // Read through health(): the value at _healthChangedAtTime, before regeneration.
    mutable int _health = HealthNotSet;
    float _healthChangedAtTime = 0.0f;

public:
    bool shieldIsEnabled = false;
    bool hasShield = false;
    float lostShieldAtTime = 0.0f;
    float invalidUntilTime = -std::numeric_limits<float>::max();
    int helpAimingAtNoteIndex = -1;
    float disableWheelUntilTime = -1.0f;
    bool isInvincibleFromShieldLoss = false;
    int hasCreatedNoteTransformsForTrackCacheIndex = -1;
    int lastInvalidateNoteIndex = 0;
    float lastHitNoteAtTrackTime = -100.0f;
    int doneWithAllNotesBefore = 0;
    // Draw windows of the notes; a time bound of 0 or less is off.
    float dontDrawNotesBeyondTime = std::numeric_limits<float>::max();
    float dontDrawNotesBeforeTime = -std::numeric_limits<float>::max();
    int dontDrawNotesBeforeIndex = 0;
    // Inside the draw windows: judging asks for every note in reach each frame.
    bool IsInsideDrawWindows(int noteIndex, float noteTime) const {
        if (dontDrawNotesBeyondTime > 0.0f && noteTime >= dontDrawNotesBeyondTime) return false;
        if (dontDrawNotesBeforeTime > 0.0f && noteTime < dontDrawNotesBeforeTime) return false;
        return noteIndex >= dontDrawNotesBeforeIndex;
    }
    float notePeicesAlpha = 1.0f;
    float fadeInNotePeicesFromTime = 0.0f;
    float completeAtUnscaledTime = 0.0f;
    float completeAtTime = 0.0f;
    bool isDoingRewind = false;
    RewindSection rewindSection;
    engine::Handle<TrackAnimation> tutorialAnimation;
    engine::Handle<AutoTutorialHand> autoTutorialHand;
    int lastTargetedNote = -1;
    float lastTargetedNoteAtTime = 0.0f;
    float madeErrorAtTime = -std::numeric_limits<float>::max();
    // Notes missed in the current frame.
    std::vector<int> madeErrorOnNotes;
    std::vector<std::shared_ptr<TrackAlignedObject>> tutorialTexts;
    // Made by the wheel when it first records; none means no frames yet.
    std::shared_ptr<std::vector<WheelInputFrameState>> wheelInputFrames;
    FrameTempStates thisFrame;
    FrameTempStates prevFrame;
    std::vector<TutorialObjectState> tutorialObjects;
    int spinTapTutorialSpinSectionIndex = -1;
    std::unordered_map<int, std::shared_ptr<NoteVisualState>> noteVisualStates;
    int topScoreWas = 0;
    bool hasPlayedBefore = false;
    int currentPercentage = 0;
    int topPercentageWas = 0;

    // Makes the score state on first use and sizes it and the section arrays
    // to the chart while the handle is loaded; kept records stay, new ones are zero.
    void EnsureBuffersAreSizedCorrectly();
    // Returns the handle; the state stays readable but no longer reaches its chart.
    void Release();

    // The chart and its setup; none (or the default) while nothing is loaded.
    const std::shared_ptr<IPlayableTrackDataSource>& Handle() const { return _handle; }
    const PlayableTrackData* trackData() const { return _handle ? _handle->Data() : nullptr; }
    const PlayableTrackDataSetup* TrackDataSetup() const;
    // All zero without a setup.
    vurn::SetupParameters SetupParameters() const;
    PreviewState previewState() const;
    // That of the setup's first segment.
    std::shared_ptr<TrackInfoAssetReference> TrackInfoRef() const;
    // A zero section when the index lies outside the chart's sections.
    PlayableTrackDataSection CurrentTrackDataSection() const;
    TrackData::DifficultyType CurrentDifficulty() const;
    // None while nothing is loaded.
    TrackType trackType() const;
    bool IsSong() const { return trackType() == TrackType::Song; }
    bool IsCalibration() const { return trackType() == TrackType::Calibration; }
    bool IsTweakSettings() const { return trackType() == TrackType::TweakSettings; }
    // The best possible play of the chart; null while nothing is loaded.
    const ScoreState* maxPossibleScoreState() const;
    // What the score reads of the chart's notes; null while nothing is loaded.
    const IScoreNoteData* ScoreNoteData() const;
    // Practice, editor tests, tweak-settings plays and previews never complete.
    bool CanBeCompleted() const;
    // One continue per checkpoint.
    bool CanUseContinue() const { return usedContinueOnCheckpoint < currentCheckpoint; }
    int particleLayer() const;
    bool AllowSplineRealignment() const;

    float currentGameplayTime() const { return m_currentGameplayTime; }
    void currentGameplayTime(float time) { m_currentGameplayTime = time; }
    // The previous, current and largest gameplay times all become the time.
    void SetGameplayTime(float time);
    // Advances the done-with mark past the note when the note is at the mark.
    bool FinishedWithNote(int noteIndex);
    // From the mark on, the first note not done with; the note count when all are.
    int FirstNoteNotDoneWith() const;

    // The records; changed through the operations below, one record at a time.
    const std::vector<TutorialStartSectionState>& tutorialSectionStates() const { return m_tutorialSectionStates; }
    const std::vector<NormalNoteState>& normalNoteStates() const { return m_normalNoteStates; }
    const std::vector<TrackDataSectionState>& trackDataSectionStates() const { return m_trackDataSectionStates; }
    const std::vector<CheckpointSectionState>& checkpointSectionStates() const { return m_checkpointSectionStates; }
    const std::vector<HealthChange>& healthChanges() const { return m_healthChanges; }

    // One record to change in place; null outside the records. The pointer
    // holds until the records are next resized. Inline: judging edits each
    // section in reach every frame.
    TutorialStartSectionState* EditTutorialSectionState(int section) {
        return Record(m_tutorialSectionStates, section);
    }
    TrackDataSectionState* EditTrackDataSectionState(int section) { return Record(m_trackDataSectionStates, section); }
    CheckpointSectionState* EditCheckpointSectionState(int section) {
        return Record(m_checkpointSectionStates, section);
    }
    NoteState* EditNoteState(int noteIndex) { return Record(m_scoreRecords.notes, noteIndex); }
    FreestyleSectionState* EditFreestyleSectionState(int section) {
        return Record(m_scoreRecords.freestyles, section);
    }
    SpinSectionState* EditSpinSectionState(int section) { return Record(m_scoreRecords.spins, section); }
    ScratchSectionState* EditScratchSectionState(int section) { return Record(m_scoreRecords.scratches, section); }
    // Ignored outside the records.
    void SetNoteState(int noteIndex, const NoteState& state);
    // False when the spin section has no record.
    bool MarkSpinEndNoteTapped(int section);

    // The record bound to the note, else a free one (or a new one) bound to it.
    // The reference holds until the list next grows.
    NormalNoteState& GetNormalNoteState(int noteIndex);
    // Frees every record bound to the note.
    void RemoveNormalNoteState(int noteIndex);

    // INotePlayStateQueries, for the chart's note searches.
    bool IsNoteRenderable(int noteIndex) const override;
    PlayState* QueriedPlayState() override { return this; }
    IPlayStateModifiers* PlayModifiers() const override { return modifiers.get(); }
    float PlayTrackTime() const override { return currentTrackTime; }
    int NoteTransformsCacheIndex() const override { return hasCreatedNoteTransformsForTrackCacheIndex; }
    bool IsNoteInvalidated(int noteIndex) const override;

    // Health regains over track time since it was stored, up to the maximum.
    int health() const;
    // Stored as it is, stamped with the current track time; nothing is logged.
    void health(int value);
    // Regeneration restarts from the current track time, the health kept as stored.
    void HoldHealth() { _healthChangedAtTime = currentTrackTime; }
    // The level's maximum health plus the temporary extra; 0 while nothing is loaded.
    int MaxHealth() const;
    // Health per second of track time; 0 while nothing is loaded.
    float ReviveSpeed() const;
    // Losses below the tuning threshold are divided by 3 (at least 1); not clamped.
    void SubtractHealth(int amount);
    // Applies and logs a change; health before minus health after.
    int ChangeHealth(int amount, float timeOfHealthChange, float noteTime, TutorialMechanic failedMechanic);
    // Appends to the health log; health itself is not changed.
    void RecordHealthChange(const HealthChange& change);

    // 1 for a bucket below 1; else 1 plus the increases of the ranges below the bucket.
    static int GetMultiplierForBucket(int bucket);
    // Adds the increase to the combo gathered in the bucket and leaves the bucket
    // (keeping the surplus) once that reaches its streak length; at most one
    // step per call, and never past the last range.
    static void MultiplierIncrease(int comboIncrease, int& multiplierBucket, int& multiplierCombo);

    // The score with its records, read-only; the constructors make it.
    const ScoreState* score() const { return m_scoreState.get(); }

    // Forwarded to the score state; nothing happens while it does not exist.
    // A judged note or section tick, scored against the chart's notes.
    void AddScore(int amount, int comboIncrease, NoteTimingAccuracy timingAccuracy, int noteIndex);
    void AddScoreChange(int baseAmount, int multiplier, int note);
    // A miss: combo lost, multiplier halved, the note kept as the last failed one.
    void RecordFailure(int noteIndex);
    // Combo lost, multiplier one step lower.
    void DropMultiplier(int noteIndex);
    void FullComboLost();
    void PerfectFullComboLost();
    // Zeroes the score, combo and multiplier; keeps maxCombo, the full-combo state and the records.
    void ClearScore();
    // A play resumed part-way on: the score, combo and multiplier become these; the logs and records stay.
    void ResumeScoreAt(int totalScore, int combo, int multiplierBucket, int multiplierCombo);
    // The total score alone (a play started part-way on begins with an earlier best).
    void SetTotalScore(int totalScore);

    // Forwarded to the score state; 0, 1 or empty while it does not exist.
    int multiplier() const;
    int totalScore() const;
    int combo() const;
    int maxCombo() const;
    int multiplierCombo() const;
    int multiplierBucket() const;
    FullComboState fullComboState() const;
    int totalScoreWithLowestAccuracy() const;
    int totalScoreWithoutMultiplier() const;
    const std::vector<ScoreAdded>& scoresAdded() const;
    bool useMultiplier() const;
    // Inline: judging reads them for every note and section in reach each frame.
    const std::vector<NoteState>& noteStates() const { return Records(m_scoreRecords.notes); }
    const std::vector<FreestyleSectionState>& freestyleSectionState() const {
        return Records(m_scoreRecords.freestyles);
    }
    const std::vector<SpinSectionState>& spinSectionStates() const { return Records(m_scoreRecords.spins); }
    const std::vector<ScratchSectionState>& scratchSectionStates() const { return Records(m_scoreRecords.scratches); }

    // The best score still reachable from the first note not done with; zero while nothing is loaded.
    ScoreAdded GetMaxPossibleScoreStateStillAchievable() const;
    int GetMaxPossibleScoreStillAchievable() const { return GetMaxPossibleScoreStateStillAchievable().total; }

private:
    template <class T>
    static T* Record(std::vector<T>& records, int index) {
        return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(index)]
                                                                      : nullptr;
    }
    template <class T>
    static T* Record(std::vector<T>* records, int index) {
        return records ? Record(*records, index) : nullptr;
    }
    template <class T>
    static const std::vector<T>& Records(const std::vector<T>* records) {
        return records ? *records : NoRecords<T>();
    }
    // An empty list, for the reads before the score state exists.
    template <class T>
    static const std::vector<T>& NoRecords() {
        static const std::vector<T> none;
        return none;
    }
    // Points the record views at the score state just made.
    void BindScoreRecords();
    // MaxHealth and ReviveSpeed of a chart already fetched.
    int MaxHealthOf(const PlayableTrackData* chart) const;
    float ReviveSpeedOf(const PlayableTrackData* chart) const;

    // Made on first use by the buffer sizing; null before.
    std::unique_ptr<ScoreState> m_scoreState;
    // The score state's records, reached without a call; null while it does not exist.
    struct ScoreRecords {
        std::vector<NoteState>* notes = nullptr;
        std::vector<FreestyleSectionState>* freestyles = nullptr;
        std::vector<SpinSectionState>* spins = nullptr;
        std::vector<ScratchSectionState>* scratches = nullptr;
    };
    ScoreRecords m_scoreRecords;
    std::vector<TutorialStartSectionState> m_tutorialSectionStates;
    std::vector<NormalNoteState> m_normalNoteStates;
    std::vector<TrackDataSectionState> m_trackDataSectionStates;
    std::vector<CheckpointSectionState> m_checkpointSectionStates;
    std::vector<HealthChange> m_healthChanges;
    // The score view of the chart's note tables, remade when a rebuild replaces them.
    mutable std::shared_ptr<const PlayableNoteScoreData> m_scoreNoteData;

    // What the records were last sized to. Note tables never change once
    // built, and the sized ones are held, so a rebuild's tables are always
    // others: the same chart, tables and section counts size nothing again.
    struct SizedFor {
        bool sized = false;
        const PlayableTrackData* chart = nullptr;
        std::shared_ptr<const PlayableNoteData> notes;
        std::size_t trackDataSections = 0;
        std::size_t checkpointSections = 0;
    };
    SizedFor m_sizedFor;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::FullComboState> {
    static constexpr EnumEntry<vurn::FullComboState> table[] = {{vurn::FullComboState::None, "None"},
                                                          {vurn::FullComboState::FullCombo, "FullCombo"},
                                                          {vurn::FullComboState::PerfectFullCombo, "PerfectFullCombo"}};
};
