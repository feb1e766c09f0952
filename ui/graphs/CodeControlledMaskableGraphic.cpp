// CodeControlledMaskableGraphic: the quad lists and their rebuild.
#include "ui/graphs/CodeControlledMaskableGraphic.h"

#include <cmath>

#include "engine/scene/RectTransform.h"

namespace vurn {

namespace {
// Collects coloured quads in two lists and hands them to the engine as one mesh.
// RebuildVertexUIVertexStream empties the lists, measures the rect and calls the derived class's
// OnRebuild, which can add shapes through AddQuad; OnPopulateMesh later submits what is stored.
// The pixel size is the inverse of the scale, so a scale of 2 gives 0.5; a mirrored axis counts as
// positive and a zero scale gives 1 instead of a division by zero.
float PixelSize(float scale) { return scale == 0.0f ? 1.0f : 1.0f / std::abs(scale); }
} // namespace

void CodeControlledMaskableGraphic::RebuildVertexUIVertexStream() {
    verts.clear();
    indicies.clear();
    const engine::RectTransform* rect = rectTransform();
    const engine::Rect r = rect->rect();
    graphicWidth = r.width;
    graphicHeight = r.height;
    graphicPosition = engine::Vector3(r.x, r.y, 0.0f);
    const engine::Vector3 lossy = rect->lossyScale();
    pixelWidth = PixelSize(lossy.x);
    pixelHeight = PixelSize(lossy.y);
    // Comes after the measurements, because the derived class may lay out its quads from the size,
    // position and pixel fields.
    OnRebuild();
    SetVerticesDirty();
}

void CodeControlledMaskableGraphic::AddQuad(float left, float right, float bottom, float top, engine::Color color) {
    // Taken before the corners are appended, so it is the index of this quad's first vertex.
    const int i = static_cast<int>(verts.size());
    // Two triangles share the diagonal from the first to the third corner; the second quad of a
    // mesh gets 4, 5, 6 and 4, 6, 7.
    for (int index : {i, i + 1, i + 2, i, i + 2, i + 3}) indicies.push_back(index);
    const engine::Color own = this->color();
    // The tint is baked into the vertices, so a later change of the graphic's colour needs another
    // rebuild to show.
    const engine::Color32 tint(engine::Color(color.r * own.r, color.g * own.g, color.b * own.b, color.a * own.a));
    const float corners[4][4] = {{left, bottom, 0, 0}, {left, top, 0, 1}, {right, top, 1, 1}, {right, bottom, 1, 0}};
    for (const auto& c : corners) {
        engine::UIVertex v;
        v.normal = engine::Vector3();
        v.tangent = engine::Vector4();
        v.position = engine::Vector3(c[0], c[1], 0.0f);
        v.color = tint;
        v.uv0 = engine::Vector4(c[2], c[3], 0.0f, 0.0f);
        verts.push_back(v);
    }
}

void CodeControlledMaskableGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    vh.AddUIVertexStream(verts, indicies);
}

} // namespace vurn
