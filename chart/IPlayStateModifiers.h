#pragma once
// Per-play rule overrides carried by a setup; the base leaves every rule of the play in force.

#include "chart/Note.h"
#include "core/collections/FloatRange.h"
#include "engine/math/Vector3.h"

namespace vurn {

class PlayState;

// Per-play rule overrides carried by a setup and copied into each play state.
// Every answer of this base leaves the play's own rule in force; no kind of
// modifier exists yet, so every play runs without one.
class IPlayStateModifiers {
public:
    virtual ~IPlayStateModifiers() = default;

    virtual bool AllowSplineRealignment() { return false; }
    virtual bool ShouldAttractNote(PlayState& /*playState*/, const Note& /*note*/) { return false; }
    virtual bool ShouldStartNoteAtCenter(PlayState& /*playState*/, const Note& /*note*/) { return false; }
    virtual float AmountToRotateSplineWithWheelMovement(PlayState& /*playState*/) { return 0.0f; }
    virtual FloatRange TrackObstructorRange(PlayState& /*playState*/) { return FloatRange(0.0f, 0.0f); }
    virtual engine::Vector3 TrackRealignment(PlayState& /*playState*/, float /*forTime*/, float /*leadInTime*/) {
        return engine::Vector3();
    }
    virtual float TrackRollOffset(PlayState& /*playState*/, float /*forTime*/, float /*leadInTime*/) { return 0.0f; }
    virtual void Update(PlayState& /*playState*/) {}
    // Each override may change the value it is given, or leave it.
    virtual void GetMaxHealthOverride(const PlayState& /*playState*/, int& /*maxHealth*/) {}
    virtual void GetHealthReviveSpeedOverride(const PlayState& /*playState*/, float& /*reviveSpeed*/) {}
    virtual void GetDamageForNoteOverride(const PlayState& /*playState*/, int /*noteIndex*/, int& /*damage*/) {}
};

}  // namespace vurn
