#pragma once
// A mesh effect that replaces its graphic's mesh with vertices and triangles
// set by code; the screen transitioner draws its cover with it.

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/MeshModifiers.h"

namespace engine {
class RectTransform;
}

namespace vurn {

class CustomUIShape : public engine::BaseMeshEffect {
public:
    struct Vertex {
        engine::Vector3 position;
        engine::Vector2 uv;
        engine::Vector2 uv1;
    };
    struct Triangle {
        int index0 = 0;
        int index1 = 0;
        int index2 = 0;
    };

    // Positions are fractions of the graphic's rectangle, mapped onto its corners.
    bool useLocalVertexPosition = false;

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<Triangle>& triangles() const { return m_triangles; }
    // The rectangle's width when the mesh was last built.
    float Width() const { return m_width; }
    engine::RectTransform* RectTransform() const;
    void SetColor(engine::Color color);
    // Enables or disables the graphic.
    void SetVisibility(bool visible);
    bool IsVisible() const;

    // Trims or pads with zero vertices (triangles).
    void EnsureVertListSize(int size);
    void EnsureTriangleListSize(int size);
    void SetVert(int index, const Vertex& vertex);
    void SetTriangle(int index, const Triangle& triangle);
    // Marks the graphic's vertices dirty so the mesh is rebuilt.
    void Relayout();

    void ModifyMesh(engine::VertexHelper& vh) override;

    static void DescribeFields(engine::FieldList<CustomUIShape>& f) {
        f.Add("useLocalVertexPosition", &CustomUIShape::useLocalVertexPosition);
    }

private:
    std::vector<Vertex> m_vertices;
    std::vector<Triangle> m_triangles;
    float m_width = 0.0f;
};

namespace detail {
inline const engine::RegisterType<CustomUIShape, engine::MonoBehaviour> customUIShapeRegistration{
    "vurn::CustomUIShape"};
} // namespace detail

} // namespace vurn
