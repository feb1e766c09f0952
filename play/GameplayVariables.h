#pragma once
// The tuning values of play: timing windows, points, health, track speeds and section rules.
#include <string_view>
#include <utility>
#include <vector>

#include "chart/Note.h"
#include "chart/SplineSettings.h"
#include "chart/TrackData.h"
#include "core/collections/FloatRange.h"
#include "core/collections/IntRange.h"
#include "engine/content/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "play/JudgingStates.h"

namespace vurn {

class PlayState;

// The tuning values of play: timing windows, points, health losses, track
// speeds and the hold, spin, scratch, checkpoint and invalidation rules. Lives
// on a template; one shared instance serves the whole run and is never changed.
class GameplayVariables : public engine::MonoBehaviour {
public:
    using DifficultyType = TrackData::DifficultyType;

    // A window around a note: a hit may come `before` seconds early or `after`
    // seconds late. Offsets are hit time minus note time (negative is early).
    struct TimingLeniency {
        float before = 0.0f;
        float after = 0.0f;

        constexpr TimingLeniency() = default;
        constexpr explicit TimingLeniency(float both) : before(both), after(both) {}
        constexpr TimingLeniency(float before_, float after_) : before(before_), after(after_) {}

        // Both ends are inside.
        constexpr bool Contains(float timeOffset) const { return -before <= timeOffset && timeOffset <= after; }
        // The note times a hit at `time` can meet, widened by the padding.
        constexpr FloatRange GetTimeRange(float time, FloatRange padding) const {
            return FloatRange(time - after + padding.min, time + before + padding.max);
        }

        friend constexpr bool operator==(const TimingLeniency&, const TimingLeniency&) = default;

        static void DescribeFields(engine::FieldList<TimingLeniency>& f) {
            f.Add("before", &TimingLeniency::before);
            f.Add("after", &TimingLeniency::after);
        }
    };

    struct InputVariables {
        struct FlickSpeedThresholds {
            struct NoteTypeThreshold {
                float threshold = 0.0f;
                // Compare the wheel's best recent speed instead of its current one.
                bool useBestSpeed = false;
                // Seconds relative to the current track time in which the note kind is looked for.
                FloatRange timeRange;

                std::pair<float, bool> result() const { return {threshold, useBestSpeed}; }

                static void DescribeFields(engine::FieldList<NoteTypeThreshold>& f) {
                    f.Add("threshold", &NoteTypeThreshold::threshold);
                    f.Add("useBestSpeed", &NoteTypeThreshold::useBestSpeed);
                    f.Add("timeRange", &NoteTypeThreshold::timeRange);
                }
            };

            // The threshold when nothing special lies ahead.
            float standard = 0.0f;
            NoteTypeThreshold spinsClose;
            NoteTypeThreshold coloredNotes;
            NoteTypeThreshold spins;

            // (threshold, useBestSpeed) for what lies ahead of the play; the standard one without a play.
            std::pair<float, bool> GetCurrentThreshold(const PlayState* playState) const;

            static void DescribeFields(engine::FieldList<FlickSpeedThresholds>& f) {
                f.Add("standard", &FlickSpeedThresholds::standard);
                f.Add("spinsClose", &FlickSpeedThresholds::spinsClose);
                f.Add("coloredNotes", &FlickSpeedThresholds::coloredNotes);
                f.Add("spins", &FlickSpeedThresholds::spins);
            }
        };

        float timeOverWhichToCalculateCurrentSpeed = 0.0f;
        FlickSpeedThresholds flickSpeedThresholds;

        static void DescribeFields(engine::FieldList<InputVariables>& f) {
            f.Add("timeOverWhichToCalculateCurrentSpeed", &InputVariables::timeOverWhichToCalculateCurrentSpeed);
            f.Add("flickSpeedThresholds", &InputVariables::flickSpeedThresholds);
        }
    };

    struct PerDifficultySettings {
        DifficultyType difficulty = DifficultyType::Calibrate;
        int maxHealth = 0;
        // Health points regained per second of track time.
        float healthReviveSpeed = 0.0f;
        int revivalHpPercent = 0;

