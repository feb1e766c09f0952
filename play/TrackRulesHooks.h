#pragma once
// What the conductor's pause, failure, checkpoint and invalidation rules ask of the layers above.
#include <functional>
#include <string>

namespace vurn {

class PlayState;

// What the conductor's pause, failure, checkpoint and invalidation rules ask
// of the layers above play (the HUD, the track renderer and its particles, the
// track strip, the tour and translations). Each layer installs its
// part; an empty hook skips its step (visual steps) or gives the answer
// written beside it.
struct TrackRulesHooks {
    // ---- Judging and the wheel ----
    // The time to resume from after resetting the half-played notes near the
    // gameplay time; without judging the gameplay time.
    static inline std::function<float(PlayState&)> restartGameplayAndResetUnenteredNotes;
    // Records a continue; without judging only the checkpoint it was used on.
    static inline std::function<void(PlayState&, bool useItem)> continueUsed;
    static inline std::function<void(PlayState&)> addScoreWhenShieldBreak;
    // The health a miss of the note costs; without judging the tuning's loss for a normal note.
    static inline std::function<int(PlayState&, int noteIndex)> getHealthLossForNote;
    // Every note of min .. max has been scored; without judging, done with.
    static inline std::function<bool(PlayState&, int first, int last)> hasScoredNoteRange;
    static inline std::function<void(PlayState&, bool animate)> aidWithTargetingNextNote;
    // The shield visual's break trigger.
    static inline std::function<void(PlayState&)> wheelShieldBreak;

    // ---- Visuals ----
    enum class Particle { DrumMiss, SpinLeftFail, SpinRightFail, TutorialMiss, InvalidatedNote };
    // A particle at the note (at wheel angle 0 for misses).
    static inline std::function<void(PlayState&, Particle, int noteIndex)> spawnParticle;
    // The invalidated-region marker moved to a local height and played; the
    // shield one right after the shield broke.
    static inline std::function<void(PlayState&, bool shieldRegion, float localHeight)> showInvalidatedRegion;
    static inline std::function<void(PlayState&)> resetInvalidatedRegionVisual;
    // "TrackTakeHitLrg" or "TrackTakeHitSml".
    static inline std::function<void(PlayState&, const char* animation)> trackDamageAnimation;
    // The "HealthLossEffectAnim" feedback showing the loss.
    static inline std::function<void(PlayState&, int lost)> healthLossFeedback;
    // A trigger of every track HUD screen animator ("TakeHIt").
    static inline std::function<void(PlayState&, const char* trigger)> hudScreenTrigger;
    static inline std::function<void(PlayState&, const char* shake)> cameraShake;

    // The full-health bonus animation: shown with the bar offset and bonus, or hidden.
    static inline std::function<void(bool show, float barOffset, int bonus)> fullHealthBonus;
    static inline std::function<void(int checkpoint, float barOffset)> checkpointPassText;
    // "Center" or "OffScreen".
    static inline std::function<void(const char* trigger)> hudMedalsTrigger;
    static inline std::function<void()> shakeScoreMultiplier;
    static inline std::function<void()> refreshDifficultyTitle;
    // The revival-HP explainer played with its text.
    static inline std::function<void(const std::string& text)> revivalExplainer;

    // ---- Track strip ----
    // Seconds the health bar takes to rise and fall; 0 without a strip.
    static inline std::function<float()> healthBarUpTime;
    static inline std::function<float()> healthBarDownTime;
    static inline std::function<void(float duration)> healthRestoreScaleEffect;

    // ---- Tour ----
    // The revival health of a player level; without it the play's maximum health.
    static inline std::function<int(int level)> maxRevivalHpByLevel;
    // A tour value by name ("Level", "LoseCount", "Revival"); 0 without the tour.
    static inline std::function<int(const std::string& name)> tourValue;
    // Whether the network and an advert are ready; false without the tour.
    static inline std::function<bool()> netWorkAndAdIsReady;
    static inline std::function<void(PlayState&)> advancedCheckpoint;

    // ---- Texts ----
    // A translated text formatted with one number; without translations the key and the number.
    static inline std::function<std::string(const std::string& key, int value)> formatText;

    // Every hook emptied (tests).
    static void Reset();
};

} // namespace vurn
