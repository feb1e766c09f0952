// CommandBuffer: recording targets, clears, matrices, viewports and draws.
#include "engine/render/CommandBuffer.h"

#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/application/Screen.h"

namespace engine {

void CommandBuffer::SetRenderTarget(RenderTexture* target) {
    m_commands.push_back(SetRenderTargetCommand{Handle<RenderTexture>(target), target == nullptr});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor) {
    m_commands.push_back(ClearCommand{clearDepth, clearColor, backgroundColor});
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    m_commands.push_back(ViewProjectionCommand{view, projection});
}

void CommandBuffer::SetViewport(const Rect& pixelRect) { m_commands.push_back(ViewportCommand{pixelRect}); }

namespace {

// A quad over clip space with uv over the whole face, for blits.
Mesh& FullScreenQuad() {
    static Mesh* quad = [] {
        auto* mesh = new Mesh("Full-screen quad");
        mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
        mesh->SetUVs(0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        (void)mesh->SetTriangles({0, 2, 3, 0, 3, 1});
        mesh->RecalculateBounds();
        return mesh;
    }();
    return *quad;
}

Material* CopyMaterial() {
    static Material* copy = Shader::Find("Blit") ? new Material(Shader::Find("Blit")) : nullptr;
    return copy;
}

} // namespace

void CommandBuffer::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    Material* m = material ? material : CopyMaterial();
    if (!m) return;
    SetRenderTarget(dest);
    const float w = static_cast<float>(dest ? dest->width() : Screen::width());
    const float h = static_cast<float>(dest ? dest->height() : Screen::height());
    SetViewport(Rect(0, 0, w, h));
    SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::identity);
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", source);
    DrawMesh(&FullScreenQuad(), Matrix4x4::identity, m, 0, pass, &block);
}

void CommandBuffer::DrawFullScreen(Material* material, int pass, const MaterialPropertyBlock* properties) {
    DrawMesh(&FullScreenQuad(), Matrix4x4::identity, material, 0, pass, properties);
}

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int subMesh, int shaderPass,
                             const MaterialPropertyBlock* properties) {
    if (!mesh || !material) return;
    DrawCommand draw;
    draw.mesh = mesh;
    draw.subMesh = subMesh;
    draw.material = material;
    draw.pass = shaderPass;
    draw.matrices.push_back(matrix);
    if (properties) draw.properties = properties->properties();
    m_commands.emplace_back(std::move(draw));
}

namespace {

// Logged under the buffer's name, or as a Graphics call.
Status Refuse(const CommandBuffer* caller, Status status) {
    Log::Error((caller ? "CommandBuffer \"" + caller->name + "\": " : std::string("Graphics: ")) + status.message);
    return status;
}

Status CheckValues(const ShaderProperties& values) {
    for (const ShaderProperties::Entry& e : values.entries()) {
        const auto* b = std::get_if<Handle<ComputeBuffer>>(&e.value);
        if (!b) continue;
        const ComputeBuffer* buffer = b->Get();
        if (b->WasDestroyed() || (buffer && !buffer->IsValid()))
            return Status::Failure(ErrorCode::InvalidArgument,
                                   "buffer \"" + PropertyName(e.id) + "\" was released before the draw");
    }
    return {};
}

} // namespace

Status CommandBuffer::CheckInstancedDraw(const CommandBuffer* caller, const Mesh* mesh, const Material* material,
                                         std::size_t instances, const MaterialPropertyBlock* properties) {
    if (!mesh || !material) return Status::Failure(ErrorCode::InvalidArgument, "an instanced draw needs a mesh and a material");
    if (instances > static_cast<std::size_t>(kMaxInstances))
        return Refuse(caller, Status::Failure(ErrorCode::OutOfRange, "an instanced draw takes at most " +
                                                                         std::to_string(kMaxInstances) +
                                                                         " instances, not " + std::to_string(instances)));
    if (Status buffers = CheckBuffers(*material, properties); !buffers.Ok()) return Refuse(caller, std::move(buffers));
    if (!material->enableInstancing)
        return Refuse(caller, Status::Failure(ErrorCode::Unsupported,
                                              "material \"" + material->GetName() + "\" does not enable instancing"));
    return {};
}

Status CommandBuffer::DrawMeshInstanced(Mesh* mesh, int subMesh, Material* material, int shaderPass,
                                        std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties) {
    if (Status s = CheckInstancedDraw(this, mesh, material, matrices.size(), properties); !s.Ok()) return s;
    if (matrices.empty()) return {};
    DrawCommand draw;
    draw.mesh = mesh;
    draw.subMesh = subMesh;
    draw.material = material;
    draw.pass = shaderPass;
    draw.matrices.assign(matrices.begin(), matrices.end());
    draw.instanced = true;
    if (properties) draw.properties = properties->properties();
    m_commands.emplace_back(std::move(draw));
    return {};
}

Status CommandBuffer::CheckBuffers(const Material& material, const MaterialPropertyBlock* properties) {
    if (Status s = CheckValues(material.properties()); !s.Ok()) return s;
    if (properties)
        if (Status s = CheckValues(properties->properties()); !s.Ok()) return s;
    const Shader* shader = material.shader();
    const RenderBackend* backend = Graphics::backend();
    if (shader && shader->requiresStorageBuffers() && backend && !backend->supportsStorageBuffers())
        return Status::Failure(ErrorCode::Unsupported, "shader \"" + shader->GetName() +
                                                           "\" needs storage buffers, which this device does not have");
    return {};
}

Status CommandBuffer::CheckProceduralDraw(const CommandBuffer* caller, const Material* material, int vertexCount,
                                          int instanceCount, const MaterialPropertyBlock* properties) {
    if (!material) return Status::Failure(ErrorCode::InvalidArgument, "a procedural draw needs a material");
    if (vertexCount < 0 || instanceCount < 0)
        return Status::Failure(ErrorCode::InvalidArgument, "a procedural draw of " + std::to_string(vertexCount) +
                                                               " vertices and " + std::to_string(instanceCount) +
                                                               " instances");
    if (Status buffers = CheckBuffers(*material, properties); !buffers.Ok()) return Refuse(caller, std::move(buffers));
    return {};
}

Status CommandBuffer::DrawProcedural(const Matrix4x4& matrix, Material* material, int shaderPass, MeshTopology topology,
                                     int vertexCount, int instanceCount, const MaterialPropertyBlock* properties) {
    if (Status s = CheckProceduralDraw(this, material, vertexCount, instanceCount, properties); !s.Ok()) return s;
    if (vertexCount == 0 || instanceCount == 0) return {};
    ProceduralDrawCommand draw;
    draw.material = material;
    draw.pass = shaderPass;
    draw.matrix = matrix;
    draw.topology = topology;
    draw.vertexCount = vertexCount;
    draw.instanceCount = instanceCount;
    if (properties) draw.properties = properties->properties();
    m_commands.emplace_back(std::move(draw));
    return {};
}

} // namespace engine
