#pragma once
// Meshes, written one of two ways: per-vertex data in separate arrays with
// one index list per sub-mesh, or packed vertex streams (records laid out by
// attribute descriptors) with one index buffer that sub-mesh descriptors
// cut into ranges. Setting arrays after streams (or index lists after an
// index buffer) goes back to the first way, and the other way round. A
// backend uploads a mesh again when its version changes.
//
// As an asset file's data, flat arrays of numbers (the first way of writing):
//   {"vertices": [x,y,z, ...], "normals": [x,y,z, ...], "colors": [r,g,b,a, ...],
//    "uv0": [u,v, ...], "uv1": [u,v, ...],
//    "subMeshes": [{"topology": "Triangles" | "Lines" | "Points", "indices": [0,1,2, ...]}, ...]}
// Per-vertex arrays other than the vertices are empty or one entry a vertex;
// an index outside the vertices fails the read. Bounds are worked out on read.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/MeshLayout.h"

namespace engine {

// Up to four bones a vertex follows, weights summing to 1.
struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
};

class Mesh;

// One part of a mesh's data (above), written straight from its mesh and read
// straight into it, so a mesh keeps no second copy for its data.
enum class MeshDataPart { Vertices, Normals, Colors, Uv0, Uv1, SubMeshes };
template <MeshDataPart P>
struct MeshDataField {
    explicit MeshDataField(Mesh* owner) : owner(owner) {}
    MeshDataField(const MeshDataField&) = delete;
    MeshDataField& operator=(const MeshDataField&) = delete;
    Mesh* owner;
};
template <MeshDataPart P>
struct JsonTraits<MeshDataField<P>> {
    static void Write(const MeshDataField<P>& value, Json& out, JsonWriteContext& context);
    static bool Read(MeshDataField<P>& value, const Json& in, JsonReadContext& context);
};

// One part of a CombineMeshes call: a sub-mesh of a mesh and where it goes.
struct CombineInstance {
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

class Mesh : public Asset {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Asset(std::move(name)) {}

    // The arrays; empty for a mesh written by streams (GetVertices and the
    // other readers read either).
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Vector2>& uv2() const { return m_uv2; }
    const std::vector<BoneWeight>& boneWeights() const { return m_boneWeights; }
    const std::vector<Matrix4x4>& bindposes() const { return m_bindposes; }
    int vertexCount() const { return m_vertexCount; }
    int subMeshCount() const;

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> v);
    void SetColors(std::vector<Color> v);
    void SetUVs(int channel, std::vector<Vector2> v);
    void SetBoneWeights(std::vector<BoneWeight> v);
    void SetBindposes(std::vector<Matrix4x4> v);
    // Copies into the arrays already held, so a mesh refilled each frame
    // allocates nothing once it has grown to its size.
    void AssignVertices(std::span<const Vector3> v);
    void AssignColors(std::span<const Color> v);
    void AssignUVs(int channel, std::span<const Vector2> v);
    Status AssignTriangles(std::span<const int> triangles, int subMesh = 0);
    // Sets the index list of the first sub-mesh (the only one unless told).
    Status SetTriangles(std::vector<int> triangles, int subMesh = 0);
    // An index list drawn as triangles, lines or points.
    Status SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh = 0);
    void SetSubMeshCount(int count);
    // The sub-mesh's index list; empty for one that does not exist or one cut
    // from an index buffer (GetIndices reads either).
    const std::vector<int>& GetTriangles(int subMesh = 0) const;
    const std::vector<int>& triangles() const { return GetTriangles(0); }
    MeshTopology GetTopology(int subMesh = 0) const;

    // Either way of writing, read back; a value the mesh lacks reads as
    // `fallback`. Nothing for a mesh no longer readable.
    void GetVertices(std::vector<Vector3>& out) const;
    void GetNormals(std::vector<Vector3>& out) const;
    void GetColors(std::vector<Color>& out) const;
    void GetUVs(int channel, std::vector<Vector4>& out) const;
    // The sub-mesh's indices, with its base vertex added when asked.
    void GetIndices(std::vector<int>& out, int subMesh = 0, bool applyBaseVertex = true) const;
    // One attribute of one vertex; `fallback` when the mesh lacks it.
    Vector4 ReadAttribute(VertexAttribute attribute, int vertex, Vector4 fallback = {}) const;

    // Packed streams. The descriptors give each attribute once, at most four
    // streams; a stream's records hold its attributes in the order given, each
    // a multiple of four bytes. The streams are sized and zeroed.
    Status SetVertexBufferParams(int vertexCount, std::span<const VertexAttributeDescriptor> attributes);
    // Copies data[dataStart, dataStart + count) to the stream at element
    // meshBufferStart, elements being T (a whole record or, say, a float).
    template <class T>
    Status SetVertexBufferData(std::span<const T> data, int dataStart, int meshBufferStart, int count,
                               int stream = 0) {
        static_assert(std::is_trivially_copyable_v<T>);
        return WriteVertexBytes(data.data(), data.size(), sizeof(T), dataStart, meshBufferStart, count, stream);
    }
    bool usesVertexStreams() const { return !m_attributes.empty(); }
    const std::vector<VertexAttributeLayout>& vertexAttributes() const { return m_attributes; }
    bool HasVertexAttribute(VertexAttribute attribute) const;
    int vertexBufferCount() const { return static_cast<int>(m_streams.size()); }
    // Bytes per record of the stream; 0 for one that does not exist.
    int GetVertexBufferStride(int stream) const;
    std::span<const std::uint8_t> GetVertexBufferData(int stream) const;

    // One index buffer; sub-meshes are ranges of it (SetSubMesh).
    Status SetIndexBufferParams(int indexCount, IndexFormat format);
    Status SetIndexBufferData(std::span<const std::uint16_t> data, int dataStart, int meshBufferStart, int count);
    Status SetIndexBufferData(std::span<const std::uint32_t> data, int dataStart, int meshBufferStart, int count);
    bool usesIndexBuffer() const { return m_indexBuffer; }
    IndexFormat indexFormat() const { return m_indexFormat; }
    int indexBufferCount() const { return m_indexCount; }
    std::span<const std::uint8_t> indexBufferData() const { return m_indexBytes; }
    // The range must lie in the index buffer. Unless the flags say otherwise
    // the indices are checked against the vertices and the sub-mesh's vertex
    // range and bounds (and the mesh's, their union) are worked out; with
    // DontValidateIndices an index past the vertices is the caller's fault.
    Status SetSubMesh(int index, const SubMeshDescriptor& descriptor, MeshUpdateFlags flags = MeshUpdateFlags::Default);
    // Either way of writing, as a descriptor (list sub-meshes run one after another).
    SubMeshDescriptor GetSubMesh(int index) const;

    // This mesh becomes the instances' sub-meshes, as arrays: one sub-mesh
    // when merged, else one per instance. Vertices are moved by each
    // transform when asked. Merged parts must share a topology.
    Status CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes = true, bool useMatrices = true);

    // Hands the data to the installed backend now; with markNoLongerReadable
    // the CPU copy is freed (counts, sub-meshes and bounds stay) and writes
    // are refused from then on. Without a backend nothing is freed.
    [[nodiscard]] Status UploadMeshData(bool markNoLongerReadable);
    bool isReadable() const { return m_readable; }

    const Bounds& bounds() const { return m_bounds; }
    void SetBounds(const Bounds& b) { m_bounds = b; }
    void RecalculateBounds();
    // Area-weighted face normals averaged per vertex.
    void RecalculateNormals();
    void Clear();

    // Grows on every change; backends upload again when it differs.
    std::uint64_t version() const { return m_version; }

    static void DescribeFields(FieldList<Mesh>& f);
    void OnAfterDeserialize() { RecalculateBounds(); }

