#pragma once
// The installed render backend and the calls that reach it. Without one
// (headless) command buffers run nowhere and reads fail. Also the draws
// queued for this frame's cameras (DrawMesh and the like).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Bounds.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class Texture;
}

namespace engine {

// A draw for this frame's cameras (Graphics::DrawMesh and the like).
struct QueuedDraw {
    // Only this camera, unless any camera draws it.
    Handle<Camera> camera;
    bool anyCamera = true;
    int layer = 0;
    // Left out by cameras that do not see the world-space bounds.
    bool culled = false;
    Bounds bounds;
    // A DrawCommand or a ProceduralDrawCommand, with the default pass.
    RenderCommand command;
    int renderQueue = 2000;
};

class Graphics {
public:
    static RenderBackend* backend();
    // The caller keeps the backend; it is the process's one while it lives.
    static void Install(const std::shared_ptr<RenderBackend>& backend);
    static void Remove(const RenderBackend* backend);

    // A process whose frames nothing will ever draw (a headless play) skips
    // the work whose only effect is the picture: animated transforms and
    // colours, particles, the track's render objects. Off unless set: a test
    // without a backend still sees every pose and layout.
    static bool drawsNothing();
    static void SetDrawsNothing(bool value);

    static void ExecuteCommandBuffer(const CommandBuffer& commands);
    // Runs a blit now (CommandBuffer::Blit).
    static void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr, int pass = -1);

    // Draws for the cameras that render in this frame after the call: every
    // camera whose culling mask shows `layer`, or only `camera`. Each is drawn
    // with the scene's renderers (by its material's queue, with the shader's
    // default pass) and dropped at the end of the frame. No shadows are drawn.
    // A missing mesh or material queues nothing. Culled by the mesh's bounds.
    static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera* camera = nullptr,
                         int subMesh = 0, const MaterialPropertyBlock* properties = nullptr);
    // Refused as CommandBuffer::DrawMeshInstanced refuses; not culled.
    static Status DrawMeshInstanced(Mesh* mesh, int subMesh, Material* material, std::span<const Matrix4x4> matrices,
                                    const MaterialPropertyBlock* properties = nullptr, int layer = 0,
                                    Camera* camera = nullptr);
    // Vertices in world space, culled by `bounds`; refused as
    // CommandBuffer::DrawProcedural refuses.
    static Status DrawProcedural(Material* material, const Bounds& bounds, MeshTopology topology, int vertexCount,
                                 int instanceCount = 1, Camera* camera = nullptr,
                                 const MaterialPropertyBlock* properties = nullptr, int layer = 0);
    // This frame's queued draws, read by each camera as it is built.
    static std::span<const QueuedDraw> queuedDraws();
    // At the end of the frame; the slots keep their room for the next.
    static void ClearQueuedDraws();
};

class SystemInfo {
public:
    static bool supportsInstancing();
    // Shaders read buffers as storage buffers (else through buffer textures).
    static bool supportsStorageBuffers();
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    // The installed backend's device name (the GL renderer); empty without one.
    static std::string graphicsDeviceName();
};

} // namespace engine
