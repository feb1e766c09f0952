// Mesh: arrays and index lists, bounds and normals, combining and handing the data to the backend.
#include "engine/render/Mesh.h"

#include <string>

#include "engine/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

// Guards changes to data that UploadMeshData has freed; `what` names the refused call in the log.
// Clear makes a freed mesh writable again.
bool Mesh::Writable(const char* what) const {
    if (m_readable) return true;
    Log::Error("Mesh \"" + GetName() + "\": " + what + " refused, its data was freed after upload");
    return false;
}

// Arrays replace streams: the next upload packs the arrays.
void Mesh::UseArrays() {
    // Stream contents are dropped, not unpacked into the arrays, so after the first array setter
    // the other attributes are whatever the arrays already held.
    if (m_attributes.empty()) return;
    m_attributes.clear();
    m_strides.clear();
    m_streams.clear();
}

void Mesh::UseIndexLists() {
    if (!m_indexBuffer) return;
    m_indexBuffer = false;
    m_indexBytes.clear();
    m_indexCount = 0;
    // One empty list is made for each descriptor, so sub-mesh numbers stay valid: three
    // descriptors give three lists, and none gives one. The descriptors can be cleared only after
    // they are counted.
    m_subMeshes.assign(std::max<std::size_t>(m_descriptors.size(), 1), IndexList{});
    m_descriptors.clear();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    if (!Writable("SetVertices")) return;
    UseArrays();
    // The count is taken before the vector is moved from.
    m_vertexCount = static_cast<int>(v.size());
    m_vertices = std::move(v);
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> v) { if (Writable("SetNormals")) { UseArrays(); m_normals = std::move(v); Touch(); } }
void Mesh::SetColors(std::vector<Color> v) { if (Writable("SetColors")) { UseArrays(); m_colors = std::move(v); Touch(); } }
// Bone weights and bindposes skip the Writable check and leave streams alone: they sit in vectors
// of their own, which UploadMeshData does not free.
void Mesh::SetBoneWeights(std::vector<BoneWeight> v) { m_boneWeights = std::move(v); Touch(); }
void Mesh::SetBindposes(std::vector<Matrix4x4> v) { m_bindposes = std::move(v); Touch(); }

void Mesh::SetUVs(int channel, std::vector<Vector2> v) {
    if (!Writable("SetUVs")) return;
    UseArrays();
    (channel == 0 ? m_uv : m_uv2) = std::move(v);
    Touch();
}

void Mesh::AssignVertices(std::span<const Vector3> v) {
    if (!Writable("AssignVertices")) return;
    UseArrays();
    // Copying into the existing vector reuses its storage, so refilling a mesh with no more
    // vertices than it has room for does not allocate.
    m_vertices.assign(v.begin(), v.end());
    m_vertexCount = static_cast<int>(v.size());
    Touch();
}
void Mesh::AssignColors(std::span<const Color> v) {
    if (!Writable("AssignColors")) return;
    UseArrays();
    m_colors.assign(v.begin(), v.end());
    Touch();
}

void Mesh::AssignUVs(int channel, std::span<const Vector2> v) {
    if (!Writable("AssignUVs")) return;
    UseArrays();
    (channel == 0 ? m_uv : m_uv2).assign(v.begin(), v.end());
    Touch();
}

namespace {
Status CheckIndices(std::span<const int> indices, MeshTopology topology, int subMesh, int subMeshes, int vertices) {
    if (subMesh < 0 || subMesh >= subMeshes)
        return Status::Failure(ErrorCode::OutOfRange, "sub-mesh " + std::to_string(subMesh) + " does not exist");
    // Only whole primitives are accepted: 7 triangle indices leave a remainder of 1 and are
    // refused, while an empty list passes.
    if (indices.size() % static_cast<std::size_t>(IndicesPerPrimitive(topology)) != 0)
        return Status::Failure(ErrorCode::InvalidArgument, topology == MeshTopology::Triangles
                                                               ? "triangle indices come in threes"
                                                               : "line indices come in twos");
    for (int index : indices)
        if (index < 0 || index >= vertices)
            return Status::Failure(ErrorCode::OutOfRange, "index " + std::to_string(index) + " is outside the vertices");
    return {};
}
} // namespace