        static void DescribeFields(engine::FieldList<PerDifficultySettings>& f) {
            f.Add("difficulty", &PerDifficultySettings::difficulty);
            f.Add("maxHealth", &PerDifficultySettings::maxHealth);
            f.Add("healthReviveSpeed", &PerDifficultySettings::healthReviveSpeed);
            f.Add("revivalHpPercent", &PerDifficultySettings::revivalHpPercent);
        }
    };

    struct TrackSpeedForDifficulty {
        DifficultyType difficulty = DifficultyType::Calibrate;
        // Multiplier of the speed at which notes approach.
        float trackSpeed = 0.0f;

        static void DescribeFields(engine::FieldList<TrackSpeedForDifficulty>& f) {
            f.Add("difficulty", &TrackSpeedForDifficulty::difficulty);
            f.Add("trackSpeed", &TrackSpeedForDifficulty::trackSpeed);
        }
    };

    struct TutorialNote {
        // Fraction of a hold tutorial's length the wheel must be held, at most maxRequiredHoldDuration seconds.
        float minRequiredHoldPercentage = 0.0f;
        float maxRequiredHoldDuration = 0.0f;
        // Degrees the wheel must be turned in a left or right tutorial.
        float requiredMoveLeftAmount = 0.0f;
        float requiredMoveRightAmount = 0.0f;
        engine::Color emptyColor;
        engine::Color filledColor;

        static void DescribeFields(engine::FieldList<TutorialNote>& f) {
            f.Add("minRequiredHoldPercentage", &TutorialNote::minRequiredHoldPercentage);
            f.Add("maxRequiredHoldDuration", &TutorialNote::maxRequiredHoldDuration);
            f.Add("requiredMoveLeftAmount", &TutorialNote::requiredMoveLeftAmount);
            f.Add("requiredMoveRightAmount", &TutorialNote::requiredMoveRightAmount);
            f.Add("emptyColor", &TutorialNote::emptyColor);
            f.Add("filledColor", &TutorialNote::filledColor);
        }
    };

    // Hold sections (freestyle sections in the chart).
    struct Worms {
        int healthLossTap = 0;
        int healthLossLetGo = 0;
        int tapScore = 0;
        int releaseScore = 0;
        int scorePerSecond = 5;
        // Seconds held before the full points rate is reached.
        float reachMaxScoreRateAtTime = 2.0f;
        float curveStartTime = 1.0f;
        float before = 0.0f;
        float after = 0.0f;
        // Seconds the wheel may be let go and grabbed again.
        float regrabWheelLeniency = 0.0f;
        float endLetGoLeniency = 0.0f;
        // How fast a hold that is off target fails, and the angle distances that map onto it.
        FloatRange killTimePerSecond;
        FloatRange killTimePerSecondAtAngleDistance;
        float reviveTimePerSecond = 0.0f;
        // Strength of the wheel's aim help along a hold.
        float autoAim = 1.0f;

        static Worms defaultSettings() { return Worms(); }
        static void DescribeFields(engine::FieldList<Worms>& f);
    };

    struct Spins {
        // The timing window of a spin's start.
        float beforeLeniency = 0.0f;
        float afterLeniency = 0.0f;
        float spinLeniency = 0.35f;
        float angleToTurn = 15.0f;
        // Seconds a spin may stop before its end, and the same when another spin follows.
        float endTimeLeniency = 0.0f;
        float endTimeLeniencyBeforeSubsequentSpin = 0.35f;
        float minLetGoTime = 0.0f;
        float minSpinAmount = 0.0f;
        float maxTimeSinceHeldBeforeInitialSpin = 0.3f;
        // Degrees per second the wheel must keep, and what counts as fast.
        float minRotationSpeed = 120.0f;
        float fastRotationSpeed = 250.0f;
        // Seconds the speed may drop below the minimum.
        float roationSpeedTimingLeniency = 0.0f;
        bool stopInstantly = false;
        int healthLoss = 0;
        int scorePerSecond = 5;
        // Degrees per second squared of the wheel while in a spin.
        float spinAcceleration = 1000.0f;
        bool canFailFromSpinningInWrongDirection = false;
        bool canInteruptSpin = false;
        bool showTargetAnimation = false;

        static Spins defaultSettings() { return Spins(); }
        static void DescribeFields(engine::FieldList<Spins>& f);
    };

