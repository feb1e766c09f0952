// The least of the conductor's HUD rules that the life cycle and the frame
// call: stand-ins until the HUD's own file takes their definitions.
#include "play/Track.h"

namespace vurn {

// ---- HUD ----

void Track::UpdateHudMedals() {}
void Track::ResetHudMedals() {}
void Track::UpdateUI() {}

} // namespace vurn