int Mesh::subMeshCount() const {
    // Descriptors describe the sub-meshes when there is an index buffer or the data was freed;
    // otherwise the index lists do.
    return static_cast<int>(m_indexBuffer || !m_readable ? m_descriptors.size() : m_subMeshes.size());
}

Status Mesh::SetIndexList(std::vector<int> indices, MeshTopology topology, int subMesh) {
    if (!Writable("setting indices")) return Status::Failure(ErrorCode::Unsupported, "the mesh is no longer readable");
    UseIndexLists();
    // Indices are checked against the vertices present now, so vertices have to be set first: with
    // 4 vertices, index 4 is refused. UseIndexLists runs before this so that the count is that of
    // the lists about to be written.
    if (Status s = CheckIndices(indices, topology, subMesh, subMeshCount(), vertexCount()); !s.Ok()) return s;
    m_subMeshes[static_cast<std::size_t>(subMesh)] = IndexList{std::move(indices), topology};
    Touch();
    return {};
}

Status Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    return SetIndexList(std::move(triangles), MeshTopology::Triangles, subMesh);
}

Status Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh) {
    return SetIndexList(std::move(indices), topology, subMesh);
}

Status Mesh::AssignTriangles(std::span<const int> triangles, int subMesh) {
    if (!Writable("AssignTriangles")) return Status::Failure(ErrorCode::Unsupported, "the mesh is no longer readable");
    UseIndexLists();
    if (Status s = CheckIndices(triangles, MeshTopology::Triangles, subMesh, subMeshCount(), vertexCount()); !s.Ok())
        return s;
    IndexList& list = m_subMeshes[static_cast<std::size_t>(subMesh)];
    // The span is copied into the list's existing storage, unlike SetIndexList, which replaces the
    // whole list with the vector it was given.
    list.indices.assign(triangles.begin(), triangles.end());
    list.topology = MeshTopology::Triangles;
    Touch();
    return {};
}

void Mesh::SetSubMeshCount(int count) {
    if (!Writable("SetSubMeshCount")) return;
    // A mesh keeps at least one sub-mesh, so zero and negative counts become 1. Shrinking drops
    // the last sub-meshes with their indices.
    const auto n = static_cast<std::size_t>(count < 1 ? 1 : count);
    if (m_indexBuffer) m_descriptors.resize(n);
    else m_subMeshes.resize(n);
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // The shared empty list gives refused calls something to refer to. Otherwise the reference
    // points into the mesh and is good only until its sub-meshes change.
    static const std::vector<int> none;
    if (m_indexBuffer || subMesh < 0 || subMesh >= static_cast<int>(m_subMeshes.size())) return none;
    return m_subMeshes[static_cast<std::size_t>(subMesh)].indices;
}

// An unknown sub-mesh gives the topology of a default descriptor.
MeshTopology Mesh::GetTopology(int subMesh) const { return GetSubMesh(subMesh).topology; }

SubMeshDescriptor Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount()) return {};
    if (m_indexBuffer || !m_readable) return m_descriptors[static_cast<std::size_t>(index)];
    SubMeshDescriptor d;
    // The lists are treated as laid end to end, so a sub-mesh starts after all the indices before
    // it: with lists of 6, 3 and 9 indices, sub-mesh 2 starts at 9.
    for (int s = 0; s < index; ++s) d.indexStart += static_cast<int>(m_subMeshes[static_cast<std::size_t>(s)].indices.size());
    const IndexList& list = m_subMeshes[static_cast<std::size_t>(index)];
    d.indexCount = static_cast<int>(list.indices.size());
    d.topology = list.topology;
    // Index lists carry no vertex range or bounds of their own, so each sub-mesh reports those of
    // the whole mesh.
    d.vertexCount = m_vertexCount;
    d.bounds = m_bounds;
    return d;
}

