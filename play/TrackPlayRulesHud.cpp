// The play rules' HUD steps that the life cycle and the frame call:
// stand-ins until the HUD's own file takes their definitions.
#include "play/TrackPlayRules.h"

namespace vurn {

// ---- HUD ----

void TrackPlayRules::UpdateHudMedals() {}
void TrackPlayRules::ResetHudMedals() {}
void TrackPlayRules::UpdateUI() {}

} // namespace vurn