    // How a checkpoint section pushes back.
    struct Checkpoints {
        engine::AnimationCurve pushbackStrengthCurve;
        float pushbackStrength = 0.0f;
        float buildupDuration = 0.0f;

        static void DescribeFields(engine::FieldList<Checkpoints>& f) {
            f.Add("pushbackStrengthCurve", &Checkpoints::pushbackStrengthCurve);
            f.Add("pushbackStrength", &Checkpoints::pushbackStrength);
            f.Add("buildupDuration", &Checkpoints::buildupDuration);
        }
    };

    struct TimingFeedbackAccuracyTemplates {
        SceneObjectAssetReference failed;
        SceneObjectAssetReference early;
        SceneObjectAssetReference late;
        SceneObjectAssetReference perfect;

        static void DescribeFields(engine::FieldList<TimingFeedbackAccuracyTemplates>& f) {
            f.Add("failed", &TimingFeedbackAccuracyTemplates::failed);
            f.Add("early", &TimingFeedbackAccuracyTemplates::early);
            f.Add("late", &TimingFeedbackAccuracyTemplates::late);
            f.Add("perfect", &TimingFeedbackAccuracyTemplates::perfect);
        }
    };

    // The feedback template of an accuracy and the animation it plays.
    struct AccuracySceneTemplate {
        const SceneObjectAssetReference* sceneTemplate = nullptr;
        std::string_view animationName;
    };

    SceneObjectAssetReference gameStateHeirarchy;
    float healthReviveSpeed = 0.0f;
    int maxHealth = 200;
    int reduceHealthLossBelowAmount = 100;
    bool allowFailure = true;
    float unpauseDuration = 1.0f;
    float unpauseRewind = 2.0f;
    int scoreNeededToReviveInOnlineMode = 500;
    InputVariables inputVariables;
    float invalidateRegionTime = 1.0f;
    int invalidateRegionHealthThreshold = 60;
    float rapidHealthLossWindow = 0.0f;
    // Indexed by the number of recent health changes, clamped to the last element.
    std::vector<int> healthLossPerNormalNote;
    int healthLossPerTapNote = 0;
    int healthLossPerDrumBeat = 0;
    int pointsPerNormalNote = 0;
    int pointsPerTapNote = 0;
    int pointsPerDrumBeat = 0;
    int pointsPerDrumHoldSecond = 0;
    int pointsPerDrumHoldRelease = 0;
    int pointsPerScratchSectionSecond = 10;
    float scratchSectionLeniency = 0.2f;
    float pointsPerScratchHeat = 0.2f;
    float heatOnThreshold = 0.2f;
    float heatOnThresholdStartDisplayAmount = 0.975f;
    float requiredHeat = 0.1f;
    float heatDisplayCurveMultiplier = 15.0f;
    float scratchLeftRightIncreasePerAngle = 0.01f;
    float scratchLeftRightLogCurve = 0.85f;
    float scratchLeftRightDecreaseOverTime = 4.0f;
    float scratchKillTimerInitialSpeed = 0.0625f;
    float scratchKillTimerFullSpeed = 2.5f;
    engine::AnimationCurve pointsPerScratchSectionAngleCurve;
    engine::AnimationCurve heatPerAngleCurve;
    engine::AnimationCurve scratchParticlesPerAngleCurve;
    float heatFriction = 0.9f;
    bool allowTrackTurns = true;
    FloatRange allowedCustomTrackSpeedRange;
    float defaultTrackSpeed = 1.125f;
    IntRange allowedCustomTrackMaxHealthRange;
    FloatRange allowedCustomTrackHealthReviveSpeedRange;
    // In ascending order of speed.
    std::vector<TrackSpeedForDifficulty> trackSpeedForDifficulties;
    std::vector<PerDifficultySettings> perDifficultySettings;
    PerDifficultySettings defaultDifficultySettings;
    TutorialNote tutorialNotes;
    Worms worms = Worms::defaultSettings();
    Spins spins = Spins::defaultSettings();
    Checkpoints checkpoints;
    FloatRange aidTimeRange{-0.7f, -0.3f};
    float shieldRegenTime = 30.0f;
    TimingLeniency perfectNoteLeniency;
    TimingLeniency greatNoteLeniency;
    // The window in which a note can be hit at all; its `before` is also the judging's look-ahead.
    TimingLeniency goodNoteLeniency;
    TimingLeniency perfectBeatLeniency{0.075f, 0.075f};
    TimingLeniency greatBeatLeniency{0.125f, 0.125f};
    TimingLeniency goodBeatLeniency{0.175f, 0.175f};
    TimingFeedbackAccuracyTemplates timingFeedbackAccuracyTemplates;
    // Seconds after a normal-note leniency is used before it is granted again.
    float normalNoteLeniencyRecoveryDuration = 0.0f;
    bool invalidateRegionsOnFailedNote = false;
    std::vector<float> secondsToInvalidatePerDifficulty{1.0f};
    std::vector<float> bpmsToInvalidatePerDifficulty{0.002f};
    std::vector<float> secondsToInvalidatePerCheckpoint;
    std::vector<float> bpmsToInvalidatePerCheckpoint;
    engine::Vector3 trackCamPos;
    float camFieldOfView = 110.0f;
    float wheelCamAngle = 35.0f;
    // Tuning of the simulated track path.
    SplineSettings splineSettings;
    SceneObjectAssetReference wheelVisualsTemplate;
    SceneObjectAssetReference wheelWedgeTemplate;
    float shieldInvincibleDuration = 3.0f;

