// The base answers of the background seams that have one to give.
#include "world/background/BackgroundSeams.h"

#include "play/Track.h"

namespace vurn {

bool IBackgroundWorldContext::IsInWorldMenu() { return Track::IsInWorldMenu(); }

} // namespace vurn
