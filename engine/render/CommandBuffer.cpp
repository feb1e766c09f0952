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

// The flag records that null was asked for, which the handle alone could not tell apart from a
// target destroyed after recording.
void CommandBuffer::SetRenderTarget(RenderTexture* target) {
    Next<SetRenderTargetCommand>() = SetRenderTargetCommand{Handle<RenderTexture>(target), target == nullptr};
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor) {
    Next<ClearCommand>() = ClearCommand{clearDepth, clearColor, backgroundColor};
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    Next<ViewProjectionCommand>() = ViewProjectionCommand{view, projection};
}

void CommandBuffer::SetViewport(const Rect& pixelRect) { Next<ViewportCommand>() = ViewportCommand{pixelRect}; }

namespace {
// Values of the same kinds in the same order: copying one over the other allocates nothing.
bool SameKinds(const ShaderProperties& a, const ShaderProperties* b) {
    const std::size_t n = b ? b->entries().size() : 0;
    if (a.entries().size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (a.entries()[i].value.index() != b->entries()[i].value.index()) return false;
    return true;
}
} // namespace

// The first m_count entries of m_commands are recorded; those after them are left over and kept
// for their storage. The returned draw may still hold an earlier draw's data, so the caller must
// set every field, and do so before recording again, as growing m_commands can move its entries.
template <class T>
T& CommandBuffer::NextDraw(const ShaderProperties* properties) {
    // From here on: a draw with values of the same kinds, else one with no values, else a new one, so
    // that no draw's value lists are written over by values of other kinds.
    auto find = [&](auto&& fits) {
        std::size_t i = m_count;
        while (i < m_commands.size() && !fits(m_commands[i])) ++i;
        return i;
    };
    // Null properties match a left-over draw with an empty list, so plain draws find their slot in
    // this first search.
    std::size_t i = find([&](const RenderCommand& c) {
        const T* held = std::get_if<T>(&c);
        return held && SameKinds(held->properties, properties);
    });
    if (i == m_commands.size()) i = find([](const RenderCommand& c) {
        const T* held = std::get_if<T>(&c);
        return held && held->properties.empty();
    });
    if (i == m_commands.size()) m_commands.emplace_back(std::in_place_type<T>);
    // The swap brings the chosen entry to the end of the recorded part and keeps the displaced one
    // for later use. With m_count 2 and a match at 3, entries 2 and 3 change places and m_count
    // becomes 3.
    if (i != m_count) std::swap(m_commands[m_count], m_commands[i]);
    return std::get<T>(m_commands[m_count++]);
}

// Both kinds of draw go through NextDraw, so that the assignment lands on value lists of matching
// kinds where there are any. The visit is reached only by the other commands.
void CommandBuffer::AddCommand(const RenderCommand& command) {
    if (const auto* draw = std::get_if<DrawCommand>(&command)) NextDraw<DrawCommand>(&draw->properties) = *draw;
    else if (const auto* p = std::get_if<ProceduralDrawCommand>(&command))
        NextDraw<ProceduralDrawCommand>(&p->properties) = *p;
    else std::visit([this](const auto& c) { Next<std::decay_t<decltype(c)>>() = c; }, command);
}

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

// With no material given and no copy material either, nothing is recorded, not even the change of
// target. Otherwise the target, viewport and identity matrices set here stay in force for the
// commands that follow.
void CommandBuffer::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    Material* m = material ? material : CopyMaterial();
    if (!m) return;
    SetRenderTarget(dest);
    // The size is read while recording, so the viewport does not follow a later resize of the
    // screen. A null dest means the screen.
    const float w = static_cast<float>(dest ? dest->width() : Screen::width());
    const float h = static_cast<float>(dest ? dest->height() : Screen::height());
    SetViewport(Rect(0, 0, w, h));
    SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::identity);
    // The block may be a local because DrawMesh assigns its values into the command.
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", source);
    DrawMesh(&FullScreenQuad(), Matrix4x4::identity, m, 0, pass, &block);
}

// Records the draw alone: target, viewport and matrices are whatever earlier commands left, so it
// suits several passes over one target.
void CommandBuffer::DrawFullScreen(Material* material, int pass, const MaterialPropertyBlock* properties) {
    DrawMesh(&FullScreenQuad(), Matrix4x4::identity, material, 0, pass, properties);
}

