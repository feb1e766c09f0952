// The base answers of the background seams that have one to give.
#include "world/background/BackgroundSeams.h"

#include "engine/render/Camera.h"
#include "play/Track.h"
#include "world/camera/MainCamera.h"

namespace vurn {

bool IBackgroundWorldContext::IsInWorldMenu() { return Track::IsInWorldMenu(); }

engine::Camera* IBackgroundWorldContext::BackgroundCamera(bool second) {
    const MainCamera* rig = MainCamera::Instance();
    if (!rig) return nullptr;
    return second ? rig->backgroundCamera2.Get() : rig->backgroundCamera.Get();
}

} // namespace vurn
