// BaseMeshEffect: a mesh effect dirties its graphic as it comes and goes.
#include "engine/ui/MeshModifiers.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr; }

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() { SetGraphicDirty(); }
void BaseMeshEffect::OnDisable() { SetGraphicDirty(); }
void BaseMeshEffect::OnDidApplyAnimationProperties() { SetGraphicDirty(); }

} // namespace engine
