// ScaleMeshEffect and AspectRatioMeshEffect: scaling about the rectangle's centre.
#include "ui/layout/MeshScaleEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/content/JsonTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace vurn {

// Scales a mesh in place about the centre of its graphic's pixel-adjusted rectangle. Both effects
// go through PerformScale: one passes its own scale vector, the other a uniform factor from
// ScaleFor.
void ScaleMeshEffect::PerformScale(const engine::Rect& bounds, engine::Vector3 scale, engine::VertexHelper& vh) {
    if (std::abs(scale.x - 1.0f) < 0.001f && std::abs(scale.y - 1.0f) < 0.001f && std::abs(scale.z - 1.0f) < 0.001f)
        return;
    // The centre has z 0, so depth is scaled about the plane of z 0.
    const engine::Vector3 c(bounds.x + bounds.width / 2.0f, bounds.y + bounds.height / 2.0f, 0.0f);
    for (engine::UIVertex& v : vh.mutableVertices()) {
        const engine::Vector3 p = v.position;
        v.position = engine::Vector3(c.x + (p.x - c.x) * scale.x, c.y + (p.y - c.y) * scale.y, c.z + (p.z - c.z) * scale.z);
    }
}

void ScaleMeshEffect::ModifyMesh(engine::VertexHelper& vh) {
    const engine::Graphic* g = graphic();
    if (!IsActive() || !g) return;
    PerformScale(g->GetPixelAdjustedRect(), scale, vh);
}

float AspectRatioMeshEffect::ScaleFor(const engine::Rect& bounds) const {
    // A rectangle of almost no height counts as ratio 0, which avoids the division and scales the
    // mesh to nothing for a positive aspectRatio.
    const float a = std::abs(bounds.height) < 0.001f ? 0.0f : bounds.width / bounds.height;
    float s = scale;
    // Only a rectangle narrower than aspectRatio shrinks the mesh: 100 by 100 against a ratio of 2
    // halves the scale.
    if (a < aspectRatio) s *= std::clamp(a / aspectRatio, 0.0f, 1.0f);
    return s;
}

void AspectRatioMeshEffect::ModifyMesh(engine::VertexHelper& vh) {
    const engine::Graphic* g = graphic();
    if (!IsActive() || !g) return;
    const engine::Rect bounds = g->GetPixelAdjustedRect();
    const float s = ScaleFor(bounds);
    ScaleMeshEffect::PerformScale(bounds, engine::Vector3(s, s, s), vh);
}

} // namespace vurn
