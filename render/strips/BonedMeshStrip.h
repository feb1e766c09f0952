#pragma once
// A skinned strip made by repeating one cross-section row once per bone: bone r is a child
// one unit along forward per row, and row r follows it with full weight, so owners bend the
// strip only by placing the bone transforms.
#include <memory>
#include <span>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"

namespace vurn {

class BonedMeshStrip : public engine::MonoBehaviour {
public:
    struct RowStripVert {
        engine::Vector3 Vertex;
        engine::Vector3 Normal;
        engine::Vector2 UV;
    };

    std::unique_ptr<engine::Mesh> _mesh;
    engine::Handle<engine::Transform> myTransform;
    engine::Handle<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    // Rows, which are bones; set before building.
    int points = 0;
    std::vector<engine::Handle<engine::Transform>> _transformPoints;
    bool hasTransformPoints = false;
    // The built positions, rows of the row's width, kept for owners to read the built shape.
    std::vector<engine::Vector3> Verts;

    // The bones; a bone list of another length than `points` is rebuilt with the default row first.
    const std::vector<engine::Handle<engine::Transform>>& TransformPoints();
    // The default row: (-1, 0, 0) and (1, 0, 0) facing up, one unit of v per row.
    void CreatePoints();
    // Builds `points` rows of `stripVerts` (of `vertsAfterRow` from `changeFromRow` on, when given),
    // the index pattern repeated between neighbouring rows. A negative `vPerRow` spreads v from
    // 0 to 1 over the strip. No rows build an empty strip.
    void CreatePoints(std::span<const RowStripVert> stripVerts, std::span<const int> stripIndices,
                      std::span<const RowStripVert> vertsAfterRow, int changeFromRow, float vPerRow);
    void DestroyPoints();

    static void DescribeFields(engine::FieldList<BonedMeshStrip>& f);

protected:
    void Start() override;
    void OnDestroy() override;
};

namespace detail {
inline const engine::RegisterType<BonedMeshStrip, engine::MonoBehaviour> bonedMeshStripType{"vurn::BonedMeshStrip"};
} // namespace detail

} // namespace vurn
