// Graphics: installing the render backend and running command buffers on it.
#include "engine/render/Graphics.h"

#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Slots are reused frame after frame, so a warm frame's draws reuse their room.
struct DrawQueue {
    // Entries from `used` onwards are left from earlier frames and must not be read as queued
    // draws.
    std::vector<QueuedDraw> slots;
    std::size_t used = 0;
};

DrawQueue& QueuedDraws() {
    static DrawQueue queue;
    return queue;
}

// Resets the fields that every kind of draw shares, since a reused slot still holds an earlier
// draw. The bounds and command stay stale, so the caller must fill the command, and the bounds too
// if it sets culled. The reference lasts only until the next call, which may reallocate the slots.
QueuedDraw& NextSlot(Material& material, Camera* camera, int layer) {
    DrawQueue& q = QueuedDraws();
    if (q.used == q.slots.size()) q.slots.emplace_back();
    QueuedDraw& d = q.slots[q.used++];
    d.camera = camera;
    // Kept apart from the handle, so an empty handle alone does not mean every camera.
    d.anyCamera = camera == nullptr;
    d.layer = layer;
    d.culled = false;
    d.renderQueue = material.renderQueue;
    return d;
}

// The slot's command as a draw of that kind, keeping its room when it was one.
template <class Command>
Command& CommandOf(QueuedDraw& d) {
    // Replacing the variant's value destroys the old command along with its lists, so this happens
    // only when the kind differs.
    if (!std::holds_alternative<Command>(d.command)) d.command = Command{};
    return std::get<Command>(d.command);
}

// Without a shader the result is -1, which a draw command takes as every pass.
int DefaultPass(const Material& material) {
    const Shader* shader = material.shader();
    return shader ? shader->FindPass("Default") : -1;
}

} // namespace

RenderBackend* Graphics::backend() { return ProcessInstance<RenderBackend>::Get(); }
void Graphics::Install(const std::shared_ptr<RenderBackend>& backend) { ProcessInstance<RenderBackend>::Install(backend); }
void Graphics::Remove(const RenderBackend* backend) { ProcessInstance<RenderBackend>::Remove(backend); }

namespace {
bool& DrawsNothingFlag() {
    static bool value = false;
    return value;
}
} // namespace

bool Graphics::drawsNothing() { return DrawsNothingFlag(); }
void Graphics::SetDrawsNothing(bool value) { DrawsNothingFlag() = value; }

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands) {
    if (RenderBackend* b = backend()) b->Execute(commands);
}

// Records into a temporary buffer and runs it at once, so the blit does not wait for the frame's
// cameras as queued draws do.
void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    CommandBuffer buffer("Blit");
    buffer.Blit(source, dest, material, pass);
    ExecuteCommandBuffer(buffer);
}

void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera* camera,
                        int subMesh, const MaterialPropertyBlock* properties) {
    if (!mesh || !material) return;
    QueuedDraw& d = NextSlot(*material, camera, layer);
    d.culled = true;
    // Worked out now, so the culling box stays as it was at this call even if the mesh's bounds
    // change before the cameras render.
    d.bounds = GeometryUtility::TransformBounds(matrix, mesh->bounds());
    DrawCommand& draw = CommandOf<DrawCommand>(d);
    draw.mesh = mesh;
    draw.subMesh = subMesh;
    draw.material = material;
    draw.pass = DefaultPass(*material);
    draw.matrices.assign(1, matrix);
    draw.instanced = false;
    // The block's values are copied into the slot. Without a block the slot must be cleared, or a
    // reused one would draw with an earlier draw's values.
    if (properties) draw.properties = properties->properties();
    else draw.properties.Clear();
}

Status Graphics::DrawMeshInstanced(Mesh* mesh, int subMesh, Material* material, std::span<const Matrix4x4> matrices,
                                   const MaterialPropertyBlock* properties, int layer, Camera* camera) {
    // Checked before a slot is taken, so a refused draw leaves the queue unchanged. The null
    // caller marks this as a Graphics call in the log.
    if (Status s = CommandBuffer::CheckInstancedDraw(nullptr, mesh, material, matrices.size(), properties); !s.Ok())
        return s;
    // Tested after the check, so an empty list still reports other bad arguments; otherwise it
    // succeeds and queues nothing.
    if (matrices.empty()) return {};
    // culled stays false from NextSlot, so the slot's old bounds do not matter.
    QueuedDraw& d = NextSlot(*material, camera, layer);
    DrawCommand& draw = CommandOf<DrawCommand>(d);
    draw.mesh = mesh;
    draw.subMesh = subMesh;
    draw.material = material;
    draw.pass = DefaultPass(*material);
    draw.matrices.assign(matrices.begin(), matrices.end());
    draw.instanced = true;
    if (properties) draw.properties = properties->properties();
    else draw.properties.Clear();
    return {};
}

Status Graphics::DrawProcedural(Material* material, const Bounds& bounds, MeshTopology topology, int vertexCount,
                                int instanceCount, Camera* camera, const MaterialPropertyBlock* properties, int layer) {
    if (Status s = CommandBuffer::CheckProceduralDraw(nullptr, material, vertexCount, instanceCount, properties);
        !s.Ok())
        return s;
    // Negative counts were refused above; a zero in either count draws nothing and counts as
    // success.
    if (vertexCount == 0 || instanceCount == 0) return {};
    QueuedDraw& d = NextSlot(*material, camera, layer);
    d.culled = true;
    // The shader makes the vertices, so there is no mesh to take bounds from and the caller's box
    // is used as given.
    d.bounds = bounds;
    ProceduralDrawCommand& draw = CommandOf<ProceduralDrawCommand>(d);
    draw.material = material;
    draw.pass = DefaultPass(*material);
    draw.matrix = Matrix4x4::identity;
    draw.topology = topology;
    draw.vertexCount = vertexCount;
    draw.instanceCount = instanceCount;
    if (properties) draw.properties = properties->properties();
    else draw.properties.Clear();
    return {};
}

// A view into the slots, not a copy: queueing another draw may reallocate them and leave the span
// dangling.
std::span<const QueuedDraw> Graphics::queuedDraws() {
    const DrawQueue& q = QueuedDraws();
    return std::span<const QueuedDraw>(q.slots.data(), q.used);
}

// Only the count is reset. The old commands stay in their slots, which is what lets CommandOf
// reuse their lists.
void Graphics::ClearQueuedDraws() { QueuedDraws().used = 0; }

bool SystemInfo::supportsInstancing() {
    RenderBackend* b = Graphics::backend();
    // Without a backend the answer is false, not an error.
    return b && b->supportsInstancing();
}

bool SystemInfo::supportsStorageBuffers() {
    RenderBackend* b = Graphics::backend();
    return b && b->supportsStorageBuffers();
}

std::string SystemInfo::graphicsDeviceName() {
    RenderBackend* b = Graphics::backend();
    return b ? b->deviceName() : std::string();
}

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    // Reported as supported even without a backend; the other formats depend on the installed one.
    if (format == RenderTextureFormat::ARGB32) return true;
    RenderBackend* b = Graphics::backend();
    return b && b->SupportsRenderTextureFormat(format);
}

} // namespace engine
