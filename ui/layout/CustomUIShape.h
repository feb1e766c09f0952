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
    };
    struct Triangle {
        int index0 = 0;
        int index1 = 0;
        int index2 = 0;
    };

    // Positions are fractions of the graphic's rectangle, mapped onto its corners.
    bool useLocalVertexPosition = false;
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;

    // The rectangle's width.
    float Width() const;
    engine::RectTransform* RectTransform() const;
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
        f.Add("useLocalVertexPosition", &CustomUIShape::useLocalVertexPosition);
    }
};

namespace detail {
inline const engine::RegisterType<CustomUIShape, engine::MonoBehaviour> customUIShapeRegistration{"vurn::CustomUIShape"};
} // namespace detail

} // namespace vurn
