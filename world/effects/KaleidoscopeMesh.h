#pragma once
// Draws its mesh twice, each copy clipped to one side of a slowly turning
// plane: the renderer's own copy, and its mirror image across the plane.

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/Component.h"

namespace vurn {

class KaleidoscopeMesh : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<KaleidoscopeMesh>& f);

    // Normal x, y, z and distance w.
    engine::Vector4 plane1 = engine::Vector4(0, 0, 1, 0);

    // The world matrix of the mirror copy for a plane and the object's local-to-world matrix.
    static engine::Matrix4x4 MirrorMatrix(engine::Vector4 plane, const engine::Matrix4x4& localToWorld);

protected:
    void Update() override;

private:
    engine::MaterialPropertyBlock m_block;
};

namespace detail {
inline const engine::RegisterType<KaleidoscopeMesh, engine::MonoBehaviour> kaleidoscopeMeshType{"vurn::KaleidoscopeMesh"};
} // namespace detail

} // namespace vurn
