// Mesh: packed vertex streams, the index buffer, sub-mesh ranges and reading either way of writing back.
#include <cstring>
#include <string>

#include "engine/math/Half.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Stores vertices as packed byte streams and indices as one byte buffer, and reads meshes back
// whether they use these or plain arrays. A layout call sizes and zeroes the storage, write calls
// then copy raw bytes into it, and SetSubMesh cuts the index buffer into ranges, reading indices
// and positions to check them and work out bounds. Reading goes through ReadAttribute, which
// decodes one attribute of one vertex to floats; the bulk getters and the copy into an array mesh
// are built on it. Changes that succeed end by raising the version, so backends know to upload
// again.
constexpr int kMaxStreams = 4;

// For arguments that make no sense in themselves; ranges that miss a buffer give OutOfRange and a
// mesh in the wrong state gives Unsupported.
Status Refused(std::string message) { return Status::Failure(ErrorCode::InvalidArgument, std::move(message)); }

// Decodes one component to float. UNorm formats scale to 0..1 and SNorm formats to -1..1, while
// the plain integer formats keep their value: the byte 255 reads as 1.0 in UNorm8 and 255.0 in
// UInt8. Wider values are copied out with memcpy because a byte pointer promises no alignment.
float ReadComponent(const std::uint8_t* p, VertexAttributeFormat format) {
    switch (format) {
    case VertexAttributeFormat::Float32: { float f; std::memcpy(&f, p, 4); return f; }
    case VertexAttributeFormat::Float16: { std::uint16_t h; std::memcpy(&h, p, 2); return HalfToFloat(h); }
    case VertexAttributeFormat::UNorm8: return static_cast<float>(*p) / 255.0f;
    // The signed range has one more negative value: -128 / 127 is about -1.008, so it is clamped
    // to -1.
    case VertexAttributeFormat::SNorm8: return std::max(static_cast<float>(static_cast<std::int8_t>(*p)) / 127.0f, -1.0f);
    case VertexAttributeFormat::UNorm16: { std::uint16_t v; std::memcpy(&v, p, 2); return static_cast<float>(v) / 65535.0f; }
    case VertexAttributeFormat::SNorm16: { std::int16_t v; std::memcpy(&v, p, 2); return std::max(static_cast<float>(v) / 32767.0f, -1.0f); }
    case VertexAttributeFormat::UInt8: return static_cast<float>(*p);
    case VertexAttributeFormat::SInt8: return static_cast<float>(static_cast<std::int8_t>(*p));
    case VertexAttributeFormat::UInt16: { std::uint16_t v; std::memcpy(&v, p, 2); return static_cast<float>(v); }
    case VertexAttributeFormat::SInt16: { std::int16_t v; std::memcpy(&v, p, 2); return static_cast<float>(v); }
    // A float holds whole numbers exactly only up to 2^24, so larger values are rounded: 16777217
    // reads as 16777216.
    case VertexAttributeFormat::UInt32: { std::uint32_t v; std::memcpy(&v, p, 4); return static_cast<float>(v); }
    case VertexAttributeFormat::SInt32: { std::int32_t v; std::memcpy(&v, p, 4); return static_cast<float>(v); }
    }
    // Reached only for a value outside the enum, which SetVertexBufferParams refuses.
    return 0.0f;
}

} // namespace

