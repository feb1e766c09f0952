// The portal effect seam's base answer: the manager's main layer, no transition.
#include "world/camera/BackgroundEffectSeam.h"

#include "world/background/BackgroundManager.h"

namespace vurn {

PortalEffectState IBackgroundEffect::GetPortalEffectState(BackgroundManager* manager, engine::Transform* /*rig*/) {
    return PortalEffectState{false, manager ? manager->mainLayerIndex : 0};
}

} // namespace vurn
