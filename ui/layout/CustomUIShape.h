#pragma once
// A mesh effect that replaces its graphic's mesh with vertices and triangles
// set by code. The text and effects layer sits above the menus, so the menus
// keep this shape of their own.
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

        static void DescribeFields(engine::FieldList<Vertex>& f) {
            f.Add("position", &Vertex::position);
            f.Add("uv", &Vertex::uv);
            f.Add("uv1", &Vertex::uv1);
        }
    };
    struct Triangle {
        int index0 = 0;
        int index1 = 0;
        int index2 = 0;

        static void DescribeFields(engine::FieldList<Triangle>& f) {
            f.Add("index0", &Triangle::index0);
            f.Add("index1", &Triangle::index1);
            f.Add("index2", &Triangle::index2);
        }
    };

    // Every index must name an existing vertex; a triangle that does not is left out.
    std::vector<Triangle> triangles;
    std::vector<Vertex> customVerts;
    // Positions are fractions of the graphic's rectangle, mapped onto its corners
    // without clamping (values outside 0..1 reach beyond the rectangle).
    bool useLocalVertexPosition = false;

    // The rectangle's width, read afresh; the value last set for a shape without one.
    float Width() const;
    void SetWidth(float value) { m_width = value; }
    engine::RectTransform* RectTransform() const;
    engine::Color Color() const;
    void SetColor(engine::Color color) const;
    void SetVisibility(bool visible) const;
    bool IsVisible() const;

    // Trims, or pads with zero entries.
    void EnsureVertListSize(int size);
    void EnsureTriangleListSize(int size);
    // Out-of-range indices change nothing.
    void SetVert(int index, const Vertex& vertex);
    void SetTriangle(int index, const Triangle& triangle);
    // Marks the graphic's vertices dirty, so its mesh is built again.
    void Relayout() const { SetGraphicDirty(); }

    void ModifyMesh(engine::VertexHelper& vh) override;

    static void DescribeFields(engine::FieldList<CustomUIShape>& f) {
        f.Add("triangles", &CustomUIShape::triangles);
        f.Add("customVerts", &CustomUIShape::customVerts);
        f.Add("useLocalVertexPosition", &CustomUIShape::useLocalVertexPosition);
    }

private:
    engine::Vector3 localCorners[4];
    mutable float m_width = 0.0f;
};

namespace detail {
inline const engine::RegisterType<CustomUIShape, engine::MonoBehaviour> customUIShapeRegistration{"vurn::CustomUIShape"};
} // namespace detail

} // namespace vurn