// Builds the new layout in locals and touches the mesh only once every descriptor has passed, so a
// refused call leaves the old data whole. A successful call discards earlier vertex data, even
// when the layout is the same.
Status Mesh::SetVertexBufferParams(int vertexCount, std::span<const VertexAttributeDescriptor> attributes) {
    if (!Writable("SetVertexBufferParams")) return Status::Failure(ErrorCode::Unsupported, "the mesh is no longer readable");
    if (vertexCount < 0) return Refused("a negative vertex count");
    if (attributes.empty()) return Refused("a vertex layout needs at least one attribute");
    std::vector<VertexAttributeLayout> layouts;
    // Doubles as the running offset: while descriptors are read, a stream's entry is the size of
    // its record so far.
    std::vector<int> strides(kMaxStreams, 0);
    bool seen[kVertexAttributeCount] = {};
    for (const VertexAttributeDescriptor& d : attributes) {
        const auto a = static_cast<int>(d.attribute);
        const std::string name(EnumToName(d.attribute));
        if (a < 0 || a >= kVertexAttributeCount || name.empty()) return Refused("an unknown vertex attribute");
        // FindAttribute returns the first match, so a second entry for the same attribute could
        // never be read.
        if (seen[a]) return Refused("attribute " + name + " is given twice");
        seen[a] = true;
        if (EnumToName(d.format).empty()) return Refused("attribute " + name + " has an unknown format");
        if (d.dimension < 1 || d.dimension > 4) return Refused("attribute " + name + " needs 1 to 4 components");
        if (d.stream < 0 || d.stream >= kMaxStreams) return Refused("attribute " + name + " names stream " + std::to_string(d.stream) + " (0 to 3)");
        // Float16 with 3 components takes 6 bytes and is refused; with 4 it takes 8 and passes, as
        // does UNorm8 with 4 components at 4 bytes.
        const int size = FormatSize(d.format) * d.dimension;
        if (size % 4 != 0) return Refused("attribute " + name + " takes " + std::to_string(size) + " bytes, not a multiple of four");
        // The offset is the stride before this attribute is added. Float32 x3, Float32 x3 and
        // UNorm8 x4 in one stream get offsets 0, 12 and 24, and the stride ends at 28.
        layouts.push_back(VertexAttributeLayout{d, strides[static_cast<std::size_t>(d.stream)]});
        strides[static_cast<std::size_t>(d.stream)] += size;
    }
    // Bounds and GetVertices read the position, so a layout cannot do without one.
    if (!seen[static_cast<int>(VertexAttribute::Position)]) return Refused("a vertex layout needs a position");
    while (!strides.empty() && strides.back() == 0) strides.pop_back();
    // The arrays are emptied so that vertices exist in one form only. Bone weights, bind poses and
    // index data are left alone.
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    m_uv.clear();
    m_uv2.clear();
    // From here usesVertexStreams() is true, as it tests just whether this list is empty.
    m_attributes = std::move(layouts);
    m_strides = std::move(strides);
    // m_streams and m_strides must keep the same length, because a stream number checked against
    // one is used to index the other.
    m_streams.assign(m_strides.size(), {});
    for (std::size_t s = 0; s < m_strides.size(); ++s)
        m_streams[s].assign(static_cast<std::size_t>(m_strides[s]) * static_cast<std::size_t>(vertexCount), 0);
    m_vertexCount = vertexCount;
    Touch();
    return {};
}

// Both starts and the count are in elements of elementSize, not in vertex records. Writing floats
// to a stream of stride 28, meshBufferStart 7 is byte 28, the start of the second record. Nothing
// is copied unless the whole range fits.
Status Mesh::WriteVertexBytes(const void* data, std::size_t elements, std::size_t elementSize, int dataStart,
                              int meshBufferStart, int count, int stream) {
    if (!Writable("SetVertexBufferData")) return Status::Failure(ErrorCode::Unsupported, "the mesh is no longer readable");
    // A layout that uses streams 0 and 2 still has a stream 1 with stride 0; it counts as missing
    // here.
    if (stream < 0 || stream >= vertexBufferCount() || m_strides[static_cast<std::size_t>(stream)] == 0)
        return Status::Failure(ErrorCode::OutOfRange, "the mesh has no vertex stream " + std::to_string(stream));
    // Negative values are ruled out first, since a cast to size_t would turn them into huge ones.
    if (dataStart < 0 || meshBufferStart < 0 || count < 0 ||
        static_cast<std::size_t>(dataStart) + static_cast<std::size_t>(count) > elements)
        return Status::Failure(ErrorCode::OutOfRange, "the data range is outside the data given");
    std::vector<std::uint8_t>& bytes = m_streams[static_cast<std::size_t>(stream)];
    const std::size_t at = static_cast<std::size_t>(meshBufferStart) * elementSize;
    const std::size_t size = static_cast<std::size_t>(count) * elementSize;
    if (at + size > bytes.size())
        return Status::Failure(ErrorCode::OutOfRange, "the write runs past the end of stream " + std::to_string(stream));
    // An empty span may hand over a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0) std::memcpy(bytes.data() + at, static_cast<const std::uint8_t*>(data) + static_cast<std::size_t>(dataStart) * elementSize, size);
    Touch();
    return {};
}

