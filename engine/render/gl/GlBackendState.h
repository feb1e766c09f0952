#pragma once
// The OpenGL backend's inner state, shared by its source files (and by no
// one else: it names GL types).

#include <epoxy/gl.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {

class ComputeBuffer;
class Cubemap;
class Material;
class Mesh;
class Shader;
class Texture;

struct GlSubMesh {
    GLenum mode = GL_TRIANGLES;
    GLsizei count = 0;
    std::size_t byteOffset = 0;  // into the index buffer
    GLint baseVertex = 0;
};

struct GlMesh {
    Handle<Mesh> mesh;
    std::uint64_t version = 0;
    GLuint vao = 0, ebo = 0;
    std::vector<GLuint> vbos;
    GLenum indexType = GL_UNSIGNED_INT;
    bool hasNormals = false, hasColors = false;
    std::vector<GlSubMesh> subMeshes;
};

struct GlTexture {
    Handle<Texture> texture;
    std::uint64_t version = 0;
    GLuint id = 0, fbo = 0, depth = 0;
};

struct GlUniform {
    int property = 0;
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;
    bool instanceBuffer = false;
    // A declared buffer read through a buffer texture of its element's texels.
    bool bufferTexels = false;
    ShaderBufferElement element = ShaderBufferElement::Vec4;
};

// A storage block of a program and the binding point it was given.
struct GlStorageBlock {
    int property = 0;
    GLuint binding = 0;
};

// A compute buffer's GPU copy, and the buffer textures that read it where
// storage buffers are missing (one per texel format, made when first read).
struct GlComputeBuffer {
    Handle<const ComputeBuffer> buffer;
    std::uint64_t version = 0;
    GLuint id = 0;
    GLuint views[3] = {};
    std::size_t size = 0;
};

struct GlProgram {
    Handle<Shader> shader;
    GLuint id = 0;
    bool failed = false;
    std::vector<GlUniform> uniforms;
    std::vector<GlStorageBlock> storageBlocks;
    GLint view = -1, projection = -1, viewProjection = -1, objectToWorld = -1, instanceMatrices = -1;
    GLint baseInstance = -1;
};

struct GlBuffer {
    GLuint buffer = 0, texture = 0;
};

// The fixed attribute slot of each vertex attribute, as the shader prelude declares them.
GLuint AttributeLocation(VertexAttribute attribute);
GLenum PrimitiveMode(MeshTopology topology);
// The value a draw sees: its own, else the material's, else the global one.
const ShaderValue* LookupValue(int id, const ShaderProperties& draw, const ShaderProperties& material);

struct GlRenderBackend::Impl {
    GlBackendOptions options;
    bool halfFloatTargets = false, floatTargets = false;
    // Chosen once: buffers as storage buffers (GLSL 4.30), else as buffer textures.
    bool storageBuffers = false;
    GLint maxBufferTexels = 0;
    std::unordered_map<int, GlComputeBuffer> computeBuffers;
    // Read where a declared buffer has no value; the empty array drawn from by procedural draws.
    GLuint zeroBuffer = 0, zeroViews[3] = {}, emptyVao = 0;
    // Properties whose refused buffers were already logged.
    std::set<int> refusedBuffers;
    std::unordered_map<int, GlMesh> meshes;
    std::unordered_map<int, GlTexture> textures;
    std::map<std::string, GlProgram, std::less<>> programs;
    // A draw's defines and program key, built in kept room each draw.
    std::string programDefines, programKey;
    std::vector<GlBuffer> buffers;
    std::size_t nextBuffer = 0;
    std::vector<float> scratch;
    std::vector<GLuint> scratchIndices;
    GLuint white = 0, whiteCube = 0;
    // Draw state of the running command buffer.
    GLuint targetFbo = 0;
    bool targetHasDepth = false;
    Matrix4x4 view = Matrix4x4::identity, projection = Matrix4x4::identity;

    // Null (logged) for a mesh whose data was freed before this backend had it.
    GlMesh* Upload(Mesh& mesh);
    void UploadArrays(Mesh& mesh, GlMesh& m);
    void UploadStreams(Mesh& mesh, GlMesh& m);
    void DeleteMesh(GlMesh& m);
    // The sub-mesh's elements, `instances` times when instanced.
    void DrawElements(const GlMesh& mesh, int subMesh, int instances, bool instanced);
    GlTexture* Upload(Texture& texture);
    void UploadCube(const Cubemap& cube, GLuint id);
    GlProgram* ProgramFor(Shader& shader, int pass, const Material& material, bool instanced);
    // Binds the program with the pass's blend and depth state and the view matrices.
    GlProgram* BeginPass(Shader& shader, int pass, const Material& material, bool instanced);
    // The engine's matrices, the shader's values and its buffer textures, by name.
    void FindUniforms(GlProgram& program, const Shader& shader);
    void FindStorageBlocks(GlProgram& program);
    // The engine's declarations of the shader's buffers, for this backend's path.
    std::string BufferDeclarations(const Shader& shader) const;
    // Null for a released buffer; uploads it whole when this backend's copy is stale.
    GlComputeBuffer* Upload(const ComputeBuffer& buffer);
    void UpdateBuffer(const ComputeBuffer& buffer, std::size_t byteOffset, std::size_t byteCount);
    void DeleteBuffer(GlComputeBuffer& b);
    GLuint TexelView(GlComputeBuffer& b, ShaderBufferElement element);
    // False (logged once per property) when a value is a released buffer or too large to read.
    bool BindBuffer(const GlUniform* texels, const GlStorageBlock* block, const ShaderValue* value, int& unit);
    bool BindStorageBlocks(const GlProgram& program, const ShaderProperties& values, const Material& material,
                           int& unit);
    void DrawProcedural(const ProceduralDrawCommand& draw);
    GlBuffer& NextBuffer();
    void BindTarget(RenderTexture* target);
    void Draw(const DrawCommand& draw);
    void DrawPass(const DrawCommand& draw, Material& material, GlMesh& mesh, int pass, bool instanced);
    // False when a buffer among the values is refused; the draw is then skipped.
    bool SetUniforms(const GlProgram& program, const ShaderProperties& values, const Material& material, int instance,
                     bool instanced, int& unit);
    void SetValue(const GlUniform& u, const ShaderValue& value, int instance, int& unit);
    void SetZero(const GlUniform& u, int& unit);
    void DeleteTexture(GlTexture& t);
};

} // namespace engine
