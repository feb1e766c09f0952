#pragma once
// Vertex helpers of the mesh effects that reshape an interface graphic's mesh.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/VertexHelper.h"

namespace vurn {

class UIVertexPositionHelper {
public:
    // A copy with position[axis] := pos (axis 0 = x, 1 = y, 2 = z).
    static engine::UIVertex WithPositionOnAxis(engine::UIVertex vertex, float pos, int axis) {
        if (axis == 0) vertex.position.x = pos;
        else if (axis == 1) vertex.position.y = pos;
        else vertex.position.z = pos;
        return vertex;
    }
    // A copy at (pos.x, pos.y, 0).
    static engine::UIVertex WithPosition(engine::UIVertex vertex, engine::Vector2 pos) {
        vertex.position = engine::Vector3(pos.x, pos.y, 0.0f);
        return vertex;
    }
    // An index outside the mesh gives a default vertex.
    static engine::UIVertex GetVertex(const engine::VertexHelper& vertices, int index) {
        engine::UIVertex v;
        vertices.PopulateUIVertex(v, index);
        return v;
    }
    // The triangle (tris[index], tris[index + 1], tris[index + 2]); nothing when the triple is not whole.
    static void AddTriangle(engine::VertexHelper& vertices, const std::vector<int>& tris, int index) {
        if (index < 0 || static_cast<size_t>(index) + 2 >= tris.size()) return;
        const size_t i = static_cast<size_t>(index);
        vertices.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
    }
    // Every whole triple from the start.
    static void AddTriangles(engine::VertexHelper& vertices, const std::vector<int>& tris) {
        for (size_t i = 0; i + 2 < tris.size(); i += 3) AddTriangle(vertices, tris, static_cast<int>(i));
    }
};

} // namespace vurn
