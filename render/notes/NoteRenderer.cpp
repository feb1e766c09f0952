// NoteRenderer: the processor-side wrap of note meshes and its cache.
#include "render/notes/NoteRenderer.h"

#include <bit>
#include <cmath>
#include <functional>

#include "core/math/MathUtils.h"
#include "engine/math/Quaternion.h"

namespace vurn {

namespace {
int HashOf(float v) { return static_cast<int>(std::hash<float>{}(v)); }

engine::Vector3 OnCircle(engine::Quaternion q, float angle) {
    const engine::Vector2 d = MathUtils::AngleToVector2(angle);
    return q * engine::Vector3(d.x, d.y, 0.0f);
}
} // namespace

// Fields are combined by exclusive or, so two equal floats cancel out and different properties can
// share a hash. GetCachedMesh therefore compares the properties and the source id as well.
int NoteRenderer::MeshTransformProperties::Hash() const {
    return HashOf(radius) ^ HashOf(tilt) ^ HashOf(angleOffset) ^ HashOf(xToAngleScale) ^
           static_cast<int>(noteColorType);
}

std::vector<NoteRenderer::CachedMesh>& NoteRenderer::cachedMeshes() {
    static std::vector<CachedMesh> cache;
    return cache;
}

// The cache owns the returned mesh. Growth of the list moves the owning pointers, not the meshes,
// so a result stays valid until a ClearCache call drops its entry. A null source is keyed as id 0
// and yields an empty mesh.
engine::Mesh* NoteRenderer::GetCachedMesh(const engine::Mesh* sourceMesh, const MeshTransformProperties& transformProperties) {
    const int sourceId = sourceMesh ? sourceMesh->GetInstanceID() : 0;
    const int h = transformProperties.Hash() ^ sourceId;
    for (CachedMesh& entry : cachedMeshes()) {
        if (entry.hash != h || entry.sourceInstanceId != sourceId || !(entry.properties == transformProperties)) continue;
        if (!entry.mesh) entry.mesh = GetTransformedMesh(sourceMesh, transformProperties);
        return entry.mesh.get();
    }
    cachedMeshes().push_back(CachedMesh{h, transformProperties, sourceId, GetTransformedMesh(sourceMesh, transformProperties)});
    return cachedMeshes().back().mesh.get();
}

std::unique_ptr<engine::Mesh> NoteRenderer::GetTransformedMesh(const engine::Mesh* sourceMesh,
                                                               const MeshTransformProperties& properties) {
    auto mesh = std::make_unique<engine::Mesh>((sourceMesh ? sourceMesh->GetName() : std::string()) + " Wrapped");
    if (!sourceMesh) return mesh;
    const engine::Quaternion q = engine::Quaternion::AngleAxis(properties.tilt, engine::Vector3(1.0f, 0.0f, 0.0f));
    // Shifts the circle so that the point in direction (0, 1) lands on the origin: the tilted (0,
    // 1, 0) and this tilted (0, -1, 0) cancel.
    const engine::Vector3 base = q * engine::Vector3(0.0f, -1.0f, 0.0f);
    const engine::Vector3 forward(0.0f, 0.0f, 1.0f);
    std::vector<engine::Vector3> vertices;
    vertices.reserve(sourceMesh->vertices().size());
    for (const engine::Vector3& v : sourceMesh->vertices()) {
        const float a = properties.angleOffset + v.x * properties.xToAngleScale;
        const engine::Vector3 p = OnCircle(q, a);
        // Points half a unit of angle to each side give the direction along the circle. Crossing
        // forward with it turns it a quarter in the xy plane: (1, 0, 0) gives (0, 1, 0). The z
        // difference is dropped, so height v.y adds no depth even when the circle is tilted.
        const engine::Vector3 pp = OnCircle(q, a + 0.5f), pm = OnCircle(q, a - 0.5f);
        const engine::Vector3 n = engine::Vector3::Cross(forward, engine::Vector3(pp.x - pm.x, pp.y - pm.y, 0.0f)).normalized();
        vertices.push_back(base + p + n * v.y + forward * v.z);
    }
    mesh->SetVertices(std::move(vertices));
    if (!sourceMesh->colors().empty()) mesh->SetColors(sourceMesh->colors());
    const int subMeshes = sourceMesh->subMeshCount();
    mesh->SetSubMeshCount(subMeshes);
    // The first sub-mesh whose triangles are refused ends the copy; the mesh is still returned,
    // with the later sub-meshes unfilled.
    for (int s = 0; s < subMeshes; ++s)
        if (!mesh->SetTriangles(sourceMesh->GetTriangles(s), s).Ok()) break;
    mesh->RecalculateBounds();
    return mesh;
}

// Destroys the meshes of this colour type, so pointers to them from GetCachedMesh must be dropped
// first. Entries of other types stay.
void NoteRenderer::ClearCache(NoteColorType forColorType) {
    std::erase_if(cachedMeshes(), [&](const CachedMesh& e) { return e.properties.noteColorType == forColorType; });
}

void NoteRenderer::ClearCache() { cachedMeshes().clear(); }

} // namespace vurn
