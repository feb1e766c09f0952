#pragma once
// Keeps height-map objects in front of the faceted ground's height-map camera,
// at the current track distance, on their background layer's height-map layer.

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace vurn {

class PlaceInFrontOfHeightmapCamera : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Transform> myTransform;

    // The first activation of its asset: the object and its descendants go to the height-map layer.
    void OnFirstActivatingBackgroundAsset();

protected:
    void Start() override;
    void Update() override;

private:
    bool m_activated = false;
};

namespace detail {
inline const engine::RegisterType<PlaceInFrontOfHeightmapCamera, engine::MonoBehaviour> placeInFrontOfHeightmapCameraType{"vurn::PlaceInFrontOfHeightmapCamera"};
} // namespace detail

} // namespace vurn
