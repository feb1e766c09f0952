// The mirrored, clipped mesh copy.
#include "world/effects/KaleidoscopeMesh.h"

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vurn {
namespace {

const int kClipPlaneId = engine::PropertyToID("_ClipPlane");
const int kClipPlaneSideId = engine::PropertyToID("_ClipPlaneSide");
const int kClipPlane2Id = engine::PropertyToID("_ClipPlane2");

} // namespace

// Reflects in world space, so localToWorld applies first. For plane (0, 1, 0, 2) a point at y = 5
// gets z = 3, flips to -3 and returns at y = -1. The normal is normalised here but w is not, so w
// must be the distance along the unit normal.
engine::Matrix4x4 KaleidoscopeMesh::MirrorMatrix(engine::Vector4 plane, const engine::Matrix4x4& localToWorld) {
    const engine::Vector3 n = engine::Vector3(plane.x, plane.y, plane.z).normalized();
    // Maps the plane n . x = w onto z = 0.
    const engine::Matrix4x4 toPlane =
        engine::Matrix4x4::TRS(engine::Vector3(0, 0, -plane.w), engine::Quaternion::LookRotation(n).inverse(),
                               engine::Vector3(1, 1, 1));
    const engine::Matrix4x4 flip = engine::Matrix4x4::Scale(engine::Vector3(1, 1, -1));
    return toPlane.inverse() * flip * toPlane * localToWorld;
}

void KaleidoscopeMesh::Update() {
    const float dt = Time::deltaTime();
    engine::Transform* t = transform();
    // Multiplied on the right, so the object turns about its own axes, at 20 and 10 degrees per
    // second whatever the frame rate.
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::AngleAxis(20.0f * dt, engine::Vector3(1, 0, 0)) *
                        engine::Quaternion::AngleAxis(10.0f * dt, engine::Vector3(0, 1, 0)));
    // Renormalised each frame so rounding errors do not build up. Only the direction turns; w is
    // kept, so the plane stays equally far from the origin.
    engine::Vector3 n = engine::Vector3(plane1.x, plane1.y, plane1.z).normalized();
    n = engine::Quaternion::AngleAxis(4.0f * dt, engine::Vector3(0, 0, 1)) * n;
    n = engine::Quaternion::AngleAxis(-9.0f * dt, engine::Vector3(0, 1, 0)) * n;
    plane1 = engine::Vector4(n.x, n.y, n.z, plane1.w);

    // Without a renderer the rotation and plane still advance, but nothing is drawn.
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    m_block.SetVector(kClipPlaneId, plane1);
    m_block.SetFloat(kClipPlaneSideId, 1.0f);
    // This second plane is fixed, while the first turns.
    m_block.SetVector(kClipPlane2Id, engine::Vector4(0, 1, 0, 0));
    renderer->SetPropertyBlock(m_block);

    m_block.SetFloat(kClipPlaneSideId, -1.0f);
    // Queued with the block as it stands now, so the renderer keeps its side.
    engine::Graphics::DrawMesh(renderer->mesh.Get(), MirrorMatrix(plane1, t->localToWorldMatrix()),
                               renderer->sharedMaterial(), gameObject()->layer(), nullptr, 0, &m_block);
}

// The loaded value is only the starting plane, since Update overwrites it.
void KaleidoscopeMesh::DescribeFields(engine::FieldList<KaleidoscopeMesh>& f) {
    f.Add("plane1", &KaleidoscopeMesh::plane1);
}

} // namespace vurn