    // Takes the component of the build settings' gameplay-variables template
    // (the template itself, not a copy) as the shared instance, once the
    // template has loaded; nothing when an instance exists already. True once
    // there is an instance.
    static bool CreateInstance();
    // Null before CreateInstance has found one.
    static GameplayVariables* Instance() { return s_instance.Get(); }
    // The instance, or the type's own defaults before there is one (read many times a frame).
    static const GameplayVariables& Current() {
        if (const GameplayVariables* variables = Instance()) [[likely]]
            return *variables;
        return Defaults();
    }
    // Tests play with tuning of their own; null ends it.
    static void SetInstanceForTests(GameplayVariables* instance) { s_instance = instance; }

    TimingLeniency GetLeniencyForNote(const Note& note) const;
    TimingLeniency spinLeniency() const { return TimingLeniency(spins.beforeLeniency, spins.afterLeniency); }
    // The great windows take no part in the accuracy.
    NoteTimingAccuracy GetTimingAccuracy(float timeOffset) const;
    NoteTimingAccuracy GetTimingAccuracyForBeat(float timeOffset) const;
    float GetLargestBeforeLeniency() const;
    float GetLargestAfterLeniency() const;
    float GetTotalLargestLeniency() const { return GetLargestBeforeLeniency() + GetLargestAfterLeniency(); }

    // The player's track speed override when it is on, else the difficulty's own speed.
    float GetTrackSpeedForDifficulty(DifficultyType difficulty) const;
    float GetRawTrackSpeedForDifficulty(DifficultyType difficulty) const;
    // The fastest difficulty whose speed does not exceed `trackSpeed`; `exceeds`
    // when the speed is above that difficulty's rather than equal to it. False
    // (and Easy) for a speed below every entry.
    bool GetDifficultyFloorForTrackSpeed(float trackSpeed, DifficultyType& difficulty, bool& exceeds) const;
    // The first matching entry, else defaultDifficultySettings as stored.
    const PerDifficultySettings& GetSettingsForDifficulty(DifficultyType difficulty) const;
    AccuracySceneTemplate GetAccuracySceneTemplate(NoteTimingAccuracy accuracy) const;

    // Indices are clamped into the tables; a missing table gives 0.
    float GetSecondsToInvalidate(DifficultyType difficulty) const;
    float GetBPMToInvalidate(DifficultyType difficulty) const;
    float GetSecondsToInvalidate(int checkpoint) const;
    float GetBPMToInvalidate(int checkpoint) const;

    static void DescribeFields(engine::FieldList<GameplayVariables>& f);

private:
    static const GameplayVariables& Defaults();
    static inline engine::Handle<GameplayVariables> s_instance;
};

namespace detail {
inline const engine::RegisterType<GameplayVariables, engine::MonoBehaviour> gameplayVariablesRegistration{
    "vurn::GameplayVariables"};
} // namespace detail

} // namespace vurn