// A null mesh or material drops the draw without a log line. Every field is written, even those at
// their usual value, since the slot may come from an earlier instanced draw.
void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int subMesh, int shaderPass,
                             const MaterialPropertyBlock* properties) {
    if (!mesh || !material) return;
    DrawCommand& draw = NextDraw<DrawCommand>(properties ? &properties->properties() : nullptr);
    draw.mesh = mesh;
    draw.subMesh = subMesh;
    draw.material = material;
    draw.pass = shaderPass;
    draw.scissor = false;
    // assign reuses the list's room, so a slot that once held many matrices takes this one without
    // allocating.
    draw.matrices.assign(1, matrix);
    draw.instanced = false;
    // Assigned over the held values, so lists of the same kinds keep their room.
    if (properties) draw.properties = properties->properties();
    else draw.properties.Clear();
}

namespace {

// Logged under the buffer's name, or as a Graphics call.
Status Refuse(const CommandBuffer* caller, Status status) {
    Log::Error((caller ? "CommandBuffer \"" + caller->name + "\": " : std::string("Graphics: ")) + status.message);
    return status;
}

// Looks only at compute buffers and stops at the first bad one. A handle that was never given a
// buffer passes; one whose buffer was destroyed, or is no longer valid, fails.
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

// The null test comes first because the later checks dereference the material; its failure is
// returned without logging, while the others go through Refuse. Exactly kMaxInstances is accepted
// and one more is refused. Zero instances pass, leaving the caller to skip the draw.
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
    // Checked before NextDraw takes a slot, so a refused draw leaves the recorded commands as they
    // were.
    if (Status s = CheckInstancedDraw(this, mesh, material, matrices.size(), properties); !s.Ok()) return s;
    // No matrices is a success that records nothing, though bad arguments have already been
    // reported by then.
    if (matrices.empty()) return {};
    DrawCommand& draw = NextDraw<DrawCommand>(properties ? &properties->properties() : nullptr);
    draw.mesh = mesh;
    draw.subMesh = subMesh;
    draw.material = material;
    draw.pass = shaderPass;
    draw.scissor = false;
    // The matrices are copied, so the caller's array may change or go once this returns.
    draw.matrices.assign(matrices.begin(), matrices.end());
    // Set even for a single matrix, which is what tells this draw from one recorded by DrawMesh.
    draw.instanced = true;
    if (properties) draw.properties = properties->properties();
    else draw.properties.Clear();
    return {};
}

// Shared by the instanced and procedural checks, which do the logging. The material's own values
// are tested before the block's, so a released buffer in the material fails the draw even when the
// block sets the same property.
Status CommandBuffer::CheckBuffers(const Material& material, const MaterialPropertyBlock* properties) {
    if (Status s = CheckValues(material.properties()); !s.Ok()) return s;
    if (properties)
        if (Status s = CheckValues(properties->properties()); !s.Ok()) return s;
    const Shader* shader = material.shader();
    const RenderBackend* backend = Graphics::backend();
    // With no backend, support cannot be asked about, so the shader's need is let through.
    if (shader && shader->requiresStorageBuffers() && backend && !backend->supportsStorageBuffers())
        return Status::Failure(ErrorCode::Unsupported, "shader \"" + shader->GetName() +
                                                           "\" needs storage buffers, which this device does not have");
    return {};
}

// Negative counts are errors but zero is not: 3 vertices with 0 instances passes here, and
// DrawProcedural then records nothing. Null and negative arguments are returned without logging;
// buffer and shader failures are logged.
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
    // Procedural draws reuse only left-over procedural slots, as NextDraw searches by command
    // type. All the fields are then overwritten, and the block's values are copied, so the caller
    // need not keep the block.
    ProceduralDrawCommand& draw = NextDraw<ProceduralDrawCommand>(properties ? &properties->properties() : nullptr);
    draw.material = material;
    draw.pass = shaderPass;
    draw.matrix = matrix;
    draw.topology = topology;
    draw.vertexCount = vertexCount;
    draw.instanceCount = instanceCount;
    if (properties) draw.properties = properties->properties();
    else draw.properties.Clear();
    return {};
}

} // namespace engine
