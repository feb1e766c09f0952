// GlRenderBackend: uploading meshes (packed arrays or the mesh's own streams) and drawing their sub-meshes.
#include <algorithm>

#include "engine/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlBackendState.h"

namespace engine {
namespace {

// Position 3, normal 3, colour 4 and two uv sets of 2 each: 14 floats, a stride of 56 bytes.
// UploadArrays fills the slots and declares the attributes by this layout.
constexpr int kFloatsPerVertex = 14;

struct GlFormat {
    GLenum type;
    GLboolean normalized;
};

// Normalized integers are scaled into a unit range, the others keep their value: a byte of 255
// reads as 1.0 from UNorm8 and as 255.0 from UInt8. Both arrive as floats, since UploadStreams
// declares attributes with glVertexAttribPointer.
GlFormat ToGl(VertexAttributeFormat format) {
    switch (format) {
    case VertexAttributeFormat::Float32: return {GL_FLOAT, GL_FALSE};
    case VertexAttributeFormat::Float16: return {GL_HALF_FLOAT, GL_FALSE};
    case VertexAttributeFormat::UNorm8: return {GL_UNSIGNED_BYTE, GL_TRUE};
    case VertexAttributeFormat::SNorm8: return {GL_BYTE, GL_TRUE};
    case VertexAttributeFormat::UNorm16: return {GL_UNSIGNED_SHORT, GL_TRUE};
    case VertexAttributeFormat::SNorm16: return {GL_SHORT, GL_TRUE};
    case VertexAttributeFormat::UInt8: return {GL_UNSIGNED_BYTE, GL_FALSE};
    case VertexAttributeFormat::SInt8: return {GL_BYTE, GL_FALSE};
    case VertexAttributeFormat::UInt16: return {GL_UNSIGNED_SHORT, GL_FALSE};
    case VertexAttributeFormat::SInt16: return {GL_SHORT, GL_FALSE};
    case VertexAttributeFormat::UInt32: return {GL_UNSIGNED_INT, GL_FALSE};
    case VertexAttributeFormat::SInt32: return {GL_INT, GL_FALSE};
    }
    return {GL_FLOAT, GL_FALSE};
}

} // namespace

GLenum PrimitiveMode(MeshTopology topology) {
    return topology == MeshTopology::Lines ? GL_LINES : topology == MeshTopology::Points ? GL_POINTS : GL_TRIANGLES;
}

// These slots must equal the layout(location) numbers in kPrelude. The default counts on from
// TexCoord2 at 6, so TexCoord7 lands on 11 as long as the enumerators follow one another.
GLuint AttributeLocation(VertexAttribute attribute) {
    switch (attribute) {
    case VertexAttribute::Position: return 0;
    case VertexAttribute::Normal: return 1;
    case VertexAttribute::Color: return 2;
    case VertexAttribute::TexCoord0: return 3;
    case VertexAttribute::TexCoord1: return 4;
    case VertexAttribute::Tangent: return 5;
    case VertexAttribute::BlendWeight: return 12;
    case VertexAttribute::BlendIndices: return 13;
    default: return 6 + static_cast<GLuint>(static_cast<int>(attribute) - static_cast<int>(VertexAttribute::TexCoord2));
    }
}

// Clearing vao is what makes the first test in Upload fail, so a later draw builds the mesh anew
// instead of using deleted ids.
void GlRenderBackend::Impl::DeleteMesh(GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (!m.vbos.empty()) glDeleteBuffers(static_cast<GLsizei>(m.vbos.size()), m.vbos.data());
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m.vao = m.ebo = 0;
    m.vbos.clear();
}

// Returns the cached copy while the version matches, so a mesh whose arrays were freed after its
// upload still draws.
GlMesh* GlRenderBackend::Impl::Upload(Mesh& mesh) {
    GlMesh& m = meshes[mesh.GetInstanceID()];
    if (m.mesh.Get() == &mesh && m.version == mesh.version() && m.vao) return &m;
    if (!mesh.isReadable()) {
        // Storing the mesh below makes this comparison fail next time, so the message appears once
        // and not on each draw.
        if (m.mesh.Get() != &mesh) Log::Error("GL: mesh \"" + mesh.GetName() + "\" was freed before it was uploaded here");
        m.mesh = &mesh;
        return nullptr;
    }
    DeleteMesh(m);
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.ebo);
    m.mesh = &mesh;
    m.version = mesh.version();
    // The vertex array records the attribute pointers and the element buffer binding, so it must
    // be bound before either upload helper runs. Both helpers end with m.ebo bound, and the index
    // uploads below write through that binding.
    glBindVertexArray(m.vao);
    if (mesh.usesVertexStreams()) UploadStreams(mesh, m);
    else UploadArrays(mesh, m);
    m.subMeshes.clear();
    if (mesh.usesIndexBuffer()) {
        const std::span<const std::uint8_t> bytes = mesh.indexBufferData();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
        m.indexType = mesh.indexFormat() == IndexFormat::UInt16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        const std::size_t size = mesh.indexFormat() == IndexFormat::UInt16 ? 2 : 4;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            // Offsets are kept in bytes, as the draw call takes them: indexStart 6 is byte 12 with
            // 16-bit indices and byte 24 with 32-bit ones.
            const SubMeshDescriptor d = mesh.GetSubMesh(s);
            m.subMeshes.push_back(GlSubMesh{PrimitiveMode(d.topology), d.indexCount, static_cast<std::size_t>(d.indexStart) * size,
                                            d.baseVertex});
        }
    } else {
        // Kept between uploads: a canvas's meshes change often.
        std::vector<GLuint>& indices = scratchIndices;
        indices.clear();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            // The lists go into one buffer end to end. The offset is taken before the list is
            // appended: after a first list of 36 indices, the second starts at 36 * 4 = 144 bytes.
            const std::vector<int>& list = mesh.GetTriangles(s);
            m.subMeshes.push_back(GlSubMesh{PrimitiveMode(mesh.GetTopology(s)), static_cast<GLsizei>(list.size()),
                                            indices.size() * sizeof(GLuint), 0});
            for (int index : list) indices.push_back(static_cast<GLuint>(index));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        m.indexType = GL_UNSIGNED_INT;
    }
    // Unbound so that a later element buffer binding is not recorded into this mesh's vertex
    // array.
    glBindVertexArray(0);
    return &m;
}

