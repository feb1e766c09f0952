// Layers: the named render layers, resolved through the engine's layer table.
#include "world/Layers.h"

#include <string>

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace vurn {
namespace {

// The object itself is set before its children, and inactive children are not skipped by any test
// here.
void SetLayerDepthFirst(engine::Transform& transform, int layer) {
    transform.gameObject()->SetLayer(layer);
    for (int i = 0; i < transform.childCount(); ++i) SetLayerDepthFirst(*transform.GetChild(i), layer);
}

} // namespace

// The name is kept as a view, so its text must outlive the layer; the macro below passes string
// literals. Index 3 gives mask 8, and a missing layer skips the shift, which a negative count
// would make undefined.
Layers::Layer::Layer(std::string_view name) : m_name(name), m_index(engine::LayerMask::NameToLayer(name)) {
    if (m_index < 0) engine::Log::Warning("the layer table has no layer \"" + std::string(name) + "\"");
    else m_mask = 1 << m_index;
}

void Layers::Layer::ApplyToObject(engine::GameObject* object, bool allChildren) const {
    if (!object || m_index < 0) return;
    if (allChildren) SetLayerDepthFirst(*object->transform(), m_index);
    else object->SetLayer(m_index);
}

// Each accessor's name doubles as the layer's name in the table. The static is built at the first
// call and kept, so the table must be filled before then: a failed lookup is not tried again.
#define VURN_LAYER(Name)                      \
    const Layers::Layer& Layers::Name() {     \
        static const Layer layer{#Name};      \
        return layer;                         \
    }
VURN_LAYER(Default)
VURN_LAYER(Particles)
VURN_LAYER(Glow)
VURN_LAYER(Notes)
VURN_LAYER(Background)
VURN_LAYER(Background2)
VURN_LAYER(TrackTexture)
VURN_LAYER(UI)
VURN_LAYER(UIPanels)
VURN_LAYER(WheelPanel)
VURN_LAYER(Wheel)
VURN_LAYER(HeightMap)
VURN_LAYER(HeightMap2)
VURN_LAYER(Wheel2)
VURN_LAYER(HudLeft)
VURN_LAYER(HudRight)
VURN_LAYER(RenderTexture)
#undef VURN_LAYER

bool Layers::IsHeightmapLayer(int layer) {
    // Without the first test, -1 would match a height-map layer that the table lacks, since its
    // index is -1 too.
    return layer >= 0 && (layer == HeightMap().Index() || layer == HeightMap2().Index());
}

} // namespace vurn