private:
    struct IndexList {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };

    void Touch() { ++m_version; }
    // False (with an error logged) once the CPU copy is freed.
    bool Writable(const char* what) const;
    void UseArrays();
    void UseIndexLists();
    Status WriteVertexBytes(const void* data, std::size_t elements, std::size_t elementSize, int dataStart,
                            int meshBufferStart, int count, int stream);
    Status WriteIndexBytes(const void* data, std::size_t elements, IndexFormat format, int dataStart,
                           int meshBufferStart, int count);
    Status SetIndexList(std::vector<int> indices, MeshTopology topology, int subMesh);
    int IndexAt(int position) const;
    const VertexAttributeLayout* FindAttribute(VertexAttribute attribute) const;

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uv;
    std::vector<Vector2> m_uv2;
    std::vector<BoneWeight> m_boneWeights;
    std::vector<Matrix4x4> m_bindposes;
    std::vector<IndexList> m_subMeshes{1};
    int m_vertexCount = 0;
    // Streams: attribute layouts (empty: arrays), record sizes and bytes.
    std::vector<VertexAttributeLayout> m_attributes;
    std::vector<int> m_strides;
    std::vector<std::vector<std::uint8_t>> m_streams;
    // The index buffer and its sub-mesh ranges; also the ranges kept once
    // the CPU copy is freed.
    bool m_indexBuffer = false;
    IndexFormat m_indexFormat = IndexFormat::UInt16;
    int m_indexCount = 0;
    std::vector<std::uint8_t> m_indexBytes;
    std::vector<SubMeshDescriptor> m_descriptors;
    bool m_readable = true;
    Bounds m_bounds;
    std::uint64_t m_version = 1;
    MeshDataField<MeshDataPart::Vertices> m_vertexData{this};
    MeshDataField<MeshDataPart::Normals> m_normalData{this};
    MeshDataField<MeshDataPart::Colors> m_colorData{this};
    MeshDataField<MeshDataPart::Uv0> m_uv0Data{this};
    MeshDataField<MeshDataPart::Uv1> m_uv1Data{this};
    MeshDataField<MeshDataPart::SubMeshes> m_subMeshData{this};
};

inline const RegisterType<Mesh, Asset> meshType{"engine::Mesh"};

// A new array mesh of that name holding what `mesh` holds, however it was
// written: vertices, normals, colours, the first two uv sets, every sub-mesh's
// indices (base vertex applied) and topology, and the bounds. Meshes that are
// changed on the CPU start from it; an unreadable mesh copies as empty.
std::unique_ptr<Mesh> CopyMeshAsArrays(const Mesh& mesh, std::string name);

} // namespace engine
