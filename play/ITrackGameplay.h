#pragma once
// What the conductor asks of the wheels and of note judging. Both belong to
// the judging layer, which sits above play and installs its answer through
// engine::ProcessInstance<ITrackGameplay>. With none installed a play has no
// wheels and nothing is judged: the conductor still keeps time, music and
// the play's life cycle.

#include "engine/Object.h"
#include "engine/SeamRegistry.h"

namespace engine {
class Transform;
}

namespace vurn {

class PlayState;
class Track;
class Wheel;
struct NoteState;

class ITrackGameplay {
public:
    virtual ~ITrackGameplay() = default;

    // ---- Wheels (the track holds them as handles of an incomplete type)

    // A copy of the main wheel under `parent`, its object inactive; empty when none can be made.
    virtual engine::Handle<Wheel> InstantiateWheelCopy(Wheel& mainWheel, engine::Transform* parent) = 0;
    // One-time set-up on the wheel layer plus `index`.
    virtual void InitWheel(Wheel& wheel, int index) = 0;
    virtual void SetWheelActive(Wheel& wheel, bool active) = 0;
    virtual void NewTrackPlaying(Wheel& wheel, PlayState& playState) = 0;
    // The wheel's whole frame, before judging.
    virtual void UpdateWheel(Wheel& wheel, const Track& track, PlayState& playState) = 0;
    virtual void SetBeatsActive(Wheel& wheel, bool hasBeats) = 0;
    virtual void MakeCpuControlledThisFrame(Wheel& wheel) = 0;
    virtual bool IsCpuControlled(const Wheel& wheel) const = 0;
    // The attract mode's flag.
    virtual void SetCpuControlled(Wheel& wheel, bool cpuControlled) = 0;
    // Unscaled seconds since the player last touched the wheel.
    virtual float UnscaledTimeSinceInput(const Wheel& wheel) const = 0;
    // A checkpoint start: the wheel at `angle`, at rest.
    virtual void PlaceAtAngle(Wheel& wheel, float angle) = 0;
    // The clean-up between plays: no bounce-backs, at rest.
    virtual void ClearBounceBacksAndSpeed(Wheel& wheel) = 0;
    // Each frame from the track path.
    virtual void SetTilt(Wheel& wheel, float tiltDegrees) = 0;
    // The wheel's transform, placed along the track path each frame.
    virtual engine::Transform* WheelTransform(Wheel& wheel) = 0;

    // ---- Note judging

    // Judges the notes in reach; advances the gameplay time and the done-with mark.
    virtual void UpdateGameplay(PlayState& playState) = 0;
    virtual void SnapWheelToNextNote(PlayState& playState) = 0;
    // Fails a note that passed unjudged; true when its state changed.
    virtual bool ForceFailNoteState(PlayState& playState, int noteIndex, NoteState& state) = 0;
};

inline const bool kTrackGameplaySeam = engine::RegisterSeam<ITrackGameplay>(
    "ITrackGameplay", "play/ITrackGameplay.h", "the judging layer's wheels and note judging",
    "a play has no wheels and judges nothing");

} // namespace vurn
