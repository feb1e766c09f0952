// The least of the conductor's pause, failure, completion, checkpoint, error,
// note-invalidation and HUD rules that the life cycle and the frame call.
// Each body is a stand-in for the full rule, which lives in a file of its own
// once written; the rule's file then takes the definition out of this one.
#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/Track.h"

namespace vurn {

// ---- HUD ----

void Track::UpdateHudMedals() {}
void Track::ResetHudMedals() {}
void Track::UpdateUI() {}

} // namespace vurn