// With streams the layout decides, with arrays whether the array has entries. Array bone weights
// are not reported as BlendWeight or BlendIndices; ask boneWeights() for those.
bool Mesh::HasVertexAttribute(VertexAttribute attribute) const {
    if (usesVertexStreams()) return FindAttribute(attribute) != nullptr;
    switch (attribute) {
    case VertexAttribute::Position: return !m_vertices.empty();
    case VertexAttribute::Normal: return !m_normals.empty();
    case VertexAttribute::Color: return !m_colors.empty();
    case VertexAttribute::TexCoord0: return !m_uv.empty();
    case VertexAttribute::TexCoord1: return !m_uv2.empty();
    default: return false;
    }
}

int Mesh::GetVertexBufferStride(int stream) const {
    return stream >= 0 && stream < vertexBufferCount() ? m_strides[static_cast<std::size_t>(stream)] : 0;
}

// The span views the mesh's own bytes, so it must not be kept past a call to
// SetVertexBufferParams, which replaces them.
std::span<const std::uint8_t> Mesh::GetVertexBufferData(int stream) const {
    if (stream < 0 || stream >= vertexBufferCount()) return {};
    return m_streams[static_cast<std::size_t>(stream)];
}

// The pointer leads into m_attributes and holds only until the layout is replaced.
const VertexAttributeLayout* Mesh::FindAttribute(VertexAttribute attribute) const {
    for (const VertexAttributeLayout& l : m_attributes)
        if (l.descriptor.attribute == attribute) return &l;
    return nullptr;
}