void Mesh::RecalculateBounds() {
    if (m_vertexCount == 0 || !m_readable) {
        // A freed mesh has no positions to measure and keeps its last bounds, while an empty
        // readable one is reset.
        if (m_readable) m_bounds = Bounds();
        return;
    }
    // Starting from the first vertex and not from zero keeps the origin out of the box: x values
    // of 2 and 5 give 2 to 5, not 0 to 5.
    Vector3 lo = ReadAttribute(VertexAttribute::Position, 0).xyz(), hi = lo;
    for (int i = 1; i < m_vertexCount; ++i) {
        const Vector3 v = ReadAttribute(VertexAttribute::Position, i).xyz();
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    if (!Writable("RecalculateNormals")) return;
    std::vector<Vector3> positions;
    GetVertices(positions);
    std::vector<Vector3> normals(positions.size());
    std::vector<int> tris;
    for (int s = 0; s < subMeshCount(); ++s) {
        if (GetTopology(s) != MeshTopology::Triangles) continue;
        GetIndices(tris, s);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
                       c = static_cast<std::size_t>(tris[i + 2]);
            // Clockwise triangles face the viewer in left-handed space.
            const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
            // The cross product is added at its full length, twice the triangle's area, so larger
            // triangles weigh more in a shared vertex's normal. Normalising waits until all of
            // them are summed.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (Vector3& n : normals) n = n.normalized();
    if (usesVertexStreams()) {
        Log::Error("Mesh \"" + GetName() + "\": RecalculateNormals works on arrays, not streams");
        return;
    }
    m_normals = std::move(normals);
    Touch();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    m_uv.clear();
    m_uv2.clear();
    m_boneWeights.clear();
    m_vertexCount = 0;
    m_attributes.clear();
    m_strides.clear();
    m_streams.clear();
    // The lists are rebuilt from the descriptors where those were in charge, so clearing keeps the
    // number of sub-meshes. This must come before the flags and descriptors are reset below.
    if (m_indexBuffer || !m_readable) m_subMeshes.assign(std::max<std::size_t>(m_descriptors.size(), 1), IndexList{});
    for (auto& s : m_subMeshes) s.indices.clear();
    m_indexBuffer = false;
    m_indexBytes.clear();
    m_indexCount = 0;
    m_descriptors.clear();
    m_readable = true;
    Touch();
}

// Joins the parts in local arrays and calls Clear only once each part has passed its checks, so a
// refused call leaves this mesh as it was.
Status Mesh::CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes, bool useMatrices) {
    if (!Writable("CombineMeshes")) return Status::Failure(ErrorCode::Unsupported, "the mesh is no longer readable");
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vector4> uvs[2];
    // Merging puts everything in a single list; otherwise each instance gets a sub-mesh of its
    // own, in the order given.
    std::vector<IndexList> lists(mergeSubMeshes ? 1 : combine.size());
    std::vector<int> indices;
    bool anyNormals = false, anyColors = false, anyUvs[2] = {false, false};
    for (std::size_t i = 0; i < combine.size(); ++i) {
        const Mesh* part = combine[i].mesh;
        if (!part) return Status::Failure(ErrorCode::InvalidArgument, "combine instance " + std::to_string(i) + " has no mesh");
        if (part == this) return Status::Failure(ErrorCode::InvalidArgument, "a mesh cannot combine itself");
        if (!part->isReadable())
            return Status::Failure(ErrorCode::Unsupported, "mesh \"" + part->GetName() + "\" is no longer readable");
        if (combine[i].subMeshIndex < 0 || combine[i].subMeshIndex >= part->subMeshCount())
            return Status::Failure(ErrorCode::OutOfRange, "mesh \"" + part->GetName() + "\" has no sub-mesh " +
                                                              std::to_string(combine[i].subMeshIndex));
        IndexList& list = lists[mergeSubMeshes ? 0 : i];
        const MeshTopology topology = part->GetTopology(combine[i].subMeshIndex);
        // The first part is exempt because the list still has its default topology then; it sets
        // the one that later parts must match.
        if (mergeSubMeshes && i > 0 && list.topology != topology)
            return Status::Failure(ErrorCode::InvalidArgument, "merged sub-meshes must share a topology");
        list.topology = topology;
        const Matrix4x4 m = useMatrices ? combine[i].transform : Matrix4x4::identity;
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
        // doubling x turns (1, 1, 0) into (0.5, 1, 0), which is then normalised.
        const Matrix4x4 normalMatrix = m.inverse().transpose();
        // Each part's indices count from its own first vertex, so they are shifted by the vertices
        // already gathered: after a part with 4 vertices, the next part's index 0 becomes 4.
        const int base = static_cast<int>(positions.size());
        anyNormals |= part->HasVertexAttribute(VertexAttribute::Normal);
        anyColors |= part->HasVertexAttribute(VertexAttribute::Color);
        anyUvs[0] |= part->HasVertexAttribute(VertexAttribute::TexCoord0);
        anyUvs[1] |= part->HasVertexAttribute(VertexAttribute::TexCoord1);
        for (int v = 0; v < part->vertexCount(); ++v) {
            positions.push_back(m.MultiplyPoint3x4(part->ReadAttribute(VertexAttribute::Position, v).xyz()));
            const Vector3 n = part->ReadAttribute(VertexAttribute::Normal, v, Vector4(0, 0, -1, 0)).xyz();
            normals.push_back(normalMatrix.MultiplyVector(n).normalized());
            colors.emplace_back(part->ReadAttribute(VertexAttribute::Color, v, Vector4(Color::white)));
            for (int c = 0; c < 2; ++c)
                uvs[c].push_back(part->ReadAttribute(c == 0 ? VertexAttribute::TexCoord0 : VertexAttribute::TexCoord1, v));
        }
        part->GetIndices(indices, combine[i].subMeshIndex);
        for (int index : indices) list.indices.push_back(index + base);
    }
    Clear();
    m_vertexCount = static_cast<int>(positions.size());
    m_vertices = std::move(positions);
    if (anyNormals) m_normals = std::move(normals);
    if (anyColors) m_colors = std::move(colors);
    for (int c = 0; c < 2; ++c) {
        if (!anyUvs[c]) continue;
        std::vector<Vector2>& out = c == 0 ? m_uv : m_uv2;
        for (const Vector4& uv : uvs[c]) out.emplace_back(uv.x, uv.y);
    }
    m_subMeshes = std::move(lists);
    // Combining nothing without merging gives no lists at all, and a mesh keeps at least one
    // sub-mesh.
    if (m_subMeshes.empty()) m_subMeshes.resize(1);
    // Has to follow the new positions and vertex count, which it reads.
    RecalculateBounds();
    Touch();
    return {};
}

Status Mesh::UploadMeshData(bool markNoLongerReadable) {
    RenderBackend* backend = Graphics::backend();
    if (!backend) return Status::Failure(ErrorCode::Unsupported, "no renderer to upload mesh \"" + GetName() + "\" to");
    // Data already handed over and freed counts as uploaded, so repeating the call succeeds
    // without touching the backend.
    if (!m_readable) return {};
    if (Status s = backend->UploadMesh(*this); !s.Ok()) return s;
    if (!markNoLongerReadable) return {};
    // Keep what draws and culling need once the data is gone.
    std::vector<SubMeshDescriptor> kept;
    // The descriptors are made while the index lists and m_readable are still as they were, since
    // GetSubMesh takes its answer from them. They are gathered in a separate vector because
    // GetSubMesh may be reading m_descriptors itself.
    for (int s = 0; s < subMeshCount(); ++s) kept.push_back(GetSubMesh(s));
    m_descriptors = std::move(kept);
    m_vertices = {};
    m_normals = {};
    m_colors = {};
    m_uv = {};
    m_uv2 = {};
    m_subMeshes = {IndexList{}};
    for (auto& stream : m_streams) stream = {};
    m_indexBytes = {};
    // From here subMeshCount and GetSubMesh answer from the kept descriptors, and Writable refuses
    // changes until Clear.
    m_readable = false;
    return {};
}

} // namespace engine
