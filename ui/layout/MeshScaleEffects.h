#pragma once
// Mesh effects that scale a graphic's vertices about its rectangle's centre:
// by a vector, or uniformly down when the rectangle is narrower than an aspect.
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/MeshModifiers.h"

namespace vurn {

class ScaleMeshEffect : public engine::BaseMeshEffect {
public:
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};

    // Leaves the mesh alone when scale is (1, 1, 1) within 0.001.
    static void PerformScale(const engine::Rect& bounds, engine::Vector3 scale, engine::VertexHelper& vh);
    void ModifyMesh(engine::VertexHelper& vh) override;

    static void DescribeFields(engine::FieldList<ScaleMeshEffect>& f) { f.Add("scale", &ScaleMeshEffect::scale); }
};

class AspectRatioMeshEffect : public engine::BaseMeshEffect {
public:
    // Width over height.
    float aspectRatio = 1.0f;
    float scale = 1.0f;

    // The uniform scale for a rectangle of this size.
    float ScaleFor(const engine::Rect& bounds) const;
    void ModifyMesh(engine::VertexHelper& vh) override;

    static void DescribeFields(engine::FieldList<AspectRatioMeshEffect>& f) {
        f.Add("aspectRatio", &AspectRatioMeshEffect::aspectRatio);
        f.Add("scale", &AspectRatioMeshEffect::scale);
    }
};

namespace detail {
inline const engine::RegisterType<ScaleMeshEffect, engine::MonoBehaviour> scaleMeshEffectRegistration{
    "vurn::ScaleMeshEffect"};
inline const engine::RegisterType<AspectRatioMeshEffect, engine::MonoBehaviour> aspectRatioMeshEffectRegistration{
    "vurn::AspectRatioMeshEffect"};
} // namespace detail

} // namespace vurn
