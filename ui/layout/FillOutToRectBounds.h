#pragma once
// A mesh effect that stretches the outermost rows of its graphic's mesh out to
// the graphic's rectangle and closes the corners, for sliced images whose
// border stops short of the rectangle.
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2Int.h"
#include "engine/ui/MeshModifiers.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
class RectTransform;
}

namespace vurn {

class FillOutToRectBounds : public engine::BaseMeshEffect {
public:
    // Orders vertex indices by the vertices' position on one axis, ascending.
    struct RowComparer {
        int axis = 0;
        const std::vector<engine::UIVertex>* verts = nullptr;
        bool operator()(int a, int b) const;
    };

    // Kept for the content; the graphic's own rectangle is the target.
    engine::Handle<engine::RectTransform> boundsTransform;

    void ModifyMesh(engine::VertexHelper& vh) override;

    static void DescribeFields(engine::FieldList<FillOutToRectBounds>& f);

private:
    // Copies of the row's vertices moved to `target` on `axis`, joined to the row by
    // quads; the first and last new index, or (0, 0) when the row was left alone.
    static engine::Vector2Int FillRowPadding(const std::vector<int>& row, int axis, float target,
                                             std::vector<engine::UIVertex>& verts, std::vector<int>& tris);
    static void FillCornerQuad(int corner, int ex, int ey, std::vector<engine::UIVertex>& verts,
                               std::vector<int>& tris);
};

namespace detail {
inline const engine::RegisterType<FillOutToRectBounds, engine::MonoBehaviour> fillOutToRectBoundsRegistration{
    "vurn::FillOutToRectBounds"};
} // namespace detail

} // namespace vurn
