// Canvas batching: the canvases draw nothing yet.
#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::BuildBatches() {}

} // namespace engine
