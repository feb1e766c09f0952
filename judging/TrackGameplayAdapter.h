#pragma once
// The judging layer's answer to what track play asks of the wheels and of
// note judging (ITrackGameplay), of a play state's wheel (IWheelReadings) and
// what the conductor's pause, failure and checkpoint rules ask of judging
// (ITrackJudgingRules).
// Install() puts one process-wide adapter in place and points the wheel's
// update hooks at the scene's track; the app calls it at boot, tests around
// their plays.

#include "play/ITrackGameplay.h"
#include "play/ITrackJudgingRules.h"
#include "play/IWheelReadings.h"

namespace vurn {

class TrackGameplayAdapter final : public ITrackGameplay, public IWheelReadings, public ITrackJudgingRules {
public:
    // The render layer of wheel 0; wheel i is on the next ones.
    static constexpr int WheelLayer = 8;

    static void Install();
    static void Uninstall();

    engine::Handle<Wheel> InstantiateWheelCopy(Wheel& mainWheel, engine::Transform* parent) override;
    void InitWheel(Wheel& wheel, int index) override;
    void SetWheelActive(Wheel& wheel, bool active) override;
    void NewTrackPlaying(Wheel& wheel, PlayState& playState) override;
    void UpdateWheel(Wheel& wheel, const Track& track, PlayState& playState) override;
    void SetBeatsActive(Wheel& wheel, bool hasBeats) override;
    void MakeCpuControlledThisFrame(Wheel& wheel) override;
    bool IsCpuControlled(const Wheel& wheel) const override;
    void SetCpuControlled(Wheel& wheel, bool cpuControlled) override;
    float UnscaledTimeSinceInput(const Wheel& wheel) const override;
    void PlaceAtAngle(Wheel& wheel, float angle) override;
    void ClearBounceBacksAndSpeed(Wheel& wheel) override;
    void SetTilt(Wheel& wheel, float tiltDegrees) override;
    engine::Transform* WheelTransform(Wheel& wheel) override;

    void UpdateGameplay(PlayState& playState) override;
    void SnapWheelToNextNote(PlayState& playState) override;
    bool ForceFailNoteState(PlayState& playState, int noteIndex, NoteState& state) override;

    float RestartGameplayAndResetUnenteredNotes(PlayState& playState) override;
    void ContinueUsed(PlayState& playState, bool useItem) override;
    void AddScoreWhenShieldBreak(PlayState& playState) override;
    int GetHealthLossForNote(PlayState& playState, int noteIndex) override;
    bool HasScoredNoteRange(PlayState& playState, int first, int last) override;
    void AidWithTargetingNextNote(PlayState& playState, bool animate) override;
    void WheelShieldBreak(PlayState& playState) override;

    float RotationSpeed(const PlayState& playState) const override;
    int Layer(const PlayState& playState) const override;
};

} // namespace vurn
