// The sphere and ground answers of the effects' services, from the layer above a behaviour.
#include "world/WorldEffectsServices.h"

#include "engine/scene/GameObject.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/ground/FacetedGroundMesh.h"

namespace vurn {

namespace {

// Null for a behaviour that sits under no layer; each caller below has its own answer for that
// case.
BackgroundActiveLayer* LayerAbove(const engine::Component& behaviour) {
    return behaviour.GetComponentInParent<BackgroundActiveLayer>(true);
}

} // namespace

SphereSizeSettings IWorldEffectsServices::SphereOf(const engine::Component& behaviour) {
    const BackgroundActiveLayer* layer = LayerAbove(behaviour);
    return layer ? layer->sphereSizeSettings() : SphereSizeSettings::Default;
}

int IWorldEffectsServices::HeightMapLayerOf(const engine::Component& behaviour) {
    const BackgroundActiveLayer* layer = LayerAbove(behaviour);
    // Here -1 means that no layer was found, so callers must not use it directly as a layer index.
    return layer ? layer->heightMapLayer() : -1;
}

bool IWorldEffectsServices::TryGetGroundPositionInFrontOfCamera(const engine::Component& behaviour,
                                                                engine::Vector3& out) {
    // The ground is looked up even when there is no layer above, with null as the key. When no
    // ground is found, out keeps the caller's value, so it may be read only after true.
    FacetedGroundMesh* ground = FacetedGroundMesh::GetActiveInstanceForLayer(LayerAbove(behaviour));
    if (!ground) return false;
    out = ground->GetPositionInFromOfCamera();
    return true;
}

} // namespace vurn
