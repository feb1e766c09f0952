#pragma once
// The OpenGL 3.3 core backend, with storage buffers on a 4.3 context. It
// draws into whatever context is current on the main thread (the window's,
// or an offscreen one) and keeps the GL objects of meshes, textures, buffers
// and shader variants, dropping those of destroyed objects at the end of each
// frame. No GL type shows here.

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

struct GlBackendOptions {
    // Off: instanced draws become one draw per instance, each instance's
    // array entries set as the plain values (as on a device without instancing).
    bool instancing = true;
    // Off: buffers are read through buffer textures even where storage
    // buffers exist (as on a 3.3 device).
    bool storageBuffers = true;
};

class GlRenderBackend final : public RenderBackend {
public:
    // Needs a current OpenGL 3.3 core context.
    static Result<std::shared_ptr<GlRenderBackend>> Create(GlBackendOptions options = {});
    ~GlRenderBackend() override;

    void Execute(const CommandBuffer& commands) override;
    Result<std::vector<Color>> ReadPixels(RenderTexture* target, const RectInt& rect) override;
    Status UploadMesh(Mesh& mesh) override;
    void UpdateBuffer(const ComputeBuffer& buffer, std::size_t byteOffset, std::size_t byteCount) override;
    void ReleaseBuffer(const ComputeBuffer& buffer) override;
    bool supportsStorageBuffers() const override;
    bool supportsInstancing() const override;
    std::string deviceName() const override;
    bool SupportsRenderTextureFormat(RenderTextureFormat format) const override;
    void EndFrame() override;
    // Waits until the GPU has drawn everything submitted.
    void Finish();

    struct Impl;

private:
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// A context with no window (EGL on Mesa's surfaceless platform), current on
// the calling thread while it lives: pictures for tests and benchmarks.
// OpenGL 4.3 core where the driver has it, else 3.3 core.
class OffscreenGlContext {
public:
    static Result<std::unique_ptr<OffscreenGlContext>> Create();
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

private:
    OffscreenGlContext() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
};

} // namespace engine