// The fallback stands in for a whole value: a vertex out of range, an attribute the mesh lacks or
// a mesh that is no longer readable. It does not fill single components of an attribute that is
// there.
Vector4 Mesh::ReadAttribute(VertexAttribute attribute, int vertex, Vector4 fallback) const {
    if (vertex < 0 || vertex >= m_vertexCount || !m_readable) return fallback;
    const auto i = static_cast<std::size_t>(vertex);
    if (!usesVertexStreams()) {
        switch (attribute) {
        // Each array is tested by its own size, so one shorter than the vertex count gives the
        // fallback instead of reading past its end.
        case VertexAttribute::Position: return i < m_vertices.size() ? Vector4(m_vertices[i]) : fallback;
        case VertexAttribute::Normal: return i < m_normals.size() ? Vector4(m_normals[i]) : fallback;
        case VertexAttribute::Color: return i < m_colors.size() ? Vector4(m_colors[i]) : fallback;
        case VertexAttribute::TexCoord0: return i < m_uv.size() ? Vector4(m_uv[i]) : fallback;
        case VertexAttribute::TexCoord1: return i < m_uv2.size() ? Vector4(m_uv2[i]) : fallback;
        default: return fallback;
        }
    }
    const VertexAttributeLayout* l = FindAttribute(attribute);
    if (!l) return fallback;
    const auto stream = static_cast<std::size_t>(l->descriptor.stream);
    // Record start plus the attribute's offset: with stride 28 and offset 24, vertex 2 is read
    // from byte 2 * 28 + 24 = 80.
    const std::uint8_t* p = m_streams[stream].data() + i * static_cast<std::size_t>(m_strides[stream]) +
                            static_cast<std::size_t>(l->offset);
    const int size = FormatSize(l->descriptor.format);
    // Missing components read as a shader would see them: 0, 0, 0, 1.
    float out[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Only the stored components are overwritten, so a position of three floats comes back with w
    // = 1.
    for (int c = 0; c < l->descriptor.dimension; ++c) out[c] = ReadComponent(p + c * size, l->descriptor.format);
    return Vector4(out[0], out[1], out[2], out[3]);
}

// Gives one entry for each vertex, or none when there is no position to read. The vector is
// cleared but not replaced, so a caller can reuse it across meshes. The other bulk getters work
// the same way.
void Mesh::GetVertices(std::vector<Vector3>& out) const {
    out.clear();
    if (!HasVertexAttribute(VertexAttribute::Position) || !m_readable) return;
    for (int v = 0; v < m_vertexCount; ++v) out.push_back(ReadAttribute(VertexAttribute::Position, v).xyz());
}

void Mesh::GetNormals(std::vector<Vector3>& out) const {
    out.clear();
    if (!HasVertexAttribute(VertexAttribute::Normal) || !m_readable) return;
    for (int v = 0; v < m_vertexCount; ++v) out.push_back(ReadAttribute(VertexAttribute::Normal, v).xyz());
}

// A stream colour with three components gets alpha 1 from ReadAttribute's defaults.
void Mesh::GetColors(std::vector<Color>& out) const {
    out.clear();
    if (!HasVertexAttribute(VertexAttribute::Color) || !m_readable) return;
    for (int v = 0; v < m_vertexCount; ++v) out.emplace_back(ReadAttribute(VertexAttribute::Color, v));
}

void Mesh::GetUVs(int channel, std::vector<Vector4>& out) const {
    out.clear();
    if (channel < 0 || channel > 7) return;
    // Counts on TexCoord0 to TexCoord7 being consecutive in the enum: channel 2 becomes TexCoord2.
    // An array mesh can answer only channels 0 and 1.
    const auto attribute = static_cast<VertexAttribute>(static_cast<int>(VertexAttribute::TexCoord0) + channel);
    if (!HasVertexAttribute(attribute) || !m_readable) return;
    for (int v = 0; v < m_vertexCount; ++v) out.push_back(ReadAttribute(attribute, v));
}

// Sizes and zeroes the index buffer; earlier bytes are lost. The indices are filled in by
// SetIndexBufferData and take effect once SetSubMesh picks ranges of them.
Status Mesh::SetIndexBufferParams(int indexCount, IndexFormat format) {
    if (!Writable("SetIndexBufferParams")) return Status::Failure(ErrorCode::Unsupported, "the mesh is no longer readable");
    if (indexCount < 0) return Refused("a negative index count");
    if (EnumToName(format).empty()) return Refused("an unknown index format");
    // Only the move from index lists to an index buffer starts over, with one empty sub-mesh and
    // the old lists dropped.
    if (!m_indexBuffer) {
        m_descriptors.assign(1, SubMeshDescriptor{});
        m_subMeshes.assign(1, IndexList{});
    }
    m_indexBuffer = true;
    m_indexFormat = format;
    m_indexCount = indexCount;
    // Six UInt16 indices take 12 bytes, six UInt32 indices 24.
    m_indexBytes.assign(static_cast<std::size_t>(indexCount) * (format == IndexFormat::UInt16 ? 2u : 4u), 0);
    Touch();
    return {};
}

// Shared by both SetIndexBufferData overloads. Starts and count are in indices, and the version is
// raised only after the range checks pass. Sub-mesh ranges and bounds are not worked out again
// here, so SetSubMesh belongs after the data is written.
Status Mesh::WriteIndexBytes(const void* data, std::size_t elements, IndexFormat format, int dataStart,
                             int meshBufferStart, int count) {
    if (!Writable("SetIndexBufferData")) return Status::Failure(ErrorCode::Unsupported, "the mesh is no longer readable");
    if (!m_indexBuffer) return Status::Failure(ErrorCode::Unsupported, "the mesh has no index buffer (SetIndexBufferParams)");
    // Bytes are copied as they are, with no widening or narrowing, so the caller's index type must
    // match the buffer's.
    if (format != m_indexFormat)
        return Refused(std::string("the index buffer holds ") + std::string(EnumToName(m_indexFormat)) + " indices, not " +
                       std::string(EnumToName(format)));
    if (dataStart < 0 || meshBufferStart < 0 || count < 0 ||
        static_cast<std::size_t>(dataStart) + static_cast<std::size_t>(count) > elements)
        return Status::Failure(ErrorCode::OutOfRange, "the data range is outside the data given");
    if (meshBufferStart + count > m_indexCount)
        return Status::Failure(ErrorCode::OutOfRange, "the write runs past the end of the index buffer");
    const std::size_t size = format == IndexFormat::UInt16 ? 2u : 4u;
    // Skips memcpy for an empty write, whose data pointer may be null.
    if (count > 0)
        std::memcpy(m_indexBytes.data() + static_cast<std::size_t>(meshBufferStart) * size,
                    static_cast<const std::uint8_t*>(data) + static_cast<std::size_t>(dataStart) * size,
                    static_cast<std::size_t>(count) * size);
    Touch();
    return {};
}

// The element type of the span picks the format, which WriteIndexBytes then compares with the
// buffer's.
Status Mesh::SetIndexBufferData(std::span<const std::uint16_t> data, int dataStart, int meshBufferStart, int count) {
    return WriteIndexBytes(data.data(), data.size(), IndexFormat::UInt16, dataStart, meshBufferStart, count);
}

Status Mesh::SetIndexBufferData(std::span<const std::uint32_t> data, int dataStart, int meshBufferStart, int count) {
    return WriteIndexBytes(data.data(), data.size(), IndexFormat::UInt32, dataStart, meshBufferStart, count);
}

// Does no range check of its own: the position must lie within the index buffer, which SetSubMesh
// checks before reading. The base vertex is left for the caller to add.
int Mesh::IndexAt(int position) const {
    const auto p = static_cast<std::size_t>(position);
    if (m_indexFormat == IndexFormat::UInt16) {
        std::uint16_t v;
        std::memcpy(&v, m_indexBytes.data() + p * 2, 2);
        return v;
    }
    std::uint32_t v;
    std::memcpy(&v, m_indexBytes.data() + p * 4, 4);
    return static_cast<int>(v);
}

// Reads the index buffer and the positions as they are now, so both should be filled before the
// call unless the flags skip that work. The descriptor is stored only after its checks, and a
// failed call keeps the former range.
Status Mesh::SetSubMesh(int index, const SubMeshDescriptor& descriptor, MeshUpdateFlags flags) {
    if (!Writable("SetSubMesh")) return Status::Failure(ErrorCode::Unsupported, "the mesh is no longer readable");
    if (!m_indexBuffer) return Status::Failure(ErrorCode::Unsupported, "sub-mesh ranges need an index buffer (SetIndexBufferParams)");
    if (index < 0 || index >= subMeshCount())
        return Status::Failure(ErrorCode::OutOfRange, "sub-mesh " + std::to_string(index) + " does not exist");
    const SubMeshDescriptor& d = descriptor;
    // Always checked: a range outside the buffer would read past it on the GPU.
    if (d.indexStart < 0 || d.indexCount < 0 || d.indexStart + d.indexCount > m_indexCount)
        return Status::Failure(ErrorCode::OutOfRange, "the sub-mesh's range is outside the index buffer");
    // The count must make whole primitives: 6 indices fit Triangles, 7 do not, and Lines need an
    // even number.
    if (d.indexCount % IndicesPerPrimitive(d.topology) != 0 || EnumToName(d.topology).empty())
        return Refused("the sub-mesh's index count does not fit its topology");
    SubMeshDescriptor out = d;
    const bool validate = !HasFlag(flags, MeshUpdateFlags::DontValidateIndices);
    const bool bounds = !HasFlag(flags, MeshUpdateFlags::DontRecalculateBounds);
    // The scan is skipped only when both flags are given; the caller's vertex range and bounds are
    // then stored as they came.
    if (validate || bounds) {
        // Start values that any vertex in range replaces. If hi is still -1 after the loop, no
        // index pointed at a vertex.
        int lo = m_vertexCount, hi = -1;
        for (int i = d.indexStart; i < d.indexStart + d.indexCount; ++i) {
            const int v = IndexAt(i) + d.baseVertex;
            // Tested after the base vertex is added. Without validation such an index is left out
            // of the vertex range instead of failing the call.
            if (v < 0 || v >= m_vertexCount) {
                if (validate)
                    return Status::Failure(ErrorCode::OutOfRange, "index " + std::to_string(v) + " is outside the vertices");
                continue;
            }
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Indices 0, 1, 2 with base vertex 4 give lo 4 and hi 6, so firstVertex is 4 and
        // vertexCount 3. With no usable index both are 0.
        out.firstVertex = hi < 0 ? 0 : lo;
        out.vertexCount = hi < 0 ? 0 : hi - lo + 1;
        if (bounds && hi >= 0) {
            Vector3 bl = ReadAttribute(VertexAttribute::Position, IndexAt(d.indexStart) + d.baseVertex).xyz(), bh = bl;
            for (int i = d.indexStart; i < d.indexStart + d.indexCount; ++i) {
                // The low corner is the fallback, so an index past the vertices leaves the box as
                // it is.
                const Vector3 p = ReadAttribute(VertexAttribute::Position, IndexAt(i) + d.baseVertex, Vector4(bl)).xyz();
                bl = Vector3::Min(bl, p);
                bh = Vector3::Max(bh, p);
            }
            out.bounds.SetMinMax(bl, bh);
        }
    }
    m_descriptors[static_cast<std::size_t>(index)] = out;
    if (bounds) {
        // The mesh's bounds: every sub-mesh's together.
        bool first = true;
        // Empty sub-meshes have no vertices to contribute and are passed over. The first one with
        // indices replaces the old bounds, so the result can shrink too; if all are empty, the old
        // bounds stay.
        for (const SubMeshDescriptor& s : m_descriptors) {
            if (s.indexCount == 0) continue;
            if (first) m_bounds = s.bounds;
            else {
                // Taking in two opposite corners is enough to cover the whole box.
                m_bounds.Encapsulate(s.bounds.min());
                m_bounds.Encapsulate(s.bounds.max());
            }
            first = false;
        }
    }
    Touch();
    return {};
}

// The base vertex matters only for an index buffer: with base 4 a stored 2 comes out as 6, or as 2
// when applyBaseVertex is false. Index lists have no base and are copied unchanged.
void Mesh::GetIndices(std::vector<int>& out, int subMesh, bool applyBaseVertex) const {
    out.clear();
    if (!m_readable || subMesh < 0 || subMesh >= subMeshCount()) return;
    if (!m_indexBuffer) {
        const std::vector<int>& list = m_subMeshes[static_cast<std::size_t>(subMesh)].indices;
        out.assign(list.begin(), list.end());
        return;
    }
    const SubMeshDescriptor& d = m_descriptors[static_cast<std::size_t>(subMesh)];
    for (int i = d.indexStart; i < d.indexStart + d.indexCount; ++i) out.push_back(IndexAt(i) + (applyBaseVertex ? d.baseVertex : 0));
}

} // namespace engine

namespace engine {

// Works through the public readers, so it need not know how the source is stored. Packed values
// arrive decoded to floats.
std::unique_ptr<Mesh> CopyMeshAsArrays(const Mesh& mesh, std::string name) {
    auto copy = std::make_unique<Mesh>(std::move(name));
    if (!mesh.isReadable()) return copy;
    std::vector<Vector3> vectors;
    mesh.GetVertices(vectors);
    copy->SetVertices(vectors);
    mesh.GetNormals(vectors);
    // Attributes the source lacks are not set, so the copy lacks them as well.
    if (!vectors.empty()) copy->SetNormals(vectors);
    std::vector<Color> colors;
    mesh.GetColors(colors);
    if (!colors.empty()) copy->SetColors(colors);
    std::vector<Vector4> uvs;
    std::vector<Vector2> flat;
    // An array mesh has room for two uv sets of two components, so higher channels and z and w are
    // not carried over.
    for (int channel = 0; channel < 2; ++channel) {
        mesh.GetUVs(channel, uvs);
        if (uvs.empty()) continue;
        flat.clear();
        for (const Vector4& uv : uvs) flat.emplace_back(uv.x, uv.y);
        copy->SetUVs(channel, flat);
    }
    // The sub-meshes must exist before their index lists are set.
    copy->SetSubMeshCount(mesh.subMeshCount());
    std::vector<int> indices;
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        // Indices arrive with the base vertex added, as an index list has nowhere to keep one.
        mesh.GetIndices(indices, i);
        static_cast<void>(copy->SetIndices(indices, mesh.GetTopology(i), i));
    }
    // Taken from the source and not worked out again, so bounds set by hand carry over.
    copy->SetBounds(mesh.bounds());
    return copy;
}

} // namespace engine
