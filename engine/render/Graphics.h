#pragma once
// The installed render backend and the calls that reach it. Without one
// (headless) command buffers run nowhere and reads fail.

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {
class Material;
class Texture;
}

namespace engine {

class Graphics {
public:
    static RenderBackend* backend();
    // The caller keeps the backend; it is the process's one while it lives.
    static void Install(const std::shared_ptr<RenderBackend>& backend);
    static void Remove(const RenderBackend* backend);

    static void ExecuteCommandBuffer(const CommandBuffer& commands);
    // Runs a blit now (CommandBuffer::Blit).
    static void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr, int pass = -1);
};

class SystemInfo {
public:
    static bool supportsInstancing();
    // Shaders read buffers as storage buffers (else through buffer textures).
    static bool supportsStorageBuffers();
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
};

} // namespace engine
