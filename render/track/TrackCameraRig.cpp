// ITrackCameraRig: the base answers, shake styles from the authored resource.
#include "render/track/TrackCameraRig.h"

#include "engine/content/Resources.h"

namespace vurn {

const CameraShakeStyle* ITrackCameraRig::GetCameraStyle(std::string_view name) {
    const CameraShakeStyles* styles = engine::Resources::Load<CameraShakeStyles>("Camera Shake Styles");
    return styles ? styles->Find(name) : nullptr;
}

} // namespace vurn
