// The code-built shape mesh effect.
#include "ui/transitions/CustomUIShape.h"

#include "engine/content/JsonTraits.h"
#include "engine/math/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace vurn {

engine::RectTransform* CustomUIShape::RectTransform() const { return rectTransform(); }

void CustomUIShape::SetColor(engine::Color color) {
    // Without a graphic the colour is dropped, not kept for later.
    if (engine::Graphic* g = graphic()) g->SetColor(color);
}

void CustomUIShape::SetVisibility(bool visible) {
    if (engine::Graphic* g = graphic()) g->SetEnabled(visible);
}

bool CustomUIShape::IsVisible() const {
    engine::Graphic* g = graphic();
    return g && g->enabled();
}

// A negative size counts as zero; cast directly to an unsigned size it would ask for an enormous
// list.
void CustomUIShape::EnsureVertListSize(int size) { m_vertices.resize(static_cast<size_t>(size < 0 ? 0 : size)); }

void CustomUIShape::EnsureTriangleListSize(int size) {
    m_triangles.resize(static_cast<size_t>(size < 0 ? 0 : size));
}

void CustomUIShape::SetVert(int index, const Vertex& vertex) {
    // An index outside the list is ignored, so the list has to be sized before its vertices are
    // set.
    if (index >= 0 && index < static_cast<int>(m_vertices.size())) m_vertices[static_cast<size_t>(index)] = vertex;
}

void CustomUIShape::SetTriangle(int index, const Triangle& triangle) {
    if (index >= 0 && index < static_cast<int>(m_triangles.size()))
        m_triangles[static_cast<size_t>(index)] = triangle;
}

// The setters above change only the stored lists; callers finish a batch of them with this.
void CustomUIShape::Relayout() { SetGraphicDirty(); }

void CustomUIShape::ModifyMesh(engine::VertexHelper& vh) {
    engine::Graphic* g = graphic();
    const engine::Rect rect = rectTransform() ? rectTransform()->rect() : engine::Rect{};
    m_width = rect.width;
    const engine::Color32 colour(g ? g->color() : engine::Color::white);
    vh.Clear();
    for (const Vertex& v : m_vertices) {
        engine::Vector3 p = v.position;
        // With a rectangle starting at x = -50 and 100 wide, a fraction of 0.25 lands at -25.
        // Depth is passed through unscaled.
        if (useLocalVertexPosition) p = {rect.x + rect.width * p.x, rect.y + rect.height * p.y, p.z};
        vh.AddVert(p, colour, engine::Vector4(v.uv.x, v.uv.y, 0, 0), engine::Vector4(v.uv1.x, v.uv1.y, 0, 0));
    }
    const int count = static_cast<int>(m_vertices.size());
    // Triangles are checked against the current vertex count, because the two lists are sized
    // separately and trimming the vertices can leave old indices pointing past the end.
    for (const Triangle& t : m_triangles)
        if (t.index0 < count && t.index1 < count && t.index2 < count && t.index0 >= 0 && t.index1 >= 0 &&
            t.index2 >= 0)
            vh.AddTriangle(t.index0, t.index1, t.index2);
}

} // namespace vurn