void GlRenderBackend::Impl::UploadArrays(Mesh& mesh, GlMesh& m) {
    const std::size_t n = mesh.vertices().size();
    scratch.assign(n * kFloatsPerVertex, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &scratch[i * kFloatsPerVertex];
        const Vector3 p = mesh.vertices()[i];
        v[0] = p.x; v[1] = p.y; v[2] = p.z;
        // The optional arrays are checked per vertex, so one that is missing or shorter than the
        // positions is filled up with a default: a normal towards -z, white, or a zero uv.
        const Vector3 nn = i < mesh.normals().size() ? mesh.normals()[i] : Vector3(0.0f, 0.0f, -1.0f);
        v[3] = nn.x; v[4] = nn.y; v[5] = nn.z;
        const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::white;
        v[6] = c.r; v[7] = c.g; v[8] = c.b; v[9] = c.a;
        const Vector2 uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2();
        v[10] = uv.x; v[11] = uv.y;
        const Vector2 uv2 = i < mesh.uv2().size() ? mesh.uv2()[i] : Vector2();
        v[12] = uv2.x; v[13] = uv2.y;
    }
    m.vbos.resize(1);
    glGenBuffers(1, m.vbos.data());
    glBindBuffer(GL_ARRAY_BUFFER, m.vbos[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(), GL_STATIC_DRAW);
    const int sizes[] = {3, 3, 4, 2, 2};
    std::size_t offset = 0;
    // a is both the shader location and the index into sizes; the running offset gives bytes 0,
    // 12, 24, 40 and 48.
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[a]);
    }
    m.hasNormals = m.hasColors = true;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
}

// Each stream gets its own buffer with its bytes unchanged. The two flags, set from the layout,
// tell DrawElements whether normals and colours have an array.
void GlRenderBackend::Impl::UploadStreams(Mesh& mesh, GlMesh& m) {
    m.vbos.resize(static_cast<std::size_t>(mesh.vertexBufferCount()));
    glGenBuffers(static_cast<GLsizei>(m.vbos.size()), m.vbos.data());
    for (int s = 0; s < mesh.vertexBufferCount(); ++s) {
        const std::span<const std::uint8_t> bytes = mesh.GetVertexBufferData(s);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbos[static_cast<std::size_t>(s)]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.empty() ? nullptr : bytes.data(),
                     GL_STATIC_DRAW);
    }
    m.hasNormals = m.hasColors = false;
    for (const VertexAttributeLayout& l : mesh.vertexAttributes()) {
        const VertexAttributeDescriptor& d = l.descriptor;
        const GLuint location = AttributeLocation(d.attribute);
        const GlFormat f = ToGl(d.format);
        // glVertexAttribPointer captures the buffer bound at that moment, so the attribute's
        // stream is bound first; d.stream must be below the vertex buffer count.
        glBindBuffer(GL_ARRAY_BUFFER, m.vbos[static_cast<std::size_t>(d.stream)]);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, d.dimension, f.type, f.normalized, mesh.GetVertexBufferStride(d.stream),
                              reinterpret_cast<const void*>(static_cast<std::size_t>(l.offset)));
        m.hasNormals |= d.attribute == VertexAttribute::Normal;
        m.hasColors |= d.attribute == VertexAttribute::Color;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
}

// Expects mesh.vao bound, which DrawPass does, and subMesh within the list, which Draw checks.
void GlRenderBackend::Impl::DrawElements(const GlMesh& mesh, int subMesh, int instances, bool instanced) {
    const GlSubMesh& s = mesh.subMeshes[static_cast<std::size_t>(subMesh)];
    // What a stream mesh lacks reads as the arrays' defaults.
    if (!mesh.hasColors) glVertexAttrib4f(AttributeLocation(VertexAttribute::Color), 1.0f, 1.0f, 1.0f, 1.0f);
    // The constant value of a disabled attribute belongs to the context and not to the vertex
    // array, so it is set again before each draw that needs it.
    if (!mesh.hasNormals) glVertexAttrib4f(AttributeLocation(VertexAttribute::Normal), 0.0f, 0.0f, -1.0f, 0.0f);
    // With an element buffer bound, GL takes this pointer as a byte offset into it.
    const void* offset = reinterpret_cast<const void*>(s.byteOffset);
    if (instanced)
        glDrawElementsInstancedBaseVertex(s.mode, s.count, mesh.indexType, offset, instances, s.baseVertex);
    else
        glDrawElementsBaseVertex(s.mode, s.count, mesh.indexType, offset, s.baseVertex);
}

} // namespace engine
