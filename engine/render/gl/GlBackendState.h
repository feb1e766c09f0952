#pragma once
// The OpenGL backend's inner state, shared by its source files (and by no
// one else: it names GL types).

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {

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
};

struct GlProgram {
    Handle<Shader> shader;
    GLuint id = 0;
    bool failed = false;
    std::vector<GlUniform> uniforms;
    GLint view = -1, projection = -1, viewProjection = -1, objectToWorld = -1, instanceMatrices = -1;
};

struct GlBuffer {
    GLuint buffer = 0, texture = 0;
};

// The fixed attribute slot of each vertex attribute, as the shader prelude declares them.
GLuint AttributeLocation(VertexAttribute attribute);

struct GlRenderBackend::Impl {
    GlBackendOptions options;
    bool halfFloatTargets = false, floatTargets = false;
    std::unordered_map<int, GlMesh> meshes;
    std::unordered_map<int, GlTexture> textures;
    std::map<std::string, GlProgram> programs;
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
    GlBuffer& NextBuffer();
    void BindTarget(RenderTexture* target);
    void Draw(const DrawCommand& draw);
    void DrawPass(const DrawCommand& draw, Material& material, GlMesh& mesh, int pass, bool instanced);
    void SetUniforms(const GlProgram& program, const DrawCommand& draw, const Material& material, int instance,
                     bool instanced, int& unit);
    void SetValue(const GlUniform& u, const ShaderValue& value, int instance, int& unit);
    void SetZero(const GlUniform& u, int& unit);
    void DeleteTexture(GlTexture& t);
};

} // namespace engine
