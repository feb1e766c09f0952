// Placement in front of the height-map camera.
#include "world/placement/PlaceInFrontOfHeightmapCamera.h"

#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/Layers.h"
#include "world/WorldEffectsServices.h"

namespace vurn {

void PlaceInFrontOfHeightmapCamera::OnFirstActivatingBackgroundAsset() {
    if (m_activated) return;
    m_activated = true;
    const int layer = engine::ProcessInstance<IWorldEffectsServices>::GetOrBase().HeightMapLayerOf(*this);
    if (layer < 0) {
        Layers::HeightMap().ApplyToObject(gameObject(), true);
        return;
    }
    // Depth first, the object before its children.
    struct Walk {
        static void Apply(engine::Transform* t, int layer) {
            t->gameObject()->SetLayer(layer);
            for (engine::Transform* child : t->Children()) Apply(child, layer);
        }
    };
    Walk::Apply(transform(), layer);
}

// Until background assets announce their activation, the first frame stands for it.
void PlaceInFrontOfHeightmapCamera::Start() {
    myTransform = transform();
    OnFirstActivatingBackgroundAsset();
}

void PlaceInFrontOfHeightmapCamera::Update() {
    engine::Vector3 position;
    if (myTransform &&
        engine::ProcessInstance<IWorldEffectsServices>::GetOrBase().TryGetGroundPositionInFrontOfCamera(*this, position))
        myTransform->SetPosition(position);
}

} // namespace vurn
