// CustomUIShape: the code-set vertices as the graphic's mesh.
#include "ui/layout/CustomUIShape.h"

#include <cmath>

#include "engine/content/Json.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace vurn {

// Replaces a graphic's mesh with vertices and triangles held in two lists that code fills. Callers
// size the lists, write entries by index, then call Relayout so that ModifyMesh emits them. Width,
// SetWidth and ModifyMesh share m_width, which scales x positions in local mode.
float CustomUIShape::Width() const {
    // Read afresh, so a caller that turns local mode on after asking still sees the rectangle.
    if (const engine::RectTransform* rect = RectTransform()) m_width = std::abs(rect->rect().width);
    return m_width;
}

engine::Color CustomUIShape::Color() const {
    const engine::Graphic* g = graphic();
    return g ? g->color() : engine::Color::white;
}

engine::RectTransform* CustomUIShape::RectTransform() const { return GetComponent<engine::RectTransform>(); }

void CustomUIShape::SetColor(engine::Color color) const {
    if (engine::Graphic* g = graphic()) g->SetColor(color);
}

void CustomUIShape::SetVisibility(bool visible) const {
    if (engine::Graphic* g = graphic()) g->SetEnabled(visible);
}

bool CustomUIShape::IsVisible() const {
    const engine::Graphic* g = graphic();
    return g && g->enabled();
}

// A negative size empties the list; entries below the new size keep their values.
void CustomUIShape::EnsureVertListSize(int size) { customVerts.resize(static_cast<size_t>(size < 0 ? 0 : size)); }
void CustomUIShape::EnsureTriangleListSize(int size) { triangles.resize(static_cast<size_t>(size < 0 ? 0 : size)); }

// The list must be sized first, because a write past its end is dropped rather than growing it.
void CustomUIShape::SetVert(int index, const Vertex& vertex) {
    if (index >= 0 && static_cast<size_t>(index) < customVerts.size()) customVerts[static_cast<size_t>(index)] = vertex;
}

void CustomUIShape::SetTriangle(int index, const Triangle& triangle) {
    if (index >= 0 && static_cast<size_t>(index) < triangles.size()) triangles[static_cast<size_t>(index)] = triangle;
}

void CustomUIShape::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    const engine::Graphic* g = graphic();
    float x0 = 0.0f, y0 = 0.0f, height = 0.0f;
    if (useLocalVertexPosition) {
        if (const engine::RectTransform* rt = RectTransform()) {
            // Corners: bottom-left, top-left, top-right, bottom-right.
            rt->GetLocalCorners(localCorners);
            // Corners 0 and 2 are diagonal, so their x differs by the width; corners 0 and 1 share
            // the left edge, so their y differs by the height.
            m_width = std::abs(localCorners[0].x - localCorners[2].x);
            height = std::abs(localCorners[0].y - localCorners[1].y);
            x0 = localCorners[0].x;
            y0 = localCorners[0].y;
        }
    }
    const engine::Color32 color(g ? g->color() : engine::Color::white);
    // Drops whatever the graphic generated, which is what makes this a replacement and not an
    // addition.
    vh.Clear();
    for (const Vertex& v : customVerts) {
        engine::Vector3 p = v.position;
        // With the bottom-left corner at (-100, -20) and a 200 by 40 rectangle, (0.25, 1) lands on
        // (-50, 20). Without a rectangle the height stays 0, so every y becomes 0.
        if (useLocalVertexPosition) p = engine::Vector3(x0 + p.x * m_width, y0 + p.y * height, p.z);
        vh.AddVert(p, color, engine::Vector4(v.uv.x, v.uv.y, 0, 0), engine::Vector4(v.uv1.x, v.uv1.y, 0, 0));
    }
    // The helper was cleared above, so the count covers just the vertices added here and triangle
    // indices start at 0.
    const int count = vh.currentVertCount();
    for (const Triangle& t : triangles)
        if (t.index0 >= 0 && t.index1 >= 0 && t.index2 >= 0 && t.index0 < count && t.index1 < count && t.index2 < count)
            vh.AddTriangle(t.index0, t.index1, t.index2);
}

} // namespace vurn
